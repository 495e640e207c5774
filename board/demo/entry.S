// A kernel may rely on a0 to a3, but not on the loader's stack.

        .section .entry, "ax", @progbits
        .globl  demo_entry
demo_entry:
        la      $sp, demo_stack
        j       demo_main
