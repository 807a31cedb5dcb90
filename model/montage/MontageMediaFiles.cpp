// How a montage finds and opens a file its used files name: where it was,
// by its path relative to the montage, in the substitute folders, or where
// the user locates it; a file of the wrong channel count is refused.

#include "framework/appkit/IInteraction.h"
#include "framework/appkit/TDocManager.h"
#include "framework/runtime/TAppRunState.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMedia.h"
#include "model/medialinks/TMediaFileLink.h"
#include "model/montage/ClipFileNames.h"
#include "model/montage/TMediaReference.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

bool Exists(const TFileName& name)
{
  return !name.IsEmpty() && QFileInfo(name.qString()).isFile();
}

// The file under its own name, its braced data-folder name or its relative
// path; empty when none exists.
TFileName FindWhereNamed(const TFileName& name, const TFileName& relative, const TFileName& montageFile,
                         const TFileName& dataFolder, bool retry)
{
  TFileName candidate = name;
  if (IsBracedString(name.qString()))
    candidate = ResolveBracedName(name.qString(), montageFile, dataFolder);
  if (const TFileName beside = DocumentFolderFileName(montageFile, relative); Exists(beside))
    return beside;
  return !retry && Exists(candidate) ? candidate : TFileName();
}

// The other mono file of the pair the found file belongs to: where it was
// named, else beside the found one; none when the entry names no pair or
// the found file is that other one.
TFileName FindSecondOfPair(const TMontageUsedFiles::TLoadRequest& request, const TFileName& found)
{
  if (request.second.IsEmpty())
    return TFileName();
  TFileName second =
      FindWhereNamed(request.second, request.secondRelative, request.montageFile, request.dataFolder, false);
  if (second.IsEmpty()) {
    const TFileName beside(
        QFileInfo(found.qString()).absoluteDir().filePath(QFileInfo(request.second.qString()).fileName()));
    if (Exists(beside))
      second = beside;
  }
  return second == found ? TFileName() : second;
}

bool IsSameFile(const TFileName& one, const TFileName& other)
{
  if (one.IsEmpty() || other.IsEmpty())
    return false;
  const QString canonical = QFileInfo(one.qString()).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(other.qString()).canonicalFilePath();
}

bool MayAsk()
{
  return TAppRunState::Phase() == EAppPhase::kRunning && !TAppRunState::IsRestoringWindowLayout();
}

} // namespace

TAbstractMedia* TMontageUsedFiles::LoadMediaFile(const TLoadRequest& request, bool& relinked, bool& skipped,
                                                 TFileName& found)
{
  relinked = skipped = false;
  bool retry = false;
  for (;;) {
    found = FindWhereNamed(request.primary, request.primaryRelative, request.montageFile, request.dataFolder,
                           retry);
    if (found.IsEmpty() && !request.second.IsEmpty())
      found = FindWhereNamed(request.second, request.secondRelative, request.montageFile, request.dataFolder,
                             retry);
    if (found.IsEmpty() && request.missingFiles) {
      const TMediaFileInfo missing(request.primary, request.type, request.expectedPattern);
      found = request.missingFiles->MediaFileNotFound(missing);
      if (found.IsEmpty())
        return nullptr;
    }
    if (found.IsEmpty() && MayAsk()) {
      const QString title = QFileInfo(request.primary.qString()).fileName();
      if (request.substituteFolders)
        for (const TFileName& folder : *request.substituteFolders) {
          const TFileName there(QDir(folder.qString()).filePath(title));
          if (Exists(there)) {
            found = there;
            relinked = true;
            break;
          }
        }
      if (found.IsEmpty()) {
        if (request.askNothing)
          return nullptr;
        TQuestion question;
        question.text =
            QCoreApplication::translate(
                "Montage", "%1\nThe Audio Montage refers to this file but $APP_NAME$ cannot find it. "
                           "Please locate this file or choose another one.")
                .arg(request.primary.qString());
        const QStringList chosen =
            g_interaction->Ask(question)
                ? g_interaction->ChooseFiles({TFileChoice::EMode::kOpen,
                                              QCoreApplication::translate("Montage", "Select"),
                                              QFileInfo(request.primary.qString()).absolutePath(),
                                              {}})
                : QStringList();
        relinked = true;
        if (chosen.isEmpty() || !Exists(TFileName(chosen.front()))) {
          skipped = true;
          return nullptr;
        }
        found = TFileName(chosen.front());
        if (request.substituteFolders)
          request.substituteFolders->prepend(TFileName(QFileInfo(found.qString()).absolutePath()));
      }
    }
    if (found.IsEmpty())
      return nullptr;
    if (request.type != EMediaType::kAudio)
      return nullptr;
    // The montage's own file holds no audio for its clips: opened as audio,
    // it would only be taken for headerless samples.
    if (IsSameFile(found, request.montageFile))
      return nullptr;
    const bool wasOpen = TDocManager::Instance().FindStayingDocument(found) != nullptr;
    // The other file of a pair of mono files, where it was or beside the
    // first one found.
    const TFileName second = FindSecondOfPair(request, found);
    TWave* document = nullptr;
    if (!second.IsEmpty()) {
      const TResult<TWave*> pair = OpenMonoPairAsDocument(found, second);
      if (!pair)
        return nullptr;
      document = pair.Value();
    } else {
      QList<TWave*> documents;
      const TResult<int> opened = OpenAudioFilesAsDocuments({found}, documents, false);
      if (!opened || documents.isEmpty())
        return nullptr;
      document = documents.front();
    }
    const int expected = request.expectedPattern.GetChannelCount();
    if (expected > 0 && document->GetChannelCount() != expected) {
      if (MayAsk() && !request.askNothing) {
        TQuestion warning;
        warning.text = QCoreApplication::translate(
                           "Montage", "\"%1\"\nThis file does not have the expected number of channels!")
                           .arg(found.qString());
        warning.buttons = TQuestion::EButtons::kCustom;
        warning.customButtons = QStringList{QCoreApplication::translate("Montage", "OK")};
        g_interaction->Choose(warning, 0, 0);
      }
      if (!wasOpen)
        document->DeleteSelf();
      if (request.askNothing || !MayAsk())
        return nullptr;
      retry = true;
      continue;
    }
    if (wasOpen && request.openDocuments &&
        std::find(request.openDocuments->begin(), request.openDocuments->end(), document) ==
            request.openDocuments->end())
      request.openDocuments->push_back(document);
    return &document->Media();
  }
}
