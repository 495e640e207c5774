/* Goes through the C preprocessor. The link treats a section that is not named here as an error. */

#include "boot/cache_ops.h"
#include "boot/memory_map.h"

OUTPUT_FORMAT("elf32-tradbigmips")
ENTRY(startup)

PHDRS
{
  image PT_LOAD FLAGS(5);
  zeroed PT_LOAD FLAGS(6);
}

SECTIONS
{
  . = LINK_ADDRESS;

  .text : SUBALIGN(4) { KEEP(*(.entry)) *(.text .text.*) } :image

  /* Texts alone: a jump table or any other constant data finds no place. */
  .rodata : { *(.rodata.str1.* .rodata.*.str1.*) }

  .payload ALIGN(4) : {
    payload_start = .;
    KEEP(*payload.lzma(.data))
    payload_end = .;
  }
  image_end = ALIGN(payload_end, CACHE_LINE_SIZE);

  .bss image_end (NOLOAD) : SUBALIGN(4) {
    bss_start = .;
    KEEP(*(.bss.payload_remaining))
    KEEP(*(.bss.payload_cursor))
    KEEP(*(.bss.decoder_state))
    KEEP(*(.bss.unpacked_size))
    KEEP(*(.bss.kernel_load_addr))
    KEEP(*(.bss .bss.* .sbss .sbss.* COMMON .scommon))
    bss_end = .;
  } :zeroed
  stack_top = bss_end + STACK_SIZE;
  decoder_workspace = stack_top;

  /* Kept only so that the checks below see them, used or not. */
  .data : { KEEP(*(.data .data.* .sdata .sdata.*)) }
  .init_array : { KEEP(*(.init_array .init_array.* .ctors .ctors.*)) }

  /* The linker makes this one itself. */
  .rel.dyn : { *(.rel.dyn) }

  .debug_abbrev 0 : { *(.debug_abbrev) }
  .debug_aranges 0 : { *(.debug_aranges) }
  .debug_frame 0 : { *(.debug_frame) }
  .debug_info 0 : { *(.debug_info) }
  .debug_line 0 : { *(.debug_line) }
  .debug_line_str 0 : { *(.debug_line_str) }
  .debug_loclists 0 : { *(.debug_loclists) }
  .debug_rnglists 0 : { *(.debug_rnglists) }
  .debug_str 0 : { *(.debug_str) }
  .gnu.attributes 0 : { *(.gnu.attributes) }

  /DISCARD/ : { *(.MIPS.abiflags .reginfo .pdr .mdebug.* .comment .note.GNU-stack) }
}

ASSERT(startup == LINK_ADDRESS, "startup must be the image's first instruction")
ASSERT(SIZEOF(.data) == 0, "the loader has no initialised writable data")
ASSERT(SIZEOF(.init_array) == 0, "nothing would run a static constructor")
ASSERT(SIZEOF(.rel.dyn) == 0, "nothing would apply a run-time relocation")
ASSERT(bss_end - bss_start == GLOBALS_SIZE, "the loader has eight global words and no others")
ASSERT(payload_remaining == bss_start && payload_cursor == bss_start + 4 &&
       decoder_state == bss_start + 8 && unpacked_size == bss_start + 24 &&
       kernel_load_addr == bss_start + 28, "the eight global words are out of order")
