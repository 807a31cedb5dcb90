/*
 * Puts two MP3 encoder libraries behind the one IMp3Encoder interface. Loading is tried once under
 * the global critical section and its outcome kept; OpenMp3Encoder then picks the back end that
 * the settings name and wraps its handle in an object that closes it on destruction. A caller runs
 * Finalize first to size its output buffer, then Encode until the input is taken, then Encode
 * without values to flush, and last TagFrame. Encoders must be destroyed before the libraries are
 * unloaded, because their destructors call into them.
 */
#include "model/codecs/Mp3EncoderLibrary.h"

#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TLibraryBinder.h"
#include "foundation/dsp/VectorOps.h"

#include <QStringList>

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

// Null until VadaBinder has bound the library, so calls go through it only after
// IsMp3EncoderAvailable agreed.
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
  static TLibraryBinder binder({Mp3LibraryPath()}, [](TLibraryBinder& symbols) {
    symbols.AddSymbol("GetMp3EncoderVersion2", g_vada.version);
    symbols.AddSymbol("Mp3EncOpen2", g_vada.open);
    symbols.AddSymbol("Mp3FinalizeInitEncoding2", g_vada.finalize);
    symbols.AddSymbol("Mp3EncEncode2", g_vada.encode);
    symbols.AddSymbol("Mp3EncGetTagFrame2", g_vada.tagFrame);
    symbols.AddSymbol("Mp3EncClose2", g_vada.close);
  });
  return binder;
}

// Owns the handle and passes calls straight on; the handle must not be null, which OpenMp3Encoder
// checks.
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
    // An answer of 0 or less, or one above the buffer's size, counts as no tag frame, so the
    // caller does not get the zero padding as data.
    const int32_t size = g_vada.tagFrame(m_handle, reinterpret_cast<uint8_t*>(frame.data()), frame.size());
    return size > 0 && size <= frame.size() ? frame.left(size) : QByteArray();
  }

private:
  void* m_handle;
};

// --- LAME through its back-end operations ------------------------------

class TLameBackendEncoder : public IMp3Encoder
{
public:
  explicit TLameBackendEncoder(TLameEncoder* handle) : m_handle(handle) {}
  // The handle goes whatever the close answers.
  ~TLameBackendEncoder() override { (void)LameBackendClose(m_handle); }
  int32_t Finalize(int32_t&, int32_t& channels) override
  {
    // LAME codes the source's rate and its channels (or their mix).
    const int32_t largest = LameBackendFinalize(m_handle);
    if (largest < 1)
      channels = 0;
    return std::max(largest, 0);
  }
  // Converts to 16-bit and may take only part of the input; the caller has to come back with the
  // rest, going by consumed.
  int32_t Encode(float* samples, int32_t count, int32_t& consumed, uint8_t* output, int32_t capacity) override
  {
    consumed = 0;
    if (count < 0)
      return -1;
    uint32_t bytes = 0;
    // Without values the back end is asked to flush, and consumed stays 0.
    if (count == 0)
      return LameBackendEncode(m_handle, nullptr, 0, &bytes, output, capacity);
    // The back end takes at most one frame's samples a call (twice as many
    // when it mixes two channels into one): only those are converted.
    const bool mixing = LameBackendMixesToMono(*m_handle);
    // With samplesPerChunk at 2304 and 10000 values waiting, 2304 are taken, or 4608 when mixing.
    // The product is formed in 64 bits so that it cannot overflow.
    const int32_t take = std::min<int64_t>(count, int64_t(m_handle->samplesPerChunk) * (mixing ? 2 : 1));
    ResizeInt16Buffer(m_samples, size_t(take));
    VectorFloatToInt16(samples, m_samples.data(), take);
    const int32_t produced =
        LameBackendEncode(m_handle, m_samples.data(), uint32_t(take) * 2, &bytes, output, capacity);
    // The back end counts bytes and the caller values of two bytes: 4608 bytes are 2304 values.
    consumed = int32_t(bytes / 2);
    return produced;
  }
  QByteArray TagFrame() override { return LameBackendTagFrame(m_handle); }

private:
  TLameEncoder* m_handle;
  // Kept between calls so that the conversion buffer can be reused.
  std::vector<int16_t> m_samples;
};

// Opened, then set up from the settings as the MP3 format sets up LAME:
// the parameter block, the flags and then the rate and mode.
std::unique_ptr<IMp3Encoder> OpenLame(const TMp3EncoderSettings& settings, int32_t sampleRate,
                                      int32_t channels)
{
  TLameEncoder* handle = LameBackendOpen(sampleRate, channels, settings.method, 0);
  if (!handle)
    return nullptr;
  // The wrapper takes the handle at once, so the refusal below closes it by returning.
  auto encoder = std::make_unique<TLameBackendEncoder>(handle);
  TLameParameters& parameters = *LameBackendParameters(handle);
  parameters.intensityStereo = settings.intensityStereo;
  parameters.jointSwitch1 = settings.jointSwitch1;
  parameters.jointSwitch2 = settings.jointSwitch2;
  parameters.checksum = settings.checksum;
  parameters.privateBit = settings.privateBit;
  parameters.copyright = settings.copyright;
  parameters.original = settings.original;
  // Only one of the two rate controls is passed on: a constant 192000 gives that bit rate with
  // quality 0, a variable rate of quality 3 gives bit rate 0 with quality 3.
  const TLameRateAndMode rateAndMode{.sampleRate = sampleRate,
                                     .stereoMode = settings.stereoMode,
                                     .channelClass = 2,
                                     .bitRate = settings.constantBitRate ? settings.bitRate : 0,
                                     .vbrQuality = settings.constantBitRate ? 0 : settings.vbrQuality};
  // An answer of 0 from either call means that the settings were refused.
  if (LameBackendSetFlags(handle, parameters) == 0 || LameBackendSetRateAndMode(handle, rateAndMode) == 0)
    return nullptr;
  return encoder;
}

// Set before the attempt and not reset by unloading, so EnsureMp3EncoderLoaded makes one attempt
// in the program's run. Guarded by the global critical section, like the text below.
bool g_loadTried = false;
QString g_vadaError;

} // namespace

bool EnsureMp3EncoderLoaded()
{
  // Held over the attempt and the check, so a second thread waits for the first one's load and
  // does not see it half done.
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  if (!g_loadTried) {
    g_loadTried = true;
    // Either library will do: which one loaded is asked below.
    (void)LoadLameLibrary();
    const TLibraryBinding vada = VadaBinder().Bind();
    g_vadaError = vada ? QString() : vada.ErrorText();
  }
  return VadaBinder().IsBound() || ProcessLameLibrary().IsLoaded();
}

QString Mp3EncoderLoadError()
{
  // Loads nothing itself: before the first attempt the "vada" text is still empty.
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  QStringList errors;
  for (const QString& error : {LameLoadError(), g_vadaError})
    if (!error.isEmpty())
      errors << error;
  return errors.join(QLatin1Char('\n'));
}

QString Mp3LibraryPath()
{
  return ApplicationModulePath(QStringLiteral("vada"));
}

void UnloadMp3EncoderLibraries()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  VadaBinder().Unload();
  UnloadLameLibrary();
}

bool IsMp3EncoderAvailable(EMp3Encoder encoder)
{
  if (!EnsureMp3EncoderLoaded())
    return false;
  // The check above passes when either library loaded, so the requested one has to be asked for by
  // itself.
  return encoder == EMp3Encoder::kVada ? VadaBinder().IsBound() : ProcessLameLibrary().IsLoaded();
}

QByteArray Mp3EncoderVersion(EMp3Encoder encoder, QByteArray* date)
{
  // Cleared first, so that the caller is not left with an old date when the back end is missing or
  // has none.
  if (date)
    date->clear();
  if (!IsMp3EncoderAvailable(encoder))
    return {};
  if (encoder == EMp3Encoder::kLame) {
    char version[128] = {};
    char none[128] = {};
    LameBackendVersion(version, none);
    return QByteArray(version);
  }
  char version[128] = {};
  char dateText[128] = {};
  g_vada.version(version, dateText);
  // Ends both texts inside their buffers, since the byte arrays below are built by reading up to a
  // zero.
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
  // Unlike LAME, this back end gets the bit rate for a variable rate too; quality 0 is passed for
  // a constant one.
  void* handle = g_vada.open(sampleRate, settings.bitRate, channels, settings.method,
                             settings.constantBitRate ? 0 : settings.vbrQuality);
  if (!handle)
    return nullptr;
  return std::make_unique<TVadaEncoder>(handle);
}
