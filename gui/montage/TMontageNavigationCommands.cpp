/*
 * Moves the edit cursor, scrolls, zooms and changes the visible tracks of a montage view, and
 * steps through the view's own undo history. Cursor commands mostly end in MoveCursorTo, which
 * clamps the position and can bring it into view. Zoom commands end either in SetZoom, which holds
 * a point in place, or in ShowRange, which fits a frame range to the width. A slot called with a
 * registry first reports whether it is available and goes on only in an execute context; a null
 * registry skips that test.
 */
#include "gui/montage/TMontageNavigationCommands.h"

#include "engine/montage/MontageRenderStart.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/MontageNudgeTargets.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TCursorPositionDialog.h"
#include "gui/waveview/TZoomDialog.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/audio/TMarker.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCursor>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

// A position this close to an edge of the visible range is brought in.
constexpr int kVisibleMargin = 20;
// Samples per pixel, so one sample is 32 pixels wide. This is also the closest zoom that ShowRange
// chooses.
constexpr double kMicroscope = 1.0 / 32;

} // namespace

// Samples per pixel that spread the given time over the width: 10 seconds at 48000 Hz over 1200
// pixels give 400. The result is 0 when there is no width, which is not a usable zoom, so Preset
// tests the width first.
double TMontageNavigationCommands::PresetZoom(double seconds, int rate, int width)
{
  return width > 0 ? seconds * rate / width : 0;
}

// In an area 800 pixels wide, columns 20 to 780 count as visible. In one narrower than 40 pixels
// no position does, so a move that may centre will do so.
bool TMontageNavigationCommands::IsVisible(frame_t position) const
{
  const TTrackArea& area = *View().GetTrackArea();
  const qint64 x = area.FrameToX(position);
  return x >= kVisibleMargin && x <= area.width() - kVisibleMargin;
}

void TMontageNavigationCommands::MoveCursorTo(frame_t position, bool centre)
{
  TMontage& montage = Montage();
  // The cursor may go up to 300 seconds past the scrollable extent; at 48000 Hz that is 14,400,000
  // frames more.
  const frame_t limit = montage.GetScrollExtent() + frame_t(montage.GetSampleRate()) * 300;
  position = std::clamp<frame_t>(position, 0, limit);
  // The comparison follows the clamping, so a request beyond a limit where the cursor already
  // stands also ends here. Nothing is scrolled then, even if the cursor is out of sight.
  if (position == montage.GetCursor())
    return;
  montage.SetCursor(position, false, true);
  if (centre && !IsVisible(position))
    View().GetTrackArea()->CenterOn(position);
}

void TMontageNavigationCommands::MoveCursorByPixels(int pixels)
{
  const TTrackArea& area = *View().GetTrackArea();
  // The distance is converted without its sign, so steps to the left and to the right are equally
  // long. The minimum of one frame keeps the cursor moving when a pixel is less than a sample.
  const frame_t step = std::max<frame_t>(1, area.GetZoom().PixelToSample(std::abs(pixels)));
  // The sum may fall below 0 near the start; MoveCursorTo clamps it.
  MoveCursorTo(Montage().GetCursor() + (pixels < 0 ? -step : step));
  View().RestartCursorBlink(true);
}

// A tenth of the width, kept between 5 and 30 pixels: a width of 200 gives 20, and from 300 on it
// stays at 30.
int TMontageNavigationCommands::BigStep() const
{
  const int width = View().GetTrackArea()->width();
  return width < 50 ? 5 : std::min(30, width / 10);
}

void TMontageNavigationCommands::_ActMoveCursorToStart(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(Montage().GetCursor() > 0))
    return;
  // The guard lives until the method returns, so it spans both the cursor move and any centring
  // that follows from it.
  TMontageView::UpdateGuard guard(&View(), true);
  MoveCursorTo(0);
}

void TMontageNavigationCommands::_ActMoveCursorToEnd(const TActionRegistry* r)
{
  // Tested for inequality, not for being before the end, because the cursor can stand past the end
  // and may then go back to it.
  if (r && !r->IsExecuteContext(Montage().GetCursor() != Montage().GetLength()))
    return;
  TMontageView::UpdateGuard guard(&View(), true);
  MoveCursorTo(Montage().GetLength());
}

void TMontageNavigationCommands::_ActMoveCursorLeftBigStep(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(Montage().GetCursor() > 0))
    return;
  MoveCursorByPixels(-BigStep());
}

void TMontageNavigationCommands::_ActMoveCursorLeftBigStep2(const TActionRegistry* r)
{
  // Passing r on gives both commands the same availability as well as the same effect.
  _ActMoveCursorLeftBigStep(r);
}

void TMontageNavigationCommands::_ActMoveCursorRightBigStep(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  MoveCursorByPixels(BigStep());
}

void TMontageNavigationCommands::_ActMoveCursorRightBigStep2(const TActionRegistry* r)
{
  _ActMoveCursorRightBigStep(r);
}

void TMontageNavigationCommands::_ActMoveCursorLeftOnePoint(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(Montage().GetCursor() > 0))
    return;
  MoveCursorByPixels(-1);
}

void TMontageNavigationCommands::_ActMoveCursorRightOnePoint(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  MoveCursorByPixels(1);
}

void TMontageNavigationCommands::_ActMoveCursorToStartSel(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(HasRange()))
    return;
  TMontageView::UpdateGuard guard(&View(), false, true);
  MoveCursorTo(Montage().GetSelectionStart());
}

void TMontageNavigationCommands::_ActMoveCursorToEndSel(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(HasRange()))
    return;
  TMontageView::UpdateGuard guard(&View(), false, true);
  // The selection's end is its last frame, so the cursor goes to the frame after it: a selection
  // of 100 to 199 puts it at 200.
  MoveCursorTo(Montage().GetSelectionEnd() + 1);
}

void TMontageNavigationCommands::ToMarker(const TActionRegistry* registry, bool next, qint32 types)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  TMontageView::UpdateGuard guard(&View(), false, true);
  TMontage& montage = Montage();
  // The montage looks for the marker and moves its own cursor, so MoveCursorTo is not involved.
  // With no marker of these types in that direction, the nudge target and the selection stay as
  // they are.
  TMarker* marker = next ? montage.GotoNextMarker(types) : montage.GotoPreviousMarker(types);
  if (!marker)
    return;
  FocusNudgeMarker(View(), marker);
  montage.LiveEdits().SelectMarker(*marker, true, false);
  // The centring that MoveCursorTo would have done has to be done here, from the cursor position
  // read after the jump.
  if (!IsVisible(montage.GetCursor()))
    View().GetTrackArea()->CenterOn(montage.GetCursor());
}

void TMontageNavigationCommands::_ActMoveCursorToPrevMarker(const TActionRegistry* r)
{
  ToMarker(r, false, kAllMarkerTypesMask);
}

void TMontageNavigationCommands::_ActMoveCursorToNextMarker(const TActionRegistry* r)
{
  ToMarker(r, true, kAllMarkerTypesMask);
}

void TMontageNavigationCommands::_ActMoveCursorToPrevRegionEdge(const TActionRegistry* r)
{
  ToMarker(r, false, kRegionBoundingMarkersMask);
}

void TMontageNavigationCommands::_ActMoveCursorToNextRegionEdge(const TActionRegistry* r)
{
  ToMarker(r, true, kRegionBoundingMarkersMask);
}

void TMontageNavigationCommands::_ActMoveCursorToPrevClip(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  const frame_t edge = MontageQueries::PreviousClipEdge(Montage(), -1, Montage().GetCursor());
  // A negative edge means that there is no clip edge in that direction; the cursor stays where it
  // is.
  if (edge < 0)
    return;
  TMontageView::UpdateGuard guard(&View(), true);
  MoveCursorTo(edge);
}

void TMontageNavigationCommands::_ActMoveCursorToNextClip(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  const frame_t edge = MontageQueries::NextClipEdge(Montage(), -1, Montage().GetCursor());
  if (edge < 0)
    return;
  TMontageView::UpdateGuard guard(&View(), true);
  MoveCursorTo(edge);
}

void TMontageNavigationCommands::_ActScrollToStart(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(View().GetTrackArea()->FirstVisibleFrame() != 0))
    return;
  View().GetTrackArea()->ScrollTo(0);
}

namespace {

// Unlike IsVisible this has no margin: the first and the last shown frame both count as inside.
bool Outside(const TTrackArea& area, frame_t position)
{
  const TFrameRange shown = area.VisibleFrameRange();
  return position < shown.first || position > shown.last;
}

} // namespace

void TMontageNavigationCommands::_ActScrollToEnd(const TActionRegistry* r)
{
  // The area is needed before the context check, since the command is available only while its
  // target is out of sight.
  TTrackArea& area = *View().GetTrackArea();
  if (r && !r->IsExecuteContext(Outside(area, Montage().GetLength())))
    return;
  area.CenterOn(Montage().GetLength());
}

void TMontageNavigationCommands::_ActScrollToSelectionStart(const TActionRegistry* r)
{
  TTrackArea& area = *View().GetTrackArea();
  if (r && !r->IsExecuteContext(HasRange() && Outside(area, Montage().GetSelectionStart())))
    return;
  area.CenterOn(Montage().GetSelectionStart());
}

void TMontageNavigationCommands::_ActScrollToSelectionEnd(const TActionRegistry* r)
{
  TTrackArea& area = *View().GetTrackArea();
  if (r && !r->IsExecuteContext(HasRange() && Outside(area, Montage().GetSelectionEnd() + 1)))
    return;
  area.CenterOn(Montage().GetSelectionEnd() + 1);
}

void TMontageNavigationCommands::_ActScrollToCursor(const TActionRegistry* r)
{
  TTrackArea& area = *View().GetTrackArea();
  if (r && !r->IsExecuteContext(Outside(area, Montage().GetCursor())))
    return;
  area.CenterOn(Montage().GetCursor());
}

void TMontageNavigationCommands::SetZoom(double samplesPerPixel)
{
  TTrackArea& area = *View().GetTrackArea();
  const frame_t cursor = Montage().GetCursor();
  const bool cursorShown = !Outside(area, cursor);
  // The frame that keeps its column during the zoom is the cursor if it is shown, else the one in
  // the middle. A cursor at column 200 is still at column 200 afterwards, while an unseen cursor
  // does not pull the view to itself.
  const frame_t anchor = cursorShown ? cursor : area.XToFrame(area.width() / 2);
  const int anchorX = cursorShown ? int(area.FrameToX(cursor)) : area.width() / 2;
  TMontageView::UpdateGuard guard(&View());
  area.SetZoom(anchor, anchorX, samplesPerPixel);
}

void TMontageNavigationCommands::ShowRange(TFrameRange range, int percent)
{
  // The percentage is added on each side: 1000 to 1999 with 5 percent becomes 950 to 2049. The
  // division drops fractions, so at 5 percent a range under 20 frames is not widened. At the
  // montage start only the left side is cut off at 0.
  const frame_t widen = (range.last - range.first + 1) * percent / 100;
  range.first = std::max<frame_t>(0, range.first - widen);
  range.last += widen;
  TTrackArea& area = *View().GetTrackArea();
  const frame_t length = range.last - range.first + 1;
  if (length < area.width()) {
    // Fewer frames than columns: whole pixels per sample, at most 32.
    const double pixels = std::clamp(std::floor(double(area.width()) / double(length)), 1.0, 32.0);
    // 300 frames in 1000 columns give 3 pixels per sample, and 10 frames would give 100 but are
    // held at 32. Rounding down to whole pixels keeps the last frame inside the width.
    area.SetZoom(range.first, 0, 1 / pixels);
    area.ScrollTo(range.first);
    return;
  }
  // Rounded up to whole samples per pixel, so the end of the range still fits: 10000 frames in 900
  // columns need 11.1 and get 12.
  area.SetZoom(range.first, 0, std::ceil(double(length) / area.width()));
  area.ScrollTo(range.first);
}

void TMontageNavigationCommands::_ActZoomForOverview(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  TMontageView::UpdateGuard guard(&View());
  // The whole montage as the status bar gives its length and a rendering
  // writes it, every clip (muted ones too) with a little room after it; an
  // empty montage shows the room it offers.
  frame_t end = 0;
  {
    // The clips are read under the montage's mutex. The inner block releases it before the view is
    // zoomed and laid out.
    QMutexLocker lock(Montage().GetMutex());
    end = WholeMontageRenderLength(Montage());
    // GetClipEnd is the last frame of the clip, so one is added to compare it with a length.
    for (const TClip* clip : Montage().Clips())
      end = std::max(end, clip->GetClipEnd() + 1);
  }
  if (end <= 0)
    end = Montage().GetScrollExtent();
  // One percent of room is added after the end only, so ShowRange is told not to widen: a length
  // of 1,000,000 shows frames 0 to 1,000,000 + 10,000.
  ShowRange(TFrameRange(0, end + end / 100), 0);
  // A montage without tracks still asks for one row.
  View().GetTrackLayout().SetVisibleTracks(0, std::max(1, Montage().GetTrackCount()), -1);
  View().GetTrackArea()->SetNeedsLayout();
}

void TMontageNavigationCommands::_ActZoom1_1(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  // At one sample per pixel already, the view is left untouched.
  if (View().GetTrackArea()->GetZoom().m_samplesPerPixel != 1)
    SetZoom(1);
}

void TMontageNavigationCommands::_ActMoveCursorCustom(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  // The dialog starts from the cursor's position and writes the chosen one back into this
  // variable; if it is not accepted, the cursor stays.
  frame_t position = Montage().GetCursor();
  if (ExecCursorPositionDialog(View().window(), position))
    MoveCursorTo(position);
}

void TMontageNavigationCommands::_ActZoomCustom(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  TTrackArea& area = *View().GetTrackArea();
  const int width = std::max(area.width(), 1);
  double zoom = area.GetZoom().m_samplesPerPixel;
  // No further out than the whole scrollable extent across the width.
  const double largest = std::ceil(double(Montage().GetScrollExtent()) / width);
  // The upper limit is never below 1, so a montage shorter than the width can still be set to one
  // sample per pixel. An extent of 480,000 frames over 1000 pixels gives a limit of 480.
  if (!ExecZoomDialog(View().window(), zoom, width, Montage().GetSampleRate(), std::max(largest, 1.0)))
    return;
  // Opened only after the dialog was accepted, so a cancelled dialog leaves no update of the view
  // behind.
  TMontageView::UpdateGuard guard(&View(), false, true);
  SetZoom(zoom);
}

void TMontageNavigationCommands::_ActMontageToolZoom(const TActionRegistry* r)
{
  TTrackArea& area = *View().GetTrackArea();
  if (r && !r->IsExecuteContext(true, area.IsZoomToolArmed()))
    return;
  // The command is a toggle: choosing it while the tool is armed disarms it.
  area.SetZoomToolArmed(!area.IsZoomToolArmed());
}

void TMontageNavigationCommands::_ActZoomMicroscope(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  SetZoom(kMicroscope);
}

void TMontageNavigationCommands::_ActZoomSelection(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(HasRange()))
    return;
  TMontageView::UpdateGuard guard(&View());
  ShowRange(Montage().GetSelection(), 5);
}

void TMontageNavigationCommands::_ZoomOutSelectionOrAll(const TActionRegistry* r)
{
  // The selected range comes first, then the whole montage if no clip has the focus, and last the
  // target clip. The availability test names the same three cases, so the command is unavailable
  // just when a clip is focused but there is neither a range nor a target clip.
  const bool focused = Montage().GetFocusedClip(false) != nullptr;
  TClip* target = TargetClip();
  if (r && !r->IsExecuteContext(HasRange() || !focused || target))
    return;
  if (HasRange()) {
    TMontageView::UpdateGuard guard(&View());
    ShowRange(Montage().GetSelection(), 5);
  } else if (!focused) {
    // The null registry skips the overview's own context check, as this command has already passed
    // its own.
    _ActZoomForOverview(nullptr);
  } else if (target) {
    ZoomToClip(*target);
  }
}

void TMontageNavigationCommands::_MontageZoomMenu()
{
  // Without a registry there is no menu to show. It opens at the mouse pointer.
  if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
    registry->ExecPopupMenu(&View(), "PopupMenuMontageZoom", QCursor::pos());
}

void TMontageNavigationCommands::Preset(const TActionRegistry* registry, double seconds)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  // An area that has no width yet would give a zoom of 0, so the preset is ignored then.
  const int width = View().GetTrackArea()->width();
  if (width > 0)
    SetZoom(PresetZoom(seconds, Montage().GetSampleRate(), width));
}

void TMontageNavigationCommands::_ActZoom_20MS(const TActionRegistry* r)
{
  // The time is what the full width shows: at 48000 Hz and 960 pixels, 0.02 seconds are 960
  // frames, one sample per pixel.
  Preset(r, 0.02);
}
void TMontageNavigationCommands::_ActZoom_100MS(const TActionRegistry* r)
{
  Preset(r, 0.1);
}
void TMontageNavigationCommands::_ActZoom_500MS(const TActionRegistry* r)
{
  Preset(r, 0.5);
}
void TMontageNavigationCommands::_ActZoom_2SEC(const TActionRegistry* r)
{
  Preset(r, 2);
}
void TMontageNavigationCommands::_ActZoom_10SEC(const TActionRegistry* r)
{
  Preset(r, 10);
}
void TMontageNavigationCommands::_ActZoom_30SEC(const TActionRegistry* r)
{
  Preset(r, 30);
}
void TMontageNavigationCommands::_ActZoom_1MIN(const TActionRegistry* r)
{
  Preset(r, 60);
}
void TMontageNavigationCommands::_ActZoom_4MIN(const TActionRegistry* r)
{
  Preset(r, 240);
}
void TMontageNavigationCommands::_ActZoom_20MIN(const TActionRegistry* r)
{
  Preset(r, 1200);
}

// One step of the zoom wheel, snapped beyond the current zoom.
void TMontageNavigationCommands::_ActZoomInAudio(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  View().StepHorizontalZoomWheel(true);
}
void TMontageNavigationCommands::_ActZoomInAudio2(const TActionRegistry* r)
{
  _ActZoomInAudio(r);
}
void TMontageNavigationCommands::_ActZoomOutAudio(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  View().StepHorizontalZoomWheel(false);
}
void TMontageNavigationCommands::_ActZoomOutAudio2(const TActionRegistry* r)
{
  _ActZoomOutAudio(r);
}

void TMontageNavigationCommands::_ActZoomInAudio10(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  // A twentieth of the shown span on each side of the cursor makes a tenth of it in all: with the
  // cursor at 50,000 and 20,000 frames shown, the view becomes 49,000 to 51,000. The range is
  // built around the cursor even when that was out of sight.
  const frame_t c = Montage().GetCursor();
  const frame_t w =
      View().GetTrackArea()->VisibleFrameRange().last - View().GetTrackArea()->FirstVisibleFrame();
  TMontageView::UpdateGuard guard(&View());
  ShowRange(TFrameRange(c - w / 20, c + w / 20), 0);
}

void TMontageNavigationCommands::_ActZoomOutAudio10(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  const frame_t c = Montage().GetCursor();
  const frame_t w =
      View().GetTrackArea()->VisibleFrameRange().last - View().GetTrackArea()->FirstVisibleFrame();
  TMontageView::UpdateGuard guard(&View());
  // Five spans on each side make ten in all. Near the start ShowRange cuts the left side at 0:
  // with the cursor at 1000 and a span of 20,000, the range is 0 to 101,000.
  ShowRange(TFrameRange(c - 5 * w, c + 5 * w), 0);
}

void TMontageNavigationCommands::VerticalPreset(const TActionRegistry* registry, double dB)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  // Levels up to the gain fill the height, at the wheel's nearest position.
  const double gain = DbToGain(dB);
  // The gain is a divisor, so it must be above 0. For -24 dB it is about 0.063, which asks the
  // zoom map for a factor of about 15.8.
  if (gain > 0)
    View().VerticalZoomWheel()->setValue(View().VerticalZoomMap().ValueToIndex(1 / gain, false));
  // The reset command is available only while the wheel is off 0, so its state has to be renewed
  // after the wheel was moved.
  Refresh(registry, {"ActZoomResetVertical"});
}

void TMontageNavigationCommands::_ActZoom_6dB(const TActionRegistry* r)
{
  VerticalPreset(r, -6);
}
void TMontageNavigationCommands::_ActZoom_12dB(const TActionRegistry* r)
{
  VerticalPreset(r, -12);
}
void TMontageNavigationCommands::_ActZoom_24dB(const TActionRegistry* r)
{
  VerticalPreset(r, -24);
}
void TMontageNavigationCommands::_ActZoom_48dB(const TActionRegistry* r)
{
  VerticalPreset(r, -48);
}
void TMontageNavigationCommands::_ActZoom_96dB(const TActionRegistry* r)
{
  VerticalPreset(r, -96);
}

void TMontageNavigationCommands::_ActZoomResetVertical(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(View().VerticalZoomWheel()->value() != 0))
    return;
  View()._ResetVerticalZoom();
}

void TMontageNavigationCommands::_ActZoomInVertical(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  // One command is two single steps of the wheel; the slider itself stops at the end of its range.
  for (int i = 0; i < 2; ++i)
    View().VerticalZoomWheel()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  Refresh(r, {"ActZoomResetVertical"});
}

void TMontageNavigationCommands::_ActZoomOutVertical(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  for (int i = 0; i < 2; ++i)
    View().VerticalZoomWheel()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  Refresh(r, {"ActZoomResetVertical"});
}

void TMontageNavigationCommands::_ActShowLessTracks(const TActionRegistry* r)
{
  const TTrackLayout& layout = View().GetTrackLayout();
  if (r && !r->IsExecuteContext(layout.count > 1 && Montage().GetTrackCount() != 1))
    return;
  // Fewer tracks in the same height is a closer view, hence the zoom in.
  View()._ZoomTrackIn();
}

void TMontageNavigationCommands::_ActShowMoreTracks(const TActionRegistry* r)
{
  const TTrackLayout& layout = View().GetTrackLayout();
  // There is nothing more to show once the rows number as many as the montage's tracks.
  if (r && !r->IsExecuteContext(layout.count != 0 && layout.count != Montage().GetTrackCount()))
    return;
  View()._ZoomTrackOut();
}

void TMontageNavigationCommands::_ActFocusOnNextTrack(const TActionRegistry* r)
{
  TMontage& montage = Montage();
  const int focused = montage.GetFocusedTrack();
  if (r && !r->IsExecuteContext(focused < montage.GetTrackCount() - 1))
    return;
  // A focus value of -1 or less leads to track 0, and the last track is not passed.
  const int next = focused < -1 ? 0 : std::min(montage.GetTrackCount() - 1, focused + 1);
  montage.SetFocusedTrack(next);
  TTrackLayout& layout = View().GetTrackLayout();
  // A negative row means that the track is not shown. For track 7 with 3 rows, the first visible
  // track becomes 5, so 5, 6 and 7 are shown.
  if (layout.RowOfTrack(next) < 0) {
    // It becomes the last visible row.
    layout.SetVisibleTracks(std::max(0, next - layout.count + 1), layout.count, next);
    View().GetTrackArea()->SetNeedsLayout();
  }
  // Moving on can make the opposite command available, so that one is refreshed.
  Refresh(r, {"ActFocusOnPrevTrack"});
}

void TMontageNavigationCommands::_ActFocusOnPrevTrack(const TActionRegistry* r)
{
  TMontage& montage = Montage();
  const int focused = montage.GetFocusedTrack();
  if (r && !r->IsExecuteContext(focused > 0))
    return;
  const int previous = focused < 1 ? 0 : focused - 1;
  montage.SetFocusedTrack(previous);
  TTrackLayout& layout = View().GetTrackLayout();
  // A track scrolled out of sight becomes the first visible row here, the opposite of the
  // next-track command, so the rows move as little as needed when stepping upwards.
  if (layout.RowOfTrack(previous) < 0) {
    layout.SetVisibleTracks(previous, layout.count, previous);
    View().GetTrackArea()->SetNeedsLayout();
  }
  Refresh(r, {"ActFocusOnNextTrack"});
}

void TMontageNavigationCommands::ZoomToClip(const TClip& clip)
{
  TMontageView::UpdateGuard guard(&View());
  // The clip's track gets the whole height as the only visible row; the layout was changed
  // directly, so the area is told to lay itself out again.
  View().GetTrackLayout().SetVisibleTracks(clip.GetTrackIndex(), 1, clip.GetTrackIndex());
  View().GetTrackArea()->SetNeedsLayout();
  ShowRange(clip.GetPosition(), 0);
}

void TMontageNavigationCommands::_ActZoomClip(const TActionRegistry* r)
{
  TClip* clip = TargetClip();
  if (r && !r->IsExecuteContext(clip != nullptr))
    return;
  if (clip)
    ZoomToClip(*clip);
}

void TMontageNavigationCommands::_ActZoomClipSelection(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(SelectedClipCount() > 0))
    return;
  // An end before the start marks a range that holds no clip yet. The first selected clip then
  // replaces it whole; merging with it instead would pull the range's start to frame 0.
  TFrameRange range(0, -1);
  // These starting values leave last below first if no clip is selected, which ends the command
  // below when no registry has checked for that.
  int first = Montage().GetTrackCount(), last = -1;
  for (const TClip* clip : Montage().Clips()) {
    if (!clip->IsSelected())
      continue;
    range = range.last < range.first ? clip->GetPosition()
                                     : TFrameRange(std::min(range.first, clip->GetClipStart()),
                                                   std::max(range.last, clip->GetClipEnd()));
    first = std::min(first, clip->GetTrackIndex());
    last = std::max(last, clip->GetTrackIndex());
  }
  if (last < first)
    return;
  TMontageView::UpdateGuard guard(&View());
  // Tracks between the outermost selected clips are shown too: clips on tracks 2 and 5 give 4
  // rows.
  View().GetTrackLayout().SetVisibleTracks(first, last - first + 1, -1);
  View().GetTrackArea()->SetNeedsLayout();
  ShowRange(range, 10);
}

void TMontageNavigationCommands::_ActZoomEnvelope(const TActionRegistry* r)
{
  TClip* clip = FocusedClip();
  if (r && !r->IsExecuteContext(IsAudioClip(clip)))
    return;
  if (!IsAudioClip(clip))
    return;
  const TEnvelope* selected = FindSelectedEnvelope(clip->Envelopes());
  // Only a selected envelope of this volume function gets the close view. Otherwise the target
  // clip, if there is one, is shown whole.
  if (!selected || selected->GetFunction() != kEnvelopeVolumeBoth) {
    if (TClip* target = TargetClip())
      ZoomToClip(*target);
    return;
  }
  TMontageView::UpdateGuard guard(&View(), true);
  View().GetTrackLayout().SetVisibleTracks(clip->GetTrackIndex(), 1, clip->GetTrackIndex());
  View().GetTrackArea()->SetNeedsLayout();
  // The part between the fades is what gets shown. If the fades overlap, nothing is left of it: a
  // clip from 0 to 9999 with fades of 6000 gives 6000 to 3999, and the whole clip is shown
  // instead.
  TFrameRange inner(clip->GetClipStart() + clip->GetFadeInLength(),
                    clip->GetClipEnd() - clip->GetFadeOutLength());
  ShowRange(inner.last < inner.first ? clip->GetPosition() : inner, 5);
}

void TMontageNavigationCommands::ZoomFade(const TActionRegistry* registry, bool fadeOut)
{
  TClip* clip = FocusedClip();
  if (registry && !registry->IsExecuteContext(IsAudioClip(clip)))
    return;
  if (!IsAudioClip(clip))
    return;
  const frame_t rate = Montage().GetSampleRate();
  const frame_t length = fadeOut ? clip->GetFadeOutLength() : clip->GetFadeInLength();
  // A clip without this fade shows a tenth of a second at that edge, and a very short fade at
  // least a hundredth. At 48000 Hz a length of 0 gives 4800 frames, 100 gives 480, and 2000 stays
  // 2000.
  const frame_t d = length == 0 ? rate / 10 : std::max(length, rate / 100);
  TMontageView::UpdateGuard guard(&View(), true);
  View().GetTrackLayout().SetVisibleTracks(clip->GetTrackIndex(), 1, clip->GetTrackIndex());
  View().GetTrackArea()->SetNeedsLayout();
  // The fade is shown with 20 percent of its span on each side, so that its surroundings can be
  // seen.
  ShowRange(fadeOut ? TFrameRange(std::max<frame_t>(0, clip->GetClipEnd() - d), clip->GetClipEnd())
                    : TFrameRange(clip->GetClipStart(), clip->GetClipStart() + d),
            20);
}

void TMontageNavigationCommands::_ActZoomClipFadeIn(const TActionRegistry* r)
{
  ZoomFade(r, false);
}

void TMontageNavigationCommands::_ActZoomClipFadeOut(const TActionRegistry* r)
{
  ZoomFade(r, true);
}

void TMontageNavigationCommands::_ActMonShowGrid(const TActionRegistry* r)
{
  bool& shown = Montage().Options().showGrid;
  if (r && !r->IsExecuteContext(true, shown))
    return;
  shown = !shown;
  // The clip images are discarded so that they are made anew after the grid was switched.
  View().GetTrackArea()->InvalidateClipImages();
}

void TMontageNavigationCommands::Navigate(const TActionRegistry* registry, bool forwards)
{
  TMontageView& view = View();
  // This history belongs to the view and is counted separately in each direction; the montage's
  // content is not touched by stepping through it.
  const bool can = forwards ? view.GetNumRedoableOperations() > 0 : view.GetNumUndoableOperations() > 0;
  if (registry && !registry->IsExecuteContext(can))
    return;
  if (forwards)
    view.RedoOperation();
  else
    view.UndoOperation();
}

void TMontageNavigationCommands::_ActNavigateBackwards(const TActionRegistry* r)
{
  Navigate(r, false);
}
void TMontageNavigationCommands::_ActNavigateBackwards2(const TActionRegistry* r)
{
  // The numbered variants are further commands for the same step and share its availability.
  Navigate(r, false);
}
void TMontageNavigationCommands::_ActNavigateBackwards3(const TActionRegistry* r)
{
  Navigate(r, false);
}
void TMontageNavigationCommands::_ActNavigateForwards(const TActionRegistry* r)
{
  Navigate(r, true);
}
void TMontageNavigationCommands::_ActNavigateForwards2(const TActionRegistry* r)
{
  Navigate(r, true);
}
void TMontageNavigationCommands::_ActNavigateForwards3(const TActionRegistry* r)
{
  Navigate(r, true);
}
