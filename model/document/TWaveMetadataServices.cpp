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
  return document.GetSamplerInfo().get();
}

TSampleAttributes* TWaveMetadataServices::EditSampleAttributes(TWave& document)
{
  std::shared_ptr<TSamplerInfo> info = document.GetSamplerInfo();
  if (!info)
    return nullptr;
  // Copies of the CD data share the record: an edit works on a copy of its own.
  if (info.use_count() > 2) {
    info = std::make_shared<TSamplerInfo>(*info);
    document.SetSamplerInfo(info);
  }
  return info.get();
}

void TWaveMetadataServices::SetHasSampleAttributes(TWave& document, bool on)
{
  document.SetSamplerInfo(on ? std::make_shared<TSamplerInfo>() : nullptr);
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
  TWaveMetadataMemo& memo = document.MetadataMemo();
  if (memo.SequencerProject())
    return *memo.SequencerProject();
  TRecordedSequencerProject info;
  TIxmlAttributes attributes;
  ParseIxmlPrivateBlock(attributes, GetIxmlChunk(document.GetFileType()));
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
  memo.KeepSequencerProject(info);
  if (LogExchange().isInfoEnabled())
    qCInfo(LogExchange) << "Sequencer Project for" << document.GetFileName().qString() << "is" << accepted
                        << "Length:" << info.length << "Cursor" << info.startTime;
  return info;
}

bool TWaveMetadataServices::SavedStateUsesFile(const TWave& document, const TAudioFile* file)
{
  QMutexLocker lock(document.GetMutex());
  const std::vector<TVirtualWave>& saved = document.SaveState().channels;
  return std::any_of(saved.begin(), saved.end(),
                     [file](const TVirtualWave& channel) { return channel.UsesSource(file); });
}

bool TWaveMetadataServices::CurrentStateUsesFile(const TWave& document, const TAudioFile* file)
{
  return document.UsesAudioFile(file);
}

bool TWaveMetadataServices::UsesShadowCopy(const TWave& document)
{
  const TAudioFile* file = document.GetMainFile();
  return file && file->IsShadowCopy() && QFileInfo::exists(file->GetFileName().qString());
}

void TWaveMetadataServices::ForgetIsrc(TWave& document)
{
  document.MetadataMemo().ForgetIsrc();
}

QByteArray TWaveMetadataServices::GetIsrc(const TWave& document)
{
  TWaveMetadataMemo& memo = document.MetadataMemo();
  if (!memo.Isrc())
    memo.KeepIsrc(IsrcOfMetadata(document.GetFileType().properties.GetMetadata()));
  return *memo.Isrc();
}

void TWave::GetCdVariables(TCdTrackVariables& variables) const
{
  variables.isrc = TWaveMetadataServices::GetIsrc(*this);
  const TSampleAttributes* attributes = TWaveMetadataServices::GetSampleAttributes(*this);
  variables.sampleAttributes = attributes ? std::make_shared<const TSampleAttributes>(*attributes) : nullptr;
}
