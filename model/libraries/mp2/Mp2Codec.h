#pragma once
/* The entry points of the "Mp2" codec library, an MPEG-1 Layer II encoder and
 * decoder loaded at run time and bound by these names. C linkage, natural
 * alignment; every count is in bytes.
 *
 * The 144-byte settings block (little-endian 32-bit numbers):
 *   0  bit rate in kbit/s          4  MPEG version, 1 (the only one accepted)
 *   8  stereo mode: 0 stereo, 1 joint stereo, 2 dual mono, 3 single channel
 *   12 copyright  13 original  14 checksum  15 private bit (bytes, 0 or 1)
 *   16 peak levels in the ancillary data (0 or 1)   20..143 zero
 * A two-channel input with mode 3 is mixed down to one channel. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum
{
  kMp2SettingsSize = 144,
  kMp2EncoderOutputSize = 18432, /* output room the encoder needs per call */
  kMp2DecoderOutputSize = 4608   /* output room the decoder needs per call */
};

/* Interleaved 32-bit float input; none (null) when the channel count, the
 * rate or the settings cannot be encoded. */
typedef void* (*TMp2EncoderInit)(int32_t channels, int32_t sampleRate, const uint8_t* settings);
/* Takes what it can of the input (*taken bytes, whole frames only) and
 * answers the bytes of MPEG data written to output, negative on an error.
 * Without input (a count of 0) it flushes what it still holds. */
typedef int32_t (*TMp2EncoderEncode)(void* encoder, const uint8_t* input, int32_t count, int32_t* taken,
                                     uint8_t* output, int32_t capacity);
typedef void (*TMp2EncoderEnd)(void* encoder);

typedef void* (*TMp2DecoderInit)(void);
/* Answers the bytes accepted. */
typedef int32_t (*TMp2DecoderFill)(void* decoder, const uint8_t* bytes, int32_t count);
typedef void (*TMp2DecoderFillIsOver)(void* decoder);
/* Interleaved signed 16-bit PCM into output; 0 with *produced 0 when it
 * needs more input (or has delivered everything), negative on an error. */
typedef int32_t (*TMp2DecoderDecode)(void* decoder, uint8_t* output, int32_t capacity, int32_t* produced);
typedef void (*TMp2DecoderEnd)(void* decoder);

#ifdef __cplusplus
}
#endif
