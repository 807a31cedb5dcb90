#include "gui/loops/TLoopPointWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

TLoopPointWidget::TLoopPointWidget(QWidget* parent) : QFrame(parent)
{
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::SizeHorCursor);
  setMinimumSize(200, 100);
}

TLoopPointWidget::~TLoopPointWidget() = default;

void TLoopPointWidget::SetHost(TLoopTuner* host, const TLoopPointViewOptions* options,
                               std::function<bool()> hasLoop, std::function<void()> moved)
{
  m_host = host;
  m_options = options;
  m_hasLoop = std::move(hasLoop);
  m_moved = std::move(moved);
}

void TLoopPointWidget::DropBuffers()
{
  m_frames.clear();
  m_frames.shrink_to_fit();
}

bool TLoopPointWidget::ReadView(frame_t point, int width, std::vector<std::vector<float>>& columns,
                                int& fileEndColumn)
{
  const int zoom = m_options->zoom;
  const int channels = static_cast<int>(m_host->Ask(ELoopTunerRequest::ltrChannelCount));
  const frame_t length = m_host->Ask(ELoopTunerRequest::ltrFileLength);
  const qint64 frames = qint64(zoom) * width;
  if (channels < 1 || frames < 1)
    return false;
  m_frames.resize(static_cast<size_t>(channels));
  std::vector<float*> pointers;
  for (auto& channel : m_frames) {
    channel.assign(static_cast<size_t>(frames), 0.0f);
    pointers.push_back(channel.data());
  }
  // The view is centred on the point; silence stands before the file's
  // start and after its end.
  const frame_t first = point - qint64(zoom) * (width / 2);
  TLoopReadRequest read{pointers.data(), first, frames, m_options->processed ? 0 : 1};
  if (m_host->Ask(ELoopTunerRequest::ltrReadAudio, &read) < 0)
    return false;
  fileEndColumn = length >= first && length < first + frames ? int((length - first) / zoom) : -1;
  columns.assign(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(width), 0.0f));
  for (int c = 0; c < channels; ++c) {
    for (int x = 0; x < width; ++x) {
      const float* group = m_frames[c].data() + qint64(x) * zoom;
      const auto [low, high] = std::minmax_element(group, group + zoom);
      columns[c][x] = std::fabs(*high) < std::fabs(*low) ? *low : *high;
    }
  }
  return true;
}

void TLoopPointWidget::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inner = contentsRect();
  painter.fillRect(inner, Qt::white);
  if (!m_host || !m_options || !m_hasLoop || !m_hasLoop()) {
    painter.drawText(inner, Qt::AlignCenter, tr("No Loop"));
    return;
  }
  const int width = inner.width();
  const int half = width / 2;
  const frame_t start = m_host->Ask(ELoopTunerRequest::ltrLoopStart);
  const frame_t end = m_host->Ask(ELoopTunerRequest::ltrLoopEnd);
  std::vector<std::vector<float>> atEnd, atStart;
  int endFileEnd = -1, startFileEnd = -1;
  if (!ReadView(end, width, atEnd, endFileEnd) || !ReadView(start, width, atStart, startFileEnd))
    return;

  float largest = 0.0f;
  for (const auto* view : {&atEnd, &atStart})
    for (const auto& channel : *view)
      for (float v : channel)
        largest = std::max(largest, std::fabs(v));
  const double scale = m_options->autoZoom && largest > 0.0f ? 1.0 / largest : 1.0;

  painter.setPen(QColor(Qt::lightGray));
  painter.drawLine(inner.left() + half, inner.top(), inner.left() + half, inner.bottom());
  const int channels = static_cast<int>(atEnd.size());
  const int lanes = m_options->merge || channels == 1 ? 1 : 2;
  const int laneHeight = inner.height() / lanes;
  if (lanes == 2)
    painter.drawLine(inner.left(), inner.top() + laneHeight, inner.right(), inner.top() + laneHeight);

  painter.setRenderHint(QPainter::Antialiasing, true);
  const QColor strong[2] = {QColor(Qt::blue), QColor(Qt::red)};
  const QColor pale[2] = {QColor(160, 160, 255), QColor(255, 160, 160)};
  auto drawColumns = [&](const std::vector<float>& values, int from, int to, int lane, const QColor& colour) {
    const double middle = inner.top() + lane * laneHeight + laneHeight / 2.0;
    QPainterPath path;
    for (int x = from; x < to; ++x) {
      const QPointF p(inner.left() + x, middle - values[x] * scale * laneHeight / 2.0);
      if (x == from)
        path.moveTo(p);
      else
        path.lineTo(p);
    }
    painter.setPen(colour);
    painter.drawPath(path);
  };
  for (int lane = 0; lane < lanes; ++lane) {
    const double middle = inner.top() + lane * laneHeight + laneHeight / 2.0;
    painter.setPen(QPen(QColor(Qt::lightGray), 1, Qt::DotLine));
    painter.drawLine(QPointF(inner.left(), middle), QPointF(inner.right(), middle));
  }
  const int shown = std::min(channels, 2);
  for (int c = 0; c < shown; ++c) {
    const int lane = lanes == 1 ? 0 : c;
    if (m_options->overlap) {
      // The audio on the other side of each point, paler.
      drawColumns(atStart[c], 0, half, lane, pale[c]);
      drawColumns(atEnd[c], half, width, lane, pale[c]);
    }
    drawColumns(atEnd[c], 0, half, lane, strong[c]);
    drawColumns(atStart[c], half, width, lane, strong[c]);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(Qt::lightGray), 1, Qt::DotLine));
  for (int column : {endFileEnd, startFileEnd}) {
    if (column >= 0 && (m_options->overlap || (column == endFileEnd ? column < half : column >= half)))
      painter.drawLine(inner.left() + column, inner.top(), inner.left() + column, inner.bottom());
  }

  QFont small = font();
  small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
  painter.setFont(small);
  painter.setPen(Qt::black);
  const QRect right(inner.left() + half + 3, inner.top() + 2, width - half - 6, inner.height() - 4);
  const QRect left(inner.left() + 3, inner.top() + 2, half - 6, inner.height() - 4);
  painter.drawText(right, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("<- %1").arg(start));
  painter.drawText(left, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("%1 ->").arg(end));
  painter.setPen(QColor(0xff000080));
  const int rate = std::max<int>(1, int(m_host->Ask(ELoopTunerRequest::ltrSampleRate)));
  painter.drawText(right, Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("[%1 s / %2]").arg(double(end - start) / rate, 0, 'f', 3).arg(end - start));
}

void TLoopPointWidget::mousePressEvent(QMouseEvent* event)
{
  if (!m_host || !m_hasLoop || !m_hasLoop())
    return;
  m_host->HostRequest(ELoopTunerRequest::ltrPointDrag, 1);
  m_pressedX = event->pos().x();
  m_dragged = m_pressedX - contentsRect().left() < contentsRect().width() / 2 ? 0 : 1;
  m_pressedEnd = m_host->Ask(ELoopTunerRequest::ltrLoopEnd);
  m_pressedStart = m_host->Ask(ELoopTunerRequest::ltrLoopStart);
}

void TLoopPointWidget::mouseMoveEvent(QMouseEvent* event)
{
  if (m_dragged < 0 || !m_host)
    return;
  const frame_t frames = frame_t(m_options->zoom) * (event->pos().x() - m_pressedX);
  bool accepted = false;
  if (m_options->linked) {
    accepted = m_host->HostRequest(ELoopTunerRequest::ltrSetLoopEnd, qintptr(m_pressedEnd - frames)) != 0;
    if (accepted)
      accepted =
          m_host->HostRequest(ELoopTunerRequest::ltrSetLoopStart, qintptr(m_pressedStart - frames)) != 0;
  } else if (m_dragged == 0) {
    accepted = m_host->HostRequest(ELoopTunerRequest::ltrSetLoopEnd, qintptr(m_pressedEnd - frames)) != 0;
  } else {
    accepted = m_host->HostRequest(ELoopTunerRequest::ltrSetLoopStart, qintptr(m_pressedStart - frames)) != 0;
  }
  if (accepted) {
    update();
    if (m_moved)
      m_moved();
  }
}

void TLoopPointWidget::mouseReleaseEvent(QMouseEvent*)
{
  if (!m_host || !m_hasLoop || !m_hasLoop())
    return;
  m_host->HostRequest(ELoopTunerRequest::ltrPointDrag, 0);
  m_dragged = -1;
  m_host->Ask(ELoopTunerRequest::ltrRefreshPlayback);
}
