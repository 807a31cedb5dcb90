// Conforming a format preset to what its file type and codec can write.
#include "foundation/core/NumberTexts.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TFileDataMemory.h"
#include "model/formats/TFormatMatchSource.h"
#include "model/formats/TPseudoConfig.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {
// Third argument for a record's editSettings hook; ConformToFileType reads the settings back from
// the same TFileProperties once the call returns.
constexpr int32_t kNormalizeSettings = 1;

// The context string has to stay equal to the one the translations are stored under; for an
// unknown context or text Qt returns the English source unchanged.
QString Tr(const char* text, const char* disambiguation = nullptr)
{
  return QCoreApplication::translate("TAudioFileFormatConfig", text, disambiguation);
}

// A null list is ignored, so the conform steps can offer their choices without checking whether
// the caller wants a menu or just wants the preset adjusted.
void Add(TFormatChoiceList* list, const QString& text, qint64 value)
{
  if (list)
    list->Append({text, value});
}

bool Contains(const TFormatChoiceList& list, qint64 value)
{
  return std::any_of(list.begin(), list.end(), [value](const TFormatChoice& c) { return c.value == value; });
}

// The sign carries the sample type: -32 is 32-bit float while 32 is 32-bit integer, so depths must
// not be compared by magnitude alone.
int SignedBitsOf(const TSamplePattern& source)
{
  return source.Format().GetSignedBits();
}

// The channel mode a source of n channels is kept in.
// More than two channels stay one file of all of them unless the preset
// asks for several files: saving them as stereo, or split into pairs when
// nobody asked, would drop channels or leave the document's own file.
int KeptChannelMode(int n, int mode)
{
  // One channel leaves no choice, whatever the preset asked for. Zero channels count as stereo, so
  // an empty source still gives a usable mode. With six channels, a stereo preset becomes
  // kChannelModeMultiChannel, while kChannelModeMultiMono is kept.
  if (n == 1)
    return kChannelModeMonoMix;
  if (n == 0 || n == 2)
    return mode == kChannelModeDualMono ? mode : kChannelModeStereo;
  const bool severalFiles = mode == kChannelModeMultiMono || mode == kChannelModeMultiStereo;
  return severalFiles ? mode : kChannelModeMultiChannel;
}

// Whether a file of the target format takes a montage's metadata, whose
// layout is that of the montage's own output format: the chunk blob goes
// into Wave, MPEG Layer-3 and AAC files, a comment set (a montage put out
// as FLAC, Ogg Vorbis or WavPack) into the formats that write comments.
bool TakesMontageMetadata(int ownFormat, int target)
{
  // For a tagged layout the target alone decides; the equality test below serves the other
  // layouts.
  if (TAudioFileFormatConfig::IsMetadataTaggedFileType(ownFormat))
    return TAudioFileFormatConfig::IsMetadataTaggedFileType(target);
  return ownFormat == target || TAudioFileFormatConfig::SharesMetadataLayout(ownFormat, target);
}
} // namespace

namespace {

// The sample rates offered for formats without telephony rates. The mutex guards the vector, as
// the menu can be replaced while another thread conforms a preset.
struct TSampleRateMenu
{
  std::mutex mutex;
  std::vector<int> rates{8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000};
};

TSampleRateMenu& SampleRateMenu()
{
  static TSampleRateMenu menu;
  return menu;
}

} // namespace

// Hands out a copy made under the lock, so ConformRate can walk it while SetFormatSampleRateMenu()
// installs another menu.
std::vector<int> FormatSampleRateMenu()
{
  TSampleRateMenu& menu = SampleRateMenu();
  const std::lock_guard<std::mutex> lock(menu.mutex);
  return menu.rates;
}

// Replaces the whole menu without sorting it or dropping duplicates; ConformRate skips repeated
// rates when it fills a list. Menus already filled keep their old entries until the next conform.
void SetFormatSampleRateMenu(std::vector<int> rates)
{
  TSampleRateMenu& menu = SampleRateMenu();
  const std::lock_guard<std::mutex> lock(menu.mutex);
  menu.rates = std::move(rates);
}

int TAudioFileFormatConfig::DefSampleRate()
{
  return AudioFilePreferences().defaultSampleRate;
}

// Runs in a fixed order, because each step reads what the one before it decided: type, format,
// format record, channels, rate, bits, then the codec's own settings. A source that is passed with
// useSource false just supplies the "currently" texts and the defaults for the codec; the preset's
// open values then stay 0, meaning "match". The list and record pointers may be null.
void TAudioFileFormatConfig::ConformToFileType(int type, int format, const TSamplePattern* source,
                                               bool useSource, std::optional<FIO_TFormatInfo>* outTypeRecord,
                                               std::optional<FIO_TFormatInfo>* outFormatRecord, int flags,
                                               TFormatChoiceList* formatList, TFormatChoiceList* channelList,
                                               TFormatChoiceList* rateList, TFormatChoiceList* bitsList)
{
  const bool used = source && useSource;
  if (type == kMatchSourceType && (flags & kConformMatchToWave))
    type = format = kFileTypeWave;
  // A real source needs a concrete type to be written as, so an unset or matching type becomes
  // Wave here. The matching type therefore survives this point just when no source is used and
  // kConformMatchToWave is not set.
  if (used && (type == 0 || type == kMatchSourceType))
    type = format = kFileTypeWave;

  const FIO_TFormatInfo* typeRecord = FindFioFormat(type);
  if (outTypeRecord) {
    outTypeRecord->reset();
    if (typeRecord)
      *outTypeRecord = *typeRecord;
  }

  // Leaving a type remembers its metadata; arriving restores what was last
  // used for the new one.
  TFileDataMemory& memory = TFileDataMemory::Instance();
  // The old blob has to be stored before m_fileType changes, as it is filed under the old type. A
  // type that was never left before has no entry and starts with empty metadata, so that a blob in
  // another type's layout is not carried over.
  if (m_fileType != type) {
    if (m_fileType != 0 && m_fileType != kMatchSourceType)
      memory.Remember(m_metadata, 0, m_fileType, TFileDataMemory::kMetadata);
    m_fileType = type;
    const TFileDataMemory::TEntry* entry = memory.Find(type, TFileDataMemory::kMetadata);
    SetMetadata(entry ? entry->blob : QByteArray());
  }

  // Has to come before the extension is chosen: a change of format swaps in the encoder settings
  // remembered for it, and those settings can decide the extension.
  ConformFormat(type, format, outTypeRecord, formatList);

  m_extension = ProperExtensionForType(m_extension, m_fileType, typeRecord, 2, m_encoderSettings);

  // What the codec is told about the audio. Without a source it is stereo, 44100 Hz and 16 bits;
  // ConformChannels and ConformRate then overwrite the first two with the preset's values.
  TFileProperties properties;
  properties.channels = source ? source->GetChannelCount() : 2;
  properties.sampleRate = source ? source->GetSampleRate() : 44100;
  properties.bitsPerSample = source ? SignedBitsOf(*source) : 16;

  // Points into the registry and is not owned; it dangles once DeleteFioFormats() has run. The
  // steps below use it to query the codec, so it must follow m_format.
  m_formatRecord = FindFioFormat(m_format);
  if (outFormatRecord) {
    outFormatRecord->reset();
    if (m_formatRecord)
      *outFormatRecord = *m_formatRecord;
  }

  // Channels before rate: a codec may allow different rates for one and two channels, so
  // ConformRate needs the count that one written file will have.
  int perFileChannels = 2;
  ConformChannels(source, used, flags, channelList, properties, perFileChannels);
  ConformRate(source, used, flags, rateList, properties, perFileChannels);
  ConformBits(source, used, flags, bitsList);

  if (m_formatRecord && m_formatRecord->editSettings) {
    // The codec is given the depth of the source, not the preset's m_bits. A source that reports 0
    // bits counts as 16.
    properties.bitsPerSample = source && SignedBitsOf(*source) != 0 ? SignedBitsOf(*source) : 16;
    properties.SetEncoderSettings(m_encoderSettings);
    m_formatRecord->editSettings(0, &properties, kNormalizeSettings, nullptr);
    const QByteArray normalized = properties.GetEncoderSettings();
    // Settings the codec filled in can choose other extensions (an AAC
    // preset without settings becomes MPEG-4, which is written as .m4a):
    // the name follows what will be written.
    if (normalized != m_encoderSettings)
      m_extension = ProperExtensionForType(m_extension, m_fileType, typeRecord, 2, normalized);
    SetEncoderSettings(normalized);
  }
  // Last, because it has to see the final type, format, channels, rate, bits and settings.
  RefreshFormatInfo();
}

void TAudioFileFormatConfig::ConformFormat(int type, int format,
                                           const std::optional<FIO_TFormatInfo>* outTypeRecord,
                                           TFormatChoiceList* formatList)
{
  if (formatList)
    formatList->Clear();
  // Built-in types list their encodings through the traits. A registered type without them gets
  // one entry, and that entry is read from outTypeRecord, so it appears just when the caller asked
  // for that record too.
  const TFormatTraits traits = FormatTraitsOf(type);
  for (const TFormatEncoding& encoding : traits.encodings)
    Add(formatList, encoding.text, encoding.code);
  // A type without encodings of its own is described by its record.
  if (traits.encodings.empty() && outTypeRecord && outTypeRecord->has_value()) {
    const uint32_t typeFlags = (*outTypeRecord)->flags;
    if (typeFlags & kFioRestrictedBitDepths)
      Add(formatList, Tr("Compressed (lossless)"), type);
    else if (typeFlags & kFioCompresses)
      Add(formatList, Tr("Compressed (lossy)"), type);
  }
  // A format the type cannot hold falls back to the type's own code, so m_format never keeps an
  // encoding left over from the previous type.
  const int decided = traits.HoldsEncoding(format) ? format : type;
  if (formatList && formatList->Count() > 1)
    std::sort(formatList->begin(), formatList->end(), [](const TFormatChoice& a, const TFormatChoice& b) {
      return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });

  // Leaving a format remembers its encoder settings and bits.
  if (m_format != decided) {
    TFileDataMemory& memory = TFileDataMemory::Instance();
    if (m_format != 0 && m_format != kMatchSourceType)
      memory.Remember(m_encoderSettings, m_bits, m_format, TFileDataMemory::kEncoderSettings);
    m_format = decided;
    const TFileDataMemory::TEntry* entry = memory.Find(decided, TFileDataMemory::kEncoderSettings);
    m_bits = entry ? entry->bitDepth : 0;
    SetEncoderSettings(entry ? entry->blob : QByteArray());
  }
}

void TAudioFileFormatConfig::ConformChannels(const TSamplePattern* source, bool used, int flags,
                                             TFormatChoiceList* channelList, TFileProperties& properties,
                                             int& perFileChannels)
{
  // Without a source the count is 0, which leads to the full mode list further down and not to the
  // short one for mono.
  const int sourceChannels = source ? source->GetChannelCount() : 0;
  const auto encoderCan = m_formatRecord ? m_formatRecord->encoderCan : nullptr;
  if (used) {
    // An open or "keep" mode follows the source. A two-channel source leaves dual mono alone,
    // since that is also a way to keep both channels, and a source reporting 0 channels changes
    // nothing.
    if (m_channelMode == 0 || m_keepChannels) {
      if (sourceChannels == 1)
        m_channelMode = kChannelModeMonoMix;
      else if (sourceChannels == 2 && m_channelMode != kChannelModeDualMono)
        m_channelMode = kChannelModeStereo;
      else if (sourceChannels > 2)
        m_channelMode = KeptChannelMode(sourceChannels, m_channelMode);
    }
    // Asks the codec whether it can write as many channels as one file would hold. The count goes
    // in by pointer and comes back as what the codec accepts. With mode 10 and a six-channel
    // source, wanted starts at 6; an answer of 2 turns the preset into stereo, an answer of 1 into
    // a mono mix, and an answer of 6 leaves it as it is. Modes 8 and 9 are not asked about.
    if (encoderCan && m_channelMode != 8 && m_channelMode != 9) {
      int32_t wanted;
      if (m_channelMode == 6)
        wanted = 2;
      else if ((m_channelMode >= 1 && m_channelMode <= 5) || m_channelMode == 7)
        wanted = 1;
      else
        wanted = m_channelMode == 10 ? sourceChannels : 2;
      if (wanted > 0) {
        encoderCan(nullptr, &wanted);
        if (wanted == 1 && (m_channelMode == 6 || m_channelMode == 9 || m_channelMode == 10))
          m_channelMode = kChannelModeMonoMix;
        else if (wanted == 2)
          m_channelMode = kChannelModeStereo;
      }
    }
  }

  // A limit of 0 means the type states none. Stereo is offered when both the type's limit allows
  // it and the codec, asked for two channels, leaves the 2 unchanged.
  const int maxChannels = FormatTraitsOf(m_fileType).maxChannels;
  bool stereo = maxChannels == 0 || maxChannels >= 2;
  if (stereo && encoderCan) {
    int32_t two = 2;
    encoderCan(nullptr, &two);
    stereo = two == 2;
  }

  if (channelList)
    channelList->Clear();
  if (m_fileType == kMatchSourceType) {
    m_channelMode = 0;
  } else {
    // The "match" entry has the value 0, the same as an open mode. Its text names the mode the
    // present source would lead to, respecting a dual mono or multi-stereo preset.
    if (channelList && !(flags & kConformNoChannelMatch)) {
      QString text = ChannelModeText(0, false);
      if (source) {
        int own;
        if (sourceChannels == 1)
          own = kChannelModeMonoMix;
        else if (source->GetChannelMask() == 0x3)
          own = m_channelMode == kChannelModeDualMono ? kChannelModeDualMono : kChannelModeStereo;
        else
          own = m_channelMode == kChannelModeMultiStereo ? kChannelModeMultiStereo : kChannelModeMultiChannel;
        text += QLatin1Char(' ') + Tr("(Currently %1)").arg(ChannelModeText(own, own == kChannelModeMonoMix));
      }
      Add(channelList, text, 0);
    }
    // A mono source can be written as mono or, where possible, doubled to stereo. Any other fixed
    // mode would ask for channels that do not exist, so with a used source it becomes a mono mix;
    // 0 stays open.
    if (sourceChannels == 1) {
      Add(channelList, ChannelModeText(kChannelModeMonoMix, true), kChannelModeMonoMix);
      if (stereo)
        Add(channelList, ChannelModeText(kChannelModeStereo, false), kChannelModeStereo);
      if (used && m_channelMode != 0 && m_channelMode != kChannelModeMonoMix &&
          !(m_channelMode == kChannelModeStereo && stereo))
        m_channelMode = kChannelModeMonoMix;
    } else {
      for (int mode = 1; mode <= 5; ++mode)
        Add(channelList, ChannelModeText(mode, false), mode);
      if (stereo)
        Add(channelList, ChannelModeText(kChannelModeStereo, false), kChannelModeStereo);
      // Without stereo, just modes 3 to 5 are kept for a used source; for instance mode 6 becomes
      // a mono mix.
      if (!stereo && used && (m_channelMode < 3 || m_channelMode > 5))
        m_channelMode = kChannelModeMonoMix;
    }
  }

  // Splits the mode into the total count for the codec and the count per written file. Mode 7 is
  // two channels in two files, so 2 and 1. Modes 8 and 9 write a number of files that depends on
  // the source, hence the total of -1, the same marker ChannelCountOfChannelMode() returns. An
  // open mode counts as stereo.
  switch (m_channelMode) {
  case 6:
    properties.channels = perFileChannels = 2;
    break;
  case 7:
    properties.channels = 2;
    perFileChannels = 1;
    break;
  case 8:
    properties.channels = -1;
    perFileChannels = 1;
    break;
  case 9:
    properties.channels = -1;
    perFileChannels = 2;
    break;
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
    properties.channels = perFileChannels = 1;
    break;
  case 10:
    properties.channels = perFileChannels = source ? sourceChannels : 2;
    break;
  default:
    properties.channels = perFileChannels = 2;
  }
}

void TAudioFileFormatConfig::ConformRate(const TSamplePattern* source, bool used, int flags,
                                         TFormatChoiceList* rateList, TFileProperties& properties,
                                         int perFileChannels)
{
  if (rateList)
    rateList->Clear();
  // A source that reports no rate must not wipe out one the preset already has.
  if (used && (m_sampleRate == 0 || m_keepRate) && source->GetSampleRate() != 0)
    m_sampleRate = source->GetSampleRate();
  if (m_fileType == kMatchSourceType) {
    m_sampleRate = 0;
  } else {
    // Depends on the encoding, not on the file type, as the same container can hold telephony and
    // ordinary encodings.
    const bool telephony = FormatTraitsOf(m_format).telephonyRates;
    if (rateList && !(flags & kConformNoRateMatch) && !telephony) {
      QString text = Tr("Match Input Stream");
      if (source)
        text += QLatin1Char(' ') + Tr("(Currently %1)").arg(QStringFromSampleRate(source->GetSampleRate()));
      Add(rateList, text, 0);
    }
    // A negative candidate is offered just when the codec answers 2 for it, and is then listed by
    // its magnitude: -8117 appears as 8117. Without a codec the negative ones are dropped, which
    // leaves 6000, 8000 and the default rate.
    std::vector<int> candidates =
        telephony ? std::vector<int>{6000, 8000, -8117, -6053, DefSampleRate()} : FormatSampleRateMenu();
    const auto encoderCan = m_formatRecord ? m_formatRecord->encoderCan : nullptr;
    bool found = false;
    for (int candidate : candidates) {
      int32_t rate = candidate;
      bool accepted;
      if (encoderCan) {
        // A fresh copy for each candidate, because the codec may write its own count through the
        // pointer and the next query must start from the real one.
        int32_t channels = perFileChannels;
        const int32_t answer = encoderCan(&rate, &channels);
        accepted = answer == 2 || (answer != 0 && rate >= 0);
      } else {
        accepted = rate >= 0;
      }
      if (!accepted)
        continue;
      // The codec may have changed the rate, so what is listed and compared is its answer. Two
      // candidates can end up at the same rate; the second is skipped, and its comparison with
      // m_sampleRate was already made the first time.
      const int magnitude = std::abs(rate);
      if (rateList) {
        if (Contains(*rateList, magnitude))
          continue;
        rateList->Append({WStringFromSampleRate(magnitude).qString(), magnitude});
      }
      if (magnitude == m_sampleRate)
        found = true;
    }
    if (!found) {
      // With a used source the preset must end with a real rate. A codec asked with rate 0 gives
      // its own choice, and 44100 is taken if that is still 0. Without a codec a rate outside the
      // menu is kept: a 37000 Hz source stays at 37000. Without a used source the rate goes back
      // to 0, "match".
      if (used) {
        // The codec chooses its own rate.
        if (encoderCan) {
          int32_t rate = 0;
          encoderCan(&rate, nullptr);
          m_sampleRate = rate;
        }
        if (m_sampleRate == 0)
          m_sampleRate = 44100;
      } else {
        m_sampleRate = 0;
      }
    }
  }
  // The codec is never shown the open value 0.
  properties.sampleRate = m_sampleRate != 0 ? m_sampleRate : 44100;
}

void TAudioFileFormatConfig::ConformBits(const TSamplePattern* source, bool used, int flags,
                                         TFormatChoiceList* bitsList)
{
  if (bitsList)
    bitsList->Clear();
  // From here on m_bits is not 0 when a source is used, so the checks below compare a real depth.
  if (used && (m_bits == 0 || m_keepBits)) {
    const int sourceBits = SignedBitsOf(*source);
    m_bits = sourceBits != 0 ? sourceBits : 16;
  }
  if (m_fileType == kMatchSourceType)
    return;
  // An open depth is fine as long as no source is used. Any other value has to be confirmed by one
  // of the offered depths, or it is replaced at the end.
  bool acceptable = !used && m_bits == 0;

  auto addMatch = [&]() {
    if (!bitsList || (flags & kConformNoBitsMatch))
      return;
    QString text = Tr("Match Source File");
    if (source) {
      const int bits = SignedBitsOf(*source);
      // A depth outside this list, such as 12, is shown as 16 bits.
      const bool shared = bits == 8 || bits == 20 || bits == 24 || bits == 32 || bits == -32 || bits == -64;
      text += QLatin1Char(' ') + Tr("(currently %1)").arg(SampleFormatBitsText(shared ? bits : 16));
    }
    Add(bitsList, text, 0);
  };
  const QString floatText = SampleFormatBitsText(-32) + QStringLiteral(" *");

  // Built-in formats take their depths from the traits and must match one exactly. With 8 and 16
  // offered, a preset of 24 becomes 16, the last one, if a source is used, and 0 otherwise. A
  // format that names no depths leaves m_bits alone and the list empty.
  if (!m_formatRecord) {
    const std::vector<int> offered = FormatTraitsOf(m_format).bitDepths;
    if (offered.empty())
      return;
    addMatch();
    for (int bits : offered)
      Add(bitsList, bits == -32 ? floatText : SampleFormatBitsText(bits), bits);
    if (std::find(offered.begin(), offered.end(), m_bits) != offered.end())
      acceptable = true;
    if (!acceptable)
      m_bits = used ? offered.back() : 0;
    return;
  }

  const uint32_t mask = m_formatRecord->bitDepths;
  if (mask == 0)
    return;
  addMatch();
  // Follows the offers as they are added, so the fallback at the end is the last depth in the
  // list, with float coming after the integers.
  int last = 0;
  if (mask & 0x1) {
    Add(bitsList, SampleFormatBitsText(8), 8);
    last = 8;
    if (m_bits == 8)
      acceptable = true;
  }
  // An integer depth up to the offered one is written at the offered one.
  for (const auto& [bit, depth] : {std::pair{0x2u, 16}, std::pair{0x4u, 20}, std::pair{0x8u, 24},
                                   std::pair{uint32_t(kFioBitDepthInt32), 32}}) {
    if (!(mask & bit))
      continue;
    Add(bitsList, SampleFormatBitsText(depth), depth);
    last = depth;
    // The depths run upwards, so the smallest sufficient one wins and the flag stops larger ones
    // from replacing it. With 16 and 24 offered, 20 bits fail at 16 and become 24. Without a used
    // source the preset keeps its 20 and merely counts as acceptable.
    if (std::abs(m_bits) <= depth && !acceptable) {
      if (used)
        m_bits = depth;
      acceptable = true;
    }
  }
  // Either of the two bits leads to the same single float entry. With 16 bits and float offered, a
  // used 32-bit integer source passes neither check and ends at -32, the last offer.
  if (mask & 0x60) {
    Add(bitsList, floatText, -32);
    last = -32;
    if (m_bits == -32)
      acceptable = true;
  }
  if (!acceptable)
    m_bits = used ? last : 0;
}

// Fills the preset from a document. With conform false the values are taken over unchecked, which
// CompleteFromSource relies on because it conforms later against a source of its own.
void TAudioFileFormatConfig::MatchSource(const TFormatMatchSource* document, bool conform)
{
  // The type has to be settled first, since the metadata checks below compare with m_fileType and
  // m_format. A montage, or no document, becomes Wave.
  if (m_fileType == kMatchSourceType) {
    const bool audioFile = document && document->kind == TFormatMatchSource::kAudioFile;
    m_fileType = m_format = audioFile ? document->fileType.formatId : kFileTypeWave;
    RefreshFormatInfo();
  }
  // Modes up to 2 drop the preset's own metadata. Mode 2 refills it from the document if the
  // layouts agree, so without a match the result is empty and not stale. Higher modes keep what
  // the preset holds.
  if (m_metadataMode <= 2)
    SetMetadata(QByteArray());
  if (document) {
    if (m_metadataMode == 2) {
      if (document->kind == TFormatMatchSource::kAudioFile) {
        const TFileTypeInfo& record = document->fileType;
        // A file on disk must have the same type, the same format or a shared layout before its
        // blob is taken. A document without a physical file skips that test.
        if (!document->hasPhysicalFile || record.type == m_fileType || record.formatId == m_format ||
            SharesMetadataLayout(record.formatId, m_format))
          SetMetadata(record.properties.GetMetadata());
      } else if (TakesMontageMetadata(document->montageMetadataFormat, m_format)) {
        SetMetadata(document->montageMetadata);
      }
    }
    if (m_keepChannels)
      m_channelMode = KeptChannelMode(document->stream.GetChannelCount(), m_channelMode);
    if (m_keepBits)
      m_bits = document->stream.Format().GetSignedBits();
    if (m_keepRate)
      m_sampleRate = document->stream.GetSampleRate();
  }
  if (conform)
    ConformToFileType(m_fileType, m_format, document ? &document->stream : nullptr, true);
}

void TAudioFileFormatConfig::CompleteFromSource(const TFormatMatchSource* document, int channels,
                                                int sampleRate, qint32 code)
{
  // Resolves type and metadata without conforming, because the channels, rate and sample code
  // given here, not the document's stream, describe the audio to conform to.
  MatchSource(document, false);
  if (m_bits == 0 || m_keepBits) {
    // A code of 0 or less means the caller does not know the sample format. It is derived from the
    // document: float for a montage, the stream's depth for a file, 16 bits for none.
    if (code <= 0) {
      if (!document)
        m_bits = 16;
      else if (document->kind == TFormatMatchSource::kMontage)
        m_bits = -32;
      else
        m_bits = document->stream.Format().GetSignedBits();
      code = SampleFormatFromBits(m_bits, 1);
    } else if (code & 0x2000) {
      m_bits = 8;
    } else if (code & 0x8000) {
      m_bits = 16;
    } else if (code & 0x10000) {
      m_bits = 20;
    } else if (code & 0x20000) {
      m_bits = 24;
    } else if ((code & 0x40000) && (code & 0x10)) {
      m_bits = -32;
    }
  } else if (code <= 0) {
    // The preset has its own depth and no code is known, so the pattern is built to agree with the
    // preset. Depths not listed use the 16-bit code.
    switch (m_bits) {
    case 8:
      code = 0x2108;
      break;
    case 20:
      code = 0x10205;
      break;
    case 24:
      code = 0x20105;
      break;
    case 32:
      code = 0x40105;
      break;
    case -64:
      code = 0x80111;
      break;
    case -32:
      code = 0x40111;
      break;
    default:
      code = 0x8105;
    }
  }
  if (m_sampleRate == 0 || m_keepRate)
    m_sampleRate = sampleRate;
  if (m_channelMode == 0 || m_keepChannels)
    m_channelMode = KeptChannelMode(channels, m_channelMode);
  const TSamplePattern source(code, channels, false, sampleRate);
  ConformToFileType(m_fileType, m_format, &source, true);
}

// With no document, a matching type becomes Wave and metadata modes up to 2 end up empty; the
// pattern supplies the rest.
void TAudioFileFormatConfig::CompleteFromSamplePattern(const TSamplePattern& pattern)
{
  CompleteFromSource(nullptr, pattern.GetChannelCount(), pattern.GetSampleRate(), pattern.GetFormatCode());
}
