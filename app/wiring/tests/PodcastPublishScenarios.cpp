// A podcast published through the running program: made from an audio
// file, given a second episode and its FTP settings in the dialog, then
// sent with the ribbon's "Update All Items" to an FTP server on 127.0.0.1:
// refused with the checks' message while the feed lacks its link, then the
// feed and both audio files arrive byte for byte, "View XML Source
// Code..." shows the feed, and a wrong password is told as the server's
// refusal.
#include "app/wiring/tests/PodcastScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/podcast/tests/TFtpTestServer.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/podcast/TFtpDialog.h"
#include "gui/podcast/TPodcastPublishCommands.h"
#include "gui/podcast/TPodcastView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/podcast/TPodcastDoc.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace TRunningProgram;

namespace {

QByteArray Bytes(const QString& file)
{
  QFile input(file);
  return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

// Replaces the field's text by typing, as a user does.
void TypeInto(QWidget& field, const QString& text)
{
  ASSERT_TRUE(FocusForTyping(field));
  TypeIntoFocus(QKeySequence::SelectAll);
  TypeIntoFocus(text);
}

void Fill(QLineEdit* field, const QString& text)
{
  field->selectAll();
  QTest::keyClicks(field, text);
}

} // namespace

TEST(PodcastPublishing, APodcastMadeFromAnAudioFileArrivesOnTheFtpServer)
{
  TFtpTestServer server;
  ASSERT_TRUE(server.IsRunning()) << "python3 with pyftpdlib did not start the test server";
  const QString folder = NewFolder("podcast-publish");
  const QString interview = folder + "/Interview.wav";
  const QString outro = folder + "/Outro.wav";
  ASSERT_TRUE(MakeToneFile(interview, 2, QStringLiteral("-b 16 -e signed-integer"), 0.5));
  ASSERT_TRUE(MakeToneFile(outro, 1, QStringLiteral("-b 24 -e signed-integer"), 0.3));
  ASSERT_TRUE(OpenFiles({interview}));
  Command("ActCreatePodcastFromWave")->trigger();
  ASSERT_TRUE(RunUntil([] { return ActivePodcastView() && ActivePodcastView()->isVisible(); }));
  TPodcastView* view = ActivePodcastView();

  // The feed's fields that a feed must have.
  ClickRow(*view, 0);
  TypeInto(*view->m_title, QStringLiteral("Morning Show"));
  TypeInto(*view->m_description, QStringLiteral("Talks at dawn."));

  // A second episode, made with its key in the list.
  ClickRow(*view, 1);
  ASSERT_TRUE(FocusForTyping(*view->m_episodeList));
  TypeIntoFocus(QKeySequence(Qt::CTRL | Qt::Key_E));
  ASSERT_TRUE(RunUntil([&] { return view->Podcast().ItemCount() == 3 && view->CurrentRow() == 1; }));
  TypeInto(*view->m_title, QStringLiteral("Outro"));
  TypeInto(*view->m_mediaFileName, outro);
  ClickRow(*view, 2);
  ASSERT_EQ(view->Podcast().Item(1).media, outro.toUtf8());

  TScriptedModalRunner runner;
  QStringList messages;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      messages << box->text();
      box->accept();
      return;
    }
    auto* ftp = qobject_cast<TFtpDialog*>(&dialog);
    ASSERT_TRUE(ftp) << "the FTP settings, not " << dialog.metaObject()->className();
    Fill(ftp->m_ftpHost, "ftp://" + server.Host() + "/");
    Fill(ftp->m_ftpUsername, TFtpTestServer::kUser);
    Fill(ftp->m_ftpPassword, TFtpTestServer::kPassword);
    Fill(ftp->m_ftpPath, QStringLiteral("feeds/morning.xml"));
    Fill(ftp->m_ftpAssUrl, QStringLiteral("www.example.org/feeds"));
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(ftp->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/podcast-ftp-settings-program.png"));
    ftp->m_buttonBox->button(QDialogButtonBox::Ok)->click();
  };
  ShowRibbonTab("Edit");
  QAbstractButton* settings = RibbonButton("ActFtpSite", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(settings);
  settings->click();
  ASSERT_EQ(runner.dialogs, 1);
  EXPECT_EQ(view->Podcast().ftp.host, "ftp://" + server.Host() + "/");
  EXPECT_EQ(view->Podcast().ftp.feedFileName, "feeds/morning.xml");

  // The feed has no link yet: the checks name the field and nothing is sent.
  QAbstractButton* update = RibbonButton("ActUpdateAllItems", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(update);
  update->click();
  SettleEvents();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("This Podcast is not valid because this field is not properly set:"));
  EXPECT_TRUE(messages[0].contains("\"Internet Link (URL)\"") && messages[0].contains("(Feed)"))
      << messages[0].toStdString();
  EXPECT_FALSE(QDir(server.Home() + "/feeds").exists());
  messages.clear();

  ClickRow(*view, 0);
  TypeInto(*view->m_url, QStringLiteral("www.example.org"));
  ClickRow(*view, 1);
  const int dialogsBefore = runner.dialogs;
  update->click();
  const QString remote = server.Home() + "/feeds/";
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(remote + "morning.xml"); }, 60))
      << messages.join('\n').toStdString();
  EXPECT_EQ(runner.dialogs, dialogsBefore)
      << "complete settings open no dialog: " << messages.join('\n').toStdString();
  EXPECT_EQ(Bytes(remote + "Interview.wav"), Bytes(interview));
  EXPECT_EQ(Bytes(remote + "Outro.wav"), Bytes(outro));
  const QByteArray feed = Bytes(remote + "morning.xml");
  EXPECT_EQ(feed, Bytes(QDir(TPodcastPublishCommands::WorkFolder()).filePath("morning.xml")))
      << "the feed arrives as it was written";
  EXPECT_TRUE(feed.contains("Morning Show"));
  EXPECT_TRUE(feed.contains("http://www.example.org/feeds/Outro.wav"));
  EXPECT_EQ(QDir(remote).entryList(QDir::Files).size(), 3) << "no partial file stays behind";

  // The feed's XML, written again, in a window of its own.
  QAbstractButton* xml = RibbonButton("ActViewXMLSource", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(xml);
  xml->click();
  QPlainTextEdit* shown = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "TextFileViewer" && window->isVisible())
        shown = window->findChild<QPlainTextEdit*>();
    return shown != nullptr;
  }));
  EXPECT_TRUE(shown->toPlainText().contains("http://www.example.org/feeds/Interview.wav"));
  EXPECT_TRUE(shown->toPlainText().startsWith("<?xml"));
  EXPECT_TRUE(
      shown->window()->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/podcast-feed-xml-program.png"));
  shown->window()->close();
  ASSERT_TRUE(ActivateWindowOf(*view));

  // A wrong password: the server's refusal is told, and a replacing upload
  // leaves what was sent before as it was.
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      messages << box->text();
      box->accept();
    } else if (auto* ftp = qobject_cast<TFtpDialog*>(&dialog)) {
      Fill(ftp->m_ftpPassword, QStringLiteral("wrong"));
      ftp->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    }
  };
  RibbonButton("ActFtpSite", EButtonPlace::kOnScreenOrFolded)->click();
  messages.clear();
  // "Upload/Replace All Items" of the drop-down menu of "Update All Items".
  Command("ActUploadAllItems")->trigger();
  ASSERT_TRUE(RunUntil([&] { return !messages.isEmpty(); }, 60));
  EXPECT_TRUE(messages[0].startsWith("The FTP server \"127.0.0.1") &&
              messages[0].contains("refused the login"))
      << messages[0].toStdString();
  EXPECT_EQ(Bytes(remote + "morning.xml"), feed);
  EXPECT_EQ(QDir(remote).entryList(QDir::Files).size(), 3);
  CloseAllDocuments();
}
