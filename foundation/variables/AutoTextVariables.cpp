/*
 * Lists the automatic text variables for the user and turns a variable's code into its text. Two
 * tables do this: kEntryRows describes the entries to show, and a hash built on first use holds
 * one rule for a code. Code() forms the delimited codes for both, which is what lets an entry find
 * its rule. A rule gets the context anew with each lookup and reads the track, file, audio format,
 * sample, moment or random generator from it, so the shared hash keeps nothing of a context. Where
 * a rule's data is missing, the text is mostly empty.
 */
#include "foundation/variables/AutoTextVariables.h"

#include "foundation/core/NumberTexts.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TMidiNoteDisplay.h"
#include "foundation/core/TString.h"
#include "foundation/variables/TContextualVariableSet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QUuid>

#include <functional>

// The product's rules read these two when they run; the combined one joins them with a space.
const QString kProductVariableName = QStringLiteral("Sonmira Quenby");
const QString kProductVariableVersion = QStringLiteral("9.0.35");

namespace {

using TResolver = std::function<QString(const TContextualVariableSet&, const QString&)>;

// One row of the user's list, in source language. QT_TRANSLATE_NOOP only marks a text for
// extraction and changes nothing, so a text that stands plain in one row has to be marked in
// another; the translation itself happens in AutoVariableEntries.
struct TEntryRow
{
  ETextVariableScope scope;
  const char* category;
  const char* name;
  // Without delimiters, and spelled exactly as in BuildAutoVariableTable, or the entry finds no
  // rule.
  const char* code;
  qint32 icon;
};

// Short names that keep the rows below readable.
constexpr ETextVariableScope kGeneral = ETextVariableScope::kGeneral;
constexpr ETextVariableScope kAlbum = ETextVariableScope::kAlbum;
constexpr ETextVariableScope kTrack = ETextVariableScope::kCdTrack;
constexpr ETextVariableScope kAlbumData = ETextVariableScope::kAlbumCustomData;
constexpr ETextVariableScope kTrackData = ETextVariableScope::kTrackCustomData;

// The list the user sees, in its order.
const TEntryRow kEntryRows[] = {
    {kAlbum, QT_TRANSLATE_NOOP("Variable", "Album"), QT_TRANSLATE_NOOP("Variable", "Number of CD Tracks"),
     "NumCdTracks", 12},
    {kAlbum, "Album", QT_TRANSLATE_NOOP("Variable", "UPC/EAN Code"), "UpcEan", 12},
    {kTrack, QT_TRANSLATE_NOOP("Variable", "CD Track"), QT_TRANSLATE_NOOP("Variable", "Title"),
     "CdTrackTitle", 5},
    {kTrack, "CD Track", QT_TRANSLATE_NOOP("Variable", "ISRC"), "ISRC", 5},
    {kTrack, "CD Track", QT_TRANSLATE_NOOP("Variable", "Index"), "TrackIndex", 5},
    {kTrack, "CD Track", QT_TRANSLATE_NOOP("Variable", "Index (justified 0X)"), "TrackIndex0X", 5},
    {kAlbum, QT_TRANSLATE_NOOP("Variable", "CD Text (Album)"), "Title", "CdTextTitle", 7},
    {kAlbum, "CD Text (Album)", QT_TRANSLATE_NOOP("Variable", "Performer"), "CdTextPerformer", 7},
    {kAlbum, "CD Text (Album)", QT_TRANSLATE_NOOP("Variable", "Song Writer"), "CdTextSongWriter", 7},
    {kAlbum, "CD Text (Album)", QT_TRANSLATE_NOOP("Variable", "Composer"), "CdTextComposer", 7},
    {kAlbum, "CD Text (Album)", QT_TRANSLATE_NOOP("Variable", "Arranger"), "CdTextArranger", 7},
    {kAlbum, "CD Text (Album)", QT_TRANSLATE_NOOP("Variable", "Message"), "CdTextMessage", 7},
    {kAlbum, "CD Text (Album)", QT_TRANSLATE_NOOP("Variable", "Disc ID"), "CdTextDiscId", 7},
    {kTrack, QT_TRANSLATE_NOOP("Variable", "CD Text (Track)"), "Title", "CdTextTrackTitle", 6},
    {kTrack, "CD Text (Track)", "Performer", "CdTextTrackPerformer", 6},
    {kTrack, "CD Text (Track)", "Song Writer", "CdTextTrackSongWriter", 6},
    {kTrack, "CD Text (Track)", "Composer", "CdTextTrackComposer", 6},
    {kTrack, "CD Text (Track)", "Arranger", "CdTextTrackArranger", 6},
    {kTrack, "CD Text (Track)", "Message", "CdTextTrackMessage", 6},
    {kAlbumData, QT_TRANSLATE_NOOP("Variable", "CD Custom Data (Album)"), "Title", "AlbumTitle", 13},
    {kAlbumData, "CD Custom Data (Album)", "Performer", "AlbumPerformer", 13},
    {kAlbumData, "CD Custom Data (Album)", "Composer", "AlbumComposer", 13},
    {kAlbumData, "CD Custom Data (Album)", "Arranger", "AlbumArranger", 13},
    {kAlbumData, "CD Custom Data (Album)", QT_TRANSLATE_NOOP("Variable", "Text writer"), "AlbumTextWriter",
     13},
    {kAlbumData, "CD Custom Data (Album)", QT_TRANSLATE_NOOP("Variable", "Genre"), "AlbumGenre", 13},
    {kAlbumData, "CD Custom Data (Album)", QT_TRANSLATE_NOOP("Variable", "Year"), "AlbumYear", 13},
    {kAlbumData, "CD Custom Data (Album)", QT_TRANSLATE_NOOP("Variable", "Copyright"), "AlbumCopyright", 13},
    {kAlbumData, "CD Custom Data (Album)", QT_TRANSLATE_NOOP("Variable", "Info #1"), "AlbumInfo1", 13},
    {kAlbumData, "CD Custom Data (Album)", QT_TRANSLATE_NOOP("Variable", "Info #2"), "AlbumInfo2", 13},
    {kAlbumData, "CD Custom Data (Album)", QT_TRANSLATE_NOOP("Variable", "Info #3"), "AlbumInfo3", 13},
    {kAlbumData, "CD Custom Data (Album)", QT_TRANSLATE_NOOP("Variable", "Info #4"), "AlbumInfo4", 13},
    {kTrackData, QT_TRANSLATE_NOOP("Variable", "CD Custom Data (Track)"), "Performer", "CdTrackPerformer", 8},
    {kTrackData, "CD Custom Data (Track)", "Composer", "CdTrackComposer", 8},
    {kTrackData, "CD Custom Data (Track)", "Arranger", "CdTrackArranger", 8},
    {kTrackData, "CD Custom Data (Track)", "Text writer", "CdTrackTextWriter", 8},
    {kTrackData, "CD Custom Data (Track)", "Genre", "CdTrackGenre", 8},
    {kTrackData, "CD Custom Data (Track)", "Year", "CdTrackYear", 8},
    {kTrackData, "CD Custom Data (Track)", "Copyright", "CdTrackCopyright", 8},
    {kTrackData, "CD Custom Data (Track)", "Info #1", "CdTrackInfo1", 8},
    {kTrackData, "CD Custom Data (Track)", "Info #2", "CdTrackInfo2", 8},
    {kTrackData, "CD Custom Data (Track)", "Info #3", "CdTrackInfo3", 8},
    {kTrackData, "CD Custom Data (Track)", "Info #4", "CdTrackInfo4", 8},
    {kGeneral, QT_TRANSLATE_NOOP("Variable", "Audio"), QT_TRANSLATE_NOOP("Variable", "Sample Rate"),
     "SampleRate", 9},
    {kGeneral, "Audio", "Sample Rate", "SampleRate2", 9},
    {kGeneral, "Audio", "Sample Rate", "SampleRate3", 9},
    {kGeneral, "Audio", "Sample Rate", "SampleRate4", 9},
    {kGeneral, "Audio", QT_TRANSLATE_NOOP("Variable", "Bit Resolution"), "NumBits", 9},
    {kGeneral, "Audio", QT_TRANSLATE_NOOP("Variable", "Number of Channels"), "NumChannels", 9},
    {kGeneral, "Audio", QT_TRANSLATE_NOOP("Variable", "Mono/Stereo Tag"), "MonoStereo", 9},
    {kGeneral, QT_TRANSLATE_NOOP("Variable", "File (Source)"),
     QT_TRANSLATE_NOOP("Variable", "Name without Extension"), "SrceName", 11},
    {kGeneral, "File (Source)", QT_TRANSLATE_NOOP("Variable", "Name with Extension"), "SrceNameExt", 11},
    {kGeneral, "File (Source)", QT_TRANSLATE_NOOP("Variable", "File name Extension"), "SrceExt", 11},
    {kGeneral, "File (Source)", QT_TRANSLATE_NOOP("Variable", "Full Path"), "SrcePath", 11},
    {kGeneral, "File (Source)", QT_TRANSLATE_NOOP("Variable", "Enclosing Folder (One Level Up)"),
     "SrceEnclosingFolder", 11},
    {kGeneral, "File (Source)", QT_TRANSLATE_NOOP("Variable", "Enclosing Folder (Two Levels Up)"),
     "SrceEnclosingFolder2", 11},
    {kGeneral, QT_TRANSLATE_NOOP("Variable", "File (Destination)"), "Name without Extension", "Name", 11},
    {kGeneral, "File (Destination)", "Name with Extension", "NameExt", 11},
    {kGeneral, "File (Destination)", "File name Extension", "Ext", 11},
    {kGeneral, "File (Destination)", "Full Path", "Path", 11},
    {kGeneral, "File (Destination)", "Enclosing Folder (One Level Up)", "EnclosingFolder", 11},
    {kGeneral, "File (Destination)", "Enclosing Folder (Two Levels Up)", "EnclosingFolder2", 11},
    {kGeneral, QT_TRANSLATE_NOOP("Variable", "Date"), QT_TRANSLATE_NOOP("Variable", "Date"), "Date1", 1},
    {kGeneral, "Date", "Date", "Date2", 1},
    {kGeneral, "Date", "Date", "Date3", 1},
    {kGeneral, "Date", "Date", "Date4", 1},
    {kGeneral, "Date", "Date", "Date5", 1},
    {kGeneral, "Date", "Date", "Date6", 1},
    {kGeneral, "Date", "Date", "Date7", 1},
    {kGeneral, "Date", "Date", "Date8", 1},
    {kGeneral, "Date", "Date", "Date9", 1},
    {kGeneral, "Date", "Date", "Date10", 1},
    {kGeneral, "Date", "Date", "Date11", 1},
    {kGeneral, "Date", "Date", "Date12", 1},
    {kGeneral, "Date", "Date", "Date13", 1},
    {kGeneral, "Date", "Date", "Date14", 1},
    {kGeneral, "Date", QT_TRANSLATE_NOOP("Variable", "Year"), "ThisYear", 1},
    {kGeneral, QT_TRANSLATE_NOOP("Variable", "Time"), QT_TRANSLATE_NOOP("Variable", "Time"), "Time1", 2},
    {kGeneral, "Time", "Time", "Time2", 2},
    {kGeneral, "Time", "Time", "Time3", 2},
    {kGeneral, "Time", "Time", "Time4", 2},
    {kGeneral, QT_TRANSLATE_NOOP("Variable", "Random"),
     QT_TRANSLATE_NOOP("Variable", "Universal Unique Identifier"), "Uuid", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 1 Digit"), "Random1", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 2 Digits"), "Random2", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 3 Digits"), "Random3", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 4 Digits"), "Random4", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 5 Digits"), "Random5", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 6 Digits"), "Random6", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 7 Digits"), "Random7", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 8 Digits"), "Random8", 4},
    {kGeneral, "Random", QT_TRANSLATE_NOOP("Variable", "Number with 9 Digits"), "Random9", 4},
    {kGeneral, QT_TRANSLATE_NOOP("Variable", "Sonmira"), QT_TRANSLATE_NOOP("Variable", "Name"), "Sonmira", 3},
    {kGeneral, "Sonmira", QT_TRANSLATE_NOOP("Variable", "Name + Version"), "SonmiraAndVersion", 3},
    {kGeneral, "Sonmira", QT_TRANSLATE_NOOP("Variable", "Version"), "SonmiraVersion", 3},
    {kGeneral, QT_TRANSLATE_NOOP("Variable", "Sample"), QT_TRANSLATE_NOOP("Variable", "MIDI Note (key)"),
     "MidiNote", 14},
    {kGeneral, "Sample", QT_TRANSLATE_NOOP("Variable", "MIDI Note (numeric)"), "MidiNote2", 14},
    {kGeneral, "Sample", QT_TRANSLATE_NOOP("Variable", "Detune"), "Detune", 14},
    {kGeneral, "Sample", QT_TRANSLATE_NOOP("Variable", "Key Range (key)"), "KeyRange", 14},
    {kGeneral, "Sample", QT_TRANSLATE_NOOP("Variable", "Key Range (numeric)"), "KeyRange2", 14},
    {kGeneral, "Sample", QT_TRANSLATE_NOOP("Variable", "Velocity Range"), "VelocityRange", 14},
};

// Puts the delimiter on both sides of a bare code. The list and the rules both go through here, so
// a change of the form reaches both.
QString Code(const char* bare)
{
  return kAutoVariableDelimiter + QLatin1String(bare) + kAutoVariableDelimiter;
}

// An 8-bit field up to its first zero byte.
QByteArray UpToZero(const QByteArray& bytes)
{
  // Without a zero byte the whole field counts; a field that begins with one gives an empty text.
  const int zero = bytes.indexOf('\0');
  return zero < 0 ? bytes : bytes.left(zero);
}

// The name of a folder made fit to be one element of a file name.
QString FolderElement(const QString& folder)
{
  // The last element is taken first, so "/music/live" gives "live". A path ending in "/" has an
  // empty last element, so folders are expected without one.
  return TFileName::MakeGoodElementFormat(QFileInfo(folder).fileName());
}

// Works on the text of the path and does not need the file to exist: "/music/live/a.wav" gives
// "/music/live", and a second call gives "/music".
QString ParentOf(const QString& path)
{
  return QFileInfo(path).path();
}

// English whatever the system's language; only the two locale formats in DateText follow the
// system. January is element 0.
const QString kMonths[] = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                           QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                           QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                           QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

// Pads to two digits, 7 to "07"; a longer number is not cut.
QString Two(int value)
{
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The conversions of strftime that the date and time formats use.
QString FormatMoment(const char* format, const QDateTime& moment)
{
  const QDate date = moment.date();
  const QTime time = moment.time();
  QString out;
  for (const char* p = format; *p; ++p) {
    // A percent sign at the very end is copied as it is. Without that test the switch would step
    // onto the closing zero and the loop would run on past it.
    if (*p != '%' || !p[1]) {
      out += QLatin1Char(*p);
      continue;
    }
    // Steps to the conversion letter; the loop's own step then passes over it.
    switch (*++p) {
    case 'd':
      out += Two(date.day());
      break;
    case 'm':
      out += Two(date.month());
      break;
    case 'B':
      // QDate counts months from 1. The moment must be valid, since an invalid date has month 0,
      // for which there is no element.
      out += kMonths[date.month() - 1];
      break;
    case 'Y':
      out += QString::number(date.year());
      break;
    case 'y':
      // The year 2005 gives 5, which Two() writes as "05".
      out += Two(date.year() % 100);
      break;
    case 'H':
      out += Two(time.hour());
      break;
    case 'I':
      // Midnight and noon are both 12 on this clock: hour 0 gives "12", hour 13 gives "01".
      out += Two(time.hour() % 12 == 0 ? 12 : time.hour() % 12);
      break;
    case 'M':
      out += Two(time.minute());
      break;
    case 'S':
      out += Two(time.second());
      break;
    case 'p':
      out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
      break;
    default:
      // An unknown letter keeps its percent sign, so "%j" comes out as "%j".
      out += QLatin1Char('%');
      out += QLatin1Char(*p);
      break;
    }
  }
  return out;
}

// Date1 to Date14 in order, reached in DateText as 200 to 213. The two null elements are 209 and
// 210, which DateText answers from the system's locale before it looks here; they hold the places
// so that the later formats keep their numbers.
const char* const kDateFormats[] = {"%d %B %Y", "%B %d, %Y", "%d-%m-%Y", "%d-%m-%y", "%m-%d-%Y",
                                    "%m-%d-%y", "%B %Y",     "%B, %Y",   "%m-%Y",    nullptr,
                                    nullptr,    "%Y-%m-%d",  "%Y%m%d",   "%y-%m-%d"};
// Time1 to Time4 in order. Five past two in the afternoon, and nine seconds, gives "14:05", "02:05
// PM", "14:05:09" and "14:05:09 PM".
const char* const kTimeFormats[] = {"%H:%M", "%I:%M %p", "%H:%M:%S", "%H:%M:%S %p"};

// In a file name a date or a time carries no ":" and no path separator.
QString ForUsage(const TContextualVariableSet& context, QString value)
{
  // "14:05:09" becomes "14.05.09". The slashes matter for the locale's own date formats, where
  // "3/4/25" becomes "3-4-25" instead of naming folders. For other usages the value stays as it
  // is.
  if (context.Usage() == EVariableUsage::kFileName) {
    value.replace(QLatin1Char(':'), QLatin1Char('.'));
    value.replace(QLatin1Char('/'), QLatin1Char('-'));
    value.replace(QLatin1Char('\\'), QLatin1Char('-'));
  }
  return value;
}

// Gives an empty text when the context has no sample data, so the sampler rules below can read the
// keys without testing for them.
QString SampleText(const TContextualVariableSet& context,
                   const std::function<QString(const TVariableSampleKeys&)>& f)
{
  return context.SampleKeys() ? f(*context.SampleKeys()) : QString();
}

QString Dash()
{
  return QStringLiteral("-");
}

// Fills the hash with the rules, keyed by delimited code. Inserting a code twice would silently
// replace the first rule. The rules take the code as a second argument to fit TResolver, but none
// of them reads it.
QHash<QString, TResolver> BuildAutoVariableTable()
{
  QHash<QString, TResolver> table;
  // The key is a new QString made from the bare code before add returns, so the loops below may
  // pass a qPrintable() text that lives only for that statement.
  auto add = [&table](const char* code, TResolver resolver) {
    table.insert(Code(code), std::move(resolver));
  };
  using C = const TContextualVariableSet&;
  using S = const QString&;

  // CD data.
  add("UpcEan", [](C c, S) { return QString::fromUtf8(UpToZero(c.GetCdTrack().upcEan)); });
  add("CdTrackTitle", [](C c, S) { return c.GetCdTrack().trackTitle; });
  // The field has a fixed place for the code, so what follows its first zero byte is dropped.
  add("ISRC", [](C c, S) { return QString::fromLatin1(UpToZero(c.GetCdTrack().isrc)); });
  add("TrackIndex", [](C c, S) {
    // The index counts from 0 and is negative when there is no track: 0 gives "1", -1 an empty
    // text.
    const qint32 index = c.GetCdTrack().trackIndex;
    return index < 0 ? QString() : QString::number(index + 1);
  });
  add("TrackIndex0X", [](C c, S) {
    const qint32 index = c.GetCdTrack().trackIndex;
    const qint32 count = c.GetCdTrack().trackCount;
    if (index < 0)
      return QString();
    // Without a known number of tracks there is no width to fill.
    if (count < 1)
      return QString::number(index + 1);
    // The width is the number of digits in the track count, so names sort in track order: index 4
    // gives "5" among 9 tracks, "05" among 12 and "005" among 100.
    return QStringLiteral("%1").arg(index + 1, int(QString::number(count).size()), 10, QLatin1Char('0'));
  });
  // The album and the track share the field numbers and differ in the set of texts they read; the
  // disc ID is offered for the album alone.
  const std::pair<const char*, ECdTextField> albumTexts[] = {
      {"CdTextTitle", kCdTextTitle},           {"CdTextPerformer", kCdTextPerformer},
      {"CdTextSongWriter", kCdTextSongwriter}, {"CdTextComposer", kCdTextComposer},
      {"CdTextArranger", kCdTextArranger},     {"CdTextMessage", kCdTextMessage},
      {"CdTextDiscId", kCdTextDiscId}};
  // The field is copied into each rule by name, because the rule outlives the loop and a
  // structured binding cannot be captured plainly in C++17.
  for (const auto& [code, field] : albumTexts)
    add(code, [field = field](C c, S) { return c.GetCdTrack().albumCdText.texts[size_t(field)]; });
  const std::pair<const char*, ECdTextField> trackTexts[] = {
      {"CdTextTrackTitle", kCdTextTitle},           {"CdTextTrackPerformer", kCdTextPerformer},
      {"CdTextTrackSongWriter", kCdTextSongwriter}, {"CdTextTrackComposer", kCdTextComposer},
      {"CdTextTrackArranger", kCdTextArranger},     {"CdTextTrackMessage", kCdTextMessage}};
  for (const auto& [code, field] : trackTexts)
    add(code, [field = field](C c, S) { return c.GetCdTrack().trackCdText.texts[size_t(field)]; });

  // The product.
  add("Sonmira", [](C, S) { return kProductVariableName; });
  add("SonmiraAndVersion",
      [](C, S) { return kProductVariableName + QLatin1Char(' ') + kProductVariableVersion; });
  add("SonmiraVersion", [](C, S) { return kProductVariableVersion; });

  // File names.
  add("SrceName", [](C c, S) { return QFileInfo(c.SourceFileName()).completeBaseName(); });
  // Only the last dot separates the extension: "take.1.wav" gives the name "take.1", this whole
  // file name, and the extension "wav".
  add("SrceNameExt", [](C c, S) { return QFileInfo(c.SourceFileName()).fileName(); });
  add("SrceExt", [](C c, S) { return QFileInfo(c.SourceFileName()).suffix(); });
  add("SrcePath", [](C c, S) { return QDir::toNativeSeparators(c.SourceFileName()); });
  // Without a source file the text is empty, rather than whatever the parent of an empty path
  // would be. "/music/live/a.wav" gives "live" here and "music" for the next rule.
  add("SrceEnclosingFolder", [](C c, S) {
    return c.SourceFileName().isEmpty() ? QString() : FolderElement(ParentOf(c.SourceFileName()));
  });
  add("SrceEnclosingFolder2", [](C c, S) {
    return c.SourceFileName().isEmpty() ? QString() : FolderElement(ParentOf(ParentOf(c.SourceFileName())));
  });
  // The destination's name, extension and folder come from the context separately, so nothing has
  // to be split off a path here.
  add("Name", [](C c, S) { return c.DestName(); });
  add("NameExt", [](C c, S) {
    // Without an extension there is no trailing dot either.
    return c.DestExtension().isEmpty() ? c.DestName() : c.DestName() + QLatin1Char('.') + c.DestExtension();
  });
  add("Ext", [](C c, S) { return c.DestExtension(); });
  add("Path", [](C c, S) { return QDir::toNativeSeparators(c.DestFolder()); });
  // DestFolder is already the folder around the file, so one level up is its own last element and
  // two levels need one ParentOf: "/out/mix" gives "mix", then "out".
  add("EnclosingFolder",
      [](C c, S) { return c.DestFolder().isEmpty() ? QString() : FolderElement(c.DestFolder()); });
  add("EnclosingFolder2",
      [](C c, S) { return c.DestFolder().isEmpty() ? QString() : FolderElement(ParentOf(c.DestFolder())); });

  // The audio format.
  add("SampleRate", [](C c, S) { return QString::number(c.AudioFormat().sampleRate); });
  add("SampleRate2", [](C c, S) { return HertzText(c.AudioFormat().sampleRate); });
  add("SampleRate3", [](C c, S) { return KiloHertzText(c.AudioFormat().sampleRate); });
  // Depends on the exact ending that KiloHertzText writes: "44.1 kHz" becomes "44.1k", and with
  // any other ending the text would stay as it was.
  add("SampleRate4", [](C c, S) {
    return KiloHertzText(c.AudioFormat().sampleRate).replace(QStringLiteral(" kHz"), QStringLiteral("k"));
  });
  add("NumBits", [](C c, S) {
    const TVariableAudioFormat& f = c.AudioFormat();
    // Marks floating point, so 32-bit float gives "32f" and 32-bit integer "32". A float flag with
    // another number of bits adds nothing.
    return f.isFloat && (f.bits == 32 || f.bits == 64) ? QString::number(f.bits) + QLatin1Char('f')
                                                       : QString::number(f.bits);
  });
  add("NumChannels", [](C c, S) { return QString::number(c.AudioFormat().channels); });
  add("MonoStereo", [](C c, S) {
    const qint32 channels = c.AudioFormat().channels;
    if (channels == 1)
      return QCoreApplication::translate("Audio", "Mono");
    // No channel count at all is named stereo as well; 6 channels give "Multi-channel (6)" before
    // translation. These texts are translated under "Audio", not under "Variable" like the list.
    if (channels == 0 || channels == 2)
      return QCoreApplication::translate("Audio", "Stereo");
    return QCoreApplication::translate("Audio", "Multi-channel (%1)").arg(channels);
  });

  // The sampler data.
  add("MidiNote", [](C c, S) {
    // Written by the shared note display, while MidiNote2 gives the bare number.
    return SampleText(c, [](const auto& k) { return Midi::s_midiNoteDisplay.ToString(k.rootNote); });
  });
  add("MidiNote2",
      [](C c, S) { return SampleText(c, [](const auto& k) { return QString::number(k.rootNote); }); });
  add("Detune", [](C c, S) {
    return SampleText(c, [](const auto& k) { return QStringFromInt(k.detune, 0, kNumberSigned); });
  });
  add("KeyRange", [](C c, S) {
    // Both ends are written even when they are equal.
    return SampleText(c, [](const auto& k) {
      return Midi::s_midiNoteDisplay.ToString(k.lowNote) + Dash() +
             Midi::s_midiNoteDisplay.ToString(k.highNote);
    });
  });
  add("KeyRange2", [](C c, S) {
    // Keys 36 to 48 give "36-48".
    return SampleText(
        c, [](const auto& k) { return QString::number(k.lowNote) + Dash() + QString::number(k.highNote); });
  });
  add("VelocityRange", [](C c, S) {
    return SampleText(c, [](const auto& k) {
      return QString::number(k.lowVelocity) + Dash() + QString::number(k.highVelocity);
    });
  });

  // Date and time.
  for (int i = 0; i < 14; ++i)
    add(qPrintable(QStringLiteral("Date%1").arg(i + 1)),
        [index = 200 + i](C c, S) { return ForUsage(c, DateText(index, c.Now())); });
  add("ThisYear", [](C c, S) { return c.Now().toString(QStringLiteral("yyyy")); });
  // The end of the loop must follow the length of kTimeFormats. The rules keep pointers to its
  // texts, which last as long as the program.
  for (int i = 0; i < 4; ++i)
    add(qPrintable(QStringLiteral("Time%1").arg(i + 1)),
        [format = kTimeFormats[i]](C c, S) { return ForUsage(c, FormatMoment(format, c.Now())); });

  // Random values.
  add("Uuid", [](C c, S) {
    // Drawn from the context's generator, so a seeded context repeats it.
    QRandomGenerator& random = c.Random();
    // Two draws of 64 bits make the 16 bytes. Their order is part of what a seeded context
    // repeats, so swapping them or drawing in between would change the identifier.
    const quint64 high = random.generate64();
    const quint64 low = random.generate64();
    QByteArray bytes(16, '\0');
    // Highest byte first: the shift goes from 56 down to 0, so bytes 0 to 7 come from the first
    // number and 8 to 15 from the second.
    for (int i = 0; i < 8; ++i) {
      bytes[i] = char(high >> (56 - 8 * i));
      bytes[8 + i] = char(low >> (56 - 8 * i));
    }
    // Six of the 128 bits are fixed here and on the next line, which leaves 122 random ones. The
    // low half of byte 6 is kept: 0xAB becomes 0x4B.
    bytes[6] = char((bytes[6] & 0x0F) | 0x40); // version 4
    // Sets the two highest bits to 10 and keeps the other six: 0xFF becomes 0xBF.
    bytes[8] = char((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    // QUuid writes the braces around the identifier too.
    return QUuid::fromRfc4122(bytes).toString();
  });
  for (int digits = 1; digits <= 9; ++digits)
    add(qPrintable(QStringLiteral("Random%1").arg(digits)), [digits](C c, S) {
      // Drawn digit by digit, so zeros in front stay and the text has exactly the asked length:
      // Random3 may give "007". One number below 1000 would lose them.
      QString text;
      for (int i = 0; i < digits; ++i)
        text += QLatin1Char(char('0' + c.Random().bounded(10)));
      return text;
    });
  return table;
}

// Built at the first call, which C++ makes once even when several threads arrive together; after
// that the table is only read.
const QHash<QString, TResolver>& ResolverTable()
{
  static const QHash<QString, TResolver> table = BuildAutoVariableTable();
  return table;
}

} // namespace

// Translates anew at each call, so the texts follow the translators installed at that moment.
// Several entries, such as the four sample rates, share name and category and differ only in their
// code.
QList<TTextVariable> AutoVariableEntries()
{
  QList<TTextVariable> entries;
  for (const TEntryRow& row : kEntryRows) {
    TTextVariable entry;
    entry.code = Code(row.code);
    entry.name = QCoreApplication::translate("Variable", row.name);
    entry.category = QCoreApplication::translate("Variable", row.category);
    entry.kind = ETextVariableKind::kAutomatic;
    entry.scope = row.scope;
    entry.iconType = row.icon;
    entries.append(entry);
  }
  return entries;
}

// Expects the code with its delimiters. An unknown code gives an empty text, just like a rule that
// has nothing to say; HasAutoVariableRule tells the two apart.
QString LookupAutoVariable(const TContextualVariableSet& context, const QString& code)
{
  const auto& table = ResolverTable();
  const auto it = table.constFind(code);
  return it == table.constEnd() ? QString() : it.value()(context, code);
}

// Looks only for the rule and does not run it, so no random number is drawn.
bool HasAutoVariableRule(const QString& code)
{
  return ResolverTable().contains(code);
}

// Numbers the formats from 200, so 212 is element 12 of kDateFormats and writes 4 March 2025 as
// "20250304".
QString DateText(int formatIndex, const QDateTime& moment)
{
  // A number outside the list falls back to the first format, "04 March 2025", and keeps the index
  // below within the array.
  if (formatIndex < 200 || formatIndex > 213)
    formatIndex = 200;
  // This and the next case must return before the last line, since their elements are null and
  // FormatMoment reads its format without testing it.
  if (formatIndex == 209)
    return QLocale::system().toString(moment, QLocale::ShortFormat);
  if (formatIndex == 210)
    return QLocale::system().toString(moment, QLocale::LongFormat);
  return FormatMoment(kDateFormats[formatIndex - 200], moment);
}
