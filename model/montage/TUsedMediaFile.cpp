/*
 * Saves and restores one used file of a montage: its type, sample pattern, length, id and file
 * names. The names are stored both absolute and relative to the montage's folder, joined into one
 * text that reading splits again. Reading then tries to load the medium, and depending on the
 * reading context it asks the user, goes on without the file, or aborts by an exception. The id
 * read from the stream identifies the entry throughout, even while the reference's own id is
 * reset.
 */
#include "model/montage/TUsedMediaFile.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/IInteraction.h"
#include "model/audio/TAbstractMedia.h"
#include "model/montage/MontageIds.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageReadingContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// For a montage /a/b/m.mon, the file /a/c/x.wav becomes ../c/x.wav. Without a montage name there
// is no folder to start from, and the result is empty.
QString RelativeTo(const TFileName& file, const TFileName& montageFile)
{
  if (file.IsEmpty() || montageFile.IsEmpty())
    return QString();
  return QDir(QFileInfo(montageFile.qString()).absolutePath()).relativeFilePath(file.qString());
}

// "primary|primary relative" or "primary|second|primary relative|second
// relative", with "/" separators: what the reader splits again.
QString FileText(const TFileName& primary, const TFileName& second, const TFileName& montageFile)
{
  QStringList parts{primary.qString()};
  if (!second.IsEmpty())
    parts << second.qString();
  // The relative part is added even when empty, because the reader tells the layouts apart by the
  // number of parts: two for one file, four for two.
  parts << RelativeTo(primary, montageFile);
  if (!second.IsEmpty())
    parts << RelativeTo(second, montageFile);
  return QDir::fromNativeSeparators(parts.join(QLatin1Char('|')));
}

struct TFileParts
{
  TFileName primary, second, primaryRelative, secondRelative;
};

// Reverses FileText. Four parts or more fill all the names, two or three give the primary and its
// relative name, and a single part is the primary alone. Names that are not in the text stay
// empty.
TFileParts SplitFileText(const QString& text, bool windowsSeparators)
{
  QStringList parts = text.split(QLatin1Char('|'));
  if (windowsSeparators)
    for (QString& part : parts)
      part.replace(QLatin1Char('\\'), QLatin1Char('/'));
  TFileParts split;
  split.primary = TFileName(parts.value(0));
  if (parts.size() >= 4) {
    split.second = TFileName(parts[1]);
    split.primaryRelative = TFileName(parts[2]);
    split.secondRelative = TFileName(parts[3]);
  } else if (parts.size() >= 2) {
    split.primaryRelative = TFileName(parts[1]);
  }
  return split;
}

// Only marked for translation here and translated where the question is built, so both places must
// use the context "Montage". The text explains the three buttons by name and has to change with
// them.
const QString kMissingFileChoice = QT_TRANSLATE_NOOP(
    "Montage",
    "Click:\n- <b>Cancel</b> to cancel the opening of the Audio Montage.\n- <b>Try Again</b> to look for "
    "the missing file again.\n- <b>Ignore</b> to open the Audio Montage anyway (but this will remove all "
    "clips referring to the missing Audio File).");

} // namespace

void TUsedMediaFile::WriteState(TTaggedOutputStream& stream, const TMontage& montage, const char* tag,
                                int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  const EMediaType type = reference.GetMediaType();
  stream.SetValue(int(type), "typ");
  TSamplePattern pattern;
  // The description's pattern takes precedence over the medium's. It must be settled before the
  // length below, which is counted at its rate: two seconds at 44100 Hz are stored as 88200.
  if (const TMediaFileDescription* description = reference.GetFileDescription())
    pattern = description->pattern;
  else if (reference.GetMedia())
    reference.GetMedia()->GetMediaSamplePattern(pattern);
  if (type == EMediaType::kAudio)
    pattern.Write(stream, "spt");
  if (reference.HasSharedMedium())
    stream.SetValue(qint64(reference.GetMedia()->GetMediaLengthAtRate(pattern.GetSampleRate())), "osz");
  stream.SetValue(GetId(), "uid");
  TFileName primary;
  TFileName second;
  QString compact;
  reference.ResolveFile(montage, TMediaReference::kResolveForSaving, primary, second, montage.GetFileName(),
                        compact);
  stream.SetValue(FileText(primary, second, montage.GetFileName()), "P8");
}

bool TUsedMediaFile::RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  auto& reading = *static_cast<TMontageReadingContext*>(context);
  TMontage& montage = *reading.montage;
  const auto type = EMediaType(stream.GetValue(0, "typ"));
  TSamplePattern pattern(0, 0, true, 0);
  // Without its pattern a missing file's clips would play at 0 Hz.
  if (type == EMediaType::kAudio && !pattern.Read(stream, "spt"))
    throw TMontageFileInvalid();
  recordedSize = stream.GetValue(qint64(0), "osz");
  // An entry without "uid" keeps the id it already has.
  const int id = stream.GetValue(GetId(), "uid");
  RaiseMontageId(EMontageCounter::kUsedFile, id);

  QString text = stream.GetValue(QString(), "P8");
  // "P" is read only when "P8" yields a null string, and its backslashes are always converted;
  // those of "P8" are converted by SplitFileText only for plug-in data version 1.
  if (text.isNull()) {
    text = stream.GetValue(QString(), "P");
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  }
  TFileParts parts = SplitFileText(text, reading.pluginDataVersion == 1);

  reference.Init(type);
  reference.SetId(id);
  // Video and text entries are not loaded at all; the montage counts as modified instead.
  if (type == EMediaType::kVideo || type == EMediaType::kText) {
    reading.modified = true;
  } else {
    // Each pass builds the request anew, since the previous one may have replaced the primary name
    // by the file found. The loop ends with a loaded medium, with the file accepted as missing, or
    // by an exception; only "Try Again" repeats it.
    for (;;) {
      TMontageUsedFiles::TLoadRequest request;
      request.type = type;
      request.missingFiles = reading.missingFiles;
      request.expectedPattern = pattern;
      request.montageFile = reading.montageFile;
      request.dataFolder = montage.GetProperties().dataFolder;
      request.primary = parts.primary;
      request.primaryRelative = parts.primaryRelative;
      request.second = parts.second;
      request.secondRelative = parts.secondRelative;
      request.substituteFolders = &reading.substituteFolders;
      request.openDocuments = &reading.pendingDocuments;
      request.askNothing = reading.askNothing;
      bool relinked = false;
      bool skipped = false;
      TFileName found;
      TAbstractMedia* medium = montage.UsedFiles().LoadMediaFile(request, relinked, skipped, found);
      if (relinked)
        reading.modified = true;
      if (!found.IsEmpty())
        parts.primary = found;
      if (medium) {
        reference.SetMedia(medium);
        // Restores the stored id, which a failed earlier pass may have set to 0 below.
        reference.SetId(id);
        break;
      }
      if (reading.missingFiles && reading.missingFiles->Mode() == TMediaFileLinkList::EMode::kApply &&
          !reference.GetFileDescription())
        reference.SetId(0);
      // Tested before the silent exits, so a reading that must fail does so even when it may ask
      // nothing.
      if (reading.failOnMissingFiles)
        throw TMontageReadCancelled();
      if (reading.askNothing || skipped || (reading.missingFiles && !reading.missingFiles->IsEmpty()))
        break;
      TQuestion question;
      // The question is shown as markup, so the file name is escaped; a "<" or "&" in it would
      // otherwise be taken as formatting.
      question.text = QCoreApplication::translate("Montage", "The Audio Montage uses the file %1, which "
                                                             "cannot be opened.")
                          .arg(parts.primary.FormatForMessage().toHtmlEscaped()) +
                      QStringLiteral("\n\n") +
                      QCoreApplication::translate("Montage", kMissingFileChoice.toUtf8().constData());
      question.markup = true;
      question.buttons = TQuestion::EButtons::kCustom;
      question.customButtons = QStringList{QCoreApplication::translate("Montage", "Try Again"),
                                           QCoreApplication::translate("Montage", "Ignore"),
                                           QCoreApplication::translate("Montage", "Cancel")};
      const int answer = g_interaction->Choose(question, 0, 1);
      // Answers are positions in customButtons: 1 ignores, 0 tries again, and whatever else
      // cancels the reading.
      if (answer == 1) {
        // Records the stored id, not the reference's, which may be 0 by now; the test after the
        // loop looks up the same value.
        reading.ignoredUsedFiles.append(id);
        break;
      }
      if (answer != 0)
        throw TMontageReadCancelled();
    }
  }
  // A file that is not there keeps its name and pattern (unless the user
  // chose to drop its clips): its clips play silence, and saving the montage
  // names the file again instead of forgetting it.
  const bool missing = (type == EMediaType::kAudio || type == EMediaType::kPicture) &&
                       !reference.HasSharedMedium() && !reading.ignoredUsedFiles.contains(id);
  // Names with a braced title or the extension "mon" get a description even when a medium was
  // loaded or the user chose to ignore the file.
  if (missing || IsBracedString(parts.primary.GetTitleQ(true)) ||
      parts.primary.GetExtension() == QLatin1String("mon"))
    reference.SetFileDescription(parts.primary, pattern);
  return true;
}
