/*
 * Asks whether files at another rate should be copied at the montage's rate, and makes or finds
 * such a copy. The copy's name is built from the document's file name and the rate, and that name
 * alone decides whether an earlier copy is used again. Written or found, the copy is then opened
 * as a document of its own, and failures come back as an error that names the file.
 */
#include "model/montage/ResampledCopies.h"

#include "foundation/core/TFile.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/montage/ClipFileNames.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

// The dialogs this file asks for.
const TSettingsRequestType<TResampleFilesRequest>
    kResampleFilesRequestType("model/montage: resampled copies of files");

bool AskResampleFiles(QList<TWave*>& documents, qint32 montageRate, bool& recreate)
{
  recreate = false;
  std::sort(documents.begin(), documents.end(), [](const TWave* a, const TWave* b) {
    return QString::localeAwareCompare(a->GetTitle(TDocument::kTitleWithExtension),
                                       b->GetTitle(TDocument::kTitleWithExtension)) < 0;
  });
  TResampleFilesRequest request;
  request.documents = documents;
  request.montageRate = montageRate;
  if (!g_interaction->EditSettings(request))
    return false;
  recreate = request.recreate;
  return true;
}

QString ResampledCopyName(const TWave& document, qint32 rate)
{
  // Only the last extension is cut, so "Take.1.wav" gives "Take.1". A document without a file name
  // falls back to its title.
  QString title = QFileInfo(document.GetFileName().qString()).completeBaseName();
  if (title.isEmpty())
    title = document.GetTitle();
  const QString trimmed = ValidFileNameElement(title);
  // first and last enclose the part to keep, last being one past its end. "_Drums-." ends with
  // first 1 and last 6, which leaves "Drums"; a name of trimmable characters alone ends with both
  // equal and leaves only the "-", rate and extension.
  int first = 0, last = int(trimmed.size());
  const auto trimmable = [](QChar c) { return c == '-' || c == '_' || c == '.'; };
  while (first < last && trimmable(trimmed[first]))
    ++first;
  while (last > first && trimmable(trimmed[last - 1]))
    --last;
  return trimmed.mid(first, last - first) + QStringLiteral("-%1.wav").arg(rate);
}

namespace {

// "Riff-64" stays on while the copy is written, so that a long copy may
// pass 4 GiB.
class TRiff64ForCopies
{
public:
  // The preference is shared by the whole program, so the old value is kept here and put back by
  // the destructor on whichever path the caller returns.
  TRiff64ForCopies() : m_was(AudioFilePreferences().riff64) { AudioFilePreferences().riff64 = true; }
  ~TRiff64ForCopies() { AudioFilePreferences().riff64 = m_was; }

private:
  bool m_was;
};

TError Failed(const TFileName& file, const QString& why)
{
  return TError{QCoreApplication::translate("AudioMontage", "The resampled copy \"%1\" could not be made: %2")
                    .arg(file.qString(), why)};
}

} // namespace

TResult<TWave*> ResampleFilesForMontage(TMontage& montage, TWave& document, int quality, bool recreate)
{
  // Has to be a named local: a temporary would restore the preference before the copy is written.
  const TRiff64ForCopies riff64;
  const qint32 rate = montage.GetSampleRate();
  TSamplePattern pattern = document.GetSamplePattern();
  pattern.SetSampleRate(rate);
  TAudioFileFormatConfig format(pattern, false);
  format.SetSampleRate(rate);
  // The negative count selects 32-bit float samples.
  format.SetBits(-32);
  format.SetMetadataMode(0);
  format.SetKeepRate(false);
  format.SetKeepBits(false);
  format.SetResamplingQuality(quality);
  const QString folder = ChooseNewFileFolder(montage);
  TFileName name(QDir(folder).filePath(ResampledCopyName(document, rate)));
  if (!QDir().mkpath(folder))
    return Failed(name, QCoreApplication::translate("AudioMontage", "its folder cannot be created."));
  // A file already there is opened as it is. With recreate set it is not overwritten either: the
  // new copy takes a free name, and name is changed so that the opening below finds the right
  // file.
  if (recreate || !QFileInfo::exists(name.qString())) {
    name = TFile::GetNonExistingName(name, QStringLiteral("_#"));
    TSaveMode mode(TSaveMode::kSaveCopy);
    // An error without text is passed on as it is, so the caller can still tell it from one with a
    // message to show.
    if (TStatus saved = document.SaveWithName(name, &format, mode, BExitContext()); !saved)
      return saved.Error().text.isEmpty() ? saved.Error() : Failed(name, saved.Error().text);
  }
  QList<TWave*> opened;
  if (TResult<int> open = OpenAudioFilesAsDocuments({name}, opened, false); !open)
    return std::move(open).Error();
  // Opening can succeed and still yield no document, so first() needs this check.
  if (opened.isEmpty())
    return Failed(name, QCoreApplication::translate("AudioMontage", "it is no audio file."));
  return opened.first();
}
