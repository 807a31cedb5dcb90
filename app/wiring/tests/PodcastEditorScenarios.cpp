// Podcasts in the running program: one made from an audio file shows its
// editor with the file as its episode, a podcast file opened, edited in
// its form and saved with Ctrl+S brings the edit back when opened again,
// the transport's play button plays the selected episode's file, and the
// form's category menu, link and HTML-editor buttons do their part.
#include "app/wiring/tests/PodcastScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"

#include "engine/processing/TPlaybackEngine.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/podcast/TPodcastOptionsDialog.h"
#include "gui/podcast/TPodcastView.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/PodcastFile.h"
#include "model/podcast/TPodcastDoc.h"
#include "model/podcast/TPodcastFactory.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace TRunningProgram;

TEST(PodcastEditor, APodcastMadeFromTheActiveFileShowsItAsItsEpisode)
{
  const QString audio = NewFolder("podcast-from-file") + "/Interview.wav";
  ASSERT_TRUE(MakeToneFile(audio, 2, QStringLiteral("-b 16 -e signed-integer"), 0.5));
  ASSERT_TRUE(OpenFiles({audio}));
  Command("ActCreatePodcastFromWave")->trigger();
  ASSERT_TRUE(RunUntil([] { return ActivePodcastView() && ActivePodcastView()->isVisible(); }));
  TPodcastView* view = ActivePodcastView();
  ClickRow(*view, 1);
  // The episode's title is the file name without its folder and extension: Interview.wav gives
  // "Interview".
  EXPECT_EQ(view->m_title->text(), "Interview");
  EXPECT_EQ(view->m_mediaFileName->text(), QFileInfo(audio).absoluteFilePath());
  const QString shot = QDir(SONMIRA_SCREENSHOT_DIR).filePath("podcast-editor-program.png");
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(shot));
  CloseAllDocuments();
}

TEST(PodcastEditor, AnEpisodeTitleTypedAndSavedComesBackWhenReopened)
{
  const QString folder = NewFolder("podcast-edit-save");
  const QString audio = folder + "/episode.wav";
  ASSERT_TRUE(MakeToneFile(audio, 1, QStringLiteral("-b 16 -e signed-integer"), 0.5));
  const QString path = folder + "/show.pdc";
  ASSERT_TRUE(WritePodcastOfEpisode(path, audio));
  TPodcastView* view = OpenPodcast(path);
  ASSERT_TRUE(view);
  // A podcast just opened must count as unchanged, or the wait for the typed edit below would end
  // before the edit had arrived.
  EXPECT_FALSE(view->Podcast().GetChangedStatus());
  ClickRow(*view, 1);
  ASSERT_TRUE(FocusForTyping(*view->m_title));
  view->m_title->selectAll();
  TypeIntoFocus(QStringLiteral("First steps"));
  // The typed text has to reach the podcast before Ctrl+S, otherwise the old title could be saved.
  ASSERT_TRUE(RunUntil([&] { return view->Podcast().GetChangedStatus(); }));
  TypeIntoFocus(QKeySequence("Ctrl+S"));
  // The cleared flag is the sign that the save went through; only then may the document be closed.
  ASSERT_TRUE(RunUntil([&] { return !view->Podcast().GetChangedStatus(); }));
  CloseAllDocuments();

  // The earlier view went with its document, so the pointer is taken anew from the reopened file.
  view = OpenPodcast(path);
  ASSERT_TRUE(view);
  ClickRow(*view, 1);
  EXPECT_EQ(view->m_title->text(), "First steps");
  EXPECT_EQ(view->m_mediaFileName->text(), audio);
  CloseAllDocuments();
}

TEST(PodcastEditor, ThePlayButtonPlaysTheSelectedEpisodesAudioFile)
{
  SimulatedOutputRecording();
  const QString folder = NewFolder("podcast-preview");
  const QString audio = folder + "/episode.wav";
  ASSERT_TRUE(MakeToneFile(audio, 2, QStringLiteral("-b 16 -e signed-integer"), 0.4));
  const QString path = folder + "/preview.pdc";
  ASSERT_TRUE(WritePodcastOfEpisode(path, audio));
  TPodcastView* view = OpenPodcast(path);
  ASSERT_TRUE(view);
  TTransportBar* bar = MainWindow().findChild<TTransportBar*>();
  ASSERT_TRUE(bar && bar->isVisible());

  // The feed's media is a picture: with the feed selected nothing plays.
  ClickRow(*view, 0);
  ASSERT_TRUE(FocusForTyping(*view->m_episodeList));
  // Sessions are compared with a count taken just before the click, so playback started earlier in
  // the same program does not matter.
  int sessions = PlaybackSessions();
  bar->Form()->m_playButton->click();
  // There is nothing to wait for when no playback is expected, so the pending events are run to
  // give a wrong start the chance to show.
  SettleEvents();
  EXPECT_EQ(PlaybackSessions(), sessions);
  EXPECT_FALSE(IsPlaybackRunning());

  ClickRow(*view, 1);
  ASSERT_TRUE(FocusForTyping(*view->m_episodeList));
  sessions = PlaybackSessions();
  bar->Form()->m_playButton->click();
  ASSERT_TRUE(RunUntil([&] { return PlaybackSessions() > sessions; })) << "the episode's file plays";
  // Playback has to end by itself before the documents are closed, so that the file is not taken
  // away while it plays.
  ASSERT_TRUE(RunUntil([] { return !IsPlaybackRunning(); }, 30));
  CloseAllDocuments();
}

TEST(PodcastEditor, TheCategoryMenuFillsTheFeedAndALinkOfAnotherKindIsNotOpened)
{
  const QString path = NewFolder("podcast-form-buttons") + "/form.pdc";
  ASSERT_TRUE(WritePodcastFile(*NewPodcast(), path));
  TPodcastView* view = OpenPodcast(path);
  ASSERT_TRUE(view);
  ClickRow(*view, 0);
  QTabBar* tabs = view->m_tabs->tabBar();
  // The tab is clicked at its centre as a user would, which also tests that the page can be
  // reached.
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(TPodcastView::kITunesPage).center());
  SettleEvents();

  TScriptedModalRunner runner;
  QStringList entries;
  // The answer names the menu entry by its path, submenu first. The doubled ampersand is how Qt
  // writes a plain "&" in a menu text, so "Fashion && Beauty" has to arrive in the feed as
  // "Fashion & Beauty".
  runner.onMenu = [&](const QStringList& texts) {
    entries = texts;
    return QStringLiteral("Arts/Fashion && Beauty");
  };
  QStringList messages;
  runner.onDialog = [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box) << "a message, not " << dialog.metaObject()->className();
    messages << box->text();
    box->accept();
  };
  // The iTunes fields are open to edits once the extension is on.
  QTest::mouseClick(view->m_iTunesExtension, Qt::LeftButton, Qt::NoModifier,
                    QPoint(6, view->m_iTunesExtension->height() / 2));
  // click() does nothing on a disabled button, so this is checked first to tell a locked field
  // from a menu that failed to open.
  ASSERT_TRUE(view->m_ituCategAdd->isEnabled());
  view->m_ituCategAdd->click();
  EXPECT_TRUE(entries.contains("TV && Film")) << entries.join(", ").toStdString();
  ASSERT_EQ(view->m_ituCategFeed->count(), 1);
  EXPECT_EQ(view->m_ituCategFeed->item(0)->text(), "Arts/Fashion & Beauty");
  // The list widget shows the category at once, while the podcast may take it over a little later,
  // hence the wait before the stored value is compared.
  ASSERT_TRUE(RunUntil([&] { return !view->Podcast().Feed().feedData->itunesCategories.isEmpty(); }));
  EXPECT_EQ(view->Podcast().Feed().feedData->itunesCategories, QList<QByteArray>{"Arts/Fashion & Beauty"});

  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(TPodcastView::kMainPage).center());
  SettleEvents();
  ASSERT_TRUE(FocusForTyping(*view->m_url));
  TypeIntoFocus(QStringLiteral("file:///etc/passwd"));
  view->m_gotoUrl->click();
  // An address of a local file is refused with this message. The list must hold exactly one text,
  // so the category steps before it may not have raised a box either.
  EXPECT_EQ(messages, QStringList{"The internet link is not correctly formatted."});
  CloseAllDocuments();
}

TEST(PodcastEditor, TheHtmlEditorButtonAsksForAnEditorThenStartsItOnTheFile)
{
  const QString folder = NewFolder("podcast-html-editor");
  const QString html = folder + "/notes.html";
  const QString marker = folder + "/edited.txt";
  const QString editor = folder + "/editor.sh";
  {
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Show notes</p>");
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + marker + "'\n").toUtf8());
    // The script must be closed before it is started: that writes out its text, and Linux refuses
    // to run a file still open for writing.
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  // The options are shared by the whole program, so the user's editor is kept here and put back at
  // the end.
  const QString kept = PodcastOptions().htmlEditor;
  PodcastOptions().htmlEditor.clear(); // no editor chosen yet
  const QString path = folder + "/notes.pdc";
  ASSERT_TRUE(WritePodcastFile(*NewPodcast(), path));
  TPodcastView* view = OpenPodcast(path);
  ASSERT_TRUE(view);
  ClickRow(*view, 1);
  // The click goes 6 pixels from the left edge, at half height, because the middle of a wide
  // widget can lie beyond the part that reacts.
  QTest::mouseClick(view->m_importHtml, Qt::LeftButton, Qt::NoModifier,
                    QPoint(6, view->m_importHtml->height() / 2));
  ASSERT_TRUE(view->m_htmlFileName->isEnabled());
  ASSERT_TRUE(FocusForTyping(*view->m_htmlFileName));
  TypeIntoFocus(html);

  TScriptedModalRunner runner;
  bool editorFieldFocused = false;
  runner.onDialog = [&](QDialog& dialog) {
    auto* options = qobject_cast<TPodcastOptionsDialog*>(&dialog);
    ASSERT_TRUE(options) << "the podcast options, not " << dialog.metaObject()->className();
    // Focus is read before anything is typed, to show that the dialog itself opened on the editor
    // field.
    editorFieldFocused = options->focusWidget() == options->m_htmlEditor;
    options->m_htmlEditor->selectAll();
    QTest::keyClicks(options->m_htmlEditor, editor);
    options->m_buttonBox->button(QDialogButtonBox::Ok)->click();
  };
  // One click covers the whole path: the options open, the handler above enters the script and
  // presses OK, and the editor then starts without a second click.
  view->m_editHtmlFile->click();
  EXPECT_EQ(runner.dialogs, 1) << "no editor could start: the options ask for one";
  EXPECT_TRUE(editorFieldFocused);
  // The script runs as a process of its own, so its result is waited for. The size is tested
  // because the shell creates the marker empty before printf fills it, and a new QFileInfo each
  // time avoids a remembered size.
  EXPECT_TRUE(RunUntil([&] { return QFileInfo(marker).size() > 0; })) << "the editor was not started";
  QFile started(marker);
  ASSERT_TRUE(started.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(started.readAll()), html) << "the editor gets the HTML file";
  PodcastOptions().htmlEditor = kept;
  CloseAllDocuments();
}
