/*
 * Checks the text side of the CDDB protocol with no network: command bodies, query replies, match
 * lines, entries in both directions and submission headers. Most tests build a record or a reply,
 * pass it through one protocol function and compare the result with literal text. One writes an
 * entry and parses it again, which ties the writer's line cutting to the way the reader joins
 * lines. Many inputs are hostile or broken, to show that a field cannot add parameters, lines or
 * tracks of its own.
 */
#include "engine/cd/freedb/CddbProtocol.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Cddb;

namespace {

// In a request the three parts appear as "cddb.example+Sonmira+1.2.3"; ClientText() gives only the
// last two, "Sonmira+1.2.3".
const THello kHello{QStringLiteral("cddb.example"), QStringLiteral("Sonmira"), QStringLiteral("1.2.3")};

// Holds four tracks but a count of 3. The fourth must not turn up in a query or a written entry,
// which shows that the count decides and not the size of the list.
DiscInfo SmallDisc()
{
  DiscInfo disc;
  disc.discId = 0x02019003;
  disc.trackCount = 3;
  disc.discLength = 802;
  disc.tracks = {{150, QStringLiteral("One")},
                 {18791, QStringLiteral("Two")},
                 {34817, QStringLiteral("Three")},
                 {99999, QStringLiteral("beyond the count")}};
  disc.artist = QStringLiteral("Band");
  disc.title = QStringLiteral("Album");
  disc.year = 2001;
  disc.category = QStringLiteral("Rock");
  disc.revision = 4;
  return disc;
}

// Ends the last line as well, as a written entry does.
QString Crlf(QStringList lines)
{
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

TEST(CddbProtocol, CommandsKeepTheDiscIdDigitsTheProtocolAsksFor)
{
  // The id keeps its leading zero and so stays eight hex digits: 02019003, not 2019003. After it
  // come the count, the three counted offsets and the length in seconds.
  EXPECT_EQ(
      QueryBody(SmallDisc(), kHello),
      "cmd=cddb+query+02019003+3+150+18791+34817+802&hello=test-Submit+cddb.example+Sonmira+1.2.3&proto=6");
  // A read needs only the category and id of a match, so the other fields stay at their defaults.
  DiscInfo match;
  match.category = QStringLiteral("rock");
  match.discId = 0x02019003;
  EXPECT_EQ(ReadBody(match, kHello),
            "cmd=cddb+read+rock+02019003&hello=test-Submit+cddb.example+Sonmira+1.2.3&proto=6");
}

TEST(CddbProtocol, NoFieldAddsParametersToARequest)
{
  // A category that slipped past the match line, and a hello from settings.
  DiscInfo match;
  match.category = QStringLiteral("rock&cmd=cddb+write");
  const THello hello{QStringLiteral("a&b=c"), QStringLiteral("Son mira"), QStringLiteral("1+2")};
  const QByteArray body = ReadBody(match, hello);
  // Inside a field "&", "=", "+" and the blank turn into %26, %3D, %2B and %20, while the "+"
  // signs between the fields stay plain. The id is all zeros because none was set.
  EXPECT_EQ(body, "cmd=cddb+read+rock%26cmd%3Dcddb%2Bwrite+00000000&hello=test-Submit+a%26b%3Dc+Son%20mira+1%"
                  "2B2&proto=6");
  // Two "&" and three "=" are just what cmd, hello and proto need; a parameter smuggled in would
  // raise these counts.
  EXPECT_EQ(body.count('&'), 2);
  EXPECT_EQ(body.count('='), 3);
}

TEST(CddbProtocol, QueryRepliesGiveTheirResultAndMatches)
{
  QStringList many{QStringLiteral("211 close matches found")};
  for (int i = 0; i < 150; ++i) {
    // An empty line and a line of one word must be passed over without ending the list; if they
    // ended it, only three matches would be found.
    if (i == 3)
      many << QString() << QStringLiteral("oneword");
    // The id is padded to eight hex digits, so the line for i = 10 reads "rock 0000000a Band 10 /
    // Album".
    many << QStringLiteral("rock %1 Band %2 / Album").arg(i, 8, 16, QLatin1Char('0')).arg(i);
  }
  many << QStringLiteral(".");
  // The lone "." ends a list, so the jazz line after it in the 211 case is not counted. Bare line
  // feeds work as well as CR LF pairs. Of the 150 good lines in the long list only 100 are kept. A
  // reply code has to be three ASCII digits: "20" is too short, and full-width digits do not count
  // although Unicode calls them digits.
  const struct
  {
    QString reply;
    EResult result;
    int matches;
  } cases[] = {
      {QStringLiteral("200 rock 7a0b6c09 Band / Album"), EResult::kSuccess, 1},
      {QStringLiteral("200 single"), EResult::kSuccess, 1}, // taken even though the line names nothing
      {QStringLiteral("202 No match found\r\n"), EResult::kNoMatch, 0},
      {Crlf({"210 Found exact matches", "rock 00000001 A / B", "jazz 00000002 C / D", "."}),
       EResult::kSuccess, 2},
      {Crlf({"211 Found inexact matches", "rock 00000001 A / B", ".", "jazz 00000002 C / D"}),
       EResult::kInexactMatches, 1},
      {QStringLiteral("210 exact\nrock 00000001 A / B\nblues 00000003 E / F\n.\n"), EResult::kSuccess, 2},
      {Crlf(many), EResult::kInexactMatches, 100},
      {QStringLiteral("403 Database entry is corrupt"), EResult::kCorruptEntry, 0},
      {QStringLiteral("409 No handshake"), EResult::kNoHandshake, 0},
      {QStringLiteral("500 Command syntax error"), EResult::kNoReply, 0},
      {QStringLiteral("<html>Not found</html>"), EResult::kNoReply, 0},
      {QStringLiteral("20"), EResult::kNoReply, 0},
      {QStringLiteral("２００ full-width digits"), EResult::kNoReply, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.reply.left(40).toStdString());
    // A fresh list for each case, so its size shows only what this reply added.
    QVector<DiscInfo> matches;
    EXPECT_EQ(ParseQueryReply(test.reply, matches), test.result);
    EXPECT_EQ(matches.size(), test.matches);
  }

  QVector<DiscInfo> single;
  (void)ParseQueryReply(QStringLiteral("200 single"), single);
  // The match exists but has neither id nor category, so code that takes the first match of a
  // success must be ready for an empty one.
  EXPECT_EQ(single[0].discId, 0u);
  EXPECT_TRUE(single[0].category.isEmpty());
}

TEST(CddbProtocol, MatchLinesSplitAtBlanksAroundTheSlash)
{
  DiscInfo match;
  ASSERT_TRUE(ParseMatchLine(QStringLiteral("rock 7a0b6c09 Band / Album"), match));
  EXPECT_EQ(match.category, QStringLiteral("rock"));
  EXPECT_EQ(match.discId, 0x7a0b6c09u);
  // The blank after each word is kept, so artist and title both end in one. Code that compares or
  // shows these fields has to allow for it.
  EXPECT_EQ(match.artist, QStringLiteral("Band "));
  EXPECT_EQ(match.title, QStringLiteral("Album "));

  DiscInfo noSlash;
  ASSERT_TRUE(ParseMatchLine(QStringLiteral("jazz zz Some  Band/Title"), noSlash));
  // "zz" is no hex number, so the id becomes 0 and the line is still accepted. A slash divides
  // artist from title only when blanks surround it, so "Band/Title" stays whole, as does the
  // double blank before it.
  EXPECT_EQ(noSlash.discId, 0u);
  EXPECT_EQ(noSlash.artist, QStringLiteral("Some  Band/Title "));
  EXPECT_TRUE(noSlash.title.isEmpty());

  // A category that is no protocol word would be sent back in the read.
  DiscInfo hostile;
  EXPECT_FALSE(ParseMatchLine(QStringLiteral("rock&cmd=x 01 A / B"), hostile));
  // A refused line leaves the record's category as it was.
  EXPECT_TRUE(hostile.category.isEmpty());
  EXPECT_FALSE(ParseMatchLine(QStringLiteral("rock"), hostile));
}

TEST(CddbProtocol, EntryDiscLines)
{
  // Every case starts from the old values set in the loop, so an old value in the result means
  // that no line changed it. A year line that is empty or malformed gives -1, while a missing one
  // leaves 5. A second "=" cuts the year, as in "2003=junk", but stays in the genre "Acid = Jazz".
  // A title without a slash changes nothing, and a third part such as "Extra" is dropped.
  const struct
  {
    QStringList lines;
    QString artist, title, category;
    int year, revision;
  } cases[] = {
      {{"# Revision: 7", "DTITLE=Band / Album / Extra", "DYEAR=1999", "DGENRE=Acid = Jazz"},
       "Band",
       "Album",
       "Acid = Jazz",
       1999,
       7},
      {{"DTITLE=No slash here", "DYEAR="}, "old artist", "old title", "old", -1, 0},
      {{"DYEAR=19x9", "# Revision: none"}, "old artist", "old title", "old", -1, 0},
      {{"DYEAR=2003=junk", "DGENRE= Folk \r"}, "old artist", "old title", "Folk", 2003, 0},
      {{"DISCID=12345678", "EXTD=YEAR: 1999", "PLAYORDER=", "# Disc length: 200 seconds"},
       "old artist",
       "old title",
       "old",
       5,
       0},
      // A long disc title continues on a second line.
      {{"DTITLE=A Band With A Long Na", "DTITLE=me / The Album\r"},
       "A Band With A Long Name",
       "The Album",
       "old",
       5,
       0},
      // Control characters from a server become blanks.
      {{"DTITLE=Ba\x1bnd / Al\tbum\r"}, "Ba nd", "Al bum", "old", 5, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.lines.join('|').toStdString());
    DiscInfo disc;
    disc.artist = QStringLiteral("old artist");
    disc.title = QStringLiteral("old title");
    disc.category = QStringLiteral("old");
    disc.year = 5;
    // Lines are joined with a bare line feed; the cases that end in "\r" stand for CR LF endings,
    // and the "\r" must not get into the value.
    ParseEntryDiscLines(test.lines.join('\n'), disc);
    EXPECT_EQ(disc.artist, test.artist);
    EXPECT_EQ(disc.title, test.title);
    EXPECT_EQ(disc.category, test.category);
    EXPECT_EQ(disc.year, test.year);
    EXPECT_EQ(disc.revision, test.revision);
  }
}

TEST(CddbProtocol, EntryTrackLinesAreBoundByTheOffsetLines)
{
  // The offset lines decide how many tracks there are, and titles only fill those. The "Line\x07"
  // literal is split from "end" because "e" is a hex digit and would otherwise become part of the
  // escape.
  const QString entry = Crlf({"# xmcd", "#", "# Track frame offsets:", "#\t150", "#   18791", "#34817",
                              "#          9", "#           10", "# Disc length: 802 seconds",
                              "TTITLE0=First #1 part", "TTITLE0= and more", "TTITLE1=Second=dropped",
                              "TTITLE2=Line\x07"
                              "end",
                              "TTITLE4=Fifth", "TTITLE9=beyond", "TTITLE3", "TTITLE-1=neg"});
  DiscInfo disc;
  ParseEntryTrackLines(entry, disc);
  // Ten blanks before the digit still make an offset line, eleven do not.
  ASSERT_EQ(disc.tracks.size(), 4);
  // Each piece is trimmed before it is joined, so the blank that begins the second one is lost.
  // The writer has to avoid cutting beside a blank for this reason.
  EXPECT_EQ(disc.tracks[0].title, QStringLiteral("First #1 partand more"));
  // A track title stops at its second "=".
  EXPECT_EQ(disc.tracks[1].title, QStringLiteral("Second"));
  EXPECT_EQ(disc.tracks[2].title, QStringLiteral("Line end"));
  // Index 3 exists, but the line "TTITLE3" has no "=" and so sets nothing. The lines for 4, 9 and
  // -1 lie outside the four tracks and are ignored without making new ones.
  EXPECT_TRUE(disc.tracks[3].title.isEmpty()); // "TTITLE4" has no offset line

  // A hostile entry cannot make more tracks than a disc holds.
  QStringList offsets;
  for (int i = 0; i < 5000; ++i)
    offsets << QStringLiteral("#\t%1").arg(i);
  DiscInfo flooded;
  ParseEntryTrackLines(offsets.join('\n'), flooded);
  EXPECT_EQ(flooded.tracks.size(), kMaxTracks);
}

TEST(CddbProtocol, WrittenEntryHasTheProtocolLines)
{
  // The text is given in full because the order of the lines is part of what is checked. There is
  // one offset, one TTITLE and one EXTT line for each of the three counted tracks, and the lines
  // with no content are written too.
  EXPECT_EQ(WriteXmcd(SmallDisc(), kHello.ClientText()), Crlf({"# xmcd",
                                                               "#",
                                                               "# Track frame offsets:",
                                                               "#\t150",
                                                               "#\t18791",
                                                               "#\t34817",
                                                               "#",
                                                               "# Disc length: 802 seconds",
                                                               "#",
                                                               "# Revision: 4",
                                                               "# Submitted via: Sonmira+1.2.3",
                                                               "#",
                                                               "DISCID=02019003",
                                                               "DTITLE=Band / Album",
                                                               "DYEAR=2001",
                                                               "DGENRE=Rock",
                                                               "TTITLE0=One",
                                                               "TTITLE1=Two",
                                                               "TTITLE2=Three",
                                                               "EXTD=",
                                                               "EXTT0=",
                                                               "EXTT1=",
                                                               "EXTT2=",
                                                               "PLAYORDER="}));
}

TEST(CddbProtocol, WrittenEntryKeepsEveryFieldOnItsOwnLinesAndReadsBack)
{
  DiscInfo disc = SmallDisc();
  disc.artist = QStringLiteral("Band\r\nDISCID=deadbeef");
  // Non-ASCII letters make the byte and character counts differ, so a writer that measured its
  // lines in characters would go past the byte limit checked below.
  disc.title = QString(300, QChar(0x00e9)) + QStringLiteral(" end"); // 600 bytes of two-byte letters
  disc.tracks[0].title = QStringLiteral("Evil\nTTITLE1=overwritten");
  disc.tracks[1].title = QStringLiteral("word ").repeated(80).trimmed();      // cut near blanks
  disc.tracks[2].title = QString::fromUtf8("\xf0\x9f\x8e\xb5").repeated(100); // four-byte letters
  const QString entry = WriteXmcd(disc, kHello.ClientText());

  const QStringList lines = entry.split(QStringLiteral("\r\n"));
  // The anchor counts only lines that begin with the key; the artist's own "DISCID=" may remain as
  // text within the DTITLE line.
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^DISCID="))).size(), 1);
  for (const QString& line : lines) {
    // The limit is measured on the UTF-8 bytes, with the key included.
    EXPECT_LE(line.toUtf8().size(), kMaxEntryLineBytes) << line.left(20).toStdString();
    EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
  }
  // A four-byte letter is two units in a QString. Cut between them, each half would turn into a
  // replacement character on the way through UTF-8, and the texts would differ.
  EXPECT_TRUE(QString::fromUtf8(entry.toUtf8()) == entry) << "a character was cut in two";

  DiscInfo read;
  ParseEntry(entry, read);
  // CR and LF each become a blank, hence the two. Unlike a track title, the disc title keeps what
  // follows a second "=".
  EXPECT_EQ(read.artist, QStringLiteral("Band  DISCID=deadbeef"));
  EXPECT_EQ(read.title, disc.title);
  ASSERT_EQ(read.tracks.size(), 3);
  // The reader keeps a title up to a second "=", as entries are read.
  EXPECT_EQ(read.tracks[0].title, QStringLiteral("Evil TTITLE1"));
  // Equal only if no cut fell beside a blank, since the reader trims every piece before joining
  // it.
  EXPECT_EQ(read.tracks[1].title, disc.tracks[1].title);
  EXPECT_EQ(read.tracks[2].title, disc.tracks[2].title);
  EXPECT_EQ(read.year, 2001);
  EXPECT_EQ(read.revision, 4);
}

TEST(CddbProtocol, SubmissionHeaders)
{
  DiscInfo disc = SmallDisc();
  disc.email = QStringLiteral("me@example.org");
  disc.category = QStringLiteral("Hand typed");
  // The record has a typed category but no index set, and the header falls back to "Misc" instead
  // of sending the typed text.
  const THeaderList misc = SubmitHeaders(disc, 1234);
  const THeaderList expected{
      {"Category", "Misc"},      {"Discid", "02019003"}, {"User-Email", "me@example.org"},
      {"Submit-Mode", "Submit"}, {"Charset", "UTF-8"},   {"Content-Length", "1234"}};
  EXPECT_EQ(misc, expected);

  // Looked up by name, so the test does not depend on where "Rock" stands in the list. The
  // category text is still "Hand typed", which shows that the index decides.
  disc.categoryIndex = Categories().indexOf(QStringLiteral("Rock"));
  disc.email = QStringLiteral("me@example.org\r\nX-Evil: 1");
  const THeaderList rock = SubmitHeaders(disc, 1);
  EXPECT_EQ(rock[0].second, "Rock");
  // Without its line feed the value cannot start a header of its own.
  EXPECT_FALSE(rock[2].second.contains('\n'));
  // An index past the end of the list is treated like an unset one and gives "Misc".
  disc.categoryIndex = 42;
  EXPECT_EQ(SubmitHeaders(disc, 1)[0].second, "Misc");

  EXPECT_TRUE(IsAcceptableEmail(QStringLiteral("first.last+tag@mail.example.org")));
  // In turn: nothing at all, a domain without a dot, a blank in the name, a line end with a header
  // behind it, and no name before the "@".
  for (const char* bad : {"", "me@example", "me example@x.org", "me@example.org\r\nX: 1", "@x.org"})
    EXPECT_FALSE(IsAcceptableEmail(QString::fromLatin1(bad))) << bad;
}
