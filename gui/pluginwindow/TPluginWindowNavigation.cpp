// The navigation of a montage chain window between clips and tracks, and
// the lock that keeps a window on its chain.
#include "gui/appkit/ImageLookup.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/TTitleBarAsCommandBar.h"

#include <QAction>
#include <QApplication>
#include <QSignalBlocker>

namespace {

// One navigation command with its icon name and its untranslated texts; the texts go through tr
// when the action is made.
struct TNavigationEntry
{
  EChainNavigation command;
  const char* icon;
  const char* text;
  const char* whatsThis;
};

// The order here is the order of the buttons, and an entry's position is also its index in
// m_navigationActions, which must have room for all entries.
const TNavigationEntry kNavigation[] = {
    {EChainNavigation::kPreviousTrack, "Prev Track", "Previous Track",
     "Select the previous track and display its plug-ins."},
    {EChainNavigation::kNextTrack, "Next Track", "Next Track",
     "Select the next track and display its plug-ins."},
    {EChainNavigation::kShowClipPlugins, "Goto Clip", "Show Clip Plug-ins",
     "Select the active clip (if available), or the first clip on the active track, and display its "
     "plug-ins."},
    {EChainNavigation::kShowTrackPlugins, "Goto Track", "Show Track Plug-ins",
     "Display the plug-ins of the track on which the active clip is located."},
    {EChainNavigation::kPreviousClip, "Prev Clip", "Previous Clip",
     "Focus on the previous clip located on the same track, and display its plug-ins."},
    {EChainNavigation::kNextClip, "Next Clip", "Next Clip",
     "Focus on the next clip located on the same track, and display its plug-ins."},
};

QIcon LockIcon()
{
  // Built on the first call, not at program start, because pixmaps need a running application. The
  // On pixmap shows while the action is checked, so checked means locked.
  static const QIcon icon = [] {
    QIcon built;
    built.addPixmap(Pixmap(QStringLiteral("unlocked 12")), QIcon::Normal, QIcon::Off);
    built.addPixmap(Pixmap(QStringLiteral("locked 12")), QIcon::Normal, QIcon::On);
    return built;
  }();
  return icon;
}

} // namespace

// Adds the navigation buttons, and in mode 6 the lock, to the title bar. The title bar must exist
// by then; without it, or outside montage chain windows, nothing is added.
void TPluginWindow::AddNavigationActions()
{
  if (!PluginUiContext::IsMontage(m_context) || !PluginWindowModes().MontageChainWindows() || !m_titleBar)
    return;
  for (size_t i = 0; i < std::size(kNavigation); ++i) {
    const TNavigationEntry& entry = kNavigation[i];
    QAction* action = m_titleBar->addAction(Icon(QLatin1String(entry.icon)), tr(entry.text));
    action->setToolTip(tr(entry.text));
    action->setWhatsThis(tr(entry.whatsThis));
    const EChainNavigation command = entry.command;
    connect(action, &QAction::triggered, this, [this, command] {
      // The montage can be gone by the time of the click, so it is tested here and not when
      // connecting.
      if (m_montage)
        MontageChainAnswers().MontageNavigate(m_montage.data(), m_chainId, command);
    });
    m_navigationActions[i] = action;
  }
  if (PluginWindowModes().mod == 6) {
    m_lockAction = m_titleBar->addAction(LockIcon(), tr("Lock Window"));
    m_lockAction->setCheckable(true);
    // Set before the connection below, so the initial state does not run _LockedWindow;
    // UpdateNavigation applies it later.
    m_lockAction->setChecked(PluginWindowModes().alk);
    m_lockAction->setWhatsThis(
        tr("If this button is activated, the window does not change when another clip or "
           "track is selected.") +
        QStringLiteral("\n\n") + tr("When several plug-in windows are open, only one can be unlocked."));
    // Connected to toggled and not triggered, because other windows lock this one through
    // setChecked, which emits only toggled.
    connect(m_lockAction, &QAction::toggled, this, &TPluginWindow::_LockedWindow);
  }
}

// Returns null for an action that was not added or no longer exists, so callers have to test the
// result.
QAction* TPluginWindow::GetNavigationAction(EChainNavigation command) const
{
  for (size_t i = 0; i < std::size(kNavigation); ++i)
    if (kNavigation[i].command == command)
      return m_navigationActions[i].data();
  return nullptr;
}

// Shows the buttons that fit the chain: previous and next clip for a clip, previous and next track
// for a track, and the jump to the other kind unless mode 10 is set. For any other chain kind all
// six are hidden.
void TPluginWindow::UpdateNavigation()
{
  if (!PluginUiContext::IsMontage(m_context) || !m_montage)
    return;
  const EChainKind kind = MontageChainAnswers().MontageChainKind(m_montage.data(), m_chainId);
  const bool trimmed = PluginWindowModes().mod == 10;
  auto show = [this](EChainNavigation command, bool visible) {
    if (QAction* action = GetNavigationAction(command))
      action->setVisible(visible);
  };
  const bool clip = kind == EChainKind::kClip;
  const bool track = kind == EChainKind::kTrack;
  show(EChainNavigation::kPreviousClip, clip);
  show(EChainNavigation::kNextClip, clip);
  show(EChainNavigation::kShowTrackPlugins, clip && !trimmed);
  show(EChainNavigation::kPreviousTrack, track);
  show(EChainNavigation::kNextTrack, track);
  show(EChainNavigation::kShowClipPlugins, track && !trimmed);
  // Applies the present lock state again; for an unlocked window this also locks the others of the
  // same montage.
  if (m_lockAction)
    _LockedWindow(m_lockAction->isChecked());
}

// A locked window can't navigate, so its buttons are disabled. Unlocking it locks the montage's
// other windows.
void TPluginWindow::_LockedWindow(bool locked)
{
  for (const QPointer<QAction>& action : m_navigationActions)
    if (action)
      action->setEnabled(!locked);
  if (locked || !m_montage)
    return;
  // At most one clip or track window of a montage stays unlocked; the
  // output's window keeps its lock as it is.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* other = qobject_cast<TPluginWindow*>(widget);
    if (!other || other == this || other->GetMontage() != m_montage.data() || !other->m_lockAction ||
        other->GetContext() == PluginUiContext::kMontageOutputChain)
      continue;
    // This runs _LockedWindow in the other window with true, which returns before this loop, so
    // the windows don't keep switching each other.
    other->m_lockAction->setChecked(true);
  }
}
