#pragma once

#include <optional>

#include "board/board.h"

namespace board {

// What our first stage leaves in the CPU. Like real firmware it leaves a mess: every register holds
// a value of its own, and CP0 is as unlike the loader's settings as kernel mode allows.
CpuState first_stage_state();

// Puts an image of either form into RAM and sets first_stage_state(). Returns the run from the
// image's entry to the kernel's. Only a raw image can be given an address.
//
// Throws for a file that is no image, and for a place from which the loader cannot copy itself.
Run load_image(Board& board, host::ByteView file, std::optional<uint32_t> address = {});

}  // namespace board
