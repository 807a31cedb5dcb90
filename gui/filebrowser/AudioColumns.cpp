/*
 * Produces the cell texts, alignments, headers and tool tips of the audio columns in file lists.
 * GetAudioColumnText() takes the file's record from the file information cache and formats the one
 * field that the column asks for; a sample rate of 0 in the record means no audio facts and leaves
 * the text empty whatever the column. Titles are kept as untranslated source texts and translated
 * at each request, so they follow the translator installed at that time.
 */
#include "gui/filebrowser/AudioColumns.h"

#include "foundation/core/NumberTexts.h"
#include "foundation/core/TimeTexts.h"
#include "gui/filebrowser/TFileInfoCache.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP lines below, or translate() finds no translation
// and returns the English source text.
const char kContext[] = "TFileSystemModel";

// One row of kTitles, which is indexed by EFileListColumn and so must keep the order of that enum.
struct TColumnTitles
{
  const char* shortTitle;
  const char* longTitle;
};

// clang-format off
const TColumnTitles kTitles[kFileListColumnCount] = {
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Name"), QT_TRANSLATE_NOOP("TFileSystemModel", "Name")},
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Size"), QT_TRANSLATE_NOOP("TFileSystemModel", "Size")},
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Type"), QT_TRANSLATE_NOOP("TFileSystemModel", "Type")},
    //: Column header: must be short, abbreviation welcome
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Date Modified"), QT_TRANSLATE_NOOP("TFileSystemModel", "Date Modified")},
    //: Column header: must be short, abbreviation welcome
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Sample Rate"), QT_TRANSLATE_NOOP("TFileSystemModel", "Sample Rate in Hz")},
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Bits"), QT_TRANSLATE_NOOP("TFileSystemModel", "Bit Depth in Bits")},
    //: Column header: must be short, abbreviation welcome
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Bit Rate"), QT_TRANSLATE_NOOP("TFileSystemModel", "Bit Rate in kbps")},
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Length"), QT_TRANSLATE_NOOP("TFileSystemModel", "Audio File length")},
    {QT_TRANSLATE_NOOP("TFileSystemModel", "Channels"), QT_TRANSLATE_NOOP("TFileSystemModel", "Number of Channels")},
};
// clang-format on

bool IsColumn(int column)
{
  return column >= 0 && column < kFileListColumnCount;
}

QString NonZero(qint64 value)
{
  return value ? QStringFromInt64(value) : QString();
}

} // namespace

bool IsAudioDocType(unsigned docType)
{
  // Compares whole values, so a combination such as 1 | 2 answers false.
  return docType == 1 || docType == 2 || docType == 64;
}

QString AudioLengthText(qint64 frames, int sampleRate)
{
  // The clock text with hours, minutes and seconds, less its leading empty
  // fields; the units stay, the length sort relies on them.
  static const QRegularExpression kLeadingZeros(QStringLiteral("^(00 h )?(00 mn )?"));
  // For example "00 h 02 mn 05 s" loses "00 h " and then its leading 0, giving "2 mn 05 s". "01 h
  // 00 mn 05 s" keeps its minutes because the pattern is anchored at the start.
  QString text = QStringFromTime(double(frames), kTimeFormatClockSeconds, TTimeMetrics(sampleRate), 0);
  text.remove(kLeadingZeros);
  if (text.startsWith(QLatin1Char('0')) && text.size() > 1 && text[1].isDigit())
    text.remove(0, 1);
  return text;
}

QString GetAudioColumnText(const QFileInfo& file, int column)
{
  const TFileInfoRecord info = GetFileAudioInfo(file);
  if (info.SampleRate() == 0)
    return {};
  switch (column) {
  case kColumnType:
    return file.suffix();
  case kColumnSampleRate:
    return QStringFromInt64(info.SampleRate());
  case kColumnBits:
    // A depth of -32 is shown as "32 F"; a depth of 0 leaves the cell empty.
    if (info.BitDepth() < 0)
      return QStringFromInt64(-info.BitDepth()) + QStringLiteral(" F");
    return NonZero(info.BitDepth());
  case kColumnBitRate:
    return NonZero(info.BitRate());
  case kColumnLength:
    return info.Frames() ? AudioLengthText(info.Frames(), info.SampleRate()) : QString();
  case kColumnChannels:
    return NonZero(info.Channels());
  default:
    return {};
  }
}

int GetAudioColumnAlignment(int column)
{
  // Relies on the enum order: a column inserted between these two would be right-aligned as well.
  if (column >= kColumnSampleRate && column <= kColumnLength)
    return Qt::AlignRight;
  if (column == kColumnChannels)
    return Qt::AlignCenter;
  return Qt::AlignLeft;
}

QString GetAudioColumnTitle(int column)
{
  return IsColumn(column) ? QCoreApplication::translate(kContext, kTitles[column].shortTitle) : QString();
}

QString GetAudioColumnToolTip(int column)
{
  return IsColumn(column) ? QCoreApplication::translate(kContext, kTitles[column].longTitle) : QString();
}
