#include "engine/cd/freedb/CddbProtocol.h"

#include <QRegularExpression>
#include <QUrl>

namespace Cddb {

namespace {

// A disc id as the protocol writes it everywhere: eight hex digits, the
// leading zeros kept (a server looks "0d000603" up, not "d000603").
QByteArray DiscIdText(uint32_t discId)
{
  return QByteArray::number(discId, 16).rightJustified(8, '0');
}

QByteArray FormWord(const QString& text)
{
  return QUrl::toPercentEncoding(text);
}

QByteArray HelloPart(const THello& hello)
{
  return "&hello=" + FormWord(QString::fromLatin1(kHelloUser)) + '+' + FormWord(hello.host) + '+' +
         FormWord(hello.clientName) + '+' + FormWord(hello.clientVersion) +
         "&proto=" + QByteArray::number(kProtocolLevel);
}

// A category is one protocol word ("rock", "misc"); anything else from a
// server would change the read command.
bool IsCategoryWord(const QString& text)
{
  static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
  return word.match(text).hasMatch();
}

QStringList EntryLines(const QString& entry)
{
  return entry.split(QLatin1Char('\n'));
}

bool IsOffsetLine(const QString& line)
{
  static const QRegularExpression offset(QStringLiteral("^#(\\t|[ ]{0,10}[0-9])"));
  return offset.match(line).hasMatch();
}

// Appends "KEY=value" lines, the value cut into pieces that keep each line
// within kMaxEntryLineBytes without splitting a character.
void AppendEntryLines(QString& out, const QString& key, const QString& value)
{
  const int budget = kMaxEntryLineBytes - int(key.toUtf8().size()) - 1;
  const QString clean = WithoutControls(value);
  int start = 0;
  do {
    int end = start;
    int bytes = 0;
    while (end < clean.size()) {
      const int width = clean.at(end).isHighSurrogate() && end + 1 < clean.size() ? 2 : 1;
      const int size = int(clean.mid(end, width).toUtf8().size());
      if (bytes + size > budget)
        break;
      bytes += size;
      end += width;
    }
    // A reader trims each piece, so a cut beside a blank would lose it.
    if (end < clean.size()) {
      int cut = end;
      while (cut > start + 1 && (clean.at(cut - 1).isSpace() || clean.at(cut).isSpace()))
        --cut;
      if (!clean.at(cut - 1).isSpace() && !clean.at(cut).isSpace() && !clean.at(cut).isLowSurrogate())
        end = cut;
    }
    out += key + QLatin1Char('=') + clean.mid(start, end - start) + QStringLiteral("\r\n");
    start = end;
  } while (start < clean.size());
}

} // namespace

const QStringList& Categories()
{
  static const QStringList names{
      QStringLiteral("Misc"),    QStringLiteral("Blues"),     QStringLiteral("Classical"),
      QStringLiteral("Country"), QStringLiteral("Data"),      QStringLiteral("Folk"),
      QStringLiteral("Jazz"),    QStringLiteral("NewAge"),    QStringLiteral("Reggae"),
      QStringLiteral("Rock"),    QStringLiteral("SoundTrack")};
  return names;
}

bool IsAcceptableEmail(const QString& email)
{
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QString::fromLatin1(kEmailPattern)));
  return pattern.match(email).hasMatch();
}

QString THello::ClientText() const
{
  return clientName + QLatin1Char('+') + clientVersion;
}

QString WithoutControls(QString text)
{
  for (QChar& c : text) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      c = QLatin1Char(' ');
  }
  return text;
}

QByteArray QueryBody(const DiscInfo& disc, const THello& hello)
{
  QByteArray body =
      "cmd=cddb+query+" + DiscIdText(disc.discId) + '+' + QByteArray::number(disc.trackCount) + '+';
  for (int i = 0; i < disc.trackCount && i < disc.tracks.size(); ++i)
    body += QByteArray::number(disc.tracks[i].frameOffset) + '+';
  return body + QByteArray::number(disc.discLength) + HelloPart(hello);
}

QByteArray ReadBody(const DiscInfo& match, const THello& hello)
{
  return "cmd=cddb+read+" + FormWord(match.category) + '+' + DiscIdText(match.discId) + HelloPart(hello);
}

int ReplyStatus(const QString& reply)
{
  if (reply.size() < 3)
    return -1;
  for (int i = 0; i < 3; ++i) {
    if (!reply.at(i).isDigit() || reply.at(i).unicode() > '9')
      return -1;
  }
  return reply.left(3).toInt();
}

bool ParseMatchLine(const QString& line, DiscInfo& match)
{
  const QStringList pieces = line.split(QLatin1Char(' '));
  if (pieces.size() < 2)
    return false;
  const bool named = IsCategoryWord(pieces[0]);
  match.category = named ? pieces[0] : QString();
  bool ok = false;
  const uint id = pieces[1].toUInt(&ok, 16);
  match.discId = ok ? id : 0;
  QString* target = &match.artist;
  for (int i = 2; i < pieces.size(); ++i) {
    if (target == &match.artist && pieces[i] == QLatin1String("/")) {
      target = &match.title;
      continue;
    }
    *target += WithoutControls(pieces[i]) + QLatin1Char(' ');
  }
  return named;
}

EResult FailureResult(int status)
{
  switch (status) {
  case 202:
    return EResult::kNoMatch;
  case 403:
    return EResult::kCorruptEntry;
  case 409:
    return EResult::kNoHandshake;
  default:
    return EResult::kNoReply;
  }
}

EResult ParseQueryReply(const QString& reply, QVector<DiscInfo>& matches)
{
  switch (ReplyStatus(reply)) {
  case 200: {
    DiscInfo match;
    (void)ParseMatchLine(reply.mid(3).trimmed(), match);
    if (matches.size() < kMaxMatches)
      matches.append(match);
    return EResult::kSuccess;
  }
  case 210:
  case 211: {
    // Lines end in CR LF; a bare LF is taken too.
    const QStringList lines = reply.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size() && matches.size() < kMaxMatches; ++i) {
      QString line = lines[i];
      if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
      if (line == QLatin1String("."))
        break;
      DiscInfo match;
      if (ParseMatchLine(line, match))
        matches.append(match);
    }
    return ReplyStatus(reply) == 210 ? EResult::kSuccess : EResult::kInexactMatches;
  }
  default:
    return FailureResult(ReplyStatus(reply));
  }
}

EResult ParseReadReply(const QString& reply, DiscInfo& match)
{
  // An entry follows a 210 status line; anything else carries no entry and
  // must neither fill the match with the lines of an error nor pass for one.
  const int status = ReplyStatus(reply);
  if (status == 401) // no such entry
    return EResult::kNoMatch;
  if (status != 210)
    return FailureResult(status);
  ParseEntry(reply, match);
  return EResult::kSuccess;
}

QString EntryValue(const QString& line)
{
  const int equals = line.indexOf(QLatin1Char('='));
  return equals < 0 ? QString() : line.mid(equals + 1);
}

int EntryNumber(const QString& line)
{
  bool ok = false;
  const int number = EntryValue(line).section(QLatin1Char('='), 0, 0).trimmed().toInt(&ok);
  return ok ? number : -1;
}

void ParseEntryDiscLines(const QString& entry, DiscInfo& disc)
{
  // A value longer than a line continues on further lines of its keyword;
  // their values make one text.
  QString discTitle;
  bool hasDiscTitle = false;
  QString genre;
  bool hasGenre = false;
  for (const QString& line : EntryLines(entry)) {
    if (line.startsWith(QLatin1String("# Revision:"))) {
      disc.revision = line.simplified().section(QLatin1Char(' '), 2, 2).toInt();
    } else if (line.startsWith(QLatin1String("DTITLE="))) {
      QString value = EntryValue(line);
      if (value.endsWith(QLatin1Char('\r')))
        value.chop(1);
      discTitle += value;
      hasDiscTitle = true;
    } else if (line.startsWith(QLatin1String("DYEAR="))) {
      disc.year = EntryNumber(line);
    } else if (line.startsWith(QLatin1String("DGENRE="))) {
      genre += WithoutControls(EntryValue(line)).trimmed();
      hasGenre = true;
    }
  }
  if (hasGenre)
    disc.category = genre;
  if (hasDiscTitle && discTitle.contains(QLatin1Char('/'))) {
    const QStringList pieces = WithoutControls(discTitle).split(QLatin1Char('/'));
    disc.artist = pieces[0].trimmed();
    disc.title = pieces[1].trimmed();
  }
}

void ParseEntryTrackLines(const QString& entry, DiscInfo& disc)
{
  for (const QString& line : EntryLines(entry)) {
    if (IsOffsetLine(line)) {
      if (disc.tracks.size() < kMaxTracks)
        disc.tracks.append(TrackInfo{});
    } else if (line.startsWith(QLatin1String("TTITLE"))) {
      const QStringList pieces = line.split(QLatin1Char('='));
      if (pieces.size() < 2)
        continue;
      const int index = pieces[0].mid(6).toInt();
      if (index >= 0 && index < disc.tracks.size())
        disc.tracks[index].title += WithoutControls(pieces[1]).trimmed();
    }
  }
}

void ParseEntry(const QString& entry, DiscInfo& disc)
{
  ParseEntryDiscLines(entry, disc);
  ParseEntryTrackLines(entry, disc);
}

QString WriteXmcd(const DiscInfo& disc, const QString& clientText)
{
  const QString end = QStringLiteral("\r\n");
  const int count = std::min<int>(disc.trackCount, disc.tracks.size());
  QString out = QStringLiteral("# xmcd") + end + QLatin1Char('#') + end +
                QStringLiteral("# Track frame offsets:") + end;
  for (int i = 0; i < count; ++i)
    out += QStringLiteral("#\t") + QString::number(disc.tracks[i].frameOffset) + end;
  out += QLatin1Char('#') + end + QStringLiteral("# Disc length: ") + QString::number(disc.discLength) +
         QStringLiteral(" seconds") + end + QLatin1Char('#') + end + QStringLiteral("# Revision: ") +
         QString::number(disc.revision) + end;
  out += QStringLiteral("# Submitted via: ") + WithoutControls(clientText) + end + QLatin1Char('#') + end;
  out += QStringLiteral("DISCID=") + QString::fromLatin1(DiscIdText(disc.discId)) + end;
  AppendEntryLines(out, QStringLiteral("DTITLE"), disc.artist + QStringLiteral(" / ") + disc.title);
  out += QStringLiteral("DYEAR=") + QString::number(disc.year) + end;
  AppendEntryLines(out, QStringLiteral("DGENRE"), disc.category);
  for (int j = 0; j < count; ++j)
    AppendEntryLines(out, QStringLiteral("TTITLE") + QString::number(j), disc.tracks[j].title);
  out += QStringLiteral("EXTD=") + end;
  for (int j = 0; j < count; ++j)
    out += QStringLiteral("EXTT") + QString::number(j) + QLatin1Char('=') + end;
  return out + QStringLiteral("PLAYORDER=") + end;
}

THeaderList SubmitHeaders(const DiscInfo& disc, qsizetype entryBytes)
{
  // The header names the category by the list's word, never by a text the
  // user typed: the index only moves when the genre is one of the list.
  const QStringList& categories = Categories();
  const int index = disc.categoryIndex > 0 && disc.categoryIndex < categories.size() ? disc.categoryIndex : 0;
  return {{"Category", categories[index].toUtf8()},
          {"Discid", DiscIdText(disc.discId)},
          {"User-Email", WithoutControls(disc.email).toUtf8()},
          {"Submit-Mode", "Submit"},
          {"Charset", "UTF-8"},
          {"Content-Length", QByteArray::number(entryBytes)}};
}

} // namespace Cddb
