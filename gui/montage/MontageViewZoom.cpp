// The montage view's zoom wheels and the remote controller's zoom and
// scroll moves.
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/ZoomGestures.h"
#include "model/montage/TMontage.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The horizontal wheel's positions per doubling of the zoom, and the
// vertical wheel's.
constexpr int kHorizontalSteps = 30;
constexpr int kVerticalSteps = 5;

} // namespace

// The ranges and first values are set before the signals are connected, so that setting up the
// wheels doesn't run the zoom handlers.
void TMontageView::BuildZoomWheels()
{
  m_vertZoomMap.Reset(1.0, kLargestLevelZoom, kVerticalSteps);
  {
    TScopedCounter raised(m_settingWheel);
    m_vertZoom->setRange(0, m_vertZoomMap.IndexCount() - 1);
    m_vertZoom->setPageStep(10);
    m_vertZoom->setValue(m_vertZoomMap.ValueToIndex(GetVerticalZoom(), false));
  }
  // Before the area has a zoom, the wheel starts from one sample per pixel.
  UpdateHorizontalZoomWheel(m_trackArea->width(), m_montage->GetScrollExtent(),
                            m_trackArea->GetZoom().IsSet() ? m_trackArea->GetZoom().m_samplesPerPixel : 1.0);
  connect(m_horzZoom, &QAbstractSlider::valueChanged, this, &TMontageView::_GuiOnHorzZooming);
  connect(m_vertZoom, &QAbstractSlider::valueChanged, this, &TMontageView::_GuiOnVertZooming);
  connect(m_horzZoom, &QtThumbWheel::SignalDoubleClick, this, &TMontageView::_ResetHorizontalZoom);
  connect(m_vertZoom, &QtThumbWheel::SignalDoubleClick, this, &TMontageView::_ResetVerticalZoom);
}

// The map ends at the zoom that fits the whole extent into the width: 960,000 frames over 1,000
// pixels make 960 samples per pixel. A width of 0 counts as 1 to avoid a division by zero, and a
// short or empty montage still gets an end of 1.0.
void TMontageView::UpdateHorizontalZoomWheel(int width, frame_t extent, double zoom)
{
  // Changing the range or the value can emit valueChanged; while this counter is raised,
  // _GuiOnHorzZooming ignores it and the view isn't zoomed back by its own wheel.
  TScopedCounter raised(m_settingWheel);
  m_horzZoomMap.Reset(kDeepestZoom, std::max(1.0, double(extent) / std::max(1, width)), kHorizontalSteps);
  m_horzZoom->setPageStep(3 * WaveViewPreferences().horzZoomFactor);
  m_horzZoom->setRange(0, m_horzZoomMap.IndexCount() - 1);
  // Inverted: turning the wheel up zooms in.
  m_horzZoom->setValue(m_horzZoomMap.ValueToIndex(zoom, true));
}

// Picks the frame to zoom about and the x it belongs to: the mouse pointer during a wheel turn,
// else the edit cursor if it is in view, else the middle of the area.
void TMontageView::ZoomAboutCursor(double samplesPerPixel)
{
  // A turn of the mouse wheel over the area zooms about the pointer.
  if (const std::optional<int> pointer = m_trackArea->WheelPointerX()) {
    m_trackArea->SetZoom(m_trackArea->XToFrame(*pointer), *pointer, samplesPerPixel);
    return;
  }
  const frame_t cursor = m_montage->GetCursor();
  const TFrameRange shown = m_trackArea->VisibleFrameRange();
  const bool cursorShown = cursor >= shown.first && cursor <= shown.last;
  const int x = cursorShown ? int(m_trackArea->FrameToX(cursor)) : m_trackArea->width() / 2;
  const frame_t anchor = cursorShown ? cursor : m_trackArea->XToFrame(x);
  m_trackArea->SetZoom(anchor, x, samplesPerPixel);
}

void TMontageView::_GuiOnHorzZooming(int index)
{
  if (m_settingWheel)
    return;
  UpdateGuard guard(this, false, true);
  const double current = m_trackArea->GetZoom().m_samplesPerPixel;
  bool atEnd = false;
  // The wheel's index is read through the inverted map, as it was written. At an end of the map
  // the value is kept as it is, without rounding to a step.
  double zoom = m_horzZoomMap.IndexToValue(index, true, &atEnd);
  // A step in a known direction goes at least one whole step beyond the
  // current zoom, so that every step shows something new.
  const int direction = m_horzZoom->DirectionHint();
  if (!atEnd && direction != 0)
    zoom = RoundZoomToStep(direction == 1, zoom, current);
  // Clamped after the rounding, since a whole step beyond the current zoom may pass the limits.
  zoom = ClampZoomStep(m_montage->GetScrollExtent(), std::max(1, m_trackArea->width()), zoom);
  ZoomAboutCursor(zoom);
  RestartCursorBlink(true);
}

// The hint, 1 for in and 2 for out, is what _GuiOnHorzZooming reads as the direction when the page
// step changes the value.
void TMontageView::StepHorizontalZoomWheel(bool zoomIn)
{
  m_horzZoom->TriggerWithHint(
      zoomIn ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub, zoomIn ? 1 : 2);
}

// Setting a slider to the value it already has emits nothing, so at the first position the handler
// is called directly. That restores the full view even when the zoom has drifted from the wheel.
void TMontageView::_ResetHorizontalZoom()
{
  // The wheel's first position shows the whole extent.
  if (m_horzZoom->value() != m_horzZoom->minimum())
    m_horzZoom->setValue(m_horzZoom->minimum());
  else
    _GuiOnHorzZooming(m_horzZoom->minimum());
}

void TMontageView::_GuiOnVertZooming(int index)
{
  if (m_settingWheel)
    return;
  // Narrowed to float before the comparison, so that an unchanged factor compares equal and causes
  // no repaint.
  const auto factor = float(m_vertZoomMap.IndexToValue(index, false));
  if (factor == GetVerticalZoom())
    return;
  UpdateGuard guard(this);
  m_montage->Options().clipWaveformZoom = factor;
  m_trackArea->RequestRepaint(true);
  // Resetting the level applies once the wheel has left its rest.
  if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
    registry->UpdateMappedAction("ActZoomResetVertical");
}

void TMontageView::_ResetVerticalZoom()
{
  // Index 0 stands for the factor 1.0, where the vertical map begins.
  m_vertZoom->setValue(0);
}

void TMontageView::RemoteZoomTimeLine(int mode, double amount)
{
  // The wheel may follow the zoom set below; with the counter raised, that isn't taken for a turn
  // by the user.
  TScopedCounter raised(m_settingWheel);
  UpdateGuard guard(this, false, true);
  const int width = std::max(1, m_trackArea->width());
  // Rounded up so that the whole extent fits: 1,001 frames over 500 pixels need 3 samples per
  // pixel, as 2 would leave one frame outside.
  const double whole = std::ceil(double(m_montage->GetScrollExtent()) / width);
  const double zoom =
      std::clamp(StepZoom(mode, m_trackArea->GetZoom().m_samplesPerPixel, amount), kDeepestZoom, whole);
  ZoomAboutCursor(zoom);
  RestartCursorBlink(true);
  m_trackArea->RequestRepaint(true);
}

// The factor is held within the limits of the vertical wheel, so the wheel can show whatever the
// remote sets.
void TMontageView::RemoteZoomLevel(int mode, double amount)
{
  const double factor = std::clamp(ScaleZoomFactor(mode, GetVerticalZoom(), amount), m_vertZoomMap.Minimum(),
                                   kLargestLevelZoom);
  SetVerticalZoom(float(factor));
}

void TMontageView::RemoteScrollTime(int mode, double amount)
{
  // A scroll that arrives while the controls are being set is dropped, which keeps a scroll from
  // starting another one.
  if (m_settingControls)
    return;
  TScopedCounter raised(m_settingControls);
  UpdateGuard guard(this, false, true);
  // In pixels of the current zoom: a page is the width, a single step a
  // twentieth of it.
  const TViewZoom& zoom = m_trackArea->GetZoom();
  const qint64 page = std::max(1, m_trackArea->width());
  const qint64 step = page >= 20 ? page / 20 : 1;
  // The amount counts pages in mode 2, double steps in mode 1 and pixels otherwise. At a width of
  // 1,000 the step is 50, so an amount of 3 moves 3,000, 300 or 3 pixels.
  qint64 delta = std::llround(amount);
  if (mode == 2)
    delta *= page;
  else if (mode == 1)
    delta *= 2 * step;
  const qint64 position = zoom.SampleToPixel(m_trackArea->FirstVisibleFrame());
  const qint64 scope = zoom.SampleToPixel(m_montage->GetScrollExtent());
  // The last allowed position puts the end of the extent at the right edge. A montage narrower
  // than the view gives a limit of 0 and stays at its start.
  const qint64 moved = std::clamp<qint64>(position + delta, 0, std::max<qint64>(0, scope - page));
  if (moved == position)
    return;
  m_trackArea->ScrollTo(zoom.PixelToSample(moved));
  m_trackArea->RequestRepaint(true);
}
