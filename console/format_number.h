#pragma once

#include <stdint.h>

// Renders `value` as a field of at least `width` characters and returns the field's length. No NUL
// follows the field. A flag is set when it is not zero; of `pad` only the low byte counts.
//
// Nothing is checked. The caller must pass a `base` from 2 to 16, and a buffer that holds the
// larger of `width` and the number's own characters (33 at most).
extern "C" int32_t lp_FormatNumber(char* buffer, uint32_t value, uint32_t base, uint32_t negative,
                                   int32_t width, uint32_t left_adjust, uint32_t pad,
                                   uint32_t upper);
