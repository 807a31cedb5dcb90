// The montage view's first layout of its track area and the layouts of
// later widths: the remembered range comes first, then resizes keep the
// zoom and the left edge.
#include "framework/appkit/CallSlotAsync.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"

#include <QResizeEvent>

bool TMontageView::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_trackArea && event->type() == QEvent::Resize) {
    const int width = static_cast<QResizeEvent*>(event)->size().width();
    if (width != m_lastLaidOutWidth)
      ApplyTrackAreaWidth(width, true);
  }
  return TAudioObjectWidget::eventFilter(watched, event);
}

void TMontageView::ApplyTrackAreaWidth(int width, bool mainArea)
{
  // Only the main track area exists.
  if (!mainArea || width <= 0)
    return;
  const bool shown = m_trackArea->GetZoom().IsSet();
  if (shown && (!m_initialized || TGuiApplication::StartupOrRestoringGeneralWindowLayout())) {
    // While the window finds its size the range stays and the zoom adapts.
    m_trackArea->FitZoomToWidth(width);
  } else if (!m_initialized) {
    m_trackArea->ShowStoredRange();
  } else {
    // The zoom and the left edge stay: the width shows more or less time.
    const frame_t first = m_trackArea->FirstVisibleFrame();
    m_trackArea->SetVisibleRange(TFrameRange(first, first + m_trackArea->PixelsToFrames(width) - 1));
  }
  UpdateScrollBars();
  m_lastLaidOutWidth = width;
  if (!m_initialized)
    (void)CallSlotAsync(this, "_InitializationFullyDone"); // a slot of this class: it is found
}

void TMontageView::_InitializationFullyDone()
{
  if (m_lastLaidOutWidth <= 0 || m_initialized)
    return;
  m_initialized = true;
  // A range that came out shorter than the width is laid out again.
  const int width = m_trackArea->width();
  if (m_trackArea->VisibleFrameRange().Length() < m_trackArea->PixelsToFrames(width))
    ApplyTrackAreaWidth(width, true);
}
