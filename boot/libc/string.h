#pragma once

// All of the C library that the LZMA SDK's decoder needs on the router. C reads this file too.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void* memcpy(void* destination, const void* source, size_t size);

#ifdef __cplusplus
}
#endif
