#include "gui/meters/TMeterPane.h"

#include "engine/meters/TAbstractAudioMeter.h"
#include "engine/meters/TAudioMeterManager.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QPainter>
#include <QResizeEvent>

TMeterPane::TMeterPane(QWidget* parent, int nativeOrientation, TAbstractAudioMeter* meter, int orientation)
    : QWidget(parent), m_meter(meter), m_nativeOrientation(nativeOrientation),
      m_orientation(orientation == 2 ? nativeOrientation : orientation)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

TMeterPane::~TMeterPane() = default;

void TMeterPane::ThreadSafeUpdate()
{
  // Queued: a pane that goes meanwhile drops the call with its events.
  QMetaObject::invokeMethod(
      this, [this] { update(); }, Qt::QueuedConnection);
}

void TMeterPane::GetSettings(QByteArray* out, int count) const
{
  for (int i = 0; i < count && i < 2; ++i)
    out[i] = m_geometry[i];
}

void TMeterPane::SetSettings(const QByteArray* in, int count)
{
  for (int i = 0; i < count && i < 2; ++i)
    m_geometry[i] = in[i];
}

void TMeterPane::_AutoSetOrientation()
{
  SetOrientation(width() > height() ? 0 : 1);
}

void TMeterPane::SetOrientation(int orientation)
{
  if (orientation == 2 || m_nativeOrientation == 2 || orientation == m_orientation)
    return;
  m_orientation = orientation;
  m_backgroundCache.SetDirty();
  const bool disagrees =
      (height() > width() && orientation == 0) || (height() <= width() && orientation == 1);
  QWidget* top = window();
  if (disagrees && top && top != this && top->isWindow() && top->windowType() == Qt::Tool) {
    top->resize(top->height(), top->width());
  } else {
    UpdateLayout();
    m_layoutDirty.store(false);
  }
  UpdateSizePolicy();
  OnSizeChanged(size());
  RequestRepaint();
}

void TMeterPane::TrackFloatingGeometry(bool& formatChanged)
{
  QWidget* top = window();
  // Only a floating meter (a window of its own) keeps geometries.
  if (!top || top == this || !top->isWindow() || top->parentWidget() == nullptr)
    return;
  const int slot = std::clamp(m_meter->Manager()->LastLabelGroup(), 0, 1);
  if (formatChanged && !m_geometry[slot].isEmpty()) {
    top->restoreGeometry(m_geometry[slot]);
    formatChanged = false;
  } else {
    m_geometry[slot] = top->saveGeometry();
  }
}

void TMeterPane::RotatePainter(QPainter& painter) const
{
  if (IsRotated()) {
    painter.rotate(-90.0);
    painter.translate(-height(), 0);
  }
}

void TMeterPane::paintEvent(QPaintEvent*)
{
  // The whole paint under the analysis lock: a reset on the audio thread
  // changes the engine's source, format and labels under it.
  QMutexLocker analysis(&m_meter->AnalysisLock());
  QPainter painter(this);
  if (m_meter->Source() == EModeMonitoring::kNothing) {
    // Nothing followed yet: an opaque pane still needs its ground.
    painter.fillRect(rect(), palette().window());
    return;
  }
  if (m_layoutDirty.exchange(false))
    UpdateLayout();
  if (UsesBackgroundCache()) {
    PrepareBackgroundCache();
    painter.drawPixmap(0, 0, m_backgroundCache.Pixmap());
  }
  PaintContent(painter);
}

void TMeterPane::PrepareBackgroundCache()
{
  if (!m_backgroundCache.Init(size()))
    return;
  // The pen and font of the widget, as a painter on the widget starts with.
  QPainter cache(&m_backgroundCache.Pixmap());
  cache.setPen(palette().color(QPalette::WindowText));
  cache.setFont(font());
  PaintBackground(cache);
}

void TMeterPane::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  UpdateLayout();
  m_layoutDirty.store(false);
  OnSizeChanged(event->size());
}
