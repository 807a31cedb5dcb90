// The wave control's zoom, scrolling and view-history commands. Each slot
// reports its state to the action framework and works only when executed;
// what changes the view runs as one navigation step of the main control.
#include "gui/waveview/TWaveZoomCommands.h"

#include "foundation/core/TTimeMetrics.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TZoomDialog.h"
#include "gui/waveview/WaveCommandSlots.h"
#include "model/audio/LevelMath.h"
#include "model/document/TWave.h"

#include <QAbstractSlider>

namespace {

// Frames per screen point of the deepest zoom (32 points per frame).
constexpr double kMicroscopeFactor = 0.03125;

// The length the overview commands show: the opening length and a
// hundredth more.
TFrameRange OverviewRange(const TWaveControl& control)
{
  // A length of 1000000 frames gives the range 0 to 1010000, which leaves a little room after the
  // end of the audio.
  const frame_t length = control.GetScrollableLength(true);
  return {0, length + length / 100};
}

bool IsInside(const TWaveScene& scene, frame_t position)
{
  // Both ends count as inside, so a position on the first or last visible frame needs no
  // scrolling.
  return position >= scene.GetFirstVisible() && position <= scene.GetLastVisible();
}

} // namespace

// --- View history --------------------------------------------------------------

void TWaveZoomCommands::_ActNavigateBackwards2(const TActionRegistry* ar)
{
  // The numbered variants pass the registry on, so the control's own command does the state report
  // as well as the work; a check here would report twice.
  Control()._ActNavigateBackwards(ar);
}

void TWaveZoomCommands::_ActNavigateBackwards3(const TActionRegistry* ar)
{
  Control()._ActNavigateBackwards(ar);
}

void TWaveZoomCommands::_ActNavigateForwards2(const TActionRegistry* ar)
{
  Control()._ActNavigateForwards(ar);
}

void TWaveZoomCommands::_ActNavigateForwards3(const TActionRegistry* ar)
{
  Control()._ActNavigateForwards(ar);
}

// --- Horizontal zoom ------------------------------------------------------------

void TWaveZoomCommands::StepZoomCommand(const TActionRegistry* ar, bool in)
{
  // The second argument is the enabled state that is reported. Nothing that changes the view may
  // stand above this test, since the slot is also called just to ask for that state.
  if (!ExecutesCommand(ar, true))
    return;
  // Must be made before the wheel moves and live until the function ends, so that the zoom caused
  // by the wheel falls within this one step.
  TWaveControlUpdateGuard step(&Control(), false, true);
  // The wheel's handler rounds to the next zoom step in the hinted direction.
  Control().GetHorzZoomWheel()->SetDirectionHint(in ? 1 : 2);
  if (in)
    _OneZoomInTrigger();
  else
    _OneZoomOutTrigger();
  // Cleared again so that later moves of the wheel are not rounded in this command's direction.
  Control().GetHorzZoomWheel()->SetDirectionHint(0);
}

void TWaveZoomCommands::_ActZoomInAudio(const TActionRegistry* ar)
{
  StepZoomCommand(ar, true);
}

void TWaveZoomCommands::_ActZoomInAudio2(const TActionRegistry* ar)
{
  StepZoomCommand(ar, true);
}

void TWaveZoomCommands::_ActZoomOutAudio(const TActionRegistry* ar)
{
  StepZoomCommand(ar, false);
}

void TWaveZoomCommands::_ActZoomOutAudio2(const TActionRegistry* ar)
{
  StepZoomCommand(ar, false);
}

void TWaveZoomCommands::_OneZoomInTrigger()
{
  // Only moves the wheel; the wheel's handler does the zooming. StepZoomCommand sets the direction
  // hint around this call, while a direct call runs with whatever hint is set.
  Control().GetHorzZoomWheel()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void TWaveZoomCommands::_OneZoomOutTrigger()
{
  Control().GetHorzZoomWheel()->triggerAction(QAbstractSlider::SliderPageStepSub);
}

void TWaveZoomCommands::_ActZoomInAudio10(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // Half of a tenth of the visible length, applied on both sides of the cursor: with 20000 frames
  // visible b is 1000, and the new range covers about 2000 frames. The cursor becomes the centre
  // even if it was out of view.
  const frame_t b = (Scene()->GetLastVisible() - Scene()->GetFirstVisible() + 1) / 20;
  const frame_t cursor = Document()->GetCursor();
  Control().SetVisibleRange(TFrameRange(cursor - b, cursor + b), 0, false, true);
}

void TWaveZoomCommands::_ActZoomOutAudio10(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // Half of ten times the visible length: 20000 visible frames give 100000 on each side of the
  // cursor, about 200000 in all.
  const frame_t b = (Scene()->GetLastVisible() - Scene()->GetFirstVisible() + 1) * 5;
  const frame_t cursor = Document()->GetCursor();
  Control().SetVisibleRange(TFrameRange(cursor - b, cursor + b), 0, false, true);
}

void TWaveZoomCommands::_ActZoomForOverview(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  Control().SetVisibleRange(OverviewRange(Control()), 0, false, true);
}

void TWaveZoomCommands::_ZoomOutSelectionOrAll(const TActionRegistry* ar)
{
  // Enabled without a selection too, unlike _ActZoomSelection, because the overview range then
  // takes its place. A left click on the status bar's range indicator runs this slot.
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  if (Document()->HasSelection())
    Control().SetVisibleRange(Document()->GetSelection(), 5, false, true);
  else
    Control().SetVisibleRange(OverviewRange(Control()), 0, false, true);
}

void TWaveZoomCommands::_ActZoomSelection(const TActionRegistry* ar)
{
  // The document is tested first, so the selection is not asked for through a null pointer.
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  Control().SetVisibleRange(Document()->GetSelection(), 5, false, true);
}

void TWaveZoomCommands::ZoomToFactor(double samplesPerPixel)
{
  // The factor is in frames per pixel, so smaller values zoom in deeper. Callers do their state
  // report first; this method has no check of its own.
  TWaveControlUpdateGuard step(&Control(), false, true);
  Control().ZoomAround(-1, 0, true, true, samplesPerPixel);
}

void TWaveZoomCommands::_ActZoom1_1(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  // At 1:1 already there is nothing to change, and running the command again opens no navigation
  // step.
  if (Scene()->GetZoom().m_samplesPerPixel != 1.0)
    ZoomToFactor(1.0);
}

void TWaveZoomCommands::_ActZoomMicroscope(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  // At this factor a scene 1600 points wide spans 50 frames.
  ZoomToFactor(kMicroscopeFactor);
}

void TWaveZoomCommands::_ActZoomCustom(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // Starts as the current zoom and is altered by the dialog; the view changes only if the dialog
  // returns true.
  double factor = Scene()->GetZoom().m_samplesPerPixel;
  if (ExecZoomDialog(&Control(), factor, Scene()->width(), int(Document()->GetSampleRate()),
                     Control().HorzZoomMap().Maximum()))
    ZoomToFactor(factor);
}

void TWaveZoomCommands::ZoomToSpan(const TActionRegistry* ar, double milliseconds)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // Turns the time span into a factor that makes it fill the scene's width: 20 ms at 48000 Hz are
  // 960 frames, which on a width of 1200 gives 0.8 frames per pixel. The same command therefore
  // gives another factor when the sample rate or the width differs.
  const qint64 frames = FramesFromMilliseconds(milliseconds, Document()->GetSampleRate());
  const int width = Scene()->width();
  // A scene that has no width yet would mean a division by zero, so the command then leaves the
  // zoom alone.
  if (width > 0)
    ZoomToFactor(double(frames) / width);
}

void TWaveZoomCommands::_ActZoom_20MS(const TActionRegistry* ar)
{
  // The presets differ only in their span in milliseconds; ZoomToSpan does the state report and
  // the document check for them.
  ZoomToSpan(ar, 20);
}

void TWaveZoomCommands::_ActZoom_100MS(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 100);
}

void TWaveZoomCommands::_ActZoom_500MS(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 500);
}

void TWaveZoomCommands::_ActZoom_2SEC(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 2000);
}

void TWaveZoomCommands::_ActZoom_10SEC(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 10000);
}

void TWaveZoomCommands::_ActZoom_30SEC(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 30000);
}

void TWaveZoomCommands::_ActZoom_1MIN(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 60000);
}

void TWaveZoomCommands::_ActZoom_4MIN(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 240000);
}

void TWaveZoomCommands::_ActZoom_20MIN(const TActionRegistry* ar)
{
  // 20 times 60 times 1000 milliseconds. At 44100 Hz that is 52920000 frames, or 52920 per pixel
  // on a width of 1000.
  ZoomToSpan(ar, 1200000);
}

// --- Vertical zoom ------------------------------------------------------------------

void TWaveZoomCommands::_ActZoomOptimizeVertical(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  Control().OptimizeVerticalZoom();
}

void TWaveZoomCommands::_ActZoomResetVertical(const TActionRegistry* ar)
{
  // Reported as disabled while the vertical view is already at its reset state.
  if (!ExecutesCommand(ar, !Scene()->IsVerticalViewReset()))
    return;
  // Zoom and offset are kept separately, so resetting one would leave the other in place.
  Control()._ResetVerticalZoom();
  Control()._ResetVerticalOffset();
}

void TWaveZoomCommands::_ActZoomInVertical(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  // Two single steps per command, the same number as in _ActZoomOutVertical, so one command undoes
  // the other as long as the wheel does not reach an end.
  for (int i = 0; i < 2; ++i)
    Control().GetVertZoomWheel()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void TWaveZoomCommands::_ActZoomOutVertical(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  for (int i = 0; i < 2; ++i)
    Control().GetVertZoomWheel()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void TWaveZoomCommands::ZoomToLevel(const TActionRegistry* ar, double decibels)
{
  if (!ExecutesCommand(ar, true))
    return;
  // Levels up to the given one fill the lane's height.
  const double gain = DbToGain(decibels);
  // The zoom is the inverse of the gain: -6 dB is a gain of about 0.5 and gives a zoom of about 2,
  // while -96 dB gives about 63000. The wheel holds an index and not the factor, hence the
  // conversion through the map. The test keeps a gain of zero out of the division.
  if (gain > 0)
    Control().GetVertZoomWheel()->setValue(Control().VertZoomMap().ValueToIndex(1.0 / gain, false));
}

void TWaveZoomCommands::_ActZoom_6dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -6);
}

void TWaveZoomCommands::_ActZoom_12dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -12);
}

void TWaveZoomCommands::_ActZoom_24dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -24);
}

void TWaveZoomCommands::_ActZoom_48dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -48);
}

void TWaveZoomCommands::_ActZoom_96dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -96);
}

// --- Scrolling (none moves the cursor) -----------------------------------------------

void TWaveZoomCommands::_ActScrollToStart(const TActionRegistry* ar)
{
  // Needs no document, as only the scene's first visible frame decides whether there is anything
  // to scroll.
  if (!ExecutesCommand(ar, Scene()->GetFirstVisible() != 0))
    return;
  Control().ScrollToPosition(0, true);
}

void TWaveZoomCommands::_ActScrollToEnd(const TActionRegistry* ar)
{
  // The command is disabled while its target is visible. The target is the length itself, the
  // position just after the last frame: 1000 for a file with frames 0 to 999.
  if (!ExecutesCommand(ar, Document() && !IsInside(*Scene(), Document()->GetLength())))
    return;
  Control().EnsurePositionVisible(Document()->GetLength(), false);
}

void TWaveZoomCommands::_ActScrollToSelectionStart(const TActionRegistry* ar)
{
  // The order of the tests matters: the document must exist before its selection is asked for, and
  // the start means something only when there is a selection.
  const bool enabled =
      Document() && Document()->HasSelection() && !IsInside(*Scene(), Document()->GetSelectionStart());
  if (!ExecutesCommand(ar, enabled))
    return;
  Control().EnsurePositionVisible(Document()->GetSelectionStart(), false);
}

void TWaveZoomCommands::_ActScrollToSelectionEnd(const TActionRegistry* ar)
{
  // The target is the position after the selection's last frame, so an end of 199 gives 200. The
  // test and the scroll below must use the same position, or the command could be enabled with its
  // target already in view.
  const bool enabled =
      Document() && Document()->HasSelection() && !IsInside(*Scene(), Document()->GetSelectionEnd() + 1);
  if (!ExecutesCommand(ar, enabled))
    return;
  Control().EnsurePositionVisible(Document()->GetSelectionEnd() + 1, false);
}

void TWaveZoomCommands::_ActScrollToCursor(const TActionRegistry* ar)
{
  // A right click on the status bar's cursor indicator runs this slot on the main control.
  if (!ExecutesCommand(ar, Document() && !IsInside(*Scene(), Document()->GetCursor())))
    return;
  Control().EnsurePositionVisible(Document()->GetCursor(), false);
}
