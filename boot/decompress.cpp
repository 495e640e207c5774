// The one file that knows the LZMA SDK's decoder.

#include "boot/decompress.h"

#include <LzmaDec.h>

namespace {

// False if the decoder finds the stream damaged.
bool feed(CLzmaDec& decoder, const uint8_t* input, SizeT size, ELzmaStatus& status) {
  return LzmaDec_DecodeToDic(&decoder, decoder.dicBufSize, input, &size, LZMA_FINISH_ANY,
                             &status) == SZ_OK;
}

}  // namespace

DecodeOutcome decompress(const DecoderState& state, const uint8_t* body, uint32_t body_size,
                         uint8_t* output, uint32_t output_limit) {
  if (body_size == 0) {
    return DecodeOutcome::data_error;
  }

  // With the largest dictionary size, a match may reach back to the first byte written. The decoder
  // sets the fields that are left out here.
  CLzmaDec decoder;
  decoder.prop = {.lc = state.lc, .lp = state.lp, .pb = state.pb, .dicSize = UINT32_MAX};
  decoder.probs = state.probs;
  decoder.dic = output;
  decoder.dicBufSize = output_limit;
  LzmaDec_Init(&decoder);

  // The body's first byte carries nothing and may have any value, but the SDK insists on 0.
  const uint8_t first_byte = 0;
  ELzmaStatus status;
  const bool sound =
      feed(decoder, &first_byte, 1, status) && feed(decoder, body + 1, body_size - 1, status);

  // To the SDK, running out of input is only a pause. We have no more to give.
  return sound && status != LZMA_STATUS_NEEDS_MORE_INPUT ? DecodeOutcome::success
                                                         : DecodeOutcome::data_error;
}
