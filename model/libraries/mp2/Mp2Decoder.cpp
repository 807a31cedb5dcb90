// The decoding half of the "Mp2" library, over mpg123 in feed mode.
#include "model/libraries/mp2/Mp2Codec.h"

#include <mpg123.h>

#include <mutex>

namespace {

struct TDecoder
{
  mpg123_handle* handle = nullptr;
  bool over = false;
  int channels = 0; // of the first format, kept for the whole stream
};

// Every rate mpg123 knows, in 16-bit, with the given channel choice.
bool AllowFormats(mpg123_handle* handle, int channels)
{
  if (mpg123_format_none(handle) != MPG123_OK)
    return false;
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    if (mpg123_format(handle, rates[i], channels, MPG123_ENC_SIGNED_16) != MPG123_OK)
      return false;
  return true;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* Mp2DecoderInit(void)
{
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle)
    return nullptr;
  const bool ok = mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
                  AllowFormats(handle, MPG123_MONO | MPG123_STEREO) && mpg123_open_feed(handle) == MPG123_OK;
  if (!ok) {
    mpg123_delete(handle);
    return nullptr;
  }
  auto* decoder = new TDecoder;
  decoder->handle = handle;
  return decoder;
}

__attribute__((visibility("default"))) int32_t Mp2DecoderFill(void* handle, const uint8_t* bytes,
                                                              int32_t count)
{
  auto* decoder = static_cast<TDecoder*>(handle);
  if (!decoder || !bytes || count <= 0 || decoder->over)
    return 0;
  return mpg123_feed(decoder->handle, bytes, size_t(count)) == MPG123_OK ? count : 0;
}

__attribute__((visibility("default"))) void Mp2DecoderFillIsOver(void* handle)
{
  if (auto* decoder = static_cast<TDecoder*>(handle))
    decoder->over = true;
}

__attribute__((visibility("default"))) int32_t Mp2DecoderDecode(void* handle, uint8_t* output,
                                                                int32_t capacity, int32_t* produced)
{
  auto* decoder = static_cast<TDecoder*>(handle);
  if (produced)
    *produced = 0;
  if (!decoder || !output || capacity <= 0 || !produced)
    return -1;
  // A new format is announced once without data; the next read has it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    size_t done = 0;
    const int answer = mpg123_read(decoder->handle, output, size_t(capacity), &done);
    *produced = int32_t(done);
    if (answer == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0;
      int encoding = 0;
      if (mpg123_getformat(decoder->handle, &rate, &channels, &encoding) != MPG123_OK)
        return -1;
      if (decoder->channels == 0) {
        // A stream that changes between one and two channels later is
        // delivered in its first count, so every frame has the same size.
        decoder->channels = channels;
        if (!AllowFormats(decoder->handle, channels))
          return -1;
      }
      if (done > 0)
        return 0;
      continue;
    }
    if (answer == MPG123_OK || answer == MPG123_NEED_MORE || answer == MPG123_DONE)
      return 0;
    return -1;
  }
  return 0;
}

__attribute__((visibility("default"))) void Mp2DecoderEnd(void* handle)
{
  auto* decoder = static_cast<TDecoder*>(handle);
  if (!decoder)
    return;
  mpg123_delete(decoder->handle);
  delete decoder;
}

} // extern "C"
