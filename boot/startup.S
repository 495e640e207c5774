// The image's entry: sets up the CPU, moves the image to its link address and enters boot_main.
//
// This is the only code that runs where the first stage put it, so every branch in it is relative.
// It has no stack and uses only t0 to t3, ra and sp: a0 to a3 belong to the kernel.

#include "boot/cache_ops.h"
#include "boot/memory_map.h"

#define zero $0
#define t0 $8
#define t1 $9
#define t2 $10
#define t3 $11
#define sp $29
#define ra $31

#define CP0_COUNT $9
#define CP0_COMPARE $11
#define CP0_STATUS $12
#define CP0_CAUSE $13
#define CP0_CONFIG $16
#define CP0_WATCH_LO $18
#define CP0_WATCH_HI $19

#define STATUS_CU0 0x10000000
#define STATUS_KSU_ERL_EXL_IE 0x1F
#define CONFIG_K0 7
#define K0_WRITE_BACK 3

        .set    noreorder               // Delay slots are filled by hand, and indented.
        .set    noat
        .section .entry, "ax", @progbits
        .balign 4
        .globl  startup
        .type   startup, @function
startup:
        // Clearing EXL and ERL would release a watch exception that was held back, so the
        // watchpoint and Cause go before Status.
        mtc0    zero, CP0_WATCH_LO
        mtc0    zero, CP0_WATCH_HI
        mtc0    zero, CP0_CAUSE

        // Kernel mode, interrupts off. BEV and the interrupt mask stay the first stage's.
        mfc0    t0, CP0_STATUS
        li      t1, STATUS_CU0 | STATUS_KSU_ERL_EXL_IE
        or      t0, t0, t1
        xori    t0, t0, STATUS_KSU_ERL_EXL_IE
        mtc0    t0, CP0_STATUS
        ehb

        mfc0    t0, CP0_CONFIG
        ori     t0, t0, CONFIG_K0
        xori    t0, t0, CONFIG_K0 ^ K0_WRITE_BACK
        mtc0    t0, CP0_CONFIG
        nop
        mtc0    zero, CP0_COUNT
        mtc0    zero, CP0_COMPARE       // Also clears a pending timer interrupt.
        ehb                             // Serves Config too, ahead of the first load or store.

        // t0 := where we run, less where we were linked.
        la      t0, .Lreference_point
        bal     .Lreference_point
         nop
.Lreference_point:
        subu    t0, ra, t0
        beqz    t0, .Lzero_globals
         nop

        // The copy runs forward and handles no overlap. Avoiding one is the first stage's duty.
        li      t1, LINK_ADDRESS
        la      t2, image_end
        addu    t0, t1, t0
.Lcopy_word:
        lw      t3, 0(t0)
        sw      t3, 0(t1)
        addiu   t1, t1, 4
        slt     t3, t1, t2
        bnez    t3, .Lcopy_word
         addiu  t0, t0, 4

        // The copy went through the data cache, and instruction fetch does not look there. Each
        // line must reach RAM before the instruction cache is made to fetch it anew.
        li      t1, LINK_ADDRESS
        ins     t1, zero, 0, CACHE_LINE_SHIFT
        ins     t2, zero, 0, CACHE_LINE_SHIFT
.Lnext_line:
        beq     t1, t2, .Llines_done
         nop
        cache   HIT_WRITEBACK_INV_D, 0(t1)
        cache   HIT_INVALIDATE_I, 0(t1)
        b       .Lnext_line
         addiu  t1, t1, CACHE_LINE_SIZE
.Llines_done:
        sync

.Lzero_globals:
        la      t1, bss_start
        la      t2, bss_end
.Lnext_global:
        beq     t1, t2, .Lenter
         nop
        sw      zero, 0(t1)
        b       .Lnext_global
         addiu  t1, t1, 4

.Lenter:
        la      sp, stack_top - STACK_ARGUMENT_AREA
        // Through a register: a branch would stay in the placed image, which the kernel overwrites.
        la      t0, boot_main
        jr      t0
         nop
        .size   startup, . - startup
