// Stepping the selection with the keyboard: the scene runs a range
// selection as if the mouse had grabbed the moving edge and moved it.

#include "gui/appkit/TActionRegistry.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/TWaveScene.h"
#include "model/document/TWave.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// Together the two limits bound one step at 31 * 31 = 961 moves, so a selection that cannot change
// any further still ends the loops.
constexpr int kMaxPresses = 31;
constexpr int kMaxMoves = 31;

// sendEvent() delivers before it returns, so the caller can look at the document straight after a
// move, and the event can live on the stack.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint point)
{
  // Qt reports the buttons held after the event: a release of the left button holds none, while a
  // move names no button of its own but still holds the left one.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, point, widget->mapToGlobal(point),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

} // namespace

// A tenth of the width, kept between 5 and 30 pixels: 40 gives 5, 200 gives 20, and 300 or more
// gives 30.
int BigStepPixels(int width)
{
  if (width < 50)
    return 5;
  return std::min(30, width / 10);
}

void TWaveScene::StepSelection(int step)
{
  // While a mouse action runs, the made-up press and moves would land in it, so the step is
  // dropped.
  if (!m_document || !m_zoom.IsSet() || step == 0 || m_mouseObserver.HasAction())
    return;
  TWave& document = *m_document;
  const frame_t cursor = document.GetCursor();
  // The selection's end is inclusive, so for frames 100 to 199 the cursor counts as on an edge at
  // 100 or 200. Anywhere else the selection goes and a new one starts at the cursor.
  if (document.HasSelection() && cursor != document.GetSelectionStart() &&
      cursor != document.GetSelectionEnd() + 1)
    document.ClearSelection(true, true);
  int flags = 0;
  qint64 column;
  if (!document.HasSelection()) {
    column = SampleToColumn(cursor, kClampWide);
  } else if (cursor == document.GetSelectionStart()) {
    column = SampleToColumn(document.GetSelectionStart(), kClampWide);
    flags |= TWaveHit::kSelectionStartEdge;
  } else {
    column = SampleToLastColumn(document.GetSelectionEnd(), kClampWide);
    flags |= TWaveHit::kSelectionEndEdge;
  }
  // The height that keeps the selected channels.
  const quint64 channels = document.GetSelectedChannels();
  int y;
  if (GetBandCount() != 2 || (channels & 3) == 3) {
    y = m_layout.top + (m_layout.bottom - m_layout.top) / 2;
    flags |= TWaveHit::kFirstChannel | TWaveHit::kLowerHalf;
  } else if (channels & 1) {
    y = m_layout.centreLine[0] - 2;
    flags |= TWaveHit::kFirstChannel | TWaveHit::kUpperHalf;
  } else {
    y = m_layout.centreLine[1] + 2;
    flags |= TWaveHit::kSecondChannel | TWaveHit::kLowerHalf;
  }
  const bool hadSelection = document.HasSelection();
  // No selection counts as -1, because a selection of one frame already has length 0 here; going
  // from none to one frame is then a change of 1.
  auto length = [&] {
    return document.HasSelection() ? document.GetSelectionEnd() - document.GetSelectionStart() : -1;
  };
  const frame_t before = length();
  const frame_t enough = std::max<frame_t>(1, m_zoom.PixelToSampleCeil(1));
  // Losing the selection counts by itself: from length 0 to none is a difference of only 1, which
  // is below enough when a pixel spans more samples.
  auto changed = [&] {
    return std::abs(length() - before) >= enough || (hadSelection && !document.HasSelection());
  };
  // Set before the first press, since CreateMouseAction() takes these flags in place of a hit test
  // while they are not negative.
  m_keyboardStepFlags = flags;
  bool done = false;
  // A further press follows only if the moves of the last one changed too little. A column left of
  // the view ends the loop, or keeps it from starting.
  for (int press = 0; press < kMaxPresses && !done && column >= 0; ++press) {
    SendMouse(this, QEvent::MouseButtonPress, QPoint(int(column), y));
    for (int move = 0; move < kMaxMoves && !done; ++move) {
      column += step;
      SendMouse(this, QEvent::MouseMove, QPoint(int(column), y));
      done = changed();
    }
    SendMouse(this, QEvent::MouseButtonRelease, QPoint(int(column), y));
    // Later presses grab the edge where this one left it.
    flags = (flags & ~TWaveHit::kEdgeBits) |
            (document.HasSelection() && document.GetCursor() == document.GetSelectionStart()
                 ? TWaveHit::kSelectionStartEdge
             : document.HasSelection() ? TWaveHit::kSelectionEndEdge
                                       : 0);
    m_keyboardStepFlags = flags;
  }
  // Back to negative, or the next real press would be taken for a keyboard step.
  m_keyboardStepFlags = -1;
}
