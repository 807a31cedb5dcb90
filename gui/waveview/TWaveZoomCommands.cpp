// The wave control's zoom, scrolling and view-history commands. Each slot
// reports its state to the action framework and works only when executed;
// what changes the view runs as one navigation step of the main control.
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
  const frame_t length = control.GetScrollableLength(true);
  return {0, length + length / 100};
}

bool IsInside(const TWaveScene& scene, frame_t position)
{
  return position >= scene.GetFirstVisible() && position <= scene.GetLastVisible();
}

} // namespace

// --- View history --------------------------------------------------------------

void TWaveControl::_ActNavigateBackwards2(const TActionRegistry* ar)
{
  _ActNavigateBackwards(ar);
}

void TWaveControl::_ActNavigateBackwards3(const TActionRegistry* ar)
{
  _ActNavigateBackwards(ar);
}

void TWaveControl::_ActNavigateForwards2(const TActionRegistry* ar)
{
  _ActNavigateForwards(ar);
}

void TWaveControl::_ActNavigateForwards3(const TActionRegistry* ar)
{
  _ActNavigateForwards(ar);
}

// --- Horizontal zoom ------------------------------------------------------------

void TWaveControl::StepZoomCommand(const TActionRegistry* ar, bool in)
{
  if (!ExecutesCommand(ar, true))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  // The wheel's handler rounds to the next zoom step in the hinted direction.
  m_horzZoom->SetDirectionHint(in ? 1 : 2);
  if (in)
    _OneZoomInTrigger();
  else
    _OneZoomOutTrigger();
  m_horzZoom->SetDirectionHint(0);
}

void TWaveControl::_ActZoomInAudio(const TActionRegistry* ar)
{
  StepZoomCommand(ar, true);
}

void TWaveControl::_ActZoomInAudio2(const TActionRegistry* ar)
{
  StepZoomCommand(ar, true);
}

void TWaveControl::_ActZoomOutAudio(const TActionRegistry* ar)
{
  StepZoomCommand(ar, false);
}

void TWaveControl::_ActZoomOutAudio2(const TActionRegistry* ar)
{
  StepZoomCommand(ar, false);
}

void TWaveControl::_OneZoomInTrigger()
{
  m_horzZoom->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void TWaveControl::_OneZoomOutTrigger()
{
  m_horzZoom->triggerAction(QAbstractSlider::SliderPageStepSub);
}

void TWaveControl::_ActZoomInAudio10(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  const frame_t b = (m_scene->GetLastVisible() - m_scene->GetFirstVisible() + 1) / 20;
  const frame_t cursor = m_document->GetCursor();
  SetVisibleRange(TFrameRange(cursor - b, cursor + b), 0, false, true);
}

void TWaveControl::_ActZoomOutAudio10(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  const frame_t b = (m_scene->GetLastVisible() - m_scene->GetFirstVisible() + 1) * 5;
  const frame_t cursor = m_document->GetCursor();
  SetVisibleRange(TFrameRange(cursor - b, cursor + b), 0, false, true);
}

void TWaveControl::_ActZoomForOverview(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  SetVisibleRange(OverviewRange(*this), 0, false, true);
}

void TWaveControl::_ZoomOutSelectionOrAll(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  if (m_document->HasSelection())
    SetVisibleRange(m_document->GetSelection(), 5, false, true);
  else
    SetVisibleRange(OverviewRange(*this), 0, false, true);
}

void TWaveControl::_ActZoomSelection(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  SetVisibleRange(m_document->GetSelection(), 5, false, true);
}

void TWaveControl::ZoomToFactor(double samplesPerPixel)
{
  TWaveControlUpdateGuard step(this, false, true);
  ZoomAround(-1, 0, true, true, samplesPerPixel);
}

void TWaveControl::_ActZoom1_1(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  if (m_scene->GetZoom().m_samplesPerPixel != 1.0)
    ZoomToFactor(1.0);
}

void TWaveControl::_ActZoomMicroscope(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  ZoomToFactor(kMicroscopeFactor);
}

void TWaveControl::_ActZoomCustom(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  double factor = m_scene->GetZoom().m_samplesPerPixel;
  if (ExecZoomDialog(this, factor, m_scene->width(), int(m_document->GetSampleRate()),
                     m_horzZoomMap.Maximum()))
    ZoomToFactor(factor);
}

void TWaveControl::ZoomToSpan(const TActionRegistry* ar, double milliseconds)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  const qint64 frames = FramesFromMilliseconds(milliseconds, m_document->GetSampleRate());
  const int width = m_scene->width();
  if (width > 0)
    ZoomToFactor(double(frames) / width);
}

void TWaveControl::_ActZoom_20MS(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 20);
}

void TWaveControl::_ActZoom_100MS(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 100);
}

void TWaveControl::_ActZoom_500MS(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 500);
}

void TWaveControl::_ActZoom_2SEC(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 2000);
}

void TWaveControl::_ActZoom_10SEC(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 10000);
}

void TWaveControl::_ActZoom_30SEC(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 30000);
}

void TWaveControl::_ActZoom_1MIN(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 60000);
}

void TWaveControl::_ActZoom_4MIN(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 240000);
}

void TWaveControl::_ActZoom_20MIN(const TActionRegistry* ar)
{
  ZoomToSpan(ar, 1200000);
}

// --- Vertical zoom ------------------------------------------------------------------

void TWaveControl::_ActZoomOptimizeVertical(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  OptimizeVerticalZoom();
}

void TWaveControl::_ActZoomResetVertical(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !m_scene->IsVerticalViewReset()))
    return;
  _ResetVerticalZoom();
  _ResetVerticalOffset();
}

void TWaveControl::_ActZoomInVertical(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  for (int i = 0; i < 2; ++i)
    m_vertZoom->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void TWaveControl::_ActZoomOutVertical(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, true))
    return;
  for (int i = 0; i < 2; ++i)
    m_vertZoom->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void TWaveControl::ZoomToLevel(const TActionRegistry* ar, double decibels)
{
  if (!ExecutesCommand(ar, true))
    return;
  // Levels up to the given one fill the lane's height.
  const double gain = DbToGain(decibels);
  if (gain > 0)
    m_vertZoom->setValue(m_vertZoomMap.ValueToIndex(1.0 / gain, false));
}

void TWaveControl::_ActZoom_6dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -6);
}

void TWaveControl::_ActZoom_12dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -12);
}

void TWaveControl::_ActZoom_24dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -24);
}

void TWaveControl::_ActZoom_48dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -48);
}

void TWaveControl::_ActZoom_96dB(const TActionRegistry* ar)
{
  ZoomToLevel(ar, -96);
}

// --- Scrolling (none moves the cursor) -----------------------------------------------

void TWaveControl::_ActScrollToStart(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_scene->GetFirstVisible() != 0))
    return;
  ScrollToPosition(0, true);
}

void TWaveControl::_ActScrollToEnd(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && !IsInside(*m_scene, m_document->GetLength())))
    return;
  EnsurePositionVisible(m_document->GetLength(), false);
}

void TWaveControl::_ActScrollToSelectionStart(const TActionRegistry* ar)
{
  const bool enabled =
      m_document && m_document->HasSelection() && !IsInside(*m_scene, m_document->GetSelectionStart());
  if (!ExecutesCommand(ar, enabled))
    return;
  EnsurePositionVisible(m_document->GetSelectionStart(), false);
}

void TWaveControl::_ActScrollToSelectionEnd(const TActionRegistry* ar)
{
  const bool enabled =
      m_document && m_document->HasSelection() && !IsInside(*m_scene, m_document->GetSelectionEnd() + 1);
  if (!ExecutesCommand(ar, enabled))
    return;
  EnsurePositionVisible(m_document->GetSelectionEnd() + 1, false);
}

void TWaveControl::_ActScrollToCursor(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && !IsInside(*m_scene, m_document->GetCursor())))
    return;
  EnsurePositionVisible(m_document->GetCursor(), false);
}
