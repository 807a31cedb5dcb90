// How a plug-in window follows its editor's size, folds to its bars, keeps
// its title on the screen, takes a stored placement and docks its command
// bar where the user last put it.
#include "framework/appkit/CallSlotAsync.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppLogging.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/TTitleBarAsCommandBar.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>

namespace {

// Pixels. PluginViewResized uses the same number as the smallest height of a resizable window.
constexpr int kMinimumWidth = 50;
constexpr int kReusedScrollMaxWidth = 1400;
const QSize kResizableMaxSize(1600, 1200);
constexpr int kTitleBottomMargin = 20;

// Where a window without a stored placement appears: somewhere near the
// top-left corner of the available screen, so that new windows do not cover
// each other exactly.
// Where a window at the wanted corner keeps every shown plug-in window's
// title bar in sight: down and right past each corner it would cover.
QPoint ClearOfOtherPluginWindows(const QPoint& wanted, const QWidget* placed)
{
  // Two corners count as covering when they are less than 36 pixels apart on both axes. With a
  // window at (110, 90) and a wanted corner of (100, 100) the distances are 10 and 10, so the
  // place moves to (136, 136); there they are 26 and 46, and the second is enough to clear it.
  constexpr int kStep = 36;
  QList<QPoint> corners;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != placed && window->isVisible() && qobject_cast<TPluginWindow*>(window))
      corners << window->frameGeometry().topLeft();
  QPoint place = wanted;
  for (int step = 0; step < 12; ++step) {
    const bool covers = std::any_of(corners.begin(), corners.end(), [place](const QPoint& corner) {
      return std::abs(corner.x() - place.x()) < kStep && std::abs(corner.y() - place.y()) < kStep;
    });
    if (!covers)
      return place;
    place += QPoint(kStep, kStep);
  }
  // All twelve places, the last one 396 pixels down and right, were covered. The wanted corner is
  // then used in spite of the overlap.
  return wanted;
}

// bounded(120) gives 0 to 119, so the wanted corner lies 40 to 159 pixels inside the available
// area on each axis before other windows push it further.
QPoint RandomLocationNearTopLeftCorner(const QWidget* placed)
{
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  QRandomGenerator* random = QRandomGenerator::global();
  return ClearOfOtherPluginWindows(
      available.topLeft() + QPoint(40 + random->bounded(120), 40 + random->bounded(120)), placed);
}

} // namespace

int TPluginWindow::MinimumWidth() const
{
  // Only a window with a selection bar has to be wide enough for its bars. Without one the title
  // bar's width does not count either.
  const bool chainMode = m_selectionBar != nullptr;
  if (!chainMode)
    return kMinimumWidth;
  int width = std::max(kMinimumWidth, m_selectionBar->sizeHint().width());
  if (m_titleBar)
    width = std::max(width, m_titleBar->sizeHint().width());
  return width;
}

int TPluginWindow::DecorationHeight() const
{
  int height = 0;
  // A bar in a window that is not shown yet reports isVisible() as false, so the setting is asked
  // as well. Otherwise a window sized before its first show would come out too short by the bar's
  // height.
  if (m_commandBar && (PluginWindowNeighbours().PluginControlsInPluginWindow() || m_commandBar->isVisible()))
    height += m_commandBar->sizeHint().height();
  if (m_titleBar)
    height += m_titleBar->sizeHint().height();
  if (m_selectionBar)
    height += m_selectionBar->sizeHint().height();
  return height;
}

void TPluginWindow::PluginViewResized(QSize viewSize, bool unfoldFirst, bool reusedWindow)
{
  qCDebug(LogPluginUi, "TPluginWindow::PluginViewResized (%d, %d)", viewSize.width(), viewSize.height());
  if (m_closing)
    return;
  // The size changes below can send resize events at once, and resizeEvent calls MoveResize. The
  // raised lock makes MoveResize return, so the window does not negotiate a size that is still
  // being set. It is a counter, so every way out after this point must lower it again.
  ++m_resizeLock;
  const int decoration = DecorationHeight();
  if (m_pluginView) {
    m_pluginView->SetViewSize(viewSize);
    m_pluginView->updateGeometry();
  }
  const int mode = m_host ? m_host->GetResizeMode() : TPluginUi::kFixedNativeView;
  const int minimumWidth = MinimumWidth();
  if (mode == TPluginUi::kGeneratedEditor) {
    if (m_folded) {
      // While folded, the height covers the bars only; the width limits stay as they were.
      setFixedHeight(decoration);
    } else {
      setMinimumWidth(std::max(minimumWidth, viewSize.width()));
      // A reused window may be dragged wider than the view, up to the constant. Otherwise minimum
      // and maximum are equal and the width is fixed.
      setMaximumWidth(reusedWindow ? kReusedScrollMaxWidth : std::max(minimumWidth, viewSize.width()));
      qCInfo(LogPluginUi, "min/maw width %d / %d", minimumWidth, viewSize.width());
      if (QWidget* central = centralWidget())
        central->resize(viewSize);
      qCInfo(LogPluginUi, "centralWidget()->resize (%d, %d)", viewSize.width(), viewSize.height());
      // The height is fixed too: bars of 60 pixels and a view 200 high give 264.
      setFixedHeight(decoration + viewSize.height() + 4);
    }
  } else if (mode == TPluginUi::kResizableView) {
    if (unfoldFirst)
      ForceUnfold();
    const QSize size(viewSize.width(), decoration + viewSize.height());
    resize(size);
    qCInfo(LogPluginUi, "TPluginWindow::resize-3 (%d, %d)", size.width(), size.height());
    if (reusedWindow) {
      // resize() is bounded by the limits left from the previous editor. Fixing the size replaces
      // those limits and forces the new size; the two calls below then open the range again.
      setFixedSize(size);
      qCInfo(LogPluginUi, "sizePluginView-3 (%d, %d)", size.width(), size.height());
    }
    setMinimumSize(minimumWidth, kMinimumWidth);
    setMaximumSize(kResizableMaxSize);
  } else {
    if (unfoldFirst)
      ForceUnfold();
    // The window never gets narrower than its bars need, even when the view does: a view of 300 by
    // 200 with a minimum width of 420 and bars of 60 gives 420 by 260.
    const QSize size(std::max(minimumWidth, viewSize.width()), decoration + viewSize.height());
    setFixedSize(size);
    qCInfo(LogPluginUi, "TPluginViewWidget::resizeEvent (%d, %d)", size.width(), size.height());
  }
  --m_resizeLock;
  if (!TAppRunState::IsShuttingDown())
    CallSlotAsync(this, "_UpdateDecorations");
}

void TFoldedHeights::Remember(const QWidget& window)
{
  maximum = window.maximumHeight();
  minimum = window.minimumHeight();
  height = window.height();
}

void TFoldedHeights::Restore(QWidget& window) const
{
  // The maximum must be lifted before the resize, because folding left it at the height of the
  // bars and resize() cannot exceed it. The width is the current one, so a change of width made
  // while folded survives.
  window.setMaximumHeight(maximum);
  window.setMinimumHeight(minimum);
  window.resize(window.width(), height);
}

// Opens the window whatever its state, and shows the editor part even if the window was not marked
// as folded. The heights are restored and the signal is sent only when there was a fold to undo.
void TPluginWindow::ForceUnfold()
{
  if (!m_foldAction)
    return;
  if (m_folded) {
    m_heightsBeforeFolding.Restore(*this);
    m_folded = false;
    emit SignalUpdatedShading(false);
  }
  if (m_scrollArea)
    m_scrollArea->show();
  else if (m_pluginView)
    m_pluginView->show();
  // m_folded is already false here, so a _SetShading(false) that follows from the action's change
  // finds nothing to toggle.
  m_foldAction->setChecked(false);
  // The queued pass calls PluginViewResized with unfoldFirst false, so it does not come back here.
  CallSlotAsync(this, "_UpdateMainLayout");
}

void TPluginWindow::ToggleShading()
{
  if (!m_foldAction || !m_foldAction->isEnabled())
    return;
  // m_folded still holds the old state. The heights must be noted before anything is hidden or
  // shrunk, or the next unfolding would restore the folded height.
  if (m_folded) {
    m_heightsBeforeFolding.Restore(*this);
  } else {
    m_heightsBeforeFolding.Remember(*this);
  }
  QWidget* folding = m_scrollArea ? static_cast<QWidget*>(m_scrollArea.data()) : m_pluginView.data();
  if (folding)
    folding->setVisible(!folding->isVisible());
  m_folded = !m_folded;
  // The window shrinks to its bars at once; the queued layout pass below
  // settles the editor's part.
  if (m_folded) {
    const int bars = DecorationHeight();
    // The old minimum would hold the window open, so it goes before the height is reduced.
    setMinimumHeight(0);
    setMaximumHeight(std::max(bars, 1));
    resize(width(), bars);
  }
  CallSlotAsync(this, "_UpdateMainLayout");
  emit SignalUpdatedShading(m_folded);
}

void TPluginWindow::Unshade()
{
  if (isVisible() && m_folded)
    ToggleShading();
}

void TPluginWindow::_SetShading(bool folded)
{
  if (folded != m_folded)
    ToggleShading();
}

void TPluginWindow::_UpdateMainLayout()
{
  // An editor that names no size of its own keeps the window's.
  const QSize preferred = m_host ? m_host->GetViewSize() : QSize(-1, -1);
  // Also taken without a host, since QSize(-1, -1) is not valid.
  if (!preferred.isValid())
    return;
  if (m_folded) {
    // The view is given a height of 0 or 1 so that the window height worked out from it is little
    // more than the bars. Without a scroll area the height set by ToggleShading stands.
    if (m_scrollArea) {
      const int h = m_commandBar && !m_commandBar->isHidden() ? 0 : 1;
      resize(width(), h);
      setMaximumHeight(std::max(h, DecorationHeight()));
      PluginViewResized(QSize(preferred.width(), h), false, false);
    }
    return;
  }
  PluginViewResized(preferred, false, false);
}

void TPluginWindow::MoveResize(QSize requestedViewSize)
{
  if (!m_host)
    return;
  qCDebug(LogPluginUi, "MoveResize %d %d Lock %d", requestedViewSize.width(), requestedViewSize.height(),
          m_resizeLock);
  if (m_resizeLock != 0)
    return;
  ++m_resizeLock;
  const QSize windowSize = size();
  const QSize accepted = m_host->FilterViewSize(requestedViewSize);
  // Everything around the view keeps its size. For a window of 640 by 560 and a view of 640 by 500
  // that the host filters to 600 by 480, the limit is 600 by 540. Lowering the maximum shrinks the
  // window at once; a limit above the current size only allows growth.
  const QSize limit = accepted + (windowSize - requestedViewSize);
  if (limit != size() && accepted != requestedViewSize) {
    setMaximumSize(limit);
    qCInfo(LogPluginUi, "setMaximumSize (%d, %d)", limit.width(), limit.height());
  }
  --m_resizeLock;
}

void TPluginWindow::resizeEvent(QResizeEvent* event)
{
  qCDebug(LogPluginUi, "TPluginWindow::resizeEvent (%d, %d) -> (%d, %d)", event->oldSize().width(),
          event->oldSize().height(), event->size().width(), event->size().height());
  QMainWindow::resizeEvent(event);
  if (m_pluginView) {
    const QSize wanted = m_pluginView->GetViewSize();
    // A view height below 2, such as the 0 or 1 that _UpdateMainLayout sets for a folded window,
    // is no real editor size, so the widget's own size is used.
    MoveResize(wanted.width() >= 0 && wanted.height() >= 2 ? wanted : m_pluginView->size());
  }
  if (m_titleBar) {
    // Only the two top corners are rounded.
    QBitmap mask(size());
    mask.clear();
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(rect(), 6, 6);
    // Filling from y = 10 down squares off the lower corners, which the rounded rectangle has cut
    // as well.
    painter.fillRect(QRect(0, 10, width(), std::max(0, height() - 10)), Qt::color1);
    painter.end();
    setMask(mask);
  }
}

void TPluginWindow::KeepTopOnScreen()
{
  // screenAt() finds nothing when the window's corner lies outside every screen; the window's own
  // screen serves then.
  const QScreen* screen = QGuiApplication::screenAt(pos());
  if (!screen)
    screen = this->screen();
  if (!screen)
    return;
  const QRect available = screen->availableGeometry();
  const int top =
      y() < available.top() ? available.top() : std::min(y(), available.bottom() - kTitleBottomMargin);
  // move() leads back here through moveEvent. The second pass finds the top already in range,
  // which ends the recursion.
  if (top != y())
    move(x(), top);
}

void TPluginWindow::moveEvent(QMoveEvent* event)
{
  QMainWindow::moveEvent(event);
  const Qt::MouseButtons buttons = QApplication::mouseButtons();
  if (buttons == Qt::NoButton)
    KeepTopOnScreen();
  else if (buttons == Qt::LeftButton && !m_moveClampTimer)
    m_moveClampTimer = startTimer(200, Qt::CoarseTimer);
}

void TPluginWindow::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_moveClampTimer) {
    // The timer keeps running until the button is up; only then is the title pulled back.
    if (QApplication::mouseButtons() != Qt::NoButton)
      return;
    killTimer(m_moveClampTimer);
    m_moveClampTimer = 0;
    KeepTopOnScreen();
    return;
  }
  if (event->timerId() == m_tabMoveTimer) {
    TabMoveTick();
    return;
  }
  QMainWindow::timerEvent(event);
}

void TPluginWindow::PlaceWindow(const QByteArray& geometry, bool folded)
{
  // QPoint::isNull() is true for (0, 0), so that point counts as no placement.
  if (!PluginWindows::PlacementPoint().isNull()) {
    move(PluginWindows::PlacementPoint());
  } else if (geometry.isEmpty()) {
    move(RandomLocationNearTopLeftCorner(this));
  } else {
    // restoreGeometry() sets the size as well as the position, so the size is noted first for
    // native editors.
    const QSize noted = size();
    restoreGeometry(geometry);
    // A native editor keeps its own size and takes only the position.
    if (m_host && !m_host->BuildsIntoParent())
      resize(noted);
    // Another plug-in's window may stand where this one was kept.
    if (const QPoint clear = ClearOfOtherPluginWindows(pos(), this); clear != pos())
      move(clear);
  }
  // This comes after the geometry, so that Remember in ToggleShading notes the height the window
  // has just been given.
  if (folded != m_folded && m_host) {
    // The stored fold comes back with the window.
    if (m_foldAction && m_foldAction->isEnabled())
      ToggleShading();
    else if (m_host->GetViewSize().isValid())
      PluginViewResized(m_host->GetViewSize(), false, false);
  }
}

// The fold is handed out separately because saveGeometry() does not contain it; PlaceWindow takes
// both back. The pointer may be null.
QByteArray TPluginWindow::GetPlacement(bool* folded) const
{
  if (folded)
    *folded = m_folded;
  return saveGeometry();
}

void TPluginWindow::RedockCommandBar(bool force)
{
  if (!m_commandBar)
    return;
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  const auto stored = Qt::ToolBarArea(neighbours.CommandBarArea());
  if (toolBarArea(m_commandBar) == stored && !force)
    return;
  // Move events that the bar gets while the depth is above zero are ignored by eventFilter, so
  // docking from code is not taken for a move by the user.
  ++m_redockDepth;
  removeToolBarBreak(m_commandBar);
  removeToolBar(m_commandBar);
  // The break starts a new row, so the bar does not share one with the tool bars before it.
  if (stored == Qt::TopToolBarArea)
    addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(stored == Qt::BottomToolBarArea ? Qt::BottomToolBarArea : Qt::TopToolBarArea, m_commandBar);
  // removeToolBar() hides the bar and addToolBar() does not show it again.
  if (neighbours.PluginControlsInPluginWindow())
    m_commandBar->show();
  --m_redockDepth;
}

void TPluginWindow::_CheckCommandBarPos()
{
  if (!m_commandBar || m_commandBar->isFloating())
    return;
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  const Qt::ToolBarArea area = toolBarArea(m_commandBar);
  if (area == Qt::TopToolBarArea)
    RedockCommandBar(true);
  if (int(area) != neighbours.CommandBarArea()) {
    neighbours.SetCommandBarArea(int(area));
    if (!neighbours.MasterSectionInChainMode())
      neighbours.RedockMasterSectionCommandBars();
  }
}

bool TPluginWindow::eventFilter(QObject* watched, QEvent* event)
{
  // The check is queued because it may dock the bar anew, which should not happen inside the bar's
  // own move event.
  if (watched == m_commandBar && event->type() == QEvent::Move && m_redockDepth == 0 &&
      !m_commandBar->isFloating())
    CallSlotAsyncOnce(this, "_CheckCommandBarPos");
  return QMainWindow::eventFilter(watched, event);
}

void TPluginWindow::_ShowHideControls()
{
  if (m_commandBar)
    m_commandBar->setVisible(PluginWindowNeighbours().PluginControlsInPluginWindow());
  // Showing or hiding the bar changes DecorationHeight(), so the window is sized again around the
  // same view.
  if (m_host && m_host->GetViewSize().isValid())
    PluginViewResized(m_host->GetViewSize(), false, false);
  if (m_context == PluginUiContext::kMasterSection && m_host)
    UpdateMasterSectionTitle(m_currentPlugin,
                             PluginWindowNeighbours().MasterSectionSlotIndexOf(m_currentPlugin));
}
