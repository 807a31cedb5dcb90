/*
 * Finds and binds a LAME library and offers one small stream interface over it. Load takes one of
 * two routes: a library that exports beEncodeChunk supplies its own be functions, and for any
 * other the lame_* functions are bound and the same steps are built from them. The Lame... stream
 * functions choose the route by testing which pointer is set, and they need a loaded library. A
 * process-wide instance is loaded, unloaded and queried under the global lock, while the stream
 * functions take no lock themselves.
 */
#include "model/codecs/LameLibrary.h"

#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TLibraryBinder.h"
#include "foundation/core/TrustedLibraryFile.h"

#include <lame/lame.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <cstring>

#ifndef SONMIRA_SYSTEM_LIBRARY_DIR
// Applies unless the build names a directory; it becomes part of the second candidate path.
#define SONMIRA_SYSTEM_LIBRARY_DIR "/usr/lib"
#endif

// Load fills one of the two groups and leaves the other null, so a null be pointer means that the
// lame_* route applies. Taking the types from lame.h keeps the pointers in step with the header's
// declarations.
struct TLameLibrary::TEntries
{
  // The library's own be functions, all or none.
  TBeInitStream beInit = nullptr;
  TBeEncodeChunk beEncode = nullptr;
  TBeDeinitStream beDeinit = nullptr;
  TBeCloseStream beClose = nullptr;
  TBeVersion beVersion = nullptr;
  // The lame_* functions the be layer calls otherwise.
  decltype(&get_lame_version_numerical) versionNumbers = nullptr;
  decltype(&lame_get_num_channels) getChannels = nullptr;
  decltype(&lame_get_version) getMpegVersion = nullptr;
  decltype(&lame_init_params) initParams = nullptr;
  decltype(&lame_set_quality) setQuality = nullptr;
  decltype(&lame_set_disable_reservoir) setNoReservoir = nullptr;
  decltype(&lame_set_VBR_max_bitrate_kbps) setVbrMaximum = nullptr;
  decltype(&lame_set_VBR_min_bitrate_kbps) setVbrMinimum = nullptr;
  decltype(&lame_set_extension) setPrivate = nullptr;
  decltype(&lame_set_error_protection) setCrc = nullptr;
  decltype(&lame_set_original) setOriginal = nullptr;
  decltype(&lame_set_copyright) setCopyright = nullptr;
  decltype(&lame_set_strict_ISO) setStrictIso = nullptr;
  decltype(&lame_set_out_samplerate) setOutRate = nullptr;
  decltype(&lame_set_brate) setBitRate = nullptr;
  decltype(&lame_set_VBR_q) setVbrQuality = nullptr;
  decltype(&lame_set_force_ms) setForceMidSide = nullptr;
  decltype(&lame_set_num_channels) setChannels = nullptr;
  decltype(&lame_set_mode) setMode = nullptr;
  decltype(&lame_set_VBR) setVbr = nullptr;
  decltype(&lame_set_bWriteVbrTag) setVbrTag = nullptr;
  decltype(&lame_set_in_samplerate) setInRate = nullptr;
  decltype(&lame_init) init = nullptr;
  decltype(&lame_encode_buffer_interleaved) encodeInterleaved = nullptr;
  decltype(&lame_encode_buffer) encodeChannels = nullptr;
  decltype(&lame_encode_flush) flush = nullptr;
  decltype(&lame_close) close = nullptr;
  decltype(&lame_get_lametag_frame) tagFrame = nullptr;
};

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("LameLibrary", text);
}

// Resolves every listed function into its pointer; false when one is
// missing, naming it.
class TResolver
{
public:
  explicit TResolver(QLibrary& library) : m_library(library) {}
  // Goes on after a failure but remembers only the first missing name, which Load then reports.
  template <typename F> void operator()(const char* name, F& pointer)
  {
    pointer = reinterpret_cast<F>(m_library.resolve(name));
    if (!pointer && m_missing.isEmpty())
      m_missing = QString::fromLatin1(name);
  }
  const QString& Missing() const { return m_missing; }

private:
  QLibrary& m_library;
  QString m_missing;
};

// Name and pointer must belong together on each line: the resolver casts to the pointer's type, so
// a mix-up would compile and fail only when called.
void ListLameFunctions(TResolver& bind, TLameLibrary::TEntries& e)
{
  bind("get_lame_version_numerical", e.versionNumbers);
  bind("lame_get_num_channels", e.getChannels);
  bind("lame_get_version", e.getMpegVersion);
  bind("lame_init_params", e.initParams);
  bind("lame_set_quality", e.setQuality);
  bind("lame_set_disable_reservoir", e.setNoReservoir);
  bind("lame_set_VBR_max_bitrate_kbps", e.setVbrMaximum);
  bind("lame_set_VBR_min_bitrate_kbps", e.setVbrMinimum);
  bind("lame_set_extension", e.setPrivate);
  bind("lame_set_error_protection", e.setCrc);
  bind("lame_set_original", e.setOriginal);
  bind("lame_set_copyright", e.setCopyright);
  bind("lame_set_strict_ISO", e.setStrictIso);
  bind("lame_set_out_samplerate", e.setOutRate);
  bind("lame_set_brate", e.setBitRate);
  bind("lame_set_VBR_q", e.setVbrQuality);
  bind("lame_set_force_ms", e.setForceMidSide);
  bind("lame_set_num_channels", e.setChannels);
  bind("lame_set_mode", e.setMode);
  bind("lame_set_VBR", e.setVbr);
  bind("lame_set_bWriteVbrTag", e.setVbrTag);
  bind("lame_set_in_samplerate", e.setInRate);
  bind("lame_init", e.init);
  bind("lame_encode_buffer_interleaved", e.encodeInterleaved);
  bind("lame_encode_buffer", e.encodeChannels);
  bind("lame_encode_flush", e.flush);
  bind("lame_close", e.close);
  bind("lame_get_lametag_frame", e.tagFrame);
}

lame_global_flags* Flags(TLameStream stream)
{
  return static_cast<lame_global_flags*>(stream);
}

// The VBR method of the record as LAME's kind of variable bit rate.
vbr_mode VbrModeOf(int32_t method)
{
  switch (method) {
  case -1:
    return vbr_off;
  case 1:
    return vbr_rh;
  case 4:
    return vbr_abr;
  // Method 0, which LameBackendSetFlags stores, ends up here.
  default:
    return vbr_mtrh;
  }
}

// The mode and the kind of bit rate; 2 for a mode LAME has no name for.
uint32_t SetModeAndBitRate(const TLameLibrary::TEntries& e, lame_global_flags* flags,
                           const TLameStreamConfig& config)
{
  switch (ELameStreamMode(config.mode)) {
  case ELameStreamMode::kStereo:
    e.setMode(flags, STEREO);
    e.setChannels(flags, 2);
    break;
  case ELameStreamMode::kJointStereo:
    e.setMode(flags, JOINT_STEREO);
    e.setChannels(flags, 2);
    break;
  case ELameStreamMode::kDualChannel:
    e.setForceMidSide(flags, 1);
    e.setMode(flags, STEREO);
    e.setChannels(flags, 2);
    break;
  case ELameStreamMode::kMono:
    e.setMode(flags, MONO);
    e.setChannels(flags, 1);
    break;
  // Refuses before any bit rate is set; InitStreamOverLame passes the 2 on to its caller.
  default:
    return 2;
  }
  if (config.vbrOn) {
    e.setVbrQuality(flags, config.vbrQuality);
    e.setVbr(flags, VbrModeOf(config.vbrMethod));
  } else {
    e.setVbr(flags, vbr_off);
  }
  e.setBitRate(flags, int(config.bitRate));
  return 0;
}

void SetFlagsAndLimits(const TLameLibrary::TEntries& e, lame_global_flags* flags,
                       const TLameStreamConfig& config)
{
  // Zero leaves the output rate to LAME.
  if (config.resampleRate > 0)
    e.setOutRate(flags, int(config.resampleRate));
  // Repeated here because presets of 6 and above skip SetModeAndBitRate; mono has to hold for them
  // too.
  if (ELameStreamMode(config.mode) == ELameStreamMode::kMono) {
    e.setMode(flags, MONO);
    e.setChannels(flags, 1);
  }
  e.setStrictIso(flags, config.strictIso);
  if (config.copyright)
    e.setCopyright(flags, 1);
  e.setOriginal(flags, config.original);
  e.setCrc(flags, config.crc);
  e.setPrivate(flags, config.privateBit);
  // The nominal bit rate doubles as the lower limit for variable bit rate.
  if (config.bitRate > 0)
    e.setVbrMinimum(flags, int(config.bitRate));
  if (config.maxBitRate > 0)
    e.setVbrMaximum(flags, int(config.maxBitRate));
  if (config.noReservoir)
    e.setNoReservoir(flags, 1);
  e.setVbrTag(flags, config.writeVbrHeader);
  // The override counts only when its high byte is the complement of its low byte. 0xFD02 has low
  // 0x02 and high 0xFD, whose complement is 0x02, so quality 2 is set. A plain 0 fails the test
  // (0xFF against 0x00) and changes nothing.
  const int low = config.qualityOverride & 0xFF;
  const int high = config.qualityOverride >> 8;
  if (low == (~high & 0xFF))
    e.setQuality(flags, low);
}

uint32_t InitStreamOverLame(const TLameLibrary::TEntries& e, const TLameStreamConfig* given,
                            uint32_t* samplesPerChunk, uint32_t* outputSize, TLameStream* stream)
{
  // The stream is handed out before anything can be refused, so that the caller can still close it
  // after an error.
  lame_global_flags* flags = e.init();
  *stream = flags;
  if (!flags)
    return kLameStreamError;
  TLameStreamConfig config;
  // Copies no more than the caller's record declares: fields beyond a shorter record keep their
  // defaults, and the excess of a longer one is ignored.
  std::memcpy(&config, given, std::min<size_t>(given->structSize, sizeof config));
  e.setInRate(flags, int(config.inputRate));
  e.setVbrTag(flags, 0);
  if (config.preset < 6) {
    if (const uint32_t refused = SetModeAndBitRate(e, flags, config))
      return refused;
  }
  // Comes before SetFlagsAndLimits, so a valid quality override replaces this value.
  if (config.preset == 2)
    e.setQuality(flags, 2);
  SetFlagsAndLimits(e, flags, config);
  // Has to follow all the setters, since it fixes the settings; the channel count and MPEG version
  // read below are its results.
  if (const int status = e.initParams(flags); status != 0)
    return uint32_t(status);
  const int channels = std::max(1, e.getChannels(flags));
  // For 44100 Hz stereo this gives a chunk of 1152 * 2 = 2304 samples and an output size of 1.25 *
  // 1152 + 7200 = 8640 bytes. The output size counts samples per channel, the chunk counts those
  // of all channels.
  const uint32_t perChannel = e.getMpegVersion(flags) != 0 ? 1152 : 576;
  *samplesPerChunk = perChannel * uint32_t(channels);
  *outputSize = uint32_t(1.25 * double(perChannel) + 7200);
  return 0;
}

} // namespace

QStringList LameLibraryCandidates()
{
  // Order matters: the copy beside the application is preferred to the system's.
  return {ApplicationModulePath(QStringLiteral("libmp3lame")),
          QStringLiteral(SONMIRA_SYSTEM_LIBRARY_DIR "/libmp3lame.so.0")};
}

// Gives the path of the first candidate that exists, an empty string when none does, and an error
// when that file is refused.
TResult<QString> FindLameLibrary(const QStringList& candidates)
{
  for (const QString& candidate : candidates) {
    if (!QFileInfo::exists(candidate))
      continue;
    // A refused file ends the search with its error; later candidates are not tried in its place.
    if (TStatus trusted = CheckTrustedLibraryFile(candidate); !trusted)
      return std::move(trusted).Error();
    return candidate;
  }
  return QString();
}

TLameLibrary::TLameLibrary(QStringList candidates) : m_candidates(std::move(candidates)) {}

TLameLibrary::~TLameLibrary()
{
  // Destroying a QLibrary does not unload it, so this has to be done explicitly.
  Unload();
}

bool TLameLibrary::IsAvailable()
{
  // A negative value means not looked yet. The answer is then kept, so a library installed later
  // goes unnoticed here, and a refused file counts as unavailable. Nothing is loaded.
  if (m_available < 0) {
    const TResult<QString> found = FindLameLibrary(m_candidates);
    m_available = found && !found.Value().isEmpty() ? 1 : 0;
  }
  return m_available == 1;
}

TStatus TLameLibrary::Load()
{
  if (IsLoaded())
    return {};
  // Searches afresh and does not use the answer kept by IsAvailable.
  TResult<QString> found = FindLameLibrary(m_candidates);
  if (!found)
    return std::move(found).Error();
  if (found.Value().isEmpty())
    return TError{Tr("No LAME library was found (%1).").arg(m_candidates.join(QStringLiteral(", ")))};
  auto library = std::make_unique<QLibrary>(found.Value());
  if (!library->load())
    return TError{Tr("The LAME library %1 did not load: %2").arg(found.Value(), library->errorString())};
  auto entries = std::make_unique<TEntries>();
  TResolver bind(*library);
  // This one symbol decides the route. A library that has it but lacks another be function is
  // refused below and does not fall back to the lame_* functions.
  if (library->resolve("beEncodeChunk")) {
    bind("beInitStream", entries->beInit);
    bind("beEncodeChunk", entries->beEncode);
    bind("beDeinitStream", entries->beDeinit);
    bind("beCloseStream", entries->beClose);
    bind("beVersion", entries->beVersion);
  } else {
    ListLameFunctions(bind, *entries);
  }
  if (!bind.Missing().isEmpty()) {
    // Needed because dropping the QLibrary object alone would leave the library in memory.
    library->unload();
    return TError{Tr("The LAME library %1 has no function %2.").arg(found.Value(), bind.Missing())};
  }
  // The members are set only after every function was found, so a failed load leaves the object
  // unloaded.
  m_library = std::move(library);
  m_entries = std::move(entries);
  return {};
}

void TLameLibrary::Unload()
{
  // The pointers go first, as they lead into code that the unload removes. Streams must be closed
  // before this, since closing them needs these functions.
  m_entries.reset();
  if (m_library) {
    m_library->unload();
    m_library.reset();
  }
}

bool TLameLibrary::HasBeFunctions() const
{
  return m_entries && m_entries->beEncode;
}

QString TLameLibrary::FileName() const
{
  return m_library ? m_library->fileName() : QString();
}

void* TLameLibrary::Resolve(const char* name) const
{
  return m_library ? reinterpret_cast<void*>(m_library->resolve(name)) : nullptr;
}

namespace {
// The text of the latest load attempt, empty after a success; read and written under the global
// lock.
QString g_loadError;
} // namespace

TLameLibrary& ProcessLameLibrary()
{
  // Created on first use. This function takes no lock, so the functions below take it before they
  // call.
  static TLameLibrary library;
  return library;
}

bool IsLameAvailable()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  return ProcessLameLibrary().IsAvailable();
}

bool LoadLameLibrary()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  TStatus loaded = ProcessLameLibrary().Load();
  // Kept for LameLoadError, because the caller receives only true or false.
  g_loadError = loaded ? QString() : loaded.Error().text;
  return loaded.IsOk();
}

void UnloadLameLibrary()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  ProcessLameLibrary().Unload();
}

QString LameLoadError()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  return g_loadError;
}

uint32_t LameInitStream(const TLameLibrary& library, TLameStreamConfig* config, uint32_t* samplesPerChunk,
                        uint32_t* outputSize, TLameStream* stream)
{
  const TLameLibrary::TEntries& e = library.Entries();
  if (e.beInit)
    return e.beInit(config, samplesPerChunk, outputSize, stream);
  return InitStreamOverLame(e, config, samplesPerChunk, outputSize, stream);
}

uint32_t LameEncodeChunk(const TLameLibrary& library, TLameStream stream, uint32_t samples,
                         const int16_t* input, uint8_t* output, uint32_t* outputBytes)
{
  const TLameLibrary::TEntries& e = library.Entries();
  if (e.beEncode)
    return e.beEncode(stream, samples, input, output, outputBytes);
  lame_global_flags* flags = Flags(stream);
  const int channels = std::max(1, e.getChannels(flags));
  // The count covers all channels: 2304 stereo samples are 1152 per channel.
  int frames = int(samples) / channels;
  if (channels == 1 && samples == 2304)
    frames /= 2;
  auto* pcm = const_cast<short*>(reinterpret_cast<const short*>(input));
  // A buffer size of 0 turns off LAME's own check, so output must have room for the size that
  // LameInitStream reported. Mono passes the same samples for both channels.
  const int bytes = channels == 1 ? e.encodeChannels(flags, pcm, pcm, frames, output, 0)
                                  : e.encodeInterleaved(flags, pcm, frames, output, 0);
  *outputBytes = bytes < 0 ? 0 : uint32_t(bytes);
  // LAME reports errors as negative counts; they become an error code, with 0 bytes of output.
  return bytes < 0 ? kLameStreamError : 0;
}

uint32_t LameDeinitStream(const TLameLibrary& library, TLameStream stream, uint8_t* output,
                          uint32_t* outputBytes)
{
  const TLameLibrary::TEntries& e = library.Entries();
  if (e.beDeinit)
    return e.beDeinit(stream, output, outputBytes);
  // Here too LAME is given no buffer limit, so the caller must leave enough room behind bytes
  // already written.
  const int bytes = e.flush(Flags(stream), output, 0);
  *outputBytes = bytes < 0 ? 0 : uint32_t(bytes);
  return bytes < 0 ? kLameStreamError : 0;
}

uint32_t LameCloseStream(const TLameLibrary& library, TLameStream stream)
{
  const TLameLibrary::TEntries& e = library.Entries();
  if (e.beClose)
    return e.beClose(stream);
  // Always closed: a stream that wrote a VBR header is a stream too.
  e.close(Flags(stream));
  return 0;
}

void LameVersion(const TLameLibrary& library, TLameVersionRecord* version)
{
  const TLameLibrary::TEntries& e = library.Entries();
  if (e.beVersion) {
    e.beVersion(version);
    return;
  }
  // Only bytes 2 and 3 are written on this route, the two that LameBackendVersion prints.
  if (e.versionNumbers) {
    lame_version_t numbers{};
    e.versionNumbers(&numbers);
    version->bytes[2] = uint8_t(numbers.major);
    version->bytes[3] = uint8_t(numbers.minor);
  }
}

size_t LameTagFrame(const TLameLibrary& library, TLameStream stream, uint8_t* buffer, size_t capacity)
{
  const TLameLibrary::TEntries& e = library.Entries();
  // The pointer is null when the library's own be functions are in use, so no tag frame is
  // available on that route.
  if (!e.tagFrame || !stream)
    return 0;
  const size_t size = e.tagFrame(Flags(stream), buffer, capacity);
  // When the buffer is too small, LAME answers the size it needs and writes nothing. That answer
  // must not be taken for a length, so it becomes 0.
  return size <= capacity ? size : 0;
}
