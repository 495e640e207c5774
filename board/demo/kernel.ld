#include "boot/memory_map.h"

ENTRY(demo_entry)

SECTIONS
{
  . = KERNEL_LOAD_ADDRESS;
  .text : { *(.entry) *(.text .text.* .rodata .rodata.*) }
  demo_stack = ALIGN(8) + STACK_SIZE - STACK_ARGUMENT_AREA;
  /DISCARD/ : { *(*) }
}
