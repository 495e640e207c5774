#pragma once

#include <stdint.h>

// Makes code that was stored through the data cache visible to instruction fetch. `size` must be
// at least 1.
void write_back_caches(uint32_t address, uint32_t size);
