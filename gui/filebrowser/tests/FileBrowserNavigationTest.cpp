/*
 * Drives the browser through its folder history with direct slot calls, key presses and mouse
 * buttons, and reads the result from the root path of the file model. Most tests start from the
 * same history of three folders, where A has index 0, B index 1 and C index 2. Two further tests
 * feed in file events and watch how the list reacts, by a re-sort or a repaint. Events are sent
 * straight to a widget, so only the test of kept keys needs real keyboard focus.
 */
#include "gui/filebrowser/tests/FileBrowserFixture.h"

#include "gui/filebrowser/TFolderHistory.h"
#include "gui/filebrowser/TLookInComboWidget.h"
#include "gui/filebrowser/TPathToolButton.h"

#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

class FileBrowserNavigationTest : public FileBrowserFixture
{
protected:
  // History A, B, C with C shown.
  TFileBrowser& BrowserWithHistory()
  {
    // No wait for rows is needed here, since the tests using this history look at the folder and
    // not at its files.
    TFileBrowser& browser = Browser(0);
    browser.show();
    for (const char* folder : {"A", "B", "C"})
      browser._ShowDirectory(Path(folder));
    return browser;
  }
  QString Shown() const { return m_browser->FileSystemModel()->rootPath(); }
  bool Key(QObject* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    // Delivered before the call returns. Qt passes a key press the target ignores on to its parent
    // widgets, so the result may come from one of them.
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
  }
  // Whether the override was accepted (the file view keeps the key).
  bool Override(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
  {
    QKeyEvent event(QEvent::ShortcutOverride, key, modifiers, text);
    // A new event counts as accepted. Without this line a key nobody wants would look like a kept
    // one.
    event.ignore();
    QApplication::sendEvent(m_browser->FileView(), &event);
    // No key press follows the question, so asking about a key does not carry out its action.
    return event.isAccepted();
  }
};

} // namespace

TEST_F(FileBrowserNavigationTest, BackAndForwardMoveThroughTheHistoryWithoutChangingIt)
{
  TFileBrowser& browser = BrowserWithHistory();
  browser._NavigateBack();
  EXPECT_EQ(Shown(), Path("B"));
  browser._NavigateBack();
  EXPECT_EQ(Shown(), Path("A"));
  // Already at index 0, so this step must change nothing.
  browser._NavigateBack();
  EXPECT_EQ(Shown(), Path("A")) << "the oldest entry stays";
  browser._NavigateForward();
  EXPECT_EQ(Shown(), Path("B"));
  EXPECT_EQ(browser.History().Count(), 3);

  // The back menu lists newest first: its third entry is A.
  browser._NavigateForward();
  // With three entries listed newest first, C is 0, B is 1 and A is 2, which is history index 3 -
  // 1 - 2 = 0. The index is announced before the path, and the count of 3 below shows that opening
  // from the menu adds no entry.
  emit browser.BackButton()->SignalIndexChanged(2);
  emit browser.BackButton()->SignalOpenPath(Path("A"));
  EXPECT_EQ(Shown(), Path("A"));
  EXPECT_EQ(browser.History().Current(), 0);
  browser._NavigateForward();
  EXPECT_EQ(Shown(), Path("B"));
  EXPECT_EQ(browser.History().Count(), 3);

  // The folder tree marks the folder the path box names.
  const auto* tree = qobject_cast<const QFileSystemModel*>(browser.FolderTree()->model());
  ASSERT_TRUE(tree);
  // Both paths are cleaned, so a different spelling of the same folder does not fail the
  // comparison.
  EXPECT_EQ(QDir::cleanPath(tree->filePath(browser.FolderTree()->currentIndex())),
            QDir::cleanPath(Path("B")));
  EXPECT_TRUE(browser.FolderTree()->isExpanded(browser.FolderTree()->currentIndex().parent()));
}

TEST_F(FileBrowserNavigationTest, KeysAndMouseButtonsNavigate)
{
  TFileBrowser& browser = BrowserWithHistory();
  QWidget* view = browser.FileView();
  struct TRow
  {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* shownAfter;
  };
  // The rows build on each other and cannot be reordered. From C, Alt+Left shows B, the same with
  // Shift stays there, Alt+Right returns to C, Backspace shows B, Back shows A and Forward shows
  // B.
  const TRow rows[] = {
      {Qt::Key_Left, Qt::AltModifier, "B"},  {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, "B"},
      {Qt::Key_Right, Qt::AltModifier, "C"}, {Qt::Key_Backspace, Qt::NoModifier, "B"},
      {Qt::Key_Back, Qt::NoModifier, "A"},   {Qt::Key_Forward, Qt::NoModifier, "B"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.key);
    Key(view, row.key, row.modifiers);
    EXPECT_EQ(Shown(), Path(row.shownAfter));
  }

  // One mouse button goes to the file view and the other to the browser itself, so both ways in
  // are covered.
  QMouseEvent forward(QEvent::MouseButtonPress, QPointF(5, 5), Qt::XButton2, Qt::XButton2, Qt::NoModifier);
  QApplication::sendEvent(view, &forward);
  EXPECT_EQ(Shown(), Path("C"));
  QMouseEvent back(QEvent::MouseButtonPress, QPointF(5, 5), Qt::XButton1, Qt::XButton1, Qt::NoModifier);
  QApplication::sendEvent(&browser, &back);
  EXPECT_EQ(Shown(), Path("B"));

  // Up and Down never reach the look-in combo; its ".." is the parent.
  const int row = browser.LookInCombo()->currentIndex();
  Key(browser.LookInCombo(), Qt::Key_Down);
  EXPECT_EQ(browser.LookInCombo()->currentIndex(), row);
  // The shown folder is B, so its parent is the test's root folder. Unlike back and forward, this
  // becomes the current history entry.
  browser._LookInActivated("..");
  EXPECT_EQ(Shown(), m_root);
  EXPECT_EQ(browser.History().EntryAt(browser.History().Current()), m_root);
}

TEST_F(FileBrowserNavigationTest, EscapeEndsTheSearchAndF5Refreshes)
{
  TFileBrowser& browser = BrowserWithHistory();
  Key(&browser, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(browser.SearchButton()->isChecked());
  // The first Escape closes the search. The second finds no search to close and must still leave
  // the window open.
  Key(&browser, Qt::Key_Escape);
  EXPECT_FALSE(browser.SearchButton()->isChecked());
  EXPECT_TRUE(browser.isVisible());
  Key(&browser, Qt::Key_Escape);
  EXPECT_TRUE(browser.isVisible()) << "swallowed, not a rejection";

  Key(&browser, Qt::Key_F5);
  // Exactly one request also shows that opening and closing the search brought up no box.
  ASSERT_EQ(m_messages.requests.size(), 1u);
  EXPECT_EQ(m_messages.requests[0].text, "Refreshed");
  EXPECT_EQ(m_messages.requests[0].autoCloseMs, 2000);
  EXPECT_EQ(Shown(), Path("C"));
}

TEST_F(FileBrowserNavigationTest, TheFileViewKeepsItsKeysFromApplicationShortcuts)
{
  TFileBrowser& browser = BrowserWithHistory();
  QApplication::setActiveWindow(&browser);
  browser.FileView()->setFocus();
  // Some platforms never give a test window the focus. The test is then skipped, as its answers
  // would say nothing.
  if (!browser.FileView()->hasFocus())
    GTEST_SKIP() << "no keyboard focus on this platform";
  struct TRow
  {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool kept;
  };
  // The modifiers matter as much as the key: plain K is kept, but K with Shift or Ctrl is not,
  // while Ctrl+A is. No text is passed along, so the answers rest on key and modifiers alone.
  const TRow rows[] = {
      {Qt::Key_K, Qt::NoModifier, true},      {Qt::Key_K, Qt::ShiftModifier, false},
      {Qt::Key_A, Qt::ControlModifier, true}, {Qt::Key_K, Qt::ControlModifier, false},
      {Qt::Key_Left, Qt::AltModifier, false}, {Qt::Key_Down, Qt::NoModifier, true},
      {Qt::Key_F5, Qt::NoModifier, true},     {Qt::Key_Space, Qt::NoModifier, false},
      {Qt::Key_Tab, Qt::NoModifier, true},    {Qt::Key_1, Qt::NoModifier, false},
  };
  for (const TRow& row : rows) {
    // Key and modifiers are joined into one sequence, so a failure names the combination, such as
    // Ctrl+K.
    SCOPED_TRACE(QKeySequence(int(row.modifiers) | row.key).toString().toStdString());
    EXPECT_EQ(Override(row.key, row.modifiers), row.kept);
  }
}

TEST_F(FileBrowserNavigationTest, FileEventsOfTheShownFolderUpdateTheList)
{
  TFileBrowser& browser = Browser(0);
  browser.show();
  ShowAndWait(Path("A"), 4);
  struct TRow
  {
    const char* file;
    int flags;
    bool concerns;
  };
  // The first three rows differ only in their flags. The others use 0x4, which one.wav passes, so
  // the file name or folder is what rules them out. The fixture writes no A/one.gpk, B/other.wav
  // or A/noextension: the answer needs only a path.
  const TRow rows[] = {
      {"A/one.wav", 0x4, true},    {"A/one.wav", 0x10, true},     {"A/one.wav", 0x1, false},
      {"A/one.gpk", 0x4, false},   {"A/one.mrk", 0x4, false},     {"A/notes.txt", 0x4, false},
      {"B/other.wav", 0x4, false}, {"A/noextension", 0x4, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(browser.IsInShownFolder(Path(row.file), row.flags), row.concerns);
  }

  // A re-sort is a sort the other way and back. The model also sorts on
  // its own whenever its file-information thread reports, in the order it
  // has, so only the layouts that list the folder reversed count here.
  TFileSystemModel* model = browser.FileSystemModel();
  // The reference order must be read after the loading has settled, or a late report could change
  // which name comes first.
  WaitUntilTheModelIsQuiet();
  const auto firstName = [&] { return model->index(0, 0, model->index(Path("A"))).data().toString(); };
  const QString sortedFirst = firstName();
  int resorts = 0;
  QObject::connect(model, &QAbstractItemModel::layoutChanged, &browser, [&] {
    // A re-sort passes through the reversed order once, and there another name is first. The sort
    // back restores the first name and is not counted, so one re-sort adds 1.
    if (firstName() != sortedFirst)
      ++resorts;
  });

  // Three closings with a re-sort in a row give one re-sort.
  for (const char* file : {"A/one.wav", "A/two.wav", "A/three.wav"})
    browser._OnClosedFile(Path(file), 0x10);
  WaitUntilTheModelIsQuiet();
  EXPECT_EQ(resorts, 1);
  EXPECT_EQ(firstName(), sortedFirst) << "sorted back";

  // Hidden: the re-sort waits for the file view to be shown on that folder.
  browser.hide();
  // A hidden browser only notes the folder, so the count stays at 1 until the browser is shown
  // again and then becomes 2.
  browser._ResortDirectory();
  EXPECT_EQ(browser.PendingResortFolder(), Path("A"));
  EXPECT_EQ(resorts, 1);
  browser.show();
  WaitUntilTheModelIsQuiet();
  EXPECT_TRUE(browser.PendingResortFolder().isEmpty());
  EXPECT_EQ(resorts, 2);

  browser.hide();
  browser._ResortDirectory();
  // The folder changes while the re-sort of A is still pending. Showing the browser then drops the
  // request, and the count stays at 2.
  browser.ShowFolder(Path("B"));
  ProcessEvents();
  browser.show();
  WaitUntilTheModelIsQuiet();
  EXPECT_EQ(resorts, 2) << "another folder is shown now";
  EXPECT_TRUE(browser.PendingResortFolder().isEmpty());
}

TEST_F(FileBrowserNavigationTest, ARenamedListedFileIsRepaintedAndAPeakFileIgnored)
{
  TFileBrowser& browser = Browser(0);
  browser.show();
  ShowAndWait(Path("A"), 4);
  // Made after the rows are there, so changes during loading are not counted.
  QSignalSpy changed(browser.FileSystemModel(), &QAbstractItemModel::dataChanged);
  browser._OnClosedFile(Path("A/one.gpk"), 0x4);
  // No events run between the call and this check, so only a change emitted directly by the call
  // could show up.
  EXPECT_EQ(changed.count(), 0);
  // A new name is handled as a closing with the flags 4.
  browser._OnClosedFile(Path("A/one.wav"), 0x4);
  EXPECT_GE(changed.count(), 1);
  EXPECT_TRUE(browser.PendingResortFolder().isEmpty()) << "no re-sort for the flags 4";
}
