/*
 * Turns a press in the track area into a montage time selection: a new one, a moved start or end
 * edge, or a slide of the whole range. Construction records the press's time and track and the
 * selection of that moment; OnMove works out each range from these, not from the previous move,
 * and Select writes it to the montage. OnStart opens the bracket that OnEnd closes, after handling
 * a press that never became a drag.
 */
#include "gui/montage/TTimeSelectionAction.h"

#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// The magnet kinds of the selection's edges while one of them is dragged.
constexpr int kLeftSelectionEdge = 8;
// The two kinds are separate bits, so Select can refresh both edges in one call.
constexpr int kRightSelectionEdge = 4;

} // namespace

TTimeSelectionAction::TTimeSelectionAction(TTrackArea* area, QPoint press, EMode mode, const TClip* clip)
    : TMontageMouseAction(area, press, -1), m_mode(mode), m_clip(clip), m_magnetic(area, false, false),
      m_atPress(area->GetMontage()->GetSelection()), m_pressTime(TimeAt(press.x())),
      m_pressTrack(TrackAt(press.y()))
{
}

// Above the first row this gives the first row's track, and any other miss the last row's, so a
// drag past the rows still reaches the outermost track. It gives -1 without rows, which makes
// Select leave the tracks alone.
int TTimeSelectionAction::TrackAt(int y) const
{
  const TTrackLayout& layout = *Area()->GetLayout();
  if (layout.rows.empty())
    return -1;
  int row = layout.RowAt(y);
  if (row < 0)
    row = y < layout.rows.front().rect.top() ? 0 : int(layout.rows.size()) - 1;
  return layout.rows[size_t(row)].track;
}

void TTimeSelectionAction::OnStart()
{
  OpenBracket();
}

// Selections include their last frame: when Show gives 1000 for a caught magnet, a right edge
// becomes 999 and a left edge 1000.
frame_t TTimeSelectionAction::SnappedTime(int kind)
{
  const int x = CurrentPoint().x();
  const TMagnetHit hit = Area()->Magnets().FindMagnet(kind, x, nullptr, -1, ~0);
  const bool right = kind == kRightSelectionEdge;
  const frame_t position = m_magnetic.Show(CurrentPoint(), hit.magnet, right ? 1 : 0);
  // A right edge caught by a magnet ends just before it.
  if (right && hit.magnet)
    return std::max<frame_t>(0, position - 1);
  return std::max<frame_t>(0, position);
}

void TTimeSelectionAction::Select(frame_t first, frame_t last, int fromTrack, int toTrack)
{
  TMontage& montage = Montage();
  // A drag from track 3 up to track 1 marks 1 to 3 and unmarks the rest; -1 for either track keeps
  // the marks as they are.
  if (fromTrack >= 0 && toTrack >= 0) {
    const int low = std::min(fromTrack, toTrack), high = std::max(fromTrack, toTrack);
    for (int i = 0; i < montage.GetTrackCount(); ++i)
      montage.GetTrack(i)->SetInTimeSelection(i >= low && i <= high);
  }
  montage.SetSelection(std::max<frame_t>(0, first), std::max<frame_t>(0, last), true);
  Area()->Magnets().Refresh(kLeftSelectionEdge | kRightSelectionEdge, false, nullptr);
  Area()->RequestRepaint(true);
}

void TTimeSelectionAction::ShowRange()
{
  const TFrameRange selection = Montage().GetSelection();
  Area()->Hints().ShowRangeHint(MontageText("Selection from"), MontageText("to"), selection.first,
                                selection.Length());
}

void TTimeSelectionAction::OnMove()
{
  if (!IsDragging() || !Area())
    return;
  Area()->StartAutoScroll();
  const frame_t now = TimeAt(CurrentPoint().x());
  switch (m_mode) {
  case kSelect: {
    const int track = TrackAt(CurrentPoint().y());
    if (now >= m_pressTime)
      Select(m_pressTime, SnappedTime(kRightSelectionEdge), m_pressTrack, track);
    else
      Select(SnappedTime(kLeftSelectionEdge), m_pressTime, m_pressTrack, track);
    break;
  }
  case kAdjustStart: {
    // The edge may pass the other one: the two then change roles.
    const frame_t start = SnappedTime(kLeftSelectionEdge);
    // With 100 to 200 selected at the press, a start dragged to 250 gives 200 to 250.
    Select(std::min(start, m_atPress.last), std::max(start, m_atPress.last), -1, -1);
    break;
  }
  case kAdjustEnd: {
    const frame_t end = SnappedTime(kRightSelectionEdge);
    Select(std::min(end, m_atPress.first), std::max(end, m_atPress.first), -1, -1);
    break;
  }
  case kSlide: {
    // The length stays; the start never goes before the montage's.
    const frame_t start = std::max<frame_t>(0, m_atPress.first + now - m_pressTime);
    // A selection of 100 to 199 slid by 50 becomes 150 to 249, and slid by -150 stops at 0 to 99.
    // The slide uses the pointer's time without magnets.
    Select(start, start + m_atPress.Length() - 1, -1, -1);
    break;
  }
  }
  ShowRange();
}

int TTimeSelectionAction::OnEnd()
{
  if (Area()) {
    Area()->StopAutoScroll();
    m_magnetic.Clear();
    const Qt::KeyboardModifiers keys = Modifiers();
    const bool shiftOnly = (keys & Qt::ShiftModifier) && !(keys & (Qt::ControlModifier | Qt::AltModifier));
    // In the modes other than kSelect, a click just places the cursor.
    if (!IsDragging()) {
      const frame_t at = TimeAt(CurrentPoint().x());
      if (m_mode == kSelect && shiftOnly) {
        // Shift and a click: from the edit cursor, or the selection grows
        // to the pointer.
        TMontage& montage = Montage();
        // Without a selection, the cursor at 500 and a click at 300 select 300 to 500 on the
        // pressed track. With 100 to 200 selected, the same click gives 100 to 300 and the tracks
        // stay.
        const TFrameRange from =
            montage.HasSelection() ? m_atPress : TFrameRange(montage.GetCursor(), montage.GetCursor());
        Select(std::min(from.first, at), std::max(from.last, at), montage.HasSelection() ? -1 : m_pressTrack,
               montage.HasSelection() ? -1 : m_pressTrack);
      } else if (m_mode == kSelect && IsDoubleClick() && m_clip) {
        Select(m_clip->GetClipStart(), m_clip->GetClipEnd(), m_clip->GetTrackIndex(),
               m_clip->GetTrackIndex());
      } else {
        // Whether the cursor moved changes nothing here: the views follow its signal.
        (void)Montage().SetCursor(at, true, true);
      }
    }
  }
  // Kept outside the test of Area, so the bracket is closed even when the area has gone during the
  // gesture.
  CloseBracket();
  return 1;
}
