// The keys the waveform answers while it has the focus: the editor's cursor,
// selection and zoom commands bound to keys (arrows, Home and End, the zoom
// keys). The waveform takes them before the window's shortcuts, so they
// act on the view that has the focus, and each runs as its command runs
// from a menu.

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TWaveScene.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

// The commands the waveform answers, by whatever keys they have (the
// defaults of the command tables, or the shortcut editor's).
constexpr const char* kKeyCommands[] = {
    "ActMoveCursorLeftOnePoint",
    "ActMoveCursorRightOnePoint",
    "ActMoveCursorLeftBigStep",
    "ActMoveCursorLeftBigStep2",
    "ActMoveCursorRightBigStep",
    "ActMoveCursorRightBigStep2",
    "ActMoveCursorLeftOnePointSel",
    "ActMoveCursorRightOnePointSel",
    "ActMoveCursorLeftBigStepSel",
    "ActMoveCursorRightBigStepSel",
    "ActMoveCursorToStart",
    "ActMoveCursorToEnd",
    "ActSelectWaveFromCursorTillStart",
    "ActSelectWaveFromCursorTillEnd",
    "ActZoomInAudio",
    "ActZoomInAudio2",
    "ActZoomOutAudio",
    "ActZoomOutAudio2",
    "ActZoomInAudio10",
    "ActZoomOutAudio10",
    "ActZoomInVertical",
    "ActZoomOutVertical",
    "ActZoomForOverview",
};

} // namespace

QByteArray TWaveScene::KeyCommand(const QKeyEvent& event) const
{
  const TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  if (!registry || !m_document || event.key() == 0 || event.key() == Qt::Key_unknown)
    return {};
  // The keypad's keys are the main keyboard's; a sign typed with Shift
  // ("+" on many keyboards) is the sign.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  QList<QKeySequence> typed{QKeySequence(int(modifiers) | event.key())};
  const bool sign = event.key() < Qt::Key_Escape && !QChar(event.key()).isLetterOrNumber();
  if (sign && (modifiers & Qt::ShiftModifier))
    typed << QKeySequence(int(modifiers & ~Qt::ShiftModifier) | event.key());
  for (const QKeySequence& pressed : typed)
    for (const char* key : kKeyCommands)
      if (const TAction* action = registry->Find(key); action && action->shortcuts().contains(pressed))
        return action->Key();
  return {};
}

void TWaveScene::keyPressEvent(QKeyEvent* event)
{
  const QByteArray command = KeyCommand(*event);
  if (command.isEmpty()) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  WaveViewWindow().GetActionRegistry()->TriggerAction(command);
}
