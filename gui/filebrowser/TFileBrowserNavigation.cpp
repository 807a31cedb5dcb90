// Moving between folders with the buttons, the look-in combo, keys and the
// extra mouse buttons; refreshing and re-sorting the shown folder; following
// files that the program opens, closes or renames.
#include "gui/filebrowser/TFileBrowser.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TApplication.h"
#include "gui/filebrowser/TFileBrowserFileView.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFolderHistory.h"
#include "gui/filebrowser/TLookInComboWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// The union of the bits below, 0x4 | 0x8 | 0x10: IsInShownFolder turns away an event that carries
// none of them.
constexpr int kOpenFlagsOfInterest = 0x1c;
constexpr int kOpenFlagRepaint = 0x4 | 0x8;
constexpr int kOpenFlagResort = 0x10;

// The program's file signals carry no open flags: a document or recording
// opened is marked open, and a closed file may have been written, so its
// size is read again and the folder re-sorted.
constexpr int kOpenedFileFlags = 0x4;
constexpr int kClosedFileFlags = kOpenFlagResort;
// A repaint bit without the re-sort bit: _OnClosedFile marks the renamed file but leaves the order
// of the list alone.
constexpr int kRenamedFileFlags = 0x4;

bool IsQuitting()
{
  return TApplication::IsIrreversiblyQuitting();
}

} // namespace

void TFileBrowser::ConnectApplication()
{
  QCoreApplication* app = QCoreApplication::instance();
  auto* platformApp = qobject_cast<TApplication*>(app);
  if (!platformApp)
    return;
  m_applicationConnections << connect(
      platformApp, &TApplication::SignalOpenedFile, this,
      [this](const QString& path) { _OnOpenedFile(path, kOpenedFileFlags); }, Qt::QueuedConnection);
  m_applicationConnections << connect(
      platformApp, &TApplication::SignalClosedFile, this,
      [this](const QString& path) { _OnClosedFile(path, kClosedFileFlags); }, Qt::QueuedConnection);
  // Opened and closed files are handled later from the event loop; this connection is not forced
  // to be queued, so a rename signalled on the browser's own thread is handled before the signal
  // returns.
  m_applicationConnections << connect(
      platformApp, &TApplication::SignalRenamedFile, this,
      [this](const QString&, const QString& newName) { _OnClosedFile(newName, kRenamedFileFlags); });
  // Queued file events must not reach a browser that is being torn down.
  connect(platformApp, &TApplication::SignalAboutToQuit_1, platformApp,
          [browser = QPointer<TFileBrowser>(this)] {
            // The application is the context of this connection, so it outlives the browser; the
            // QPointer is null once the browser is gone.
            if (!browser)
              return;
            for (const QMetaObject::Connection& connection : browser->m_applicationConnections)
              QObject::disconnect(connection);
            browser->m_applicationConnections.clear();
            // Disconnecting does not withdraw calls that are posted already. This drops each
            // queued slot call waiting for the browser, not just those for file events.
            QCoreApplication::removePostedEvents(browser, QEvent::MetaCall);
          });
}

void TFileBrowser::_NavigateBack()
{
  const int current = m_history->Current();
  if (current < 1)
    return;
  // Entries run from oldest to newest, so back means a lower index: from entry 3 the position
  // becomes 2 and entry 2 is shown. At entry 0 the test above has returned.
  m_history->SetCurrent(current - 1);
  ShowFolder(m_history->EntryAt(current - 1));
}

void TFileBrowser::_NavigateBack(QString path)
{
  ShowFolder(path);
}

void TFileBrowser::_NavigateForward()
{
  const int current = m_history->Current();
  if (current >= m_history->Count() - 1)
    return;
  m_history->SetCurrent(current + 1);
  ShowFolder(m_history->EntryAt(current + 1));
}

void TFileBrowser::_CurrentHistoryChanged(int index)
{
  // The index counts from the newest entry: with 5 entries, index 0 means entry 4 and index 4
  // means entry 0. An index of -1 would give 5, one past the end, which is why the index is tested
  // as well as the entry.
  const int entry = m_history->Count() - 1 - index;
  if (index >= 0 && entry >= 0)
    m_history->SetCurrent(entry);
}

void TFileBrowser::_NavigateToParent()
{
  if (!m_fileSystemModel)
    return;
  QDir folder = m_fileSystemModel->rootDirectory();
  const QString path = folder.absolutePath();
  if (path.isEmpty())
    return;
  // cdUp() changes the folder only when it succeeds; where there is no parent to enter,
  // m_rootFolder is shown instead.
  _ShowDirectory(folder.cdUp() ? folder.absolutePath() : m_rootFolder);
}

void TFileBrowser::_LookInActivated(QString path)
{
  if (path == QLatin1String(".."))
    _NavigateToParent();
  else
    _ShowDirectory(path);
}

void TFileBrowser::Refresh()
{
  if (IsQuitting() || !isVisible() || !m_fileSystemModel)
    return;
  const QString path = m_fileSystemModel->rootPath();
  // The path is read before this line empties it. Leaving the folder first makes ShowFolder enter
  // it anew, where setting the root it already has would change nothing.
  m_fileSystemModel->setRootPath(QString());
  ShowFolder(path);
}

void TFileBrowser::_ResortDirectory()
{
  if (IsQuitting() || !m_fileSystemModel)
    return;
  // Noted before the visibility test on purpose: a hidden browser returns with the folder still
  // pending, and eventFilter asks for the sort again when the file view is shown. Only a finished
  // sort clears it here.
  m_pendingResortFolder = m_fileSystemModel->rootPath();
  if (!isVisible())
    return;
  const QHeaderView* header = m_fileView->header();
  const Qt::SortOrder order = header->sortIndicatorOrder();
  // The model skips a sort by the column and order it has already, however
  // the sizes changed: sorting the other way first makes it sort again.
  m_fileSystemModel->sort(header->sortIndicatorSection(),
                          order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
  m_fileSystemModel->sort(header->sortIndicatorSection(), order);
  m_pendingResortFolder.clear();
}

// Decides by name alone, without touching the disk: "/a/take.wav" gives the extension "wav" and
// the name "take.wav", which a filter "*.wav" accepts. A path without a dot is not listed, nor is
// anything while the model has no name filters.
bool TFileBrowser::IsListedFileName(const QString& path) const
{
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || !m_fileSystemModel)
    return false;
  const QString extension = path.mid(dot + 1);
  for (const char* ignored : {"gpk", "vs", "$$$", "mrk"})
    if (extension == QLatin1String(ignored))
      return false;
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  for (const QString& filter : m_fileSystemModel->nameFilters())
    if (QDir::match(filter, name))
      return true;
  return false;
}

bool TFileBrowser::IsInShownFolder(const QString& path, int openFlags) const
{
  if (!(openFlags & kOpenFlagsOfInterest) || IsQuitting() || !m_fileSystemModel)
    return false;
  // Callers pass a path with forward slashes already; the root is converted as well, since the
  // prefix test compares the two as plain text.
  const QString root = QDir::fromNativeSeparators(m_fileSystemModel->rootPath());
  return path.startsWith(root, Qt::CaseSensitive) && IsListedFileName(path);
}

void TFileBrowser::_OnOpenedFile(QString path, int openFlags)
{
  path = QDir::fromNativeSeparators(path);
  if (IsInShownFolder(path, openFlags))
    m_fileSystemModel->OnOpenedFile(path);
}

void TFileBrowser::_OnClosedFile(QString path, int openFlags)
{
  path = QDir::fromNativeSeparators(path);
  if (!IsInShownFolder(path, openFlags))
    return;
  m_fileSystemModel->OnClosedFile(path);
  // The re-sort bit is tested first and shuts out the repaint branch: 0x10 from a closed file
  // marks it and asks for a sort later, while 0x4 from a rename only marks it.
  if (openFlags & kOpenFlagResort) {
    m_fileSystemModel->MarkFileChanged(path, false);
    TApplication::CallSlotAsyncOnce(this, "_ResortDirectory");
  } else if (openFlags & kOpenFlagRepaint) {
    m_fileSystemModel->MarkFileChanged(path, true);
  }
}

bool TFileBrowser::event(QEvent* event)
{
  // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
  // triggering a shortcut, so Return and Enter stay with the dialog.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      event->accept();
      return true;
    }
  }
  return QDialog::event(event);
}

bool TFileBrowser::eventFilter(QObject* watched, QEvent* event)
{
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::XButton2) {
      _NavigateForward();
      return true;
    }
    if (mouse->button() == Qt::XButton1) {
      _NavigateBack();
      return true;
    }
    break;
  }
  case QEvent::Show:
    // Catches up on a sort that _ResortDirectory put off while the browser was hidden. It is still
    // wanted only if the same folder is shown; for another folder the note is dropped.
    if (watched == m_fileView && !m_pendingResortFolder.isEmpty() && m_fileSystemModel) {
      if (m_pendingResortFolder == m_fileSystemModel->rootPath())
        CallSlotAsync(this, "_ResortDirectory");
      else
        m_pendingResortFolder.clear();
    }
    break;
  case QEvent::KeyPress:
    return HandleKeyPress(watched, static_cast<QKeyEvent*>(event));
  case QEvent::ShortcutOverride:
    if (m_fileView->hasFocus())
      return HandleShortcutOverride(static_cast<QKeyEvent*>(event));
    break;
  default:
    break;
  }
  return QDialog::eventFilter(watched, event);
}

// True swallows the key, false lets the watched widget handle it. The same key can mean different
// things for the dialog, the look-in combo and the file view, so the watched object is tested
// first.
bool TFileBrowser::HandleKeyPress(QObject* watched, QKeyEvent* event)
{
  const int key = event->key();
  // Arrow keys can carry the keypad modifier on some platforms; left in, it would make the exact
  // comparison with Alt below fail.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (watched == this) {
    if (key == Qt::Key_F5) {
      Refresh();
      AutoCloseMessage_Info(QCoreApplication::translate("TFileBrowser", "Refreshed"), 2000);
      return true;
    }
    // Swallowed even when the search is off: QDialog would otherwise take Escape as a request to
    // close.
    if (key == Qt::Key_Escape) {
      if (m_searchButton->isChecked())
        m_searchButton->click();
      return true;
    }
    if (key == Qt::Key_F) {
      if (modifiers & Qt::ControlModifier)
        m_searchButton->click();
      return true;
    }
    return false;
  }
  if (watched == m_lookInCombo)
    return key == Qt::Key_Up || key == Qt::Key_Down;
  if (watched != m_fileView)
    return false;
  switch (key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // While a name is being edited the focus is in the editor, not the view; Return must then end
    // the edit instead of accepting the dialog.
    if (m_fileView->IsEditing() && !m_fileView->hasFocus())
      return false;
    accept();
    return true;
  case Qt::Key_Backspace:
  case Qt::Key_Back:
    _NavigateBack();
    return true;
  case Qt::Key_Forward:
    _NavigateForward();
    return true;
  case Qt::Key_Left:
    if (modifiers == Qt::AltModifier) {
      _NavigateBack();
      return true;
    }
    return false;
  case Qt::Key_Right:
    if (modifiers == Qt::AltModifier) {
      _NavigateForward();
      return true;
    }
    return false;
  default:
    return false;
  }
}

bool TFileBrowser::HandleShortcutOverride(QKeyEvent* event)
{
  // The application's shortcuts must not take the keys the file list needs.
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Keys with Ctrl, Alt or Meta are left to the application's shortcuts. Select-all is the
  // exception: Ctrl+A passes here and is taken as a letter in the default case below.
  if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
      !event->matches(QKeySequence::SelectAll))
    return false;
  const int key = event->key();
  bool taken = false;
  switch (key) {
  case Qt::Key_Tab:
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
  case Qt::Key_F5:
  case Qt::Key_Back:
  case Qt::Key_Forward:
  case Qt::Key_F:
    taken = true;
    break;
  default:
    // Plain letters go to the list, while Shift with a letter stays available as a shortcut. F has
    // its own case above, so it is taken with Shift too.
    taken = key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ShiftModifier);
    break;
  }
  if (taken)
    event->accept();
  return taken;
}
