#include "boot/globals.h"

uint32_t payload_remaining;
const uint8_t* payload_cursor;
DecoderState decoder_state;
uint32_t unpacked_size;
uint32_t kernel_load_addr;
