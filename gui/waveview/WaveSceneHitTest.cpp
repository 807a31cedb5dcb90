// The scene's hit test: which zones a point falls in and the mouse cursor
// they ask for.

#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"

#include <QGuiApplication>

namespace {

// Reach in columns to each side of a selection edge, so an edge at column 100 is caught from 95 to
// 105.
constexpr int kEdgeReach = 5;
constexpr int kRangeEdgeReach = 4;

// The box around a marker's column in which its glyph takes the mouse.
void GlyphSpan(qint32 type, int column, int& from, int& to)
{
  // Start markers take the mouse mainly to the right of their column, end markers to the left,
  // others on both sides. The upper bound is exclusive: at column 100 a start marker covers 99 to
  // 107, an end marker 92 to 100 and any other 96 to 103.
  switch (type) {
  case kMarkerCdTrackStart:
  case kMarkerLoopStart:
  case kMarkerExclusionStart:
  case kMarkerPlaybackStart:
  case kMarkerRegionStart:
  case kMarkerErrorStart:
  case kMarkerCorrectionStart:
    from = column - 1;
    to = column + 8;
    return;
  case kMarkerCdTrackEnd:
  case kMarkerCdTrackSplice:
  case kMarkerLoopEnd:
  case kMarkerExclusionEnd:
  case kMarkerRegionEnd:
  case kMarkerErrorEnd:
  case kMarkerCorrectionEnd:
    from = column - 8;
    to = column + 1;
    return;
  default:
    from = column - 4;
    to = column + 4;
  }
}

bool ShiftAlone(Qt::KeyboardModifiers modifiers)
{
  // Only these four modifiers are compared, so others, such as the keypad flag, do not matter.
  return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
         Qt::ShiftModifier;
}

} // namespace

int ChannelMaskFromHitFlags(int flags)
{
  // The inner halves, where the two bands face each other, mean both channels; the outer halves
  // mean one. The first channel's upper half gives 1, its lower half 3, and the second channel's
  // lower half 2. Flags without a channel fall back to 1.
  int mask = 0;
  if (flags & TWaveHit::kFirstChannel)
    mask |= (flags & TWaveHit::kLowerHalf) ? 3 : 1;
  if (flags & TWaveHit::kSecondChannel)
    mask |= (flags & TWaveHit::kUpperHalf) ? 3 : 2;
  return mask ? mask : 1;
}

QCursor TWaveScene::ToolCursor(int tool, int flags) const
{
  const bool twoBands = GetBandCount() == 2;
  // The low four bits must be exactly 6 or 9; any further bit among them makes it more than one
  // channel. With a single band the up arrow is not used.
  const bool oneChannel = twoBands && ((flags & 0xf) == 6 || (flags & 0xf) == 9);
  switch (tool) {
  case TWaveView::kToolPlay:
    return QCursor(oneChannel ? Qt::UpArrowCursor : Qt::PointingHandCursor);
  case TWaveView::kToolZoom:
    return QCursor(Qt::CrossCursor);
  case TWaveView::kToolPen:
    return QCursor(Qt::CrossCursor);
  default:
    return QCursor(oneChannel ? Qt::UpArrowCursor : Qt::IBeamCursor);
  }
}

TWaveHit TWaveScene::HitTest(QPoint point) const
{
  return HitTest(point, QGuiApplication::keyboardModifiers());
}

TWaveHit TWaveScene::HitTest(QPoint point, Qt::KeyboardModifiers modifiers) const
{
  // The order of the tests is the priority, since most matches return at once: in the bands the
  // selection edges come first, then the selection's inside, the cursor line and at last the
  // tool's own cursor.
  TWaveHit hit;
  const int x = point.x(), y = point.y();
  if (x < 0) {
    hit.flags = TWaveHit::kLeftOfScene;
    return hit;
  }
  if (x > width() - 1) {
    hit.flags = TWaveHit::kRightOfScene;
    return hit;
  }
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool control = modifiers & Qt::ControlModifier;
  const int tool = m_control->GetMouseTool();
  const TWaveColorScheme& scheme = m_control->GetColorScheme();
  const TWave* document = m_document;

  if (y >= m_layout.top) {
    // Negative between or outside the lanes; the hit then carries no channel flags, but the tests
    // by column below still run.
    const int band = m_layout.HitTestLane(point);
    if (band >= 0) {
      hit.flags |= band == 0 ? TWaveHit::kFirstChannel : TWaveHit::kSecondChannel;
      // The centre line itself belongs to the upper half.
      hit.flags |= y > m_layout.centreLine[band] ? TWaveHit::kLowerHalf : TWaveHit::kUpperHalf;
      // Forced stereo selection sets the bits of both channels wherever the point lies; holding
      // Shift alone still picks a single one.
      if (GetBandCount() == 2 && WaveViewPreferences().forceStereoSelection && !ShiftAlone(modifiers))
        hit.flags |= TWaveHit::kChannelBits;
    }
    const int cw = std::max(1, scheme.cursorWidth);
    // Catches one column more on each side than the line: at column 100 with width 1 that is 99 to
    // 102. A cursor outside the visible samples is not hit.
    auto onCursorLine = [&] {
      if (!document || document->GetCursor() < m_firstVisible || document->GetCursor() > m_lastVisible)
        return false;
      const qint64 c = SampleToColumn(document->GetCursor(), kClampWide);
      return x >= c - 1 && x <= c + cw + 1;
    };
    if (document && document->HasSelection() && tool == TWaveView::kToolTimeSelection) {
      const qint64 s = SampleToColumn(document->GetSelectionStart(), kClampWide);
      const qint64 e = SampleToLastColumn(document->GetSelectionEnd(), kClampWide);
      // Shift switches the edges off, which leaves a cursor standing on an edge within reach.
      // Where the two reaches overlap the start wins: with edges at 100 and 104, column 102 is the
      // start edge.
      if (!shift) {
        if (x >= s - kEdgeReach && x <= s + kEdgeReach) {
          hit.flags |= TWaveHit::kSelectionStartEdge;
          hit.cursor = QCursor(Qt::SizeHorCursor);
          return hit;
        }
        if (x >= e - kEdgeReach && x <= e + kEdgeReach) {
          hit.flags |= TWaveHit::kSelectionEndEdge;
          hit.cursor = QCursor(Qt::SizeHorCursor);
          return hit;
        }
      }
      // With one band every channel of the file lies in it.
      const quint64 bandChannels =
          GetBandCount() == 2 ? (quint64(1) << std::max(0, band)) : document->GetChannelMask();
      // The mask above counts a negative band as band 0 to keep the shift valid, so the band has
      // to be tested here again. In a selection of one channel the other band is not inside.
      if (x >= s && x <= e && band >= 0 && (document->GetSelectedChannels() & bandChannels)) {
        if (shift && onCursorLine()) {
          hit.flags |= TWaveHit::kCursorLine;
          hit.cursor = QCursor(Qt::SizeHorCursor);
        } else {
          hit.flags |= TWaveHit::kInsideSelection;
          hit.cursor = QCursor(shift && control ? Qt::OpenHandCursor : Qt::ArrowCursor);
        }
        return hit;
      }
    }
    // Reached for points outside the selection and for the other tools; the play tool does not
    // take hold of the cursor line.
    if (tool != TWaveView::kToolPlay && shift && onCursorLine()) {
      hit.flags |= TWaveHit::kCursorLine;
      hit.cursor = QCursor(Qt::SizeHorCursor);
      return hit;
    }
    hit.cursor = ToolCursor(tool, hit.flags);
    return hit;
  }

  // The ruler band: the marker bar on top, the time ruler below it (one
  // shared row with a one-row ruler).
  const int mode = scheme.timeRuler.mode;
  const int rowHeight = m_layout.rulerRowHeight;
  const bool inMarkerBar = y >= 0 && y < rowHeight;
  // In mode 1 both zones are the same row, so a point gets both flags. Otherwise, with rows of 12
  // and a ruler height of 30, y from 0 to 11 is the marker bar and 12 to 29 the time ruler.
  const bool inTimeRuler = mode == 1 ? inMarkerBar : (y >= rowHeight && y < m_layout.rulerHeight);
  // The ruler of a secondary control lets the mouse take the range that its partner shows. Holding
  // Control leaves this out.
  if (m_control->IsSecondary() && !control && inTimeRuler) {
    const TWaveControl* main = m_control->GetPartnerControl();
    const TWaveScene* mainScene = main ? main->GetScene() : nullptr;
    if (mainScene && mainScene->HasValidRange()) {
      const qint64 d = SampleToColumn(mainScene->GetFirstVisible(), kNoClamp);
      const qint64 f = SampleToLastColumn(mainScene->GetLastVisible(), kNoClamp);
      // A range that runs past both sides of this view offers nothing to take hold of.
      if (!(d < -1 && f > width()) && x >= d - kRangeEdgeReach && x <= f + kRangeEdgeReach) {
        // A range under 9 columns keeps its whole width as body and has its edges outside: from
        // 100 to 105 the left edge is 96 to 99, the body 100 to 104, the right edge 105 to 109. A
        // wider one has edges reaching inwards too: from 100 to 200 the body is 104 to 196.
        if (f - d < 9)
          hit.flags |= x < d   ? TWaveHit::kRangeLeftEdge
                       : x < f ? TWaveHit::kRangeBody
                               : TWaveHit::kRangeRightEdge;
        else
          hit.flags |= x < d + kRangeEdgeReach    ? TWaveHit::kRangeLeftEdge
                       : x <= f - kRangeEdgeReach ? TWaveHit::kRangeBody
                                                  : TWaveHit::kRangeRightEdge;
        hit.cursor = QCursor((hit.flags & TWaveHit::kRangeBody) ? Qt::OpenHandCursor : Qt::SizeHorCursor);
      }
    }
  }
  if (inTimeRuler) {
    hit.flags |= TWaveHit::kTimeRuler;
    // A cursor already set for the range above is kept.
    if (!hit.cursor && mode == 2)
      hit.cursor = QCursor(tool == TWaveView::kToolPlay ? Qt::PointingHandCursor : Qt::SizeAllCursor);
  }
  if (inMarkerBar) {
    hit.flags |= TWaveHit::kMarkerBar;
    if (mode == 2 && !hit.cursor)
      hit.cursor = QCursor(Qt::ArrowCursor);
    const TMarkerSequence* markers = document ? document->GetMarkerSequence() : nullptr;
    // In the shared row of mode 1 the range takes precedence over the markers.
    if (markers && !(hit.flags & TWaveHit::kRangeBits)) {
      int index = -1;
      // The search runs from the last marker that can be visible towards the left, so of
      // overlapping markers the rightmost wins. It relies on the markers being in order of
      // position, which lets it stop at the first one before the visible range.
      markers->FindAtOrBefore(m_lastVisible, &index);
      for (int i = index; i >= 0; --i) {
        TMarker* marker = markers->At(i);
        if (marker->GetPosition() < m_firstVisible)
          break;
        if (!markers->IsTypeVisible(marker->GetType()))
          continue;
        const int t = int(SampleToColumn(marker->GetPosition(), kClampWide));
        if (t < 0)
          break;
        int from = 0, to = 0;
        GlyphSpan(marker->GetType(), t, from, to);
        if (x >= from && x < to) {
          hit.flags |= TWaveHit::kMarkerGlyph;
          hit.marker = marker;
          hit.glyph = QRect(from, 0, to - from, rowHeight);
          hit.cursor = QCursor(Qt::SizeHorCursor);
          break;
        }
        // The label zone is tested after the marker's own glyph: at column 100 it spans 107 to
        // 137, but a start marker's glyph already takes 107.
        if (x > t + 6 && x < t + 38) {
          hit.flags |= TWaveHit::kMarkerLabel;
          hit.marker = marker;
          hit.cursor = QCursor(Qt::PointingHandCursor);
          break;
        }
      }
    }
  }
  if (mode == 2 && !hit.cursor)
    hit.cursor = QCursor(Qt::ArrowCursor);
  return hit;
}
