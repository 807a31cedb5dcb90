/*
 * Turns lines of text into ISRC codes and gives them to a montage's CD tracks by position.
 * ReadIsrcList tries the words of a line with NormalizedIsrc and gives up the whole list at the
 * first line without a code, so no later code can slip to the wrong track. ApplyIsrcList then
 * pairs the lists inside one macro recording.
 */
#include "model/cd/IsrcList.h"

#include "model/cd/CdTrackList.h"
#include "model/montage/CdTrackInfoOperation.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const TOperation::TTemplate kImportIsrc("s_importIsrc", 8,
                                        QT_TRANSLATE_NOOP("TOperation", "Import ISRC Codes"));

bool IsComment(const QString& line)
{
  return line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'));
}

} // namespace

QByteArray NormalizedIsrc(const QString& text)
{
  static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[A-Z0-9]{3}[0-9]{7}$"));
  QString code = text.toUpper();
  // Hyphens go before the match, since the form has none: "de-a12-00-00001" becomes
  // "DEA120000001".
  code.remove(QLatin1Char('-'));
  return form.match(code).hasMatch() ? code.toLatin1() : QByteArray();
}

TResult<QList<QByteArray>> ReadIsrcList(const QByteArray& text, const TFileName& file)
{
  static const QRegularExpression blanks(QStringLiteral("[ \\t,]+"));
  QList<QByteArray> codes;
  const QList<QByteArray> lines = text.split('\n');
  for (int n = 0; n < lines.size(); ++n) {
    // Trimming also takes off the "\r" that a Windows line end leaves after the split.
    const QString line = QString::fromUtf8(lines[n]).trimmed();
    if (IsComment(line))
      continue;
    QByteArray code;
    // The first word that is a code wins: in "01 DE-A12-00-00001 Intro" the word "01" fails, the
    // second is taken and the title is not looked at.
    for (const QString& word : line.split(blanks, Qt::SkipEmptyParts))
      if (code = NormalizedIsrc(word); !code.isEmpty())
        break;
    // The number counts blank and comment lines too, so it matches what a text editor shows.
    if (code.isEmpty())
      return TError{QCoreApplication::translate("Cd", "Line %1 holds no valid ISRC code.").arg(n + 1) +
                    QStringLiteral("\n\n") + file.FormatForMessage()};
    codes << code;
  }
  return codes;
}

int ApplyIsrcList(TMontage& montage, const QList<QByteArray>& codes)
{
  const TCdTrackSpans tracks = CollectCdTracks(montage);
  const int count = std::min<int>(tracks.size(), codes.size());
  int changed = 0;
  // The changes submitted from here to ValidateMacroRecording form one undo step; a return in
  // between would leave the recording open.
  montage.StartMacroRecording(kImportIsrc);
  for (int t = 0; t < count; ++t) {
    TCdTrackInfo info = tracks[t].clip->GetCdTrackInfo();
    info.isrc = QString::fromLatin1(codes[t]);
    // False when the track has that code already: nothing to record.
    if (WasDone(TOp_ChangeCdTrackInfo::Submit(montage, *tracks[t].clip, info)))
      ++changed;
  }
  montage.ValidateMacroRecording();
  return changed;
}
