/*
 * Runs the CDDB look-up and submission against a local test server that gives prepared answers,
 * then checks the return value, the callback's calls, the disc record and the requests as they
 * arrived. The fixture points the program-wide settings at that server and puts the old ones back
 * afterwards. A test sets its answers before the call that uses them, in the order the requests
 * will come. The last part of the wait test calls the transport directly, since a look-up reports
 * several transport failures as one result.
 */
#include "engine/cd/freedb/CddbClient.h"
#include "engine/cd/freedb/CddbTransport.h"
#include "engine/cd/freedb/FreeDbSettings.h"
#include "engine/cd/freedb/tests/TCddbTestServer.h"
#include "framework/appkit/TAppIdentity.h"
#include "framework/appkit/TScopedProgress.h"

#include <QTimer>

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Cddb;
using TAnswer = TCddbTestServer::TAnswer;

namespace {

// The tail of the command bodies. Its name and version come from the identity that SetUp installs,
// so the two must change together.
const QByteArray kHello = "&hello=test-Submit+127.0.0.1+Sonmira+9.1.4&proto=6";

// A read answer for a disc of two tracks. Only the genre varies, which lets a test tell whose
// entry ended up in the record.
QByteArray Entry(const QByteArray& genre)
{
  return "210 rock 02019003 CD database entry follows\r\n"
         "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#\t18791\r\n#\r\n# Revision: 3\r\n"
         "DISCID=02019003\r\nDTITLE=The Band / The Album\r\nDYEAR=1987\r\nDGENRE=" +
         genre + "\r\nTTITLE0=Opening\r\nTTITLE1=Caf\xc3\xa9\r\n.\r\n";
}

// What the window would do: every call in order.
class TRecordingCallback : public CallbackInterface
{
public:
  // The number is the enumerator's value, so expected texts such as "report 3" depend on the order
  // of EResult.
  void ReportResult(EResult result) override { calls << QStringLiteral("report %1").arg(int(result)); }
  // Returns whatever the test put in choice: an index into the offered matches, or -1 to refuse
  // them.
  int ChooseMatch(const QStringList& matches) override
  {
    calls << QStringLiteral("choose ") + matches.join(QStringLiteral(" | "));
    return choice;
  }
  QStringList calls;
  int choice = 0;
};

class CddbClientTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_server.IsRunning()) << "python3 did not start the test server";
    TAppIdentity identity;
    identity.internalName = QStringLiteral("Sonmira");
    identity.versionMajor = 9;
    identity.versionMinor = 1;
    identity.versionRelease = 4;
    TAppIdentity::SetCurrent(identity);
    // The copy has to be taken before the address is replaced, because TearDown assigns it back
    // for the tests that follow.
    m_saved = FreeDbSettings();
    FreeDbSettings().server = m_server.Address();
    m_disc.SetFromDiscIdentity(Identity());
  }
  void TearDown() override { FreeDbSettings() = m_saved; }

  // The order is disc id, track count, one frame offset for each track, then the length in
  // seconds. The query sends them in the same order, as 02019003+2+150+18791+802.
  static DiscIdentity Identity()
  {
    DiscIdentity identity{};
    identity[0] = 0x02019003;
    identity[1] = 2;
    identity[2] = 150;
    identity[3] = 18791;
    identity[4] = 802;
    return identity;
  }

  TCddbTestServer m_server;
  TFreeDbSettings m_saved;
  DiscInfo m_disc;
  TRecordingCallback m_callback;
};

} // namespace

TEST_F(CddbClientTest, AnExactMatchIsReadIntoTheRecord)
{
  m_server.SetAnswers({{200, "200 rock 02019003 The Band / The Album\r\n"}, {200, Entry("Rock")}});
  ASSERT_TRUE(Lookup(m_callback, m_disc));
  // A single exact match is read without a report or a question, so the callback hears nothing.
  EXPECT_TRUE(m_callback.calls.isEmpty());
  EXPECT_EQ(m_disc.artist, QStringLiteral("The Band"));
  EXPECT_EQ(m_disc.title, QStringLiteral("The Album"));
  // "Rock" comes from the entry's DGENRE line; the match line said "rock", and that lower-case
  // word is what the read request below sends.
  EXPECT_EQ(m_disc.category, QStringLiteral("Rock"));
  EXPECT_EQ(m_disc.year, 1987);
  EXPECT_EQ(m_disc.revision, 3);
  ASSERT_EQ(m_disc.tracks.size(), 2);
  EXPECT_EQ(m_disc.tracks[1].title, QString::fromUtf8("Caf\xc3\xa9"));

  const QVector<TCddbTestServer::TRequest> requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests[0].path, QStringLiteral("/~cddb/cddb.cgi"));
  EXPECT_EQ(requests[0].body, "cmd=cddb+query+02019003+2+150+18791+802" + kHello);
  EXPECT_EQ(requests[1].body, "cmd=cddb+read+rock+02019003" + kHello);
  EXPECT_EQ(requests[0].Header(QStringLiteral("Content-Type")),
            QStringLiteral("application/x-www-form-urlencoded"));
  EXPECT_EQ(requests[0].Header(QStringLiteral("User-Agent")), QStringLiteral("toto"));
}

TEST_F(CddbClientTest, SeveralMatchesAreOfferedAndTheChosenOneIsRead)
{
  const QByteArray inexact = "211 close matches\r\nrock 02019003 The Band / The Album\r\n"
                             "jazz 02019004 Other / Record\r\n.\r\n";
  m_server.SetAnswers({{200, inexact}, {200, Entry("Jazz")}});
  m_callback.choice = 1;
  ASSERT_TRUE(Lookup(m_callback, m_disc));
  EXPECT_EQ(m_callback.calls,
            QStringList({QStringLiteral("report 3"),
                         QStringLiteral("choose rock : The Band / The Album | jazz : Other / Record")}));
  // The read takes both category and id from the chosen line: 02019004, not the disc's own
  // 02019003.
  EXPECT_EQ(m_server.Requests().value(1).body, "cmd=cddb+read+jazz+02019004" + kHello);
  EXPECT_EQ(m_disc.category, QStringLiteral("Jazz"));

  // A refused choice ends silently and leaves the record as the disc made it.
  m_server.SetAnswers({{200, inexact}});
  DiscInfo fresh;
  fresh.SetFromDiscIdentity(Identity());
  m_callback.calls.clear();
  m_callback.choice = -1;
  EXPECT_FALSE(Lookup(m_callback, fresh));
  // The two calls are the report of inexact matches and the question; the refusal adds no third.
  EXPECT_EQ(m_callback.calls.size(), 2);
  EXPECT_TRUE(fresh.artist.isEmpty());
  EXPECT_EQ(fresh.discId, 0x02019003u);
  // The server's list goes on growing when new answers are set: query and read from the first
  // look-up, and one query from the refused one.
  EXPECT_EQ(m_server.Requests().size(), 3);

  // One readable line among inexact ones is read at once, without a word.
  m_server.SetAnswers(
      {{200, "211 close\r\nrock\r\nrock 02019003 The Band / The Album\r\n.\r\n"}, {200, Entry("Rock")}});
  m_callback.calls.clear();
  EXPECT_TRUE(Lookup(m_callback, fresh));
  EXPECT_TRUE(m_callback.calls.isEmpty());
}

TEST_F(CddbClientTest, FailuresAreReportedWithTheirResult)
{
  // Each case lists the server's answers in turn and the one result to be reported. The error page
  // carries a valid match line and has a good entry queued behind it, so a look-up that ignored
  // the HTTP status would succeed and fail the test. The huge reply is 10 + 15 * 100000 = 1500010
  // bytes, past the limit of 1048576. The last two cases fail at the second request, where 401
  // counts as no match and 402 as no reply.
  const struct
  {
    const char* what;
    QVector<TAnswer> answers;
    EResult reported;
  } cases[] = {
      {"no match", {{200, "202 No match for disc ID 02019003.\r\n"}}, EResult::kNoMatch},
      {"corrupt", {{200, "403 Database entry is corrupt.\r\n"}}, EResult::kCorruptEntry},
      {"no handshake", {{200, "409 No handshake.\r\n"}}, EResult::kNoHandshake},
      {"garbage", {{200, "\x01\x02garbage"}}, EResult::kNoReply},
      {"empty body", {{200, ""}}, EResult::kNoReply},
      {"an HTTP error page",
       {{500, "200 rock 02019003 Band / Album\r\n"}, {200, Entry("Rock")}},
       EResult::kNoReply},
      {"closed mid-answer", {{200, "210 exact\r\n", 1, 0, true}}, EResult::kNoReply},
      {"a huge reply",
       {{200, "211 many\r\n" + QByteArray("rock 01 A / B\r\n").repeated(100000)}},
       EResult::kNoReply},
      {"no exact match readable", {{200, "210 exact\r\nrock\r\n.\r\n"}}, EResult::kNoMatch},
      {"the entry is gone",
       {{200, "200 rock 02019003 Band / Album"}, {200, "401 rock 02019003 No such CD entry."}},
       EResult::kNoMatch},
      {"the read fails",
       {{200, "200 rock 02019003 Band / Album"}, {200, "402 Server error."}},
       EResult::kNoReply},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    m_server.SetAnswers(test.answers);
    TRecordingCallback callback;
    // Each case gets its own copy, so nothing one look-up writes can reach the next.
    DiscInfo disc = m_disc;
    EXPECT_FALSE(Lookup(callback, disc));
    EXPECT_EQ(callback.calls, QStringList{QStringLiteral("report %1").arg(int(test.reported))});
    // Matters most when the query succeeds and the read fails: the "Band" of the match line must
    // not stay behind in the record.
    EXPECT_TRUE(disc.artist.isEmpty());
    EXPECT_TRUE(disc.tracks[0].title.isEmpty());
  }
}

TEST_F(CddbClientTest, AWaitIsBoundedByTheSettingAndCanBeStopped)
{
  FreeDbSettings().timeoutMs = 300;
  m_server.SetAnswers({{200, "200 late", 1, 30}});
  EXPECT_EQ(PostRequest(QString::fromLatin1(kQueryPath), "cmd=x").status, EPostStatus::kTimedOut);

  // Long enough that the cancel after 200 ms comes first; with the 300 ms from above the two would
  // be close together.
  FreeDbSettings().timeoutMs = 30000;
  m_server.SetAnswers({{200, "200 late", 1, 30}});
  // The timer can fire only if events are handled during the wait, so this also checks that the
  // polling loop keeps the program responsive.
  QTimer::singleShot(200, [] {
    if (TScopedProgress* progress = TScopedProgress::Innermost())
      progress->Cancel();
  });
  EXPECT_EQ(PostRequest(QString::fromLatin1(kQueryPath), "cmd=x").status, EPostStatus::kCancelled);
  TRecordingCallback callback;
  m_server.SetAnswers({{200, "200 late", 1, 30}});
  QTimer::singleShot(200, [] { TScopedProgress::Innermost()->Cancel(); });
  // A cancelled look-up fails like the others but makes no report.
  EXPECT_FALSE(Lookup(callback, m_disc));
  EXPECT_TRUE(callback.calls.isEmpty()) << "the user knows he stopped it";

  const QVector<TAnswer> huge{{200, QByteArray(1024, 'x'), 3000}};
  m_server.SetAnswers(huge);
  EXPECT_EQ(PostRequest(QString::fromLatin1(kQueryPath), "cmd=x").status, EPostStatus::kTooLarge);

  // The ftp and file addresses fail the scheme check in PostRequest and "no address" gives no
  // host, so the status is set before a transfer is created.
  for (const char* server : {"ftp://127.0.0.1/", "file:///etc", "no address", ""}) {
    FreeDbSettings().server = QString::fromLatin1(server);
    EXPECT_EQ(PostRequest(QString::fromLatin1(kQueryPath), "cmd=x").status, EPostStatus::kBadServer)
        << server;
  }
}

TEST_F(CddbClientTest, ASubmissionSendsTheEntryWithItsHeaders)
{
  // The accented letters here and in the first track title make the entry longer in bytes than in
  // characters, which the length checks below rely on.
  m_disc.artist = QStringLiteral("Bänd");
  m_disc.title = QStringLiteral("Album");
  m_disc.tracks[0].title = QStringLiteral("Één");
  m_disc.tracks[1].title = QStringLiteral("Two");
  m_disc.email = QStringLiteral("me@example.org");
  // The "Category" header follows this index rather than the category text.
  m_disc.categoryIndex = 9;
  m_disc.category = QStringLiteral("Rock");
  m_server.SetAnswers({{200, "200 OK, submission has been sent.\r\n"}});
  m_callback.calls.clear();
  SubmitAndReport(m_callback, m_disc);
  EXPECT_EQ(m_callback.calls, QStringList{QStringLiteral("report 6")});

  const QVector<TCddbTestServer::TRequest> requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 1);
  const TCddbTestServer::TRequest& sent = requests[0];
  EXPECT_EQ(sent.path, QStringLiteral("/~cddb/submit.cgi"));
  // Built again from the same record and client text, so the body must match it byte for byte.
  const QByteArray entry = WriteXmcd(m_disc, QStringLiteral("Sonmira+9.1.4")).toUtf8();
  EXPECT_EQ(sent.body, entry);
  QStringList names;
  for (const auto& header : sent.headers)
    names << header.first;
  const QStringList order{"Content-Type", "User-Agent",  "Category", "Discid",
                          "User-Email",   "Submit-Mode", "Charset",  "Content-Length"};
  // Headers that the HTTP library adds itself, such as Host, are filtered out; what remains must
  // stand in exactly this order. The group in the pattern makes both anchors apply to every name.
  EXPECT_EQ(names.filter(QRegularExpression(QStringLiteral("^(%1)$").arg(order.join('|')))), order);
  EXPECT_EQ(sent.Header(QStringLiteral("Category")), QStringLiteral("Rock"));
  EXPECT_EQ(sent.Header(QStringLiteral("Discid")), QStringLiteral("02019003"));
  EXPECT_EQ(sent.Header(QStringLiteral("Content-Length")), QString::number(entry.size()));
  // The three accented letters take two bytes each in UTF-8, so a Content-Length counted in
  // characters would be too small.
  EXPECT_GT(entry.size(), WriteXmcd(m_disc, QStringLiteral("Sonmira+9.1.4")).size());

  // Refused by the server, by HTTP, or not sent at all for want of an address.
  for (const TAnswer& answer : {TAnswer{200, "501 Entry rejected: bad category"}, TAnswer{404, "200 OK"}}) {
    // The first answer is an HTTP success whose text refuses the entry; the second has a text that
    // accepts it under status 404. Both must pass for a submission to count.
    m_server.SetAnswers({answer});
    EXPECT_EQ(Submit(m_disc), EResult::kNotSubmitted);
  }
  m_disc.email = QStringLiteral("me@example.org\r\nX-Evil: 1");
  EXPECT_EQ(Submit(m_disc), EResult::kNotSubmitted);
  // One accepted and two refused submissions make three; the address with a line end in it caused
  // no request.
  EXPECT_EQ(m_server.Requests().size(), 3);
}
