/*
 * Settles the folder first, then a cleaned base name, then a number if the caller wants a name not
 * yet in use. Nothing is created or reserved on disk, so a returned name stays free just until
 * somebody writes a file there.
 */
#include "model/montage/ClipFileNames.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ChooseNewFileFolder(const TMontage& montage, const QString& folder)
{
  if (!folder.isEmpty())
    return folder;
  if (montage.HasUserFileName())
    return QDir(montage.GetPath()).filePath(montage.GetProperties().dataFolder.qString());
  return QDir::tempPath();
}

TFileName DocumentFolderFileName(const TFileName& documentFile, const TFileName& relative)
{
  if (documentFile.IsEmpty() || relative.IsEmpty())
    return TFileName();
  // An absolute second name replaces the folder, as QDir::filePath returns it unchanged; cleanPath
  // then folds any ".." by text alone.
  return TFileName(
      QDir::cleanPath(QFileInfo(documentFile.qString()).absoluteDir().filePath(relative.qString())));
}

QString ValidFileNameElement(const QString& text)
{
  QString valid = text.trimmed();
  for (QChar& c : valid)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|' || c.unicode() < 32)
      c = '-';
  // Both pass the character test above but mean a folder. An empty text stays empty.
  if (valid == QLatin1String(".") || valid == QLatin1String(".."))
    valid = QStringLiteral("-");
  return valid;
}

TResult<TFileName> MakeClipFileName(const TMontage& montage, const TClip& clip, const QStringList& taken,
                                    const QString& folder, bool preferClipName, bool unique)
{
  const QString where = ChooseNewFileFolder(montage, folder);
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  const QString sourceTitle =
      medium ? QFileInfo(medium->GetMediaFileName().qString()).completeBaseName() : QString();
  // The clip name, when preferred, comes first, then the source title, then the clip name for a
  // clip without a medium, and last a translated word.
  QString base = preferClipName ? clip.GetDisplayName(0) : QString();
  if (base.isEmpty())
    base = sourceTitle;
  if (base.isEmpty())
    base = clip.GetDisplayName(0);
  if (base.isEmpty())
    base = QCoreApplication::translate("AudioMontage", "Clip");
  const QString plain = QDir(where).filePath(ValidFileNameElement(base) + QStringLiteral(".wav"));
  if (!unique)
    return TFileName(plain);
  TFileName name(plain);
  // Numbering starts at 2: with Intro.wav on disk and Intro_2.wav taken, the result is
  // Intro_3.wav. Entries of taken must be full paths, since the whole path is compared.
  for (int number = 2; QFileInfo::exists(name.qString()) || taken.contains(name.qString()); ++number)
    name = TFileName(
        QDir(where).filePath(QStringLiteral("%1_%2.wav").arg(ValidFileNameElement(base)).arg(number)));
  if (name.IsEmpty())
    return TError{QCoreApplication::translate("QFile", "The file \"%1\" could not be created!").arg(plain)};
  return name;
}
