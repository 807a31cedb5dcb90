// The decoding half of the "vada" MP3 library, over mpg123 in feed mode.
// Callers end an instance only when its InitMp3Info succeeded, so the
// library keeps every instance it made and frees those never ended when it
// is unloaded; a failed InitMp3Info already releases the decoder inside.
#include <mpg123.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

namespace {

constexpr int32_t kFeedBytes = 4096; // input taken a call at most, so the decoder never hoards the file

struct TInstance
{
  mpg123_handle* handle = nullptr;
  bool ready = false;
  int32_t channels = 0;
  int32_t sampleRate = 0;
  int32_t bitRate = 0;
  uint8_t flags = 0;
};

std::mutex g_lock;
std::set<TInstance*>& Instances()
{
  // Instances are freed with the library if no one ended them.
  struct TOwner
  {
    std::set<TInstance*> all;
    ~TOwner()
    {
      for (TInstance* instance : all) {
        if (instance->handle)
          mpg123_delete(instance->handle);
        delete instance;
      }
    }
  };
  static TOwner owner;
  return owner.all;
}

mpg123_handle* NewFeedDecoder(int encoding, int channels)
{
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle)
    return nullptr;
  bool ok = mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
            mpg123_format_none(handle) == MPG123_OK;
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; ok && i < count; ++i)
    ok = mpg123_format(handle, rates[i], channels, encoding) == MPG123_OK;
  if (!ok || mpg123_open_feed(handle) != MPG123_OK) {
    mpg123_delete(handle);
    return nullptr;
  }
  return handle;
}

void Release(TInstance& instance)
{
  if (instance.handle)
    mpg123_delete(instance.handle);
  instance.handle = nullptr;
  instance.ready = false;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void GetMp3DecoderVersion(char* version, char* date)
{
  if (version)
    std::strcpy(version, "mpg123 1");
  if (date)
    std::strcpy(date, "2026-12-27");
}

__attribute__((visibility("default"))) void* CreateMp3Decoder()
{
  auto instance = std::make_unique<TInstance>();
  instance->handle = NewFeedDecoder(MPG123_ENC_FLOAT_32, MPG123_MONO | MPG123_STEREO);
  if (!instance->handle)
    return nullptr;
  std::lock_guard<std::mutex> lock(g_lock);
  Instances().insert(instance.get());
  return instance.release();
}

__attribute__((visibility("default"))) bool InitMp3Info(void* decoder, const uint8_t* bytes, int32_t count)
{
  auto* instance = static_cast<TInstance*>(decoder);
  if (!instance || !instance->handle || !bytes || count <= 0)
    return false;
  // A decoder of its own finds the parameters, so that the instance's
  // decoder still starts at the first byte.
  mpg123_handle* probe = NewFeedDecoder(MPG123_ENC_SIGNED_16, MPG123_MONO | MPG123_STEREO);
  bool found = false;
  if (probe && mpg123_feed(probe, bytes, size_t(count)) == MPG123_OK) {
    unsigned char out[4608];
    for (int attempt = 0; attempt < 8 && !found; ++attempt) {
      size_t done = 0;
      const int answer = mpg123_read(probe, out, sizeof out, &done);
      if (answer == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_frameinfo2 info{};
        if (mpg123_getformat(probe, &rate, &channels, &encoding) == MPG123_OK &&
            mpg123_info2(probe, &info) == MPG123_OK && rate > 0 && channels > 0) {
          instance->channels = channels;
          instance->sampleRate = int32_t(rate);
          instance->bitRate = info.bitrate * 1000;
          instance->flags = info.vbr != MPG123_CBR ? 1 : 0;
          found = true;
        }
        break;
      }
      if (answer != MPG123_OK)
        break;
    }
  }
  if (probe)
    mpg123_delete(probe);
  if (!found) {
    Release(*instance);
    return false;
  }
  instance->ready = true;
  return true;
}

__attribute__((visibility("default"))) void GetMp3Info(void* decoder, int32_t* channels, int32_t* sampleRate,
                                                       int32_t* bitRate, uint8_t* flags)
{
  auto* instance = static_cast<TInstance*>(decoder);
  const bool ready = instance && instance->ready;
  if (channels)
    *channels = ready ? instance->channels : 0;
  if (sampleRate)
    *sampleRate = ready ? instance->sampleRate : 0;
  if (bitRate)
    *bitRate = ready ? instance->bitRate : 0;
  if (flags)
    *flags = ready ? instance->flags : 0;
}

__attribute__((visibility("default"))) int32_t DecodeMp3Frame(void* decoder, const uint8_t* input,
                                                              int32_t count, int32_t* consumed, float* output,
                                                              int32_t capacity, int32_t* produced)
{
  auto* instance = static_cast<TInstance*>(decoder);
  if (consumed)
    *consumed = 0;
  if (produced)
    *produced = 0;
  if (!instance || !instance->ready || !output || capacity <= 0)
    return -1;
  for (int attempt = 0; attempt < 4; ++attempt) {
    size_t done = 0;
    const int answer = mpg123_read(instance->handle, output, size_t(capacity) * sizeof(float), &done);
    if (produced)
      *produced = int32_t(done / sizeof(float));
    if (answer == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(instance->handle, &rate, &channels, &encoding);
      if (channels != instance->channels) {
        // Later frames with another channel count come in the first count.
        mpg123_format_none(instance->handle);
        const long* rates = nullptr;
        size_t n = 0;
        mpg123_rates(&rates, &n);
        for (size_t i = 0; i < n; ++i)
          mpg123_format(instance->handle, rates[i], instance->channels, MPG123_ENC_FLOAT_32);
      }
      if (done > 0)
        return 0;
      continue;
    }
    if (done > 0)
      return 0;
    if (answer == MPG123_NEED_MORE && input && count > 0 && consumed && *consumed == 0) {
      const int32_t take = count < kFeedBytes ? count : kFeedBytes;
      if (mpg123_feed(instance->handle, input, size_t(take)) != MPG123_OK)
        return -1;
      *consumed = take;
      continue;
    }
    return answer == MPG123_OK || answer == MPG123_NEED_MORE || answer == MPG123_DONE ? 0 : -1;
  }
  return 0;
}

__attribute__((visibility("default"))) void SignalMp3Eof(void*)
{
  // In feed mode every complete frame is decoded as it arrives; nothing is held back.
}

__attribute__((visibility("default"))) void EndMp3Decoder(void* decoder)
{
  auto* instance = static_cast<TInstance*>(decoder);
  if (!instance)
    return;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    if (Instances().erase(instance) == 0)
      return; // not ours, or ended before
  }
  Release(*instance);
  delete instance;
}

} // extern "C"
