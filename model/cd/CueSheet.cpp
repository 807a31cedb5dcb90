/*
 * Reads a cue sheet line by line into track records and a list of audio files. ParseCueSheetFile
 * loads the text and ParseCueSheetText hands it to a parser made for that one call, which
 * dispatches on the first word of each line. A track's length is known only when something later
 * ends it: the next track's index, a lead-out remark, the next FILE line or the end of the text.
 * Positions in the montage add up the earlier files, the silence inserted so far and the time in
 * the current file, so the order of the lines matters.
 */
#include "model/cd/CueSheet.h"

#include "foundation/core/TFile.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

// The CD-Text texts in the order the keywords fill them.
const char* const kTextKeywords[TCdTextInfo::kTextCount] = {
    "TITLE", "PERFORMER", "SONGWRITER", "COMPOSER", "ARRANGER", "MESSAGE", "DISCID", "GENRE", "PROVIDER"};

// The index found here also selects the entry in TCdTextInfo::texts, so the keyword table must
// keep the order of that array. The comparison is case-sensitive.
int TextKeywordIndex(const QString& keyword)
{
  for (int i = 0; i < TCdTextInfo::kTextCount; ++i)
    if (keyword == QLatin1String(kTextKeywords[i]))
      return i;
  return -1;
}

// Both quotes must be there: a lone quote character or a text quoted on one side only is returned
// unchanged.
QString Unquoted(QString text)
{
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
    return text.mid(1, text.size() - 2);
  return text;
}

// A token is a double-quoted string or a run of characters other than
// blank and tab.
QStringList Tokens(const QString& line)
{
  // Quoted strings are tried first, so FILE \"My disc.wav\" WAVE gives three tokens, the middle
  // one still with its quotes. A quote that is never closed falls to the second alternative and is
  // split at blanks.
  static const QRegularExpression pattern(QStringLiteral("(\"[^\"]*\")|([^ \\t]+)"));
  QStringList tokens;
  for (auto match = pattern.globalMatch(line); match.hasNext();)
    tokens << match.next().captured(0);
  return tokens;
}

// The rest of the line after its keyword, without enclosing quotes, so that
// an unquoted text with blanks is taken whole.
QString TextValue(const QString& line, const QString& keyword)
{
  // The keyword is the line's first token, so its first occurrence is the keyword itself, even
  // when the text repeats the word.
  const int at = line.indexOf(keyword);
  return Unquoted(line.mid(at + keyword.size()).trimmed());
}

// Why reading stopped, kept apart so that the messages keep their order of
// precedence: a wrong rate, then a line in error, then an unsupported line.
struct TParseStop
{
  int errorLine = -1;
  int unsupportedLine = -1;
  QString cause; // what the file that failed to open said
  bool wrongRate = false;
};

// A state machine over the lines. A track goes from m_current to m_previous when the next one
// begins, and stays there until an index gives its end. Methods that return bool give false to
// stop the reading, with the reason left in m_stop.
class TCueSheetParser
{
public:
  TCueSheetParser(const TFileName& cueFile, bool onlyIndexes, const FnCueFileLength& fileLength)
      : m_cueFile(cueFile), m_folder(QFileInfo(cueFile.qString()).absolutePath()), m_fileLength(fileLength)
  {
    m_result.sheet.firstTrackPause = false;
    m_result.sheet.onlyIndexes = onlyIndexes;
  }

  TResult<TReadCueSheet> Parse(const QByteArray& text);

private:
  // False when the line stops the reading.
  bool ReadLine(const QString& line, int number);
  bool ReadFile(const QStringList& tokens, int number);
  bool ReadTrack(const QStringList& tokens, int number);
  bool ReadIndex(const QStringList& tokens, int number);
  bool ReadGap(const QStringList& tokens, int number, bool pregap);
  void ReadLeadOut(const QStringList& tokens);
  bool Error(int number)
  {
    m_stop.errorLine = number;
    return false;
  }
  bool InsideFolder(const QString& path) const;
  // The pointer goes into the vector of tracks and is valid only until the next append, which is
  // why the state keeps indexes instead.
  TCueSheetTrack* Track(int index) { return index >= 0 ? &m_result.sheet.tracks[index] : nullptr; }
  void FinishAtFileEnd(TCueSheetTrack& track);
  TError StopError() const;

  TFileName m_cueFile;
  QString m_folder;
  FnCueFileLength m_fileLength;
  TReadCueSheet m_result;
  TParseStop m_stop;
  int m_current = -1;  // the track being read
  int m_previous = -1; // the track that ends at the next index
  bool m_currentHasStart = false;
  qint64 m_pendingPause = -1; // INDEX 00
  qint64 m_lastStart = -1;    // INDEX 01
  int m_fileCounter = -1;
  qint64 m_fileLengthNow = 0;
  // Samples of the files before the current one; with m_insertedSilence it turns a time in the
  // current file into a montage position.
  qint64 m_earlierFiles = 0;
  // Silence that lies in no file: PREGAP and POSTGAP times and the padding of files to whole CD
  // frames.
  qint64 m_insertedSilence = 0;
};

// A sheet is outside data: it may read only what lies below its own
// folder, by name ("..", an absolute path) and by what a link points to.
bool TCueSheetParser::InsideFolder(const QString& path) const
{
  const QString folder = QDir::cleanPath(m_folder);
  // The slash added to the base keeps a sibling out: /music/disc2/a.wav is not below /music/disc.
  auto below = [](const QString& file, const QString& base) {
    return file.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
  };
  if (!below(path, folder))
    return false;
  // canonicalFilePath resolves links and is empty for a file that does not exist; then the name
  // alone decides, and the missing file is left to the length check.
  const QString real = QFileInfo(path).canonicalFilePath();
  const QString realFolder = QFileInfo(folder).canonicalFilePath();
  return real.isEmpty() || realFolder.isEmpty() || below(real, realFolder);
}

void TCueSheetParser::FinishAtFileEnd(TCueSheetTrack& track)
{
  // A file of 100000 samples holds 170 whole frames and 40 samples, so 548 samples of padding
  // follow. The padding goes to the postgap and moves later tracks, but is not part of the track's
  // length.
  const qint64 rest = m_fileLengthNow % kCdFrameSamples;
  const qint64 padding = rest ? kCdFrameSamples - rest : 0;
  track.postgap =
      qint32(std::min<qint64>(qint64(track.postgap) + padding, std::numeric_limits<qint32>::max()));
  m_insertedSilence += padding;
  track.length = m_fileLengthNow - track.startInFile - track.inFilePause;
}

bool TCueSheetParser::ReadFile(const QStringList& tokens, int number)
{
  if (tokens.size() != 3)
    return Error(number);
  const QString type = tokens[2];
  if (type != QLatin1String("WAVE") && type != QLatin1String("AIFF") && type != QLatin1String("OSQ") &&
      type != QLatin1String("BINARY")) {
    m_stop.unsupportedLine = number;
    return false;
  }
  // A track must have its INDEX 01 before its file ends, or it would have no start.
  if (m_current >= 0 && !m_currentHasStart)
    return Error(number);
  const QString named = Unquoted(tokens[1]);
  if (named.isEmpty())
    return Error(number);
  const TFileName file(QDir::cleanPath(QDir(m_folder).absoluteFilePath(named)));
  if (!InsideFolder(file.qString())) {
    m_stop.cause = Tr("“%1” lies outside the folder of the cue sheet: only files in that folder or below "
                      "it are read.")
                       .arg(named);
    return Error(number);
  }
  m_result.files.append(file);
  // Has to run before the new length is stored, because it measures the track against the file
  // that ends here.
  if (TCueSheetTrack* current = Track(m_current))
    FinishAtFileEnd(*current);
  TResult<qint64> length = m_fileLength(file, type == QLatin1String("BINARY"));
  if (!length) {
    m_stop.cause = length.Error().text;
    // CueAudioFileLength marks a wrong sample rate by using the CD rate as the error code; this
    // flag selects the message in StopError.
    m_stop.wrongRate = length.Error().code == int(kCdSampleRate);
    return Error(number);
  }
  if (length.Value() <= 0)
    return Error(number);
  m_earlierFiles += m_fileLengthNow;
  m_fileLengthNow = length.Value();
  // Times restart with the new file, so no index in it may end a track of an earlier one.
  m_current = m_previous = -1;
  ++m_fileCounter;
  return true;
}

bool TCueSheetParser::ReadTrack(const QStringList& tokens, int number)
{
  if (m_fileCounter < 0 || tokens.size() != 3)
    return Error(number);
  if (tokens[2] != QLatin1String("AUDIO")) {
    // A data track has no place in an audio CD; the audio track before it
    // ends where it starts, and its indexes move no audio track.
    if (m_current >= 0)
      m_previous = m_current;
    m_current = -1;
    return true;
  }
  TCueSheetTrack track;
  track.fileIndex = m_fileCounter;
  m_result.sheet.tracks.append(track);
  // After a data track m_current is -1, and m_previous keeps an audio track that still waits for
  // its end.
  if (m_current >= 0)
    m_previous = m_current;
  m_current = m_result.sheet.tracks.size() - 1;
  m_currentHasStart = false;
  m_pendingPause = m_lastStart = -1;
  return true;
}

bool TCueSheetParser::ReadGap(const QStringList& tokens, int number, bool pregap)
{
  TCueSheetTrack* track = Track(m_current);
  const qint64 time = tokens.size() > 1 ? ParseCueTime(tokens[1]) : -1;
  if (!track || time < 0)
    return Error(number);
  // This replaces the pregap, while INDEX 01 adds the pause found in the file to it.
  if (pregap)
    track->pregap = time;
  else
    track->postgap = qint32(std::min<qint64>(time, std::numeric_limits<qint32>::max()));
  m_insertedSilence += time;
  return true;
}

bool TCueSheetParser::ReadIndex(const QStringList& tokens, int number)
{
  if (tokens.size() != 3)
    return Error(number);
  TCueSheetTrack* track = Track(m_current);
  TCueSheetTrack* previous = Track(m_previous);
  // Further indexes of a data track whose audio predecessor is already ended, or has none, are
  // ignored.
  if (!track && !previous)
    return true;
  bool ok = false;
  const int index = tokens[1].toInt(&ok, 10);
  const qint64 time = ParseCueTime(tokens[2]);
  if (!ok || index < 0 || time < 0)
    return Error(number);
  if (!track) {
    // The first index of a data track ends the audio track before it.
    if (index <= 1) {
      previous->length = time - previous->startInFile - previous->inFilePause;
      m_previous = -1;
    }
    return true;
  }
  if (index > 1) {
    m_result.sheet.indexPositions.append(m_insertedSilence + m_earlierFiles + time);
    return true;
  }
  // INDEX 00 or INDEX 01, whichever comes first, ends the previous track. With INDEX 00 at
  // 03:00:00 and INDEX 01 at 03:02:00, a previous track that starts at 0 gets 7938000 samples, and
  // the 88200 between the two go to this track's pregap.
  if (previous)
    previous->length = time - previous->startInFile - previous->inFilePause;
  if (m_pendingPause >= 0 && index == 1) {
    track->pregap += time - m_pendingPause;
    m_pendingPause = -1;
  }
  // Cleared so that an INDEX 01 after an INDEX 00 does not stretch the previous track over the
  // pause.
  m_previous = -1;
  if (index == 0) {
    m_pendingPause = time;
    return true;
  }
  track->startInFile = time;
  track->imagePosition = m_insertedSilence + m_earlierFiles + track->positionOffset + time;
  m_lastStart = time;
  m_currentHasStart = true;
  return true;
}

void TCueSheetParser::ReadLeadOut(const QStringList& tokens)
{
  TCueSheetTrack* track = Track(m_current);
  // The caller has checked that there are three tokens. An unreadable time is ignored, not
  // reported.
  const qint64 time = ParseCueTime(tokens[2]);
  if (!track || time < 0)
    return;
  if (m_pendingPause >= 0)
    track->length = time - m_pendingPause;
  else if (m_lastStart >= 0)
    track->length = time - m_lastStart;
  // With no current track, neither the next FILE line nor the end of the text replaces the length
  // set here.
  m_previous = m_current;
  m_current = -1;
}

bool TCueSheetParser::ReadLine(const QString& line, int number)
{
  const QStringList tokens = Tokens(line);
  // A line with fewer than two tokens is skipped, and so is one with an unknown keyword at the end
  // of this chain.
  if (tokens.size() < 2)
    return true;
  const QString& keyword = tokens[0];
  TCueSheet& sheet = m_result.sheet;
  if (keyword == QLatin1String("CATALOG")) {
    sheet.catalog = Unquoted(tokens[1]).toLatin1();
  } else if (keyword == QLatin1String("FILE")) {
    return ReadFile(tokens, number);
  } else if (keyword == QLatin1String("TRACK")) {
    return ReadTrack(tokens, number);
  } else if (keyword == QLatin1String("FLAGS")) {
    TCueSheetTrack* track = Track(m_current);
    if (!track)
      return Error(number);
    for (const QString& word : tokens.mid(1)) {
      if (word == QLatin1String("DCP"))
        track->copyProtected = false;
      else if (word == QLatin1String("PRE"))
        track->preEmphasis = true;
    }
  } else if (keyword == QLatin1String("PREGAP") || keyword == QLatin1String("POSTGAP")) {
    return ReadGap(tokens, number, keyword == QLatin1String("PREGAP"));
  } else if (keyword == QLatin1String("ISRC")) {
    if (TCueSheetTrack* track = Track(m_current))
      track->isrc = Unquoted(tokens[1]).toLatin1();
  } else if (const int text = TextKeywordIndex(keyword); text >= 0) {
    TCueSheetTrack* track = Track(m_current);
    // Without a current audio track the text goes to the album. That covers the lines before the
    // first TRACK, but also those of a data track or after a lead-out.
    TCdTextInfo& info = track ? track->cdText : sheet.album;
    info.texts[size_t(text)] = TextValue(line, keyword);
  } else if (keyword == QLatin1String("INDEX")) {
    return ReadIndex(tokens, number);
  } else if (keyword == QLatin1String("REM")) {
    if (tokens.size() == 3 && tokens[1] == QLatin1String("LEAD-OUT"))
      ReadLeadOut(tokens);
  }
  return true;
}

TError TCueSheetParser::StopError() const
{
  const QString file = QStringLiteral("\n\n") + m_cueFile.FormatForMessage();
  const QString cause = m_stop.cause.isEmpty() ? QString() : QStringLiteral("\n\n") + m_stop.cause;
  if (m_stop.wrongRate)
    return TError{Tr("You can only use 44100 Hz Audio Files in a CD.") + cause};
  if (m_stop.errorLine > 0)
    return TError{Tr("Cue sheet error at line %1.").arg(m_stop.errorLine) + file + cause};
  return TError{Tr("Unsupported cue sheet instruction at line %1.").arg(m_stop.unsupportedLine) + file};
}

TResult<TReadCueSheet> TCueSheetParser::Parse(const QByteArray& text)
{
  QList<QByteArray> lines = text.split('\n');
  // A final line break yields an empty last piece that is no line; keeping it would raise the line
  // number of the error below by one.
  if (text.endsWith('\n'))
    lines.removeLast();
  int number = 0;
  for (QByteArray& bytes : lines) {
    ++number;
    if (bytes.endsWith('\r'))
      bytes.chop(1);
    if (!ReadLine(QString::fromUtf8(bytes), number))
      break;
  }
  // The text ended inside a track that has no INDEX 01; the error names the line after the last
  // one.
  if (m_stop.errorLine < 0 && m_stop.unsupportedLine < 0 && m_current >= 0 && !m_currentHasStart)
    m_stop.errorLine = number + 1;
  if (m_stop.errorLine > 0 || m_stop.unsupportedLine > 0)
    return StopError();
  if (TCueSheetTrack* current = Track(m_current))
    FinishAtFileEnd(*current);
  // The result is moved out, so a parser can be used for one text only.
  return std::move(m_result);
}

} // namespace

qint64 ParseCueTime(const QString& text)
{
  static const QRegularExpression separators(QStringLiteral("[:.]"));
  const QStringList parts = text.split(separators);
  if (parts.size() != 3)
    return -1;
  qint64 numbers[3] = {};
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    // The limit keeps the product far inside 64 bits. Seconds above 59 and frames above 74 are
    // accepted and simply added up.
    numbers[i] = parts[i].toLongLong(&ok, 10);
    // Negative or absurd times (past a million minutes) are no times.
    if (!ok || numbers[i] < 0 || numbers[i] > 1000000)
      return -1;
  }
  // 02:30:15 is 9000 + 2250 + 15 = 11265 CD frames, or 6623820 samples.
  return (numbers[0] * 60 * kCdFramesPerSecond + numbers[1] * kCdFramesPerSecond + numbers[2]) *
         kCdFrameSamples;
}

TResult<qint64> CueAudioFileLength(const TFileName& file, bool binary)
{
  if (binary) {
    // A folder has a size too; only a regular file is an image.
    const qint64 size = TFile::Exist(file, TFile::kFileOnly) ? TFile::GetSize(file) : -1;
    // Four bytes make one 16-bit stereo frame, so 1764000 bytes are 441000 frames, ten seconds.
    // The -1 for a missing file fails the same test.
    if (size <= 0 || size % 4 != 0)
      return TError{Tr("The CD image file is missing, empty, or not made of whole stereo frames.%1")
                        .arg(QStringLiteral("\n\n") + file.FormatForMessage())};
    return size / 4;
  }
  TAudioFile probe;
  if (TStatus opened = probe.OpenToProbe(file); !opened)
    return std::move(opened).Error();
  if (probe.GetSampleRate() != kCdSampleRate) {
    TError wrong{file.FormatForMessage()};
    wrong.code = int(kCdSampleRate);
    return wrong;
  }
  return qint64(probe.GetFrameCount());
}

TResult<TReadCueSheet> ParseCueSheetText(const QByteArray& text, const TFileName& cueFile, bool onlyIndexes,
                                         const FnCueFileLength& fileLength)
{
  return TCueSheetParser(cueFile, onlyIndexes, fileLength).Parse(text);
}

TResult<TReadCueSheet> ParseCueSheetFile(const TFileName& cueFile, bool onlyIndexes)
{
  if (!TFile::Exist(cueFile, TFile::kFileOnly))
    return TError{
        Tr("The cue sheet cannot be read.%1").arg(QStringLiteral("\n\n") + cueFile.FormatForMessage())};
  return ParseCueSheetText(TFile::LoadFileBA(cueFile), cueFile, onlyIndexes, &CueAudioFileLength);
}
