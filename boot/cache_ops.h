#pragma once

// Macros, because startup.S reads this file too.

#define CACHE_LINE_SHIFT 5
#define CACHE_LINE_SIZE (1 << CACHE_LINE_SHIFT)

#define HIT_WRITEBACK_INV_D 0x15
#define HIT_INVALIDATE_I 0x10
