/*
 * Carries out the simpler mouse gestures of the montage's track area, one object per press. The
 * press is recorded in the constructor, moves are measured from it, and OnEnd finishes the
 * gesture. State taken at the press, such as the first visible frame, the clips' selection or a
 * source range, is the base for each move, so going back with the pointer undoes what the drag
 * did. The split and the source slide end in a submitted operation, while the other gestures act
 * on the view, the cursor or the selection directly.
 */
#include "gui/montage/SimpleMontageActions.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/montage/EffectsMenu.h"
#include "gui/montage/TClipMover.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "model/montage/ClipGestures.h"
#include "model/montage/ClipMoveOperations.h"
#include "model/montage/ClipSplitOperations.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMutexLocker>
#include <QRubberBand>

#include <algorithm>

namespace {

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

} // namespace

// --- the cursor -------------------------------------------------------------------

TMontageCursorMouseAction::TMontageCursorMouseAction(TTrackArea* area, QPoint press)
    : TMontageMouseAction(area, press, 0), m_magnetic(area, false, false)
{
  // Qt stacks override cursors, so this one needs exactly one restore. m_overrideCursor starts
  // true and notes that it is still due.
  QApplication::setOverrideCursor(Qt::SizeHorCursor);
}

// Restores the pointer shape only if the gesture went away without OnEnd, which clears the flag
// after its own restore.
TMontageCursorMouseAction::~TMontageCursorMouseAction()
{
  if (m_overrideCursor)
    QApplication::restoreOverrideCursor();
}

void TMontageCursorMouseAction::OnMove()
{
  if (!IsDragging() || !Area())
    return;
  Area()->StartAutoScroll();
  const TMagnetHit hit =
      Area()->Magnets().FindMagnet(TMagnetArray::kCursor, CurrentPoint().x(), nullptr, 0, ~0);
  // The magnet found at the pointer is handed on, and the position that comes back is the one
  // used. It is raised to 0 if it lies before the start of the montage.
  const frame_t position = m_magnetic.Show(CurrentPoint(), hit.magnet, 0);
  // Whether the cursor moved changes nothing here: the views follow its signal.
  (void)Montage().SetCursor(std::max<frame_t>(0, position), true, true);
  Area()->RequestRepaint(false);
}

// A plain click places the cursor here, at the exact time under the pointer and without magnets;
// after a drag, OnMove has already placed it.
int TMontageCursorMouseAction::OnEnd()
{
  CloseBracket();
  if (Area()) {
    Area()->StopAutoScroll();
    // Whether the cursor moved changes nothing here: the views follow its signal.
    if (!IsDragging())
      (void)Montage().SetCursor(TimeAt(CurrentPoint().x()), true, true);
  }
  m_magnetic.Clear();
  if (m_overrideCursor)
    QApplication::restoreOverrideCursor();
  m_overrideCursor = false;
  return 1;
}

// --- sliding the view -----------------------------------------------------------------

TSlideDisplayAction::TSlideDisplayAction(TTrackArea* area, QPoint press, int marker)
    : TMontageMouseAction(area, press, 0), m_startAtPress(area->FirstVisibleFrame()), m_marker(marker)
{
}

// Counts from the view's start at the press, so rounding doesn't add up over many moves. With the
// start at 10,000 and 100 frames per pixel, dragging 20 pixels right scrolls to 8,000: the content
// follows the pointer.
void TSlideDisplayAction::OnMove()
{
  if (!Area())
    return;
  const int dx = CurrentPoint().x() - PressPoint().x();
  const frame_t distance = FramesIn(std::abs(dx));
  const frame_t start = dx >= 0 ? m_startAtPress - distance : m_startAtPress + distance;
  // Whether the view moved changes nothing here.
  (void)Area()->ScrollTo(std::max<frame_t>(0, start));
}

int TSlideDisplayAction::OnEnd()
{
  CloseBracket();
  // A press away from a marker label ends with 1. On a label, a single click ends with 0 and a
  // double click renames the marker.
  if (m_marker < 0)
    return 1;
  if (!IsDoubleClick() || !Area())
    return 0;
  Area()->RenameMarker(m_marker);
  return 1;
}

// --- unfolding ----------------------------------------------------------------------

TUnfoldTrackAction::TUnfoldTrackAction(TTrackArea* area, QPoint press, int track)
    : TMouseAction(press, -1), m_area(area), m_track(track)
{
}

void TUnfoldTrackAction::OnStart()
{
  // OnEnd applies the same test to the click count, so a press that unfolds nothing also returns
  // 0.
  if (ClickCount() < 1)
    return;
  if (TAudioTrack* track = m_area->GetMontage()->GetTrack(m_track))
    track->SetFolded(false);
}

// --- splitting ------------------------------------------------------------------------

TCutClipAction::TCutClipAction(TTrackArea* area, QPoint press, TClip& clip)
    : TMouseAction(press, -1), m_area(area), m_clip(clip), m_position(area->GetMontage()->GetCursor())
{
}

void TCutClipAction::OnStart()
{
  if (ClickCount() < 1)
    return;
  // The split uses the cursor position read when the action was made, so a cursor that has moved
  // since doesn't shift the cut.
  TMontage& montage = *m_area->GetMontage();
  DoneElseShown(TOp_SplitClip::Submit(montage, m_clip, m_position, TOp_SplitClip::DefaultCrossfade(montage)));
}

// --- the clip rubber band ----------------------------------------------------------------

TClipRubberAction::TClipRubberAction(TTrackArea* area, QPoint press) : TMontageMouseAction(area, press, -1) {}

TClipRubberAction::~TClipRubberAction()
{
  delete m_band;
}

// Without Ctrl the clips are deselected before their states are recorded. The record is then false
// throughout and only the band selects; with Ctrl it keeps the earlier selection, to which the
// band adds.
void TClipRubberAction::OnStart()
{
  OpenBracket();
  if (!(Modifiers() & Qt::ControlModifier))
    Montage().Selection().DeselectAllClips();
  for (TClip* clip : Montage().Clips())
    m_selectedAtPress.emplace_back(clip, clip->IsSelected());
  Area()->Hints().ShowHint(MontageText("Selecting clips"));
}

void TClipRubberAction::OnMove()
{
  if (!IsDragging() || !Area())
    return;
  const TTrackLayout& layout = *Area()->GetLayout();
  if (layout.rows.empty())
    return;
  QRect rect = QRect(PressPoint(), CurrentPoint()).normalized();
  // The band ends 2 pixels above the bottom of the last row, however far down the pointer goes.
  rect.setBottom(std::min(rect.bottom(), layout.rows.back().rect.bottom() - 2));
  if (!m_band)
    m_band = new QRubberBand(QRubberBand::Rectangle, Area());
  m_band->setGeometry(rect.adjusted(0, 0, -1, -1));
  m_band->show();
  const TFrameRange time(TimeAt(rect.left()), LastTimeAt(rect.right()));
  // An edge that hits no row gives a negative index: the top edge then counts as the first row and
  // the bottom edge as the last.
  const int top = layout.RowAt(rect.top()), bottom = layout.RowAt(rect.bottom());
  const int firstTrack = layout.rows[size_t(std::max(0, top))].track;
  const int lastTrack = bottom >= 0 ? layout.rows[size_t(bottom)].track : layout.rows.back().track;
  std::vector<std::pair<TClip*, bool>> states;
  // Each move works out all the states afresh from the record, so a clip the band has left again
  // returns to its state at the press. Touching is enough, with both ends included: a clip over
  // frames 100 to 200 is inside a band that starts at 200.
  for (auto& [clip, selectedAtPress] : m_selectedAtPress) {
    const bool inside = clip->GetTrackIndex() >= firstTrack && clip->GetTrackIndex() <= lastTrack &&
                        clip->GetClipEnd() >= time.first && time.last >= clip->GetClipStart();
    states.emplace_back(clip, selectedAtPress || inside);
  }
  (void)Montage().LiveEdits().SetClipsSelected(states);
  Area()->RequestRepaint(true);
  Area()->Hints().ShowHint(MontageText("Selecting clips"));
}

int TClipRubberAction::OnEnd()
{
  CloseBracket();
  if (Area())
    Area()->StopAutoScroll();
  delete m_band;
  // Cleared because the destructor deletes the band as well.
  m_band = nullptr;
  return 1;
}

// --- rubber-band zoom -------------------------------------------------------------------

TRubberZoomAction::TRubberZoomAction(TTrackArea* area, QPoint press) : TMontageMouseAction(area, press, -1) {}

TRubberZoomAction::~TRubberZoomAction()
{
  delete m_band;
}

void TRubberZoomAction::OnMove()
{
  if (!IsDragging() || !Area())
    return;
  m_rect = QRect(PressPoint(), CurrentPoint()).normalized();
  if (!m_band)
    m_band = new QRubberBand(QRubberBand::Rectangle, Area());
  m_band->setGeometry(m_rect.adjusted(0, 0, -1, -1));
  m_band->show();
}

// Zooms only if a drag has drawn a band that is still visible and higher than kMinimumHeight. The
// zoom tool is disarmed in any case, even when the rectangle was too small.
int TRubberZoomAction::OnEnd()
{
  TTrackArea* area = Area();
  if (area && !m_rect.isEmpty() && m_band && m_band->isVisible()) {
    const QRect band = m_band->geometry();
    const TTrackLayout& layout = *area->GetLayout();
    if (band.right() >= band.left() && band.height() > kMinimumHeight && !layout.rows.empty()) {
      // The one pixel added on the right makes up for the one OnMove took off the band's geometry:
      // a drag from x 100 to 300 draws up to 299 and zooms up to 300.
      const TFrameRange time(TimeAt(band.left()), LastTimeAt(band.right() + 1));
      const int top = layout.RowAt(band.top()), bottom = layout.RowAt(band.bottom());
      const int firstTrack = layout.rows[size_t(std::max(0, top))].track;
      const int lastTrack = bottom >= 0 ? layout.rows[size_t(bottom)].track : layout.rows.back().track;
      area->ShowTracksAndRange(time, firstTrack, std::max(firstTrack, lastTrack), 0);
    }
  }
  CloseBracket();
  delete m_band;
  m_band = nullptr;
  if (area && area->IsZoomToolArmed())
    area->SetZoomToolArmed(false);
  return 1;
}

// --- sliding the source ----------------------------------------------------------------

TSlideSourceAction::TSlideSourceAction(TTrackArea* area, QPoint press, TClip& clip)
    : TMontageMouseAction(area, press, -1), m_clip(clip), m_sourceAtPress(clip.GetSourceRange()),
      m_fadeIn(clip.GetFadeInLength()), m_fadeOut(clip.GetFadeOutLength()),
      m_fadeReference(clip.GetFadeReferenceRange())
{
}

void TSlideSourceAction::OnMove()
{
  if (!IsDragging() || !Area())
    return;
  // Press minus current position: dragging left gives a positive distance and a later start in the
  // source.
  const int dx = PressPoint().x() - CurrentPoint().x();
  const frame_t distance = FramesIn(std::abs(dx));
  // Moving the pointer right moves the audio right: the source starts earlier.
  const frame_t shift = dx < 0 ? -distance : distance;
  frame_t start = m_sourceAtPress.first + shift, end = m_sourceAtPress.last + shift;
  const frame_t last = GetMediumLastFrame(m_clip);
  // At either end of the medium the range is pushed back whole, keeping its length. For 1,000
  // frames, -500 to 499 becomes 0 to 999; with a last frame of 9,999, 9,500 to 10,499 becomes
  // 9,000 to 9,999.
  if (start < 0) {
    end -= start;
    start = 0;
  } else if (end > last) {
    end = last;
    start = end - m_sourceAtPress.Length() + 1;
  }
  // A refused step leaves m_applied alone, so OnEnd submits the last start that was accepted.
  if (!Montage().LiveEdits().SlideClipSource(m_clip, TFrameRange(start, end)))
    return;
  m_applied = start;
  Area()->SetNeedsLayout();
  Area()->RequestRepaint(true);
}

int TSlideSourceAction::OnEnd()
{
  CloseBracket();
  // m_applied is -1 until a step has been accepted, since 0 is a valid start. The operation gets
  // the start and the fades as they were at the press, because the live steps have already changed
  // the clip.
  if (IsDragging() && m_applied >= 0) {
    TClipFadeData fades;
    fades.fadeIn = m_fadeIn;
    fades.fadeOut = m_fadeOut;
    fades.reference = m_fadeReference;
    // A refusal is shown; a step that changes nothing needs no message.
    DoneElseShown(TOp_SlideClipSource::Submit(Montage(), m_clip, m_sourceAtPress.first, m_applied, fades));
  }
  return 1;
}

// --- the name field ---------------------------------------------------------------------

TNameFieldAction::TNameFieldAction(TTrackArea* area, QPoint press, TClip& clip, bool rightButton)
    : TMontageMouseAction(area, press, -1), m_clip(clip), m_rightButton(rightButton)
{
}

// The bracket opens before the double-click test because OnEnd closes it for every kind of press.
// A right press opens the menu at once; a left press starts the clock that OnTimer reads.
void TNameFieldAction::OnStart()
{
  OpenBracket();
  if (IsDoubleClick())
    return;
  if (m_rightButton)
    OpenEffectsMenu();
  else
    m_held.start();
}

void TNameFieldAction::OnTimer()
{
  // The observer ticks while the button is down.
  if (m_held.isValid() && !IsDragging() && m_held.elapsed() >= QApplication::doubleClickInterval())
    OpenEffectsMenu();
}

// The clock is stopped and m_menuShown set before the menu comes up, so a timer tick that arrives
// while it is open can't open a second one.
void TNameFieldAction::OpenEffectsMenu()
{
  m_held.invalidate();
  if (m_menuShown || !Area())
    return;
  m_menuShown = true;
  ShowEffectsMenu(m_clip, Area(), Area()->mapToGlobal(CurrentPoint()));
}

void TNameFieldAction::OnStartDrag()
{
  Montage().Selection().SelectClip(&m_clip, !(Modifiers() & Qt::ControlModifier), false, false);
}

// Returns 1 after a double click or once the menu has been shown, and 0 for a plain click.
int TNameFieldAction::OnEnd()
{
  CloseBracket();
  m_held.invalidate();
  if (!IsDoubleClick())
    return m_menuShown ? 1 : 0;
  if (Area())
    Area()->RenameClip(m_clip);
  return 1;
}
