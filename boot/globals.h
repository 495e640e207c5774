#pragma once

#include <stdint.h>

#include "boot/decompress.h"

// All the writable data that the loader has: eight words, zeroed by startup. The linker script
// fixes their order.
extern "C" {
extern uint32_t payload_remaining;
extern const uint8_t* payload_cursor;
extern DecoderState decoder_state;
extern uint32_t unpacked_size;
extern uint32_t kernel_load_addr;
}
