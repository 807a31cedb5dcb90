#include "model/codecs/Mp3EncoderLibrary.h"

#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TLibraryBinder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// --- the "vada" library's encoding half -----------------------------------

extern "C" {
using TGetMp3EncoderVersion2 = void (*)(char* version, char* date);
using TMp3EncOpen2 = void* (*)(int32_t sampleRate, int32_t bitRate, int32_t channels, int32_t method,
                               int32_t vbrQuality);
using TMp3FinalizeInitEncoding2 = int32_t (*)(void* encoder, int32_t* sampleRate, int32_t* channels);
using TMp3EncEncode2 = int32_t (*)(void* encoder, float* samples, int32_t count, int32_t* consumed,
                                   uint8_t* output, int32_t capacity);
using TMp3EncGetTagFrame2 = int32_t (*)(void* encoder, uint8_t* buffer, int32_t capacity);
using TMp3EncClose2 = void (*)(void* encoder);
}

struct TVadaEntries
{
  TGetMp3EncoderVersion2 version = nullptr;
  TMp3EncOpen2 open = nullptr;
  TMp3FinalizeInitEncoding2 finalize = nullptr;
  TMp3EncEncode2 encode = nullptr;
  TMp3EncGetTagFrame2 tagFrame = nullptr;
  TMp3EncClose2 close = nullptr;
} g_vada;

TLibraryBinder& VadaBinder()
{
  static TLibraryBinder binder({ApplicationModulePath(QStringLiteral("vada"))}, [](TLibraryBinder& symbols) {
    symbols.AddSymbol("GetMp3EncoderVersion2", g_vada.version);
    symbols.AddSymbol("Mp3EncOpen2", g_vada.open);
    symbols.AddSymbol("Mp3FinalizeInitEncoding2", g_vada.finalize);
    symbols.AddSymbol("Mp3EncEncode2", g_vada.encode);
    symbols.AddSymbol("Mp3EncGetTagFrame2", g_vada.tagFrame);
    symbols.AddSymbol("Mp3EncClose2", g_vada.close);
  });
  return binder;
}

class TVadaEncoder : public IMp3Encoder
{
public:
  explicit TVadaEncoder(void* handle) : m_handle(handle) {}
  ~TVadaEncoder() override { g_vada.close(m_handle); }
  int32_t Finalize(int32_t& sampleRate, int32_t& channels) override
  {
    return g_vada.finalize(m_handle, &sampleRate, &channels);
  }
  int32_t Encode(float* samples, int32_t count, int32_t& consumed, uint8_t* output, int32_t capacity) override
  {
    return g_vada.encode(m_handle, samples, count, &consumed, output, capacity);
  }
  QByteArray TagFrame() override
  {
    QByteArray frame(2880, '\0'); // the longest MPEG audio frame
    const int32_t size = g_vada.tagFrame(m_handle, reinterpret_cast<uint8_t*>(frame.data()), frame.size());
    return size > 0 && size <= frame.size() ? frame.left(size) : QByteArray();
  }

private:
  void* m_handle;
};

// --- LAME through its lame_* functions ------------------------------------

struct TLameEntries
{
  decltype(&lame_init) init = nullptr;
  decltype(&lame_close) close = nullptr;
  decltype(&lame_init_params) initParams = nullptr;
  decltype(&lame_set_in_samplerate) setInRate = nullptr;
  decltype(&lame_set_out_samplerate) setOutRate = nullptr;
  decltype(&lame_get_out_samplerate) getOutRate = nullptr;
  decltype(&lame_set_num_channels) setChannels = nullptr;
  decltype(&lame_get_num_channels) getChannels = nullptr;
  decltype(&lame_set_mode) setMode = nullptr;
  decltype(&lame_set_brate) setBitRate = nullptr;
  decltype(&lame_set_VBR) setVbr = nullptr;
  decltype(&lame_set_VBR_q) setVbrQuality = nullptr;
  decltype(&lame_set_VBR_min_bitrate_kbps) setVbrMinimum = nullptr;
  decltype(&lame_set_quality) setQuality = nullptr;
  decltype(&lame_set_error_protection) setCrc = nullptr;
  decltype(&lame_set_extension) setPrivate = nullptr;
  decltype(&lame_set_copyright) setCopyright = nullptr;
  decltype(&lame_set_original) setOriginal = nullptr;
  decltype(&lame_set_bWriteVbrTag) setVbrTag = nullptr;
  decltype(&lame_encode_buffer) encodeMono = nullptr;
  decltype(&lame_encode_buffer_interleaved) encodeInterleaved = nullptr;
  decltype(&lame_encode_flush) flush = nullptr;
  decltype(&lame_get_lametag_frame) tagFrame = nullptr;
  decltype(&get_lame_version_numerical) version = nullptr;
} g_lame;

TLibraryBinder& LameBinder()
{
  static TLibraryBinder binder({QStringLiteral("libmp3lame.so.0")}, [](TLibraryBinder& symbols) {
    symbols.AddSymbol("lame_init", g_lame.init);
    symbols.AddSymbol("lame_close", g_lame.close);
    symbols.AddSymbol("lame_init_params", g_lame.initParams);
    symbols.AddSymbol("lame_set_in_samplerate", g_lame.setInRate);
    symbols.AddSymbol("lame_set_out_samplerate", g_lame.setOutRate);
    symbols.AddSymbol("lame_get_out_samplerate", g_lame.getOutRate);
    symbols.AddSymbol("lame_set_num_channels", g_lame.setChannels);
    symbols.AddSymbol("lame_get_num_channels", g_lame.getChannels);
    symbols.AddSymbol("lame_set_mode", g_lame.setMode);
    symbols.AddSymbol("lame_set_brate", g_lame.setBitRate);
    symbols.AddSymbol("lame_set_VBR", g_lame.setVbr);
    symbols.AddSymbol("lame_set_VBR_q", g_lame.setVbrQuality);
    symbols.AddSymbol("lame_set_VBR_min_bitrate_kbps", g_lame.setVbrMinimum);
    symbols.AddSymbol("lame_set_quality", g_lame.setQuality);
    symbols.AddSymbol("lame_set_error_protection", g_lame.setCrc);
    symbols.AddSymbol("lame_set_extension", g_lame.setPrivate);
    symbols.AddSymbol("lame_set_copyright", g_lame.setCopyright);
    symbols.AddSymbol("lame_set_original", g_lame.setOriginal);
    symbols.AddSymbol("lame_set_bWriteVbrTag", g_lame.setVbrTag);
    symbols.AddSymbol("lame_encode_buffer", g_lame.encodeMono);
    symbols.AddSymbol("lame_encode_buffer_interleaved", g_lame.encodeInterleaved);
    symbols.AddSymbol("lame_encode_flush", g_lame.flush);
    symbols.AddSymbol("lame_get_lametag_frame", g_lame.tagFrame);
    symbols.AddSymbol("get_lame_version_numerical", g_lame.version);
  });
  return binder;
}

// Frames handed to LAME a call at most, so that one call's output stays
// below LAME's bound of 1.25 x samples + 7200 bytes.
constexpr int32_t kLameFramesPerCall = 8 * 1152;
constexpr int32_t kLameMaxOutput = kLameFramesPerCall * 5 / 4 + 7200;

class TLameEncoder : public IMp3Encoder
{
public:
  TLameEncoder(lame_global_flags* flags, int32_t inputChannels, bool mixToMono)
      : m_flags(flags), m_inputChannels(inputChannels), m_mixToMono(mixToMono)
  {
  }
  ~TLameEncoder() override { g_lame.close(m_flags); }
  int32_t Finalize(int32_t& sampleRate, int32_t& channels) override
  {
    if (g_lame.initParams(m_flags) < 0) {
      channels = 0;
      return 0;
    }
    sampleRate = g_lame.getOutRate(m_flags);
    channels = m_inputChannels; // what comes in is what LAME was told, or mixed down inside
    return kLameMaxOutput;
  }
  int32_t Encode(float* samples, int32_t count, int32_t& consumed, uint8_t* output, int32_t capacity) override
  {
    consumed = 0;
    if (capacity < kLameMaxOutput || count < 0)
      return -1;
    if (count == 0) {
      if (m_flushed)
        return 0;
      m_flushed = true;
      return g_lame.flush(m_flags, output, capacity);
    }
    const int32_t frames = std::min(count / m_inputChannels, kLameFramesPerCall);
    if (frames == 0)
      return 0;
    const int32_t lameChannels = m_mixToMono ? 1 : m_inputChannels;
    m_left.resize(size_t(frames));
    m_right.resize(size_t(frames));
    for (int32_t f = 0; f < frames; ++f) {
      const float* frame = samples + size_t(f) * m_inputChannels;
      if (m_mixToMono) {
        m_left[size_t(f)] = ToInt16((frame[0] + frame[1]) * 0.5f);
      } else {
        m_left[size_t(f)] = ToInt16(frame[0]);
        if (lameChannels == 2)
          m_right[size_t(f)] = ToInt16(frame[1]);
      }
    }
    int produced = 0;
    if (lameChannels == 1) {
      produced = g_lame.encodeMono(m_flags, m_left.data(), m_left.data(), frames, output, capacity);
    } else {
      m_interleaved.resize(size_t(frames) * 2);
      for (int32_t f = 0; f < frames; ++f) {
        m_interleaved[size_t(f) * 2] = m_left[size_t(f)];
        m_interleaved[size_t(f) * 2 + 1] = m_right[size_t(f)];
      }
      produced = g_lame.encodeInterleaved(m_flags, m_interleaved.data(), frames, output, capacity);
    }
    if (produced < 0)
      return -1;
    consumed = frames * m_inputChannels;
    return produced;
  }
  QByteArray TagFrame() override
  {
    if (!m_flushed)
      return {};
    QByteArray frame(2880, '\0');
    const size_t size = g_lame.tagFrame(m_flags, reinterpret_cast<unsigned char*>(frame.data()), 2880);
    return size > 0 && size <= 2880 ? frame.left(int(size)) : QByteArray();
  }

private:
  static short ToInt16(float value)
  {
    if (value != value)
      return 0;
    return short(std::lround(std::clamp(value * 32768.0f, -32768.0f, 32767.0f)));
  }
  lame_global_flags* m_flags;
  int32_t m_inputChannels;
  bool m_mixToMono;
  bool m_flushed = false;
  std::vector<short> m_left, m_right, m_interleaved;
};

std::unique_ptr<IMp3Encoder> OpenLame(const TMp3EncoderSettings& settings, int32_t sampleRate,
                                      int32_t channels)
{
  if (channels != 1 && channels != 2)
    return nullptr; // LAME codes at most two channels
  lame_global_flags* flags = g_lame.init();
  if (!flags)
    return nullptr;
  const bool mixToMono = channels == 2 && settings.stereoMode == 1;
  const int32_t lameChannels = mixToMono ? 1 : channels;
  MPEG_mode mode = MONO;
  if (lameChannels == 2) {
    mode = settings.stereoMode == 3 ? JOINT_STEREO : settings.stereoMode == 4 ? DUAL_CHANNEL : STEREO;
    if (settings.stereoMode == 2 &&
        (settings.intensityStereo || settings.jointSwitch1 || settings.jointSwitch2))
      mode = JOINT_STEREO;
  }
  g_lame.setInRate(flags, sampleRate);
  g_lame.setOutRate(flags, sampleRate);
  g_lame.setChannels(flags, lameChannels);
  g_lame.setMode(flags, mode);
  g_lame.setQuality(flags, settings.method == 2 ? 2 : 7);
  g_lame.setCrc(flags, settings.checksum);
  g_lame.setPrivate(flags, settings.privateBit);
  g_lame.setCopyright(flags, settings.copyright);
  g_lame.setOriginal(flags, settings.original);
  // The Info or Xing frame carries the delay, padding and length that let
  // decoders give back exactly the samples that went in.
  g_lame.setVbrTag(flags, 1);
  if (!settings.constantBitRate) {
    const int32_t quality = std::clamp(settings.vbrQuality, 0, 100);
    g_lame.setVbr(flags, vbr_default);
    g_lame.setVbrQuality(flags, std::min((100 - quality) / 10, 9));
    g_lame.setVbrMinimum(flags, 100 - quality < 60 ? 128 : 64);
  } else {
    g_lame.setVbr(flags, vbr_off);
    g_lame.setBitRate(flags, settings.bitRate / 1000);
  }
  return std::make_unique<TLameEncoder>(flags, channels, mixToMono);
}

bool g_loadTried = false;

} // namespace

std::vector<TMp3FormatEntry> LameFormatList(int32_t channels, int32_t sampleRate)
{
  static const int32_t kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
  static const int32_t kLowKbps[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const int32_t kHighKbps[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  std::vector<TMp3FormatEntry> list;
  for (int32_t rate : kRates) {
    if (rate > sampleRate)
      continue;
    const int32_t* kbps = rate < 32000 ? kLowKbps : kHighKbps;
    for (int32_t mode : {1, 2, 4}) {
      if ((mode == 1 && channels < 1) || (mode != 1 && channels < 2))
        continue;
      for (int i = 0; i < 14; ++i)
        list.push_back({rate, mode, 2, kbps[i] * 1000});
    }
  }
  return list;
}

bool EnsureMp3EncoderLoaded()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  if (!g_loadTried) {
    g_loadTried = true;
    // Either library will do: which one bound is asked below.
    (void)VadaBinder().Bind();
    (void)LameBinder().Bind();
  }
  return VadaBinder().IsBound() || LameBinder().IsBound();
}

bool IsMp3EncoderAvailable(EMp3Encoder encoder)
{
  if (!EnsureMp3EncoderLoaded())
    return false;
  return encoder == EMp3Encoder::kVada ? VadaBinder().IsBound() : LameBinder().IsBound();
}

QByteArray Mp3EncoderVersion(EMp3Encoder encoder, QByteArray* date)
{
  if (date)
    date->clear();
  if (!IsMp3EncoderAvailable(encoder))
    return {};
  if (encoder == EMp3Encoder::kLame) {
    lame_version_t version{};
    g_lame.version(&version);
    return QByteArray::number(version.major) + '.' + QByteArray::number(version.minor);
  }
  char version[128] = {};
  char dateText[128] = {};
  g_vada.version(version, dateText);
  version[127] = 0;
  dateText[127] = 0;
  if (date)
    *date = QByteArray(dateText);
  return QByteArray(version);
}

std::unique_ptr<IMp3Encoder> OpenMp3Encoder(const TMp3EncoderSettings& settings, int32_t sampleRate,
                                            int32_t channels)
{
  if (!IsMp3EncoderAvailable(settings.encoder))
    return nullptr;
  if (settings.encoder == EMp3Encoder::kLame)
    return OpenLame(settings, sampleRate, channels);
  void* handle = g_vada.open(sampleRate, settings.bitRate, channels, settings.method,
                             settings.constantBitRate ? 0 : settings.vbrQuality);
  if (!handle)
    return nullptr;
  return std::make_unique<TVadaEncoder>(handle);
}
