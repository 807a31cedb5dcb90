/*
 * Drives a TFileBrowser through calls, signals and key presses and checks what its buttons, model,
 * history and listeners show afterwards. The fixture supplies the browsers through Browser(), the
 * folders through Path() and two recorders, m_receiver and m_messages, that collect what the
 * browser sends out. A test shows its browser first, since isVisible() is false for a child of a
 * hidden window. Accepted files arrive through a queued connection, so ProcessEvents() has to run
 * before m_receiver is read. The shared instance and its stored view state outlive a test and must
 * be cleared by the test that made them.
 */
#include "gui/filebrowser/tests/FileBrowserFixture.h"

#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFolderHistory.h"
#include "gui/filebrowser/TLookInComboWidget.h"
#include "gui/filebrowser/TPathToolButton.h"
#include "gui/widgets/TAppPixmaps.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FileBrowserTest : public FileBrowserFixture
{
};

} // namespace

TEST_F(FileBrowserTest, EachFileActionHasItsButtonInTheSharedBrowser)
{
  // Open and Import share one standard button, as do Save and Export, so the text is what tells
  // the two actions of a pair apart.
  struct TRow
  {
    EFileAction action;
    QDialogButtonBox::StandardButton button;
    const char* text;
  };
  const TRow rows[] = {
      {kFileActionOpen, QDialogButtonBox::Open, "Open"},
      {kFileActionImport, QDialogButtonBox::Open, "Import"},
      {kFileActionSave, QDialogButtonBox::Save, "Save"},
      {kFileActionExport, QDialogButtonBox::Save, "Export"},
  };
  TFileBrowser& browser = Browser(1);
  browser.show();
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.text);
    browser.SetFileAction(row.action);
    // One browser goes through all four actions, so a button left over from the previous row would
    // make this 2.
    ASSERT_EQ(browser.ButtonBox()->buttons().size(), 1);
    QPushButton* button = browser.ButtonBox()->button(row.button);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), row.text);
    EXPECT_FALSE(button->isEnabled()) << "nothing is selected";
    EXPECT_TRUE(browser.ButtonBox()->isVisible());
    EXPECT_FALSE(browser.ExtraSaveButton()->isVisible());
    // The name filter has to be enabled for exactly those actions that IsInputContext accepts.
    EXPECT_EQ(browser.NameFilterCombo()->isEnabled(), IsInputContext(row.action));
  }

  // The Save As page's own split button.
  browser.SetFileAction(kFileActionSaveWithBrowserButton);
  EXPECT_FALSE(browser.ButtonBox()->isVisible());
  // The hidden box keeps its place in the layout, so the widgets around it do not move when the
  // action changes.
  EXPECT_TRUE(browser.ButtonBox()->sizePolicy().retainSizeWhenHidden());
  EXPECT_TRUE(browser.ExtraSaveButton()->isVisible());
  EXPECT_FALSE(browser.ExtraSaveButton()->isEnabled());
  browser.EnableSaveButton(true);
  EXPECT_TRUE(browser.ExtraSaveButton()->isEnabled());

  // The tool window's browser has no action button at all.
  TFileBrowser& window = Browser(0);
  window.show();
  EXPECT_FALSE(window.ButtonBox()->isVisible());
  EXPECT_FALSE(window.ExtraSaveButton()->isVisible());
}

TEST_F(FileBrowserTest, EveryButtonOfTheBarShowsItsPictureOrItsText)
{
  // Static, so the images exist before the browser is made and stay alive after the test body
  // ends.
  static const TAppPixmaps images; // the program's images, as at start-up
  TFileBrowser& browser = Browser(1);
  browser.show();
  int buttons = 0;
  for (QToolButton* button : browser.findChildren<QToolButton*>()) {
    if (!button->isVisible() || button->width() < 8)
      continue; // the arrows of combo boxes and split buttons
    ++buttons;
    // An icon counts only under a style that draws it: a button with an icon, no text and
    // ToolButtonTextOnly has an empty face. The next line applies the same rule to the text.
    const bool picture = !button->icon().isNull() && button->toolButtonStyle() != Qt::ToolButtonTextOnly;
    const bool text = !button->text().isEmpty() && button->toolButtonStyle() != Qt::ToolButtonIconOnly;
    EXPECT_TRUE(picture || text) << button->toolTip().toStdString() << " shows an empty face";
  }
  // Without this floor the test would pass if the loop had skipped every button.
  EXPECT_GE(buttons, 6) << "back, forward, parent folder, auto-play, play, search";
}

TEST_F(FileBrowserTest, AFolderThatIsGoneShowsItsNearestParentAndThePathSaysSo)
{
  TFileBrowser& browser = Browser();
  browser.show();
  ShowAndWait(Path("A"), 4);
  // A remembered folder deleted since, or a default one never made.
  browser.ShowFolder(Path("B/gone/deeper"));
  // Two levels are missing: "B/gone/deeper" falls back past "B/gone" to "B", the first folder that
  // exists.
  EXPECT_EQ(browser.FileSystemModel()->rootPath(), Path("B"));
  // cleanPath drops a trailing slash, so the combo may show the folder with or without one.
  EXPECT_EQ(QDir::cleanPath(browser.LookInCombo()->currentText()), Path("B"))
      << "the path above the list names the folder listed";
}

TEST_F(FileBrowserTest, AcceptedFilesReachTheReceiverOnceAndFoldersNever)
{
  TFileBrowser& browser = Browser(0);
  browser.show();
  ShowAndWait(Path("A"), 4); // the text and marker files are not listed

  // Only a folder selected: nothing is wanted.
  browser.SelectPath(Path("A/sub"));
  browser.accept();
  ProcessEvents();
  EXPECT_TRUE(m_receiver.calls.isEmpty());

  // A double click (activation) on a file: that file alone, once, queued.
  browser.SelectPath(Path("A/one.wav"));
  // The activated row differs from the selected one on purpose: a browser that took the selection
  // would deliver one.wav.
  emit browser.FileView()->activated(Row("A/two.wav"));
  EXPECT_TRUE(m_receiver.calls.isEmpty()) << "the receiver is reached through a queued connection";
  ProcessEvents();
  ASSERT_EQ(m_receiver.calls.size(), 1);
  EXPECT_EQ(m_receiver.calls[0].files, QStringList{Path("A/two.wav")});
  EXPECT_EQ(m_receiver.calls[0].action, kFileActionOpen);
  EXPECT_EQ(m_receiver.calls[0].docType, kDocTypeWave);
  EXPECT_EQ(browser.FileSystemModel()->rootPath(), Path("A")) << "the file's folder is shown";

  // Setting the action again keeps one connection.
  browser.SetFileAction(kFileActionOpen);
  // Were each call to add a connection, the accept() below would be delivered several times and
  // the total would go past 2.
  browser.SetFileAction(kFileActionOpen);
  browser.accept();
  ProcessEvents();
  EXPECT_EQ(m_receiver.calls.size(), 2);
}

TEST_F(FileBrowserTest, OutputActionsReportSaveAndTheSelectedName)
{
  TFileBrowser& browser = Browser(1, kFileActionSave);
  browser.show();
  ShowAndWait(Path("A"), 4); // the text and marker files are not listed
  int before = 0;
  // Connected before SetFileAction on purpose. The two spies are created after that call, because
  // it drops the connections of this signal and an earlier spy would stay at 0.
  QObject::connect(&browser, &TFileBrowser::SignalFileNameSelected, [&] { ++before; });
  browser.SetFileAction(kFileActionSave);
  QSignalSpy selected(&browser, &TFileBrowser::SignalFileNameSelected);
  QSignalSpy saved(&browser, &TFileBrowser::SignalUserHasPressedSave);

  browser.SelectPath(Path("A/one.wav"));
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.at(0).at(0).toString(), Path("A/one.wav"));
  EXPECT_EQ(before, 0) << "connections made before SetFileAction are gone";
  browser.SelectPath(Path("A/sub"));
  // Selecting a folder still emits the signal, with an empty name, so a listener does not go on
  // holding one.wav.
  EXPECT_EQ(selected.last().at(0).toString(), QString());

  QTest::keyClick(browser.FileView(), Qt::Key_Return);
  EXPECT_EQ(saved.count(), 1);
  EXPECT_TRUE(browser.isVisible()) << "accepting never closes the browser";
  ProcessEvents();
  // Even after the queued events have run, a save has reached its listeners by signal alone and
  // not through the receiver.
  EXPECT_TRUE(m_receiver.calls.isEmpty());
}

TEST_F(FileBrowserTest, TheViewStateComesBackAndAnEmptyOneChangesNothing)
{
  TFileBrowser& browser = Browser(0);
  browser.show();
  QSplitter* main = browser.findChild<QSplitter*>("mainSplitter");
  ASSERT_TRUE(main);
  // The sizes and the width of 123 have to be set before SaveState(), so that the saved state
  // differs from that of a new browser.
  main->setSizes({300, 500});
  browser.FileView()->header()->resizeSection(0, 123);
  const QByteArray state = browser.SaveState();
  // The splitter's own state is compared later rather than 300 and 500, since a splitter may fit
  // requested sizes to the room it has.
  const QByteArray mainState = main->saveState();

  // Four byte arrays of a data stream.
  QDataStream stream(state);
  QByteArray part;
  int parts = 0;
  // Each read takes one length-prefixed array, so the count of 4 pins the layout that
  // RestoreState() has to accept.
  while (!stream.atEnd()) {
    stream >> part;
    ++parts;
  }
  EXPECT_EQ(parts, 4);

  TFileBrowser& other = Browser(0);
  other.show();
  const QByteArray fresh = other.SaveState();
  other.RestoreState(QByteArray());
  EXPECT_EQ(other.SaveState(), fresh);
  other.RestoreState(state);
  EXPECT_EQ(other.FileView()->header()->sectionSize(0), 123);
  EXPECT_EQ(other.findChild<QSplitter*>("mainSplitter")->saveState(), mainState);
}

TEST_F(FileBrowserTest, TheSharedInstanceIsMadeAgainWithThePendingViewState)
{
  // Precondition: an instance left behind by an earlier test would not pick up the state stored
  // here.
  EXPECT_FALSE(TFileBrowser::HasInstance());
  TFileBrowser* shared = TFileBrowser::Instance();
  EXPECT_EQ(shared->Mode(), 1);
  EXPECT_EQ(TFileBrowser::Instance(), shared);
  shared->FileView()->header()->resizeSection(0, 111);
  // The state has to be taken while the instance still exists; the next Instance() call applies it
  // to the new browser.
  g_sharedBrowserViewState = shared->SaveState();
  TFileBrowser::DestroyInstance();
  EXPECT_FALSE(TFileBrowser::HasInstance());

  TFileBrowser* again = TFileBrowser::Instance();
  EXPECT_EQ(again->FileView()->header()->sectionSize(0), 111);
  TFileBrowser::DestroyInstance();
  // The variable is global: left filled, it would give the width of 111 to the next shared browser
  // made in this process.
  g_sharedBrowserViewState.clear();
}

TEST_F(FileBrowserTest, AFolderIsCreatedOnlyInsideTheShownFolder)
{
  TFileBrowser& browser = Browser(0);
  browser.show();
  ShowAndWait(Path("B"), 0);
  struct TRow
  {
    const char* typed;
    const char* made; // nullptr: nothing is made
  };
  // In the expected names a slash becomes a dash, and the dots that led "../Escaped" upwards are
  // gone, so the result is one plain name inside B. What leaves no name, such as ".." or the empty
  // text, makes nothing and returns false.
  const TRow rows[] = {
      {"Takes", "B/Takes"}, {"../Escaped", "B/-Escaped"},
      {"a/b", "B/a-b"},     {"..", nullptr},
      {".", nullptr},       {"/", "B/-"},
      {"", nullptr},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.typed);
    EXPECT_EQ(browser.CreateFolder(row.typed), row.made != nullptr);
    if (row.made) {
      EXPECT_TRUE(QFileInfo(Path(row.made)).isDir());
    }
  }
  // This is where "../Escaped" would land if it were followed as a path from B.
  EXPECT_FALSE(QFileInfo(Path("Escaped")).exists());
  EXPECT_FALSE(QFileInfo(Path("a")).exists());
}

TEST_F(FileBrowserTest, ShowingFoldersKeepsTheHistoryAndTheParentList)
{
  TFileBrowser& browser = Browser(0);
  browser.show();
  browser.ShowFolder(QString());
  EXPECT_EQ(browser.History().Count(), 0);

  for (const char* folder : {"A", "B", "C"})
    browser._ShowDirectory(Path(folder));
  EXPECT_EQ(browser.History().Entries(), (QStringList{Path("A"), Path("B"), Path("C")}));
  // The back list runs newest first and includes the shown folder, so C stands at index 0 and is
  // the highlighted entry.
  EXPECT_EQ(browser.BackButton()->Paths(), (QStringList{Path("C"), Path("B"), Path("A")}));
  EXPECT_EQ(browser.BackButton()->HighlightingIndex(), 0);
  EXPECT_TRUE(browser.BackButton()->isEnabled());
  EXPECT_FALSE(browser.ForwardButton()->isEnabled());

  // The parent list of the shown folder ends in the root.
  QStringList parents = browser.ParentFolderButton()->Paths();
  // The parent list writes the shown folder with a trailing slash, while the history entries carry
  // none.
  EXPECT_EQ(parents.first(), Path("C") + "/");
  EXPECT_EQ(parents.last(), "/");
  EXPECT_TRUE(browser.ParentFolderButton()->isEnabled());
  browser.ShowFolder("/");
  EXPECT_EQ(browser.ParentFolderButton()->Paths(), QStringList{"/"});
  // With the root shown, the list holds nothing but the shown folder, so there is no parent to go
  // to.
  EXPECT_FALSE(browser.ParentFolderButton()->isEnabled());

  // A path that cannot be shown: a message for 2000 ms and no change.
  browser._ShowDirectory(Path("C"));
  // Read after C is shown again, so that the missing path is the one thing that could change the
  // count.
  const int entries = browser.History().Count();
  browser._ShowDirectory(Path("missing"));
  ASSERT_EQ(m_messages.requests.size(), 1u);
  EXPECT_EQ(m_messages.requests[0].text, Path("missing") + " \n is not a valid path.");
  EXPECT_EQ(m_messages.requests[0].autoCloseMs, 2000);
  EXPECT_EQ(browser.History().Count(), entries);
  EXPECT_EQ(browser.FileSystemModel()->rootPath(), Path("C"));
  EXPECT_TRUE(browser.IsBrowsablePath(TFileBrowser::kVolumesFolder));
}

TEST_F(FileBrowserTest, SwitchingTheFlagResetsTheModelOnlyBetweenAudioAndOtherTypes)
{
  // The browser gets the flags 1, 2 and 32 joined in one mask (35), while a single flag is current
  // at a time, at first 1.
  TFileBrowser& browser = Browser(0, kFileActionOpen, 1 | 2 | 32);
  browser.show();
  browser._ShowDirectory(Path("A"));
  EXPECT_EQ(browser.CurrentDocType(), 1u);
  const int audioColumns = browser.FileSystemModel()->columnCount();

  // 1 to 2: both have audio columns; the related path is shown with a history entry.
  int entries = browser.History().Count();
  browser._UpdateModelWithDocumentType(2, Path("B"));
  EXPECT_EQ(browser.CurrentDocType(), 2u);
  EXPECT_EQ(browser.FileSystemModel()->columnCount(), audioColumns);
  EXPECT_EQ(browser.History().Count(), entries + 1);
  EXPECT_EQ(browser.FileSystemModel()->rootPath(), Path("B"));

  // 2 to 32: the model loses its audio columns; no history entry.
  entries = browser.History().Count();
  browser._UpdateModelWithDocumentType(32, Path("C"));
  EXPECT_LT(browser.FileSystemModel()->columnCount(), audioColumns);
  EXPECT_EQ(browser.History().Count(), entries);
  EXPECT_EQ(browser.FileSystemModel()->rootPath(), Path("C"));

  // The same flag again changes nothing.
  browser._UpdateModelWithDocumentType(32, Path("A"));
  EXPECT_EQ(browser.FileSystemModel()->rootPath(), Path("C"));
}
