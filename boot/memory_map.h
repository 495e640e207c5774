#pragma once

// The fixed addresses and sizes. They are macros because startup.S and the linker script read this
// file too. The script derives everything that depends on the image's size.

#define RAM_ADDRESS 0x80000000  // Physical address 0, in the cached segment.
#define KERNEL_LOAD_ADDRESS 0x80060000
#define LINK_ADDRESS 0x81800000

// The room below the loader. It bounds the kernel, and an image that is started from there.
#define KERNEL_AREA_SIZE (LINK_ADDRESS - KERNEL_LOAD_ADDRESS)

#define GLOBALS_SIZE 32
#define STACK_SIZE 8192

// The calling convention lets a function spill a0 to a3 just above the sp it is entered with.
#define STACK_ARGUMENT_AREA 16
