// What views, text variables and the sequencer link ask of an audio file's
// metadata: the sample attributes and the key they name, the sequencer
// project that recorded the file, the ISRC, and which files the document's
// channels use.
#include "model/document/TWaveMetadataServices.h"
#include "foundation/core/Notes.h"
#include "framework/shell/AppLogging.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/file/TSamplerInfo.h"
#include "model/formats/FileTypeHelpers.h"
#include "model/formats/IxmlPrivateBlock.h"
#include "model/metadata/riff/MetadataIsrc.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

// The project a file's metadata names, when it is one that may be handed
// on: the absolute path of an existing local file. The path comes from
// whoever wrote the file; a URL, a relative path, a folder or a missing
// file names nothing.
QString AcceptedProjectPath(const QString& path)
{
  if (path.isEmpty() || path.contains(QLatin1Char('\0')))
    return {};
  const QUrl url(path);
  if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1 && !url.isLocalFile())
    return {};
  const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : path);
  if (!file.isAbsolute() || !file.isFile())
    return {};
  return QDir::cleanPath(file.absoluteFilePath());
}

} // namespace

const TSampleAttributes* TWaveMetadataServices::GetSampleAttributes(const TWave& document)
{
  return document.m_samplerInfo.get();
}

TSampleAttributes* TWaveMetadataServices::EditSampleAttributes(TWave& document)
{
  if (!document.m_samplerInfo)
    return nullptr;
  if (document.m_samplerInfo.use_count() > 1)
    document.m_samplerInfo = std::make_shared<TSamplerInfo>(*document.m_samplerInfo);
  return document.m_samplerInfo.get();
}

void TWaveMetadataServices::SetHasSampleAttributes(TWave& document, bool on)
{
  if (on)
    document.m_samplerInfo = std::make_shared<TSamplerInfo>();
  else
    document.m_samplerInfo.reset();
}

QString TWaveMetadataServices::GetMusicKeyText(const TWave& document, double referencePitch)
{
  const TSampleAttributes* attributes = TWaveMetadataServices::GetSampleAttributes(document);
  if (!attributes)
    return {};
  const uint32_t note = std::min<uint32_t>(uint32_t(attributes->baseNote), 127u);
  const double frequency = NoteToFrequency(double(note) + attributes->detune / 100.0, referencePitch);
  return AStringFromFrequency(frequency, 32, nullptr, 0, referencePitch).qString();
}

TRecordedSequencerProject TWaveMetadataServices::ReadSequencerProjectInfo(TWave& document)
{
  if (document.m_sequencerProject)
    return *document.m_sequencerProject;
  TRecordedSequencerProject info;
  TIxmlAttributes attributes;
  ParseIxmlPrivateBlock(attributes, GetIxmlChunk(document.m_fileType));
  QString path;
  if (!attributes.isEmpty()) {
    path = FindIxmlProjectPath(attributes);
    info.length = IxmlAssetLength(attributes);
    info.startTime = IxmlAssetStartTime(attributes);
  }
  const QString accepted = AcceptedProjectPath(path);
  if (accepted.isEmpty() && !path.isEmpty())
    qCWarning(LogExchange) << "The sequencer project" << path << "named by"
                           << document.GetFileName().qString()
                           << "is no existing local file; it is not used.";
  // Kept even when empty, so that the metadata is parsed once per document.
  info.project = std::make_shared<const TFileName>(accepted);
  document.m_sequencerProject = info;
  if (LogExchange().isInfoEnabled())
    qCInfo(LogExchange) << "Sequencer Project for" << document.GetFileName().qString() << "is" << accepted
                        << "Length:" << info.length << "Cursor" << info.startTime;
  return info;
}

bool TWaveMetadataServices::SavedStateUsesFile(const TWave& document, const TAudioFile* file)
{
  QMutexLocker lock(document.GetMutex());
  return std::any_of(document.m_savedChannels.begin(), document.m_savedChannels.end(),
                     [file](const TVirtualWave& channel) { return channel.UsesSource(file); });
}

bool TWaveMetadataServices::CurrentStateUsesFile(const TWave& document, const TAudioFile* file)
{
  return document.UsesAudioFile(file);
}

bool TWaveMetadataServices::UsesShadowCopy(const TWave& document)
{
  return document.m_mainFile && document.m_mainFile->IsShadowCopy() &&
         QFileInfo::exists(document.m_mainFile->GetFileName().qString());
}

void TWaveMetadataServices::ForgetIsrc(TWave& document)
{
  document.m_isrc.reset();
}

QByteArray TWaveMetadataServices::GetIsrc(const TWave& document)
{
  if (!document.m_isrc)
    document.m_isrc = IsrcOfMetadata(document.m_fileType.properties.GetMetadata());
  return *document.m_isrc;
}

void TWave::GetCdVariables(TCdTrackVariables& variables) const
{
  variables.isrc = TWaveMetadataServices::GetIsrc(*this);
  const TSampleAttributes* attributes = TWaveMetadataServices::GetSampleAttributes(*this);
  variables.sampleAttributes = attributes ? std::make_shared<const TSampleAttributes>(*attributes) : nullptr;
}
