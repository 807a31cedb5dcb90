/*
 * Drives the look-up and submission commands and the submission form against a local test server,
 * with the message boxes scripted. A command blocks while its modal dialog is open, so each test
 * first arms a WhenShown watch, which then acts on the dialog from inside the command's event
 * loop. The fixture points the program-wide FreeDB settings at the server and puts the former
 * values back afterwards. The last test needs neither server nor messages, since it works on the
 * form directly.
 */
#include "gui/cd/freedb/FreeDbCommands.h"
#include "gui/cd/freedb/TFreeDbSubmitDialog.h"

#include "engine/cd/freedb/CddbProtocol.h"
#include "engine/cd/freedb/FreeDbSettings.h"
#include "engine/cd/freedb/tests/TCddbTestServer.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using TAnswer = TCddbTestServer::TAnswer;

void SaveScreenshot(QWidget& widget, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  widget.show();
  // The pending show and layout events have to run before the grab, so that the picture has the
  // final layout.
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// Acts on the modal dialog of that object name once it shows; a request
// waits with the events running, so the dialog may come only later. The
// watch ends with the dialog, or when the caller deletes it.
QPointer<QTimer> WhenShown(const char* objectName, std::function<void(QDialog&)> act)
{
  // The application owns the timer, so a watch whose dialog never comes lives on until the caller
  // deletes it. The returned QPointer turns null once the timer has deleted itself, which makes a
  // later delete by the caller harmless in both cases.
  auto* timer = new QTimer(qApp);
  // The name is kept as a bare pointer, so callers pass string literals. Locals that act captured
  // by reference must likewise outlive the watch.
  QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != QLatin1String(objectName))
      return;
    // Stopping comes before act, because act may process events, as SaveScreenshot does, and a
    // running timer would then act on the same dialog twice. The deletion is deferred because this
    // code runs inside the timer's own signal, and the lambda that holds act must survive until
    // act returns.
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start(10);
  return timer;
}

// The starts count from the beginning of the disc, so the tracks are 18641, 16026 and 25333
// sectors long (60000 - 34667 for the last).
Cddb::TTableOfContents ThreeTracks()
{
  Cddb::TTableOfContents toc;
  toc.trackStarts = {0, 18641, 34667};
  toc.leadOut = 60000;
  return toc;
}

// The offsets in an entry lie 150 above those of the table of contents: 0 + 150 = 150 and 18641 +
// 150 = 18791. Two offsets stand against three titles, and the second title is empty, so one entry
// covers a found, an empty and a surplus title.
const QByteArray kEntry = "210 rock 1b032103 CD database entry follows\r\n"
                          "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#\t18791\r\n#\r\n"
                          "DTITLE=Band / Album\r\nDYEAR=1999\r\nDGENRE=Rock\r\n"
                          "TTITLE0=Opening\r\nTTITLE1=\r\nTTITLE2=beyond the offsets\r\n.\r\n";

const QString kTrack = QStringLiteral("Track");

QStringList DefaultNames()
{
  return {QStringLiteral("Track 01"), QStringLiteral("Track 02"), QStringLiteral("Track 03")};
}

// FreeDbSettings() is shared by the whole program, so the settings are copied before the server
// address replaces the user's, and written back after each test.
class FreeDbDialogs : public testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_server.IsRunning()) << "python3 did not start the test server";
    m_saved = FreeDbSettings();
    FreeDbSettings().server = m_server.Address();
  }
  void TearDown() override { FreeDbSettings() = m_saved; }

  TCddbTestServer m_server;
  TFreeDbSettings m_saved;
  TScopedScriptedMessages m_messages;
  Cddb::DiscInfo m_disc;
};

} // namespace

TEST_F(FreeDbDialogs, LookUpOffersTheInexactMatchesAndRenamesTheTracksWithTitles)
{
  // The first answer serves the query, the second the reading of the entry that is chosen from the
  // list.
  m_server.SetAnswers(
      {{200, "211 close matches\r\nrock 1b032103 Band / Album\r\nfolk 1b032104 Other / Disc\r\n.\r\n"},
       {200, kEntry}});
  m_messages->Expect(EMessageKind::kExclam, QStringLiteral("There are several inexact matches."));
  // Minus one tells a list that never opened from a list that opened before any message.
  int messagesBeforeList = -1;
  WhenShown("PickupList", [&](QDialog& list) {
    // Counted while the list is open, which proves that the message came first and not merely that
    // both were shown.
    messagesBeforeList = m_messages->Shown().size();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Possible albums"));
    auto* rows = list.findChild<QListWidget*>(QStringLiteral("m_list"));
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(rows->item(0)->text(), QStringLiteral("rock : Band / Album"));
    EXPECT_EQ(rows->currentRow(), 0);
    SaveScreenshot(list, "freedb-possible-albums.png");
    // Accepting without a click takes the current row 0, hence the rock entry in the request
    // checked below.
    list.accept();
  });
  QStringList names = DefaultNames();
  LookUpFreeDb(nullptr, ThreeTracks(), m_disc, names);

  EXPECT_EQ(messagesBeforeList, 1);
  EXPECT_TRUE(m_messages->Unexpected().isEmpty()) << m_messages->Unexpected().join('\n').toStdString();
  // Request 1 is the second one, the read. The 26 characters end one short of the id's last digit,
  // so it is the category that tells the two matches apart here.
  EXPECT_EQ(m_server.Requests().value(1).body.left(26), "cmd=cddb+read+rock+1b03210");
  // The entry names track 1, leaves track 2 empty and has no offset for 3.
  EXPECT_EQ(names,
            QStringList({QStringLiteral("Opening"), QStringLiteral("Track 02"), QStringLiteral("Track 03")}));
  EXPECT_EQ(m_disc.artist, QStringLiteral("Band"));
  EXPECT_EQ(m_disc.year, 1999);
}

TEST_F(FreeDbDialogs, AFailedLookUpShowsWhyAndKeepsTheTitlesFoundBefore)
{
  // The record comes with a title for the second track only, as if an earlier look-up had found
  // it. After a failure that title must still reach row 1, while row 0 keeps its default name.
  m_disc.tracks = {{0, QString()}, {0, QStringLiteral("Found before")}};
  const struct
  {
    TAnswer answer;
    const char* message;
  } cases[] = {
      {{200, "202 No match found\r\n"}, "No data was found on FreeDB."},
      {{200, "403 Database entry is corrupt\r\n"}, "The data found on FreeDB is corrupt."},
      {{503, "Service unavailable"}, "A problem with your internet connection occurred"},
      {{200, "409 No handshake\r\n"}, "An error occurred."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message);
    m_server.SetAnswers({test.answer});
    m_messages->Expect(EMessageKind::kExclam, QString::fromLatin1(test.message));
    QStringList names = DefaultNames();
    // Each case works on its own copy, so a look-up that changes the record cannot influence the
    // next case.
    Cddb::DiscInfo disc = m_disc;
    LookUpFreeDb(nullptr, ThreeTracks(), disc, names);
    EXPECT_EQ(names[1], QStringLiteral("Found before"));
    EXPECT_EQ(names[0], QStringLiteral("Track 01"));
  }
  EXPECT_EQ(m_messages->PendingSteps(), 0);
  EXPECT_TRUE(m_messages->Unexpected().isEmpty()) << m_messages->Unexpected().join('\n').toStdString();

  // Without a disc nothing is asked.
  QStringList names;
  LookUpFreeDb(nullptr, Cddb::TTableOfContents{}, m_disc, names);
  // The four failing cases made one request each, and the server's log runs on over all of them,
  // so a fifth request could only come from the empty table of contents.
  EXPECT_EQ(m_server.Requests().size(), 4);
}

TEST_F(FreeDbDialogs, SubmissionRefusesDefaultAndOverlongNames)
{
  // The cases mark the borders of the check. "Tracks of my years" is refused because it starts
  // with the track word, while the same word in lower case passes; 235 characters pass and 236 are
  // too long.
  const struct
  {
    QStringList names;
    const char* message; // none: the dialog opens
  } cases[] = {
      {DefaultNames(), "you must rename every track"},
      {{QStringLiteral("One"), QStringLiteral("Tracks of my years"), QStringLiteral("Three")},
       "you must rename every track"},
      {{QStringLiteral("One"), QString(236, QLatin1Char('x')), QStringLiteral("Three")},
       "too long to submit"},
      {{QStringLiteral("One"), QString(235, QLatin1Char('x')), QStringLiteral("track in lower case")},
       nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message ? test.message : "accepted");
    bool opened = false;
    if (test.message)
      m_messages->Expect(EMessageKind::kExclam, QString::fromLatin1(test.message));
    QPointer<QTimer> watch = WhenShown("FreeDbSubmitDialog", [&](QDialog& dialog) {
      opened = true;
      dialog.reject();
    });
    SubmitToFreeDb(nullptr, ThreeTracks(), m_disc, test.names, kTrack);
    // A refused submission opens no dialog, so its watch would still be running. Left alone, it
    // would act on a later case's dialog through a reference to this round's opened, which is gone
    // by then.
    delete watch.data();
    EXPECT_EQ(opened, test.message == nullptr);
  }
  EXPECT_TRUE(m_messages->Unexpected().isEmpty()) << m_messages->Unexpected().join('\n').toStdString();
  // The one case that opened the dialog rejected it, so nothing may have been sent.
  EXPECT_TRUE(m_server.Requests().isEmpty());
}

TEST_F(FreeDbDialogs, ASubmissionSendsWhatTheDialogHolds)
{
  const QStringList names{QStringLiteral("Intro"), QStringLiteral("Middle"), QStringLiteral("Outro")};
  // "Acid Jazz" is not a FreeDB category and is sent under Misc, while the entry's DGENRE line
  // keeps the genre as typed. "Rock" is a category and goes out under its own name.
  const struct
  {
    QString genre;
    QByteArray category;
  } cases[] = {{QStringLiteral("Acid Jazz"), "Misc"}, {QStringLiteral("Rock"), "Rock"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.genre.toStdString());
    Cddb::DiscInfo disc;
    m_server.SetAnswers({{200, "200 OK, submission has been sent.\r\n"}});
    m_messages->Expect(EMessageKind::kInfo, QStringLiteral("The data was accepted by FreeDB."));
    WhenShown("FreeDbSubmitDialog", [&](QDialog& shown) {
      // The cast holds because the watch has already compared the object name, which belongs to
      // this dialog class.
      auto& dialog = static_cast<TFreeDbSubmitDialog&>(shown);
      dialog.Album()->setText(QStringLiteral("Album"));
      dialog.Artist()->setText(QStringLiteral("Band"));
      dialog.Year()->setText(QStringLiteral("2004"));
      dialog.Genre()->setEditText(test.genre);
      dialog.Email()->setText(QStringLiteral("me@example.org"));
      // All else is filled in at this point, so the missing confirmation alone keeps OK closed.
      EXPECT_FALSE(dialog.OkButton()->isEnabled());
      dialog.EmailConfirmation()->setText(QStringLiteral("me@example.org"));
      ASSERT_TRUE(dialog.OkButton()->isEnabled());
      dialog.OkButton()->click();
    });
    SubmitToFreeDb(nullptr, ThreeTracks(), disc, names, kTrack);
    // The log also holds the earlier case's request, so the last one is taken.
    const TCddbTestServer::TRequest sent = m_server.Requests().value(m_server.Requests().size() - 1);
    EXPECT_EQ(sent.Header(QStringLiteral("Category")).toLatin1(), test.category);
    EXPECT_TRUE(sent.body.contains("\r\nDGENRE=" + test.genre.toUtf8() + "\r\n"));
    EXPECT_TRUE(sent.body.contains("\r\nDTITLE=Band / Album\r\nDYEAR=2004\r\n"));
    EXPECT_TRUE(sent.body.contains("\r\nTTITLE2=Outro\r\n"));
    EXPECT_EQ(sent.Header(QStringLiteral("User-Email")), QStringLiteral("me@example.org"));
    EXPECT_EQ(disc.categoryIndex, Cddb::Categories().indexOf(test.category));
  }
  EXPECT_TRUE(m_messages->Unexpected().isEmpty()) << m_messages->Unexpected().join('\n').toStdString();
}

TEST(FreeDbSubmitDialog, OkOpensOnlyForValidEqualFields)
{
  Cddb::DiscInfo disc;
  disc.title = QStringLiteral("Album");
  disc.artist = QStringLiteral("Band");
  disc.year = -1; // a read entry whose year held no number
  disc.category = QStringLiteral("NewAge");
  TFreeDbSubmitDialog dialog(nullptr, disc);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Submit CD information"));
  EXPECT_EQ(dialog.Genre()->count(), 11);
  EXPECT_EQ(dialog.Genre()->currentText(), QStringLiteral("NewAge"));
  EXPECT_EQ(dialog.Year()->text(), QStringLiteral("-1"));
  const QImage warning = Pixmap(QStringLiteral("warning 16")).toImage();
  const QImage check = Pixmap(QStringLiteral("check 16")).toImage();
  ASSERT_FALSE(warning.isNull());
  // If the two icons were equal, or the lookup gave an empty image, the comparisons below would
  // prove nothing.
  ASSERT_NE(warning, check);
  EXPECT_EQ(dialog.YearCheck()->pixmap()->toImage(), warning);
  dialog.Email()->setText(QStringLiteral("me@example.org"));
  dialog.EmailConfirmation()->setText(QStringLiteral("me@example.org"));
  // Both addresses are valid and equal here, so it is the year -1 that holds OK back.
  EXPECT_FALSE(dialog.OkButton()->isEnabled());

  // Each refused row breaks one rule: a year below 1000, a year of five digits, addresses that
  // differ only in case, an address without a dot in its domain, and a title of 236 characters.
  const struct
  {
    QString year, email, confirmation, album;
    bool ok;
  } cases[] = {
      {"2004", "me@example.org", "me@example.org", "Album", true},
      {"2004", "me@example.org", "me@example.org", "", true}, // an empty title passes the form
      {"0999", "me@example.org", "me@example.org", "Album", false},
      {"20045", "me@example.org", "me@example.org", "Album", false},
      {"2004", "me@example.org", "Me@example.org", "Album", false},
      {"2004", "me@example", "me@example", "Album", false},
      {"2004", "me@example.org", "me@example.org", QString(236, 'a'), false},
  };
  // One dialog serves all rows, so each round sets all four fields and nothing is left over from
  // the row before.
  for (const auto& test : cases) {
    SCOPED_TRACE((test.year + " " + test.confirmation).toStdString());
    dialog.Album()->setText(test.album);
    dialog.Year()->setText(test.year);
    dialog.Email()->setText(test.email);
    dialog.EmailConfirmation()->setText(test.confirmation);
    EXPECT_EQ(dialog.OkButton()->isEnabled(), test.ok);
  }
  dialog.Year()->setText(QStringLiteral("0999"));
  EXPECT_EQ(dialog.YearCheck()->pixmap()->toImage(), warning);
  dialog.Year()->setText(QStringLiteral("1999"));
  EXPECT_EQ(dialog.YearCheck()->pixmap()->toImage(), check);
  dialog.Album()->setText(QStringLiteral("Album"));
  // One letter short of the address above, so the warning comes from the comparison of the two
  // fields.
  dialog.EmailConfirmation()->setText(QStringLiteral("me@example.or"));
  EXPECT_EQ(dialog.EmailConfirmationCheck()->pixmap()->toImage(), warning);
  // An empty confirmation shows neither icon. Qt 5 returns a null pointer for a label without a
  // pixmap, so both forms of "nothing" are accepted.
  dialog.EmailConfirmation()->clear();
  EXPECT_TRUE(dialog.EmailConfirmationCheck()->pixmap() == nullptr ||
              dialog.EmailConfirmationCheck()->pixmap()->isNull());
  dialog.EmailConfirmation()->setText(QStringLiteral("me@example.org"));
  SaveScreenshot(dialog, "freedb-submit-dialog.png");

  // An unknown genre keeps the index; one of the list takes its place.
  Cddb::DiscInfo out;
  // The 3 is an arbitrary mark: it must survive a genre outside the list and give way to 6, the
  // index of Jazz.
  out.categoryIndex = 3;
  dialog.Genre()->setEditText(QStringLiteral("Krautrock"));
  dialog.CommitTo(out);
  EXPECT_EQ(out.categoryIndex, 3);
  EXPECT_EQ(out.category, QStringLiteral("Krautrock"));
  EXPECT_EQ(out.year, 1999);
  dialog.Genre()->setCurrentIndex(dialog.Genre()->findText(QStringLiteral("Jazz")));
  dialog.CommitTo(out);
  EXPECT_EQ(out.categoryIndex, 6);
  EXPECT_EQ(out.email, QStringLiteral("me@example.org"));
}
