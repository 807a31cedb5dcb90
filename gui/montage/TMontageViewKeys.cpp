/*
 * Turns key presses that reach the track area into commands. The event filter asks KeyCommand
 * which command holds the pressed key among its current shortcuts, triggers it through the action
 * registry of the view's window and swallows the event; a press that matches nothing goes on to
 * the track area.
 */
#include "gui/montage/TMontageViewKeys.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

// By whatever keys they have (the defaults of the command tables, or the
// shortcut editor's).
constexpr const char* kKeyCommands[] = {
    "ActMoveCursorLeftOnePoint",
    "ActMoveCursorRightOnePoint",
    "ActMoveCursorLeftBigStep",
    "ActMoveCursorLeftBigStep2",
    "ActMoveCursorRightBigStep",
    "ActMoveCursorRightBigStep2",
    "ActMoveCursorToStart",
    "ActMoveCursorToEnd",
    "ActZoomInAudio",
    "ActZoomInAudio2",
    "ActZoomOutAudio",
    "ActZoomOutAudio2",
    "ActZoomInAudio10",
    "ActZoomOutAudio10",
    "ActZoomInVertical",
    "ActZoomOutVertical",
    "ActZoomForOverview",
    "ActShowLessTracks",
    "ActShowMoreTracks",
    "ActFocusOnNextTrack",
    "ActFocusOnPrevTrack",
};

// Looked up anew at each press, so it follows the view into another window; null while the window
// is no TMainWindow.
TActionRegistry* RegistryOf(const TMontageView& view)
{
  auto* window = qobject_cast<TMainWindow*>(view.window());
  return window ? window->GetActionRegistry() : nullptr;
}

} // namespace

TMontageViewKeys::TMontageViewKeys(TMontageView& view) : QObject(&view), m_view(view)
{
  view.GetTrackArea()->installEventFilter(this);
}

QByteArray TMontageViewKeys::KeyCommand(const QKeyEvent& event) const
{
  const TActionRegistry* registry = RegistryOf(m_view);
  if (!registry || event.key() == 0 || event.key() == Qt::Key_unknown)
    return {};
  // The keypad's keys are the main keyboard's; Shift+Tab arrives as Backtab;
  // a sign typed with Shift ("+" on many keyboards) is the sign.
  Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const int key = event.key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : event.key();
  QList<QKeySequence> typed{QKeySequence(int(modifiers) | key)};
  // Shift and "+" is tried as Shift+"+" and then as "+" alone, so a command bound to plain "+" is
  // found. Letters and digits keep their Shift: Shift+A does not run what is bound to A.
  const bool sign = key < Qt::Key_Escape && !QChar(key).isLetterOrNumber();
  if (sign && (modifiers & Qt::ShiftModifier))
    typed << QKeySequence(int(modifiers & ~Qt::ShiftModifier) | key);
  // The keys as typed go first, so a binding that names Shift wins over one on the bare sign.
  for (const QKeySequence& pressed : typed)
    for (const char* command : kKeyCommands)
      if (const TAction* action = registry->Find(command); action && action->shortcuts().contains(pressed))
        return action->Key();
  return {};
}

bool TMontageViewKeys::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() != QEvent::KeyPress)
    return QObject::eventFilter(watched, event);
  const QByteArray command = KeyCommand(*static_cast<QKeyEvent*>(event));
  if (command.isEmpty())
    return false;
  // The registry is there: without one KeyCommand has returned empty.
  RegistryOf(m_view)->TriggerAction(command);
  return true;
}
