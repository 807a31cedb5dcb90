/*
 * Wraps one blob of a format preset, its metadata or its encoder settings, as a preset that can be
 * saved and loaded separately. The constructor copies the blob from the owner, and ReadBlob is the
 * path by which loaded data gets into this object and, if the flags ask for it, back to the owner.
 * Kind and folder are derived from the owner's type or format, so UpdatePresetFolder has to be
 * called after these change. The owner is held by plain pointer and used by most operations, so it
 * must still exist when they run.
 */
#include "model/formats/TPseudoConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QMetaObject>
#include <QObject>

namespace {
const char* const kBlobTag = "dat";
const char* const kPresetRoot = "Presets/AudioFileFormat";
constexpr int32_t kDescribeSettings = 2;

// The channel count a codec describes its settings for.
int DescribedChannels(int channelMode)
{
  switch (channelMode) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 7:
    return 1;
  case 8:
  case 9:
    return -1;
  default:
    return 2;
  }
}
} // namespace

// The base class is built from the owner's type or format, so the owner has to be valid and set up
// before this constructor runs.
TPseudoConfig::TPseudoConfig(TAudioFileFormatConfig* owner, EKind kind)
    : TAbstractPreset(KindOf(*owner, kind), FolderOf(*owner, kind)), m_owner(owner), m_kind(kind),
      m_options(owner->ProcessOptions())
{
  m_blob = kind == EKind::kAttributes ? owner->Metadata() : owner->EncoderSettings();
}

TPseudoConfig::TPseudoConfig(const TPseudoConfig& other)
    : TAbstractPreset(other), m_owner(other.m_owner), m_kind(other.m_kind), m_blob(other.m_blob),
      m_options(MetaDataProcess::Defaults())
{
}

// The result carries no dot, as KindOf and FolderOf insert it directly into names and paths.
QString TPseudoConfig::ExtensionOfType(int type)
{
  return QString::fromLatin1(
      ProperExtensionForType(QByteArray(), type, FindFioFormat(type), 2, QByteArray()));
}

// An owner with file type and format MP3 gives "attr_wav" but "enc_mp3": only the metadata presets
// are shared, as encoder settings belong to one codec.
QString TPseudoConfig::KindOf(const TAudioFileFormatConfig& owner, EKind kind)
{
  if (kind == EKind::kAttributes) {
    const QString extension = ExtensionOfType(owner.FileType());
    // MPEG Layer-3 files share the Wave metadata presets.
    return QStringLiteral("attr_") + (extension.compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0
                                          ? QStringLiteral("wav")
                                          : extension);
  }
  return QStringLiteral("enc_") + ExtensionOfType(owner.Format());
}

QString TPseudoConfig::FolderOf(const TAudioFileFormatConfig& owner, EKind kind)
{
  const QString preset = KindOf(owner, kind);
  // The extension is taken from the kind, so that the sharing decided in KindOf holds for the
  // folder too. "enc_wav" gives "wav" and thus "Presets/AudioFileFormat/wav/FileEncoding".
  const QString extension = preset.mid(preset.indexOf(QLatin1Char('_')) + 1);
  return QLatin1String(kPresetRoot) + QLatin1Char('/') + extension + QLatin1Char('/') +
         (kind == EKind::kAttributes ? QStringLiteral("FileAttributes") : QStringLiteral("FileEncoding"));
}

void TPseudoConfig::UpdatePresetFolder()
{
  SetKind(KindOf(*m_owner, m_kind));
  SetFolder(FolderOf(*m_owner, m_kind));
}

// Only the blobs are compared; names, kinds, owners and options have no influence. A preset of
// another class counts as different.
int TPseudoConfig::Compare(const TAbstractPreset& other) const
{
  const auto* pseudo = dynamic_cast<const TPseudoConfig*>(&other);
  return pseudo && pseudo->m_blob == m_blob ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TPseudoConfig::Clone() const
{
  return std::make_unique<TPseudoConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TPseudoConfig::CreateDefault() const
{
  return std::make_unique<TPseudoConfig>(m_owner, m_kind);
}

// The codec itself describes the settings, given a file with the owner's channels, rate and bit
// depth. Attributes, and formats whose record has no settings function, get the base class's
// title.
QString TPseudoConfig::ContentsToTitle() const
{
  const FIO_TFormatInfo* record = m_owner->FormatRecord();
  if (m_kind != EKind::kEncoding || !record || !record->editSettings)
    return TAbstractPreset::ContentsToTitle();
  TFileProperties properties;
  properties.channels = DescribedChannels(m_owner->ChannelMode());
  // A rate of 0 in the owner gives the codec no rate to describe, so 44100 stands in for it.
  properties.sampleRate = m_owner->SampleRate() == 0 ? 44100 : m_owner->SampleRate();
  properties.bitsPerSample = m_owner->Bits();
  properties.SetEncoderSettings(m_blob);
  FIO_TBytes text{nullptr, 0};
  record->editSettings(0, &properties, kDescribeSettings, &text);
  const QString title = QString::fromUtf8(FioBytes(text));
  // The title holds its own text by now, so the codec's bytes can be released before returning.
  ReleaseFioBytes(text);
  return title;
}

bool TPseudoConfig::AboutToSave(QObject* window)
{
  // Windows without this slot are accepted and the save goes on. The signature must match the
  // declared slot exactly, and the direct connection runs the slot before this method returns, so
  // its changes are in the blob in time.
  if (window && window->metaObject()->indexOfSlot("_AboutToSavePseudoConfig(TPseudoConfig*)") >= 0)
    QMetaObject::invokeMethod(window, "_AboutToSavePseudoConfig", Qt::DirectConnection,
                              Q_ARG(TPseudoConfig*, this));
  return true;
}

bool TPseudoConfig::IsVoid() const
{
  if (m_kind == EKind::kAttributes) {
    const FIO_TFormatInfo* typeRecord = m_owner->TypeRecord();
    if (typeRecord && typeRecord->metadata) {
      TFileProperties properties;
      properties.SetMetadata(m_owner->Metadata());
      // Mode 1 asks whether there are tags; mode 0 would open the editor.
      return typeRecord->metadata(0, &properties, 1, nullptr, nullptr) != 0;
    }
    return !FormatTraitsOf(m_owner->FileType()).metadataEditedAsChunks || m_owner->Metadata().isEmpty();
  }
  // An encoding is void only if its record exists, has no settings function and lists no bit
  // depths. A format without a record is not void.
  const int format = m_owner->Format();
  if (FormatTraitsOf(format).ownEncoderSettings)
    return false;
  const FIO_TFormatInfo* record = FindFioFormat(format);
  return record && !record->editSettings && record->bitDepths == 0;
}

void TPseudoConfig::Clear()
{
  m_blob.clear();
  m_owner->SetMetadata(QByteArray());
}

void TPseudoConfig::WriteState(TTaggedOutputStream& stream) const
{
  // Leaving out an empty blob loses nothing, since ReadBlob takes a missing tag as an empty one.
  if (!m_blob.isEmpty())
    stream.SetValue(m_blob, kBlobTag);
}

void TPseudoConfig::ReadBlob(TTaggedInputStream& stream, int readFlags)
{
  m_blob = stream.GetValue(QByteArray(), kBlobTag);
  // Without the flag only this object's blob changes, and the owner keeps its present data.
  if (!(readFlags & kReadUpdateOwner))
    return;
  if (m_kind == EKind::kAttributes)
    m_owner->SetMetadata(m_blob);
  else
    m_owner->SetEncoderSettings(m_blob);
}

void TPseudoConfig::RestoreState(TTaggedInputStream& stream)
{
  ReadBlob(stream, kReadUpdateOwner);
}

bool TPseudoConfig::RestoreState(TTaggedInputStream& stream, const char* section, int index, int readFlags)
{
  TTaggedSectionScope scope(stream, section, index);
  // A missing section leaves both the blob and the owner untouched, unlike a section without the
  // tag, which empties the blob.
  if (!scope.Exists())
    return false;
  ReadBlob(stream, readFlags);
  return true;
}
