/*
 * Derives the names of an audio file's marker and peak files and helps a rename take them along.
 * The names are worked out from the audio file's name; RenameCompanion then queues an existing
 * companion in a move set that the caller owns. Nothing here changes a file on disk, it only asks
 * whether one exists.
 */
#include "model/document/WaveCompanionFiles.h"

#include "foundation/core/TFile.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakFiles.h"
#include "model/file/TFileMoveSet.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>

TFileName GetMarkerFileName(const TFileName& audioFile, bool mustExist)
{
  // A whole entry of the list: "av" or an empty extension is no audio
  // extension, so that no unrelated file is taken for a marker file.
  if (audioFile.IsEmpty() || !IsKnownExtension(audioFile.GetExtension()))
    return {};
  TFileName name = audioFile;
  name.SetExtension(QStringLiteral("mrk"));
  if (mustExist && !TFile::Exist(name, TFile::kFileOnly))
    return {};
  return name;
}

QList<TFileName> PeakFileNamesOf(const TFileName& audioFile)
{
  // Read once, so both kinds follow the same folder choice within one answer.
  const bool central = PeakFilePreferences().centralFolder;
  return {GetPeakFileName(EPeakFileKind::kAudioFile, audioFile, central),
          GetPeakFileName(EPeakFileKind::kMontage, audioFile, central)};
}

void RenameCompanion(TFileMoveSet& moves, const TFileName& source, const TFileName& target, bool replace)
{
  // A missing companion is normal and skipped without a report; a folder of that name does not
  // count as a file either.
  if (source.IsEmpty() || target.IsEmpty() || !QFileInfo(source.qString()).isFile())
    return;
  moves.Add(source, target, replace);
}

QString RenameRefusalWhileProcessesRun(const QStringList& processNames)
{
  QStringList quoted;
  for (const QString& name : processNames)
    quoted << QLatin1Char('"') + name + QLatin1Char('"');
  // An empty list falls into the plural branch, since the test is for exactly one name.
  const QString lead =
      processNames.size() == 1
          ? QCoreApplication::translate("TWave", "The following background process is currently running:") +
                QLatin1Char(' ')
          : QCoreApplication::translate("TWave",
                                        "The following background processes are currently running:") +
                QLatin1Char('\n');
  return lead + quoted.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
         QCoreApplication::translate("TWave", "Renaming is currently not possible.");
}
