#include "model/document/TViewSettingsCompanionFile.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/CentralFolders.h"
#include "model/document/TStoredViewMemento.h"
#include "model/document/TWaveMemento.h"

#include <QFileInfo>

namespace {

const char kSection[] = "AudioFileView";
const char kMementoSection[] = "mem";
const char kHeader[] = "SonmiraViewSettings";
// A few hundred bytes are written; anything far larger is not one of ours.
constexpr qint64 kLargestCompanion = 1 << 20;

// What tells the audio file as it is on disk; none for a missing file.
struct TFileStamp
{
  long long size = -1;
  long long modified = -1;
};

TFileStamp StampOf(const TFileName& audioFile)
{
  const QFileInfo info(audioFile.qString());
  if (!info.isFile())
    return {};
  return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

} // namespace

TFileName TViewSettingsCompanionFile::CompanionName(const TFileName& audioFile, bool independentFolder)
{
  if (audioFile.IsEmpty())
    return {};
  const QString title = audioFile.GetTitleQ(true) + QLatin1Char('.') + QLatin1String(kExtension);
  const QString folder = independentFolder
                             ? CentralFolderFor(ECentralFolder::kViewSettings, audioFile.GetPath())
                             : audioFile.GetPath();
  return TFileName(folder + title);
}

bool TViewSettingsCompanionFile::Write(const TWaveMemento& memento, const TFileName& audioFile,
                                       bool independentFolder)
{
  const TFileStamp stamp = StampOf(audioFile);
  const TFileName companion = CompanionName(audioFile, independentFolder);
  if (stamp.size < 0 || companion.IsEmpty())
    return false;
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kHeader));
  {
    TTaggedSectionScope section(stream, kSection);
    stream.SetValue(stamp.size, "siz");
    stream.SetValue(stamp.modified, "mod");
    memento.WriteState(stream, kMementoSection);
  }
  // Beside the audio file only when that folder exists: a folder of the
  // user's is never made for a companion.
  return stream.SaveAs(companion, false, independentFolder);
}

std::shared_ptr<TWaveMemento> TViewSettingsCompanionFile::Read(const TFileName& audioFile,
                                                               bool independentFolder)
{
  const TFileName companion = CompanionName(audioFile, independentFolder);
  const QFileInfo info(companion.qString());
  if (companion.IsEmpty() || !info.isFile() || info.size() > kLargestCompanion)
    return nullptr;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, companion);
  if (!stream.IsValid())
    return nullptr;
  TTaggedSectionScope section(stream, kSection);
  if (!section.Exists())
    return nullptr;
  const TFileStamp stamp = StampOf(audioFile);
  if (stamp.size < 0 || stream.GetValue(-1LL, "siz") != stamp.size ||
      stream.GetValue(-1LL, "mod") != stamp.modified)
    return nullptr;
  auto memento = std::make_shared<TWaveMemento>();
  memento->AssignSubWindowMemento(std::make_shared<TStoredViewMemento>());
  const QByteArray kind = memento->FactoryId();
  if (!memento->RestoreState(stream, kMementoSection) || memento->FactoryId() != kind)
    return nullptr;
  // A companion copied along with its audio file names the old place.
  memento->SetFileNames({audioFile.qString()});
  return memento;
}
