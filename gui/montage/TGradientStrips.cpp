/*
 * Paints vertical two-colour gradients by copying from cached images, kept per colour pair and
 * height.
 */
#include "gui/montage/TGradientStrips.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

const QImage& TGradientStrips::Strip(const QColor& top, const QColor& bottom, int height, int areaWidth)
{
  const TKey key{top.rgba(), bottom.rgba(), height};
  auto found = m_strips.find(key);
  // A wider strip serves narrower areas too; one that is too narrow is replaced below under the
  // same key.
  if (found != m_strips.end() && found->second.width() >= areaWidth)
    return found->second;
  constexpr qint64 kMostBytes = qint64(48) << 20;
  qint64 bytes = 0;
  for (const auto& entry : m_strips)
    bytes += entry.second.sizeInBytes();
  // Clearing frees every strip, so a returned reference must not be kept across another call. The
  // total is checked before the new strip is added and may pass 48 MiB by it.
  if (bytes > kMostBytes)
    m_strips.clear();
  QImage strip(std::max(1, areaWidth), std::max(1, height), QImage::Format_RGB32);
  QPainter painter(&strip);
  QLinearGradient gradient(0, 0, 0, std::max(1, height - 1));
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(strip.rect(), gradient);
  painter.end();
  return m_strips.insert_or_assign(key, std::move(strip)).first->second;
}

void TGradientStrips::FillRun(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom,
                              int areaWidth)
{
  // Without a second colour a plain fill is enough and nothing is cached.
  if (!bottom.isValid() || top == bottom) {
    painter.fillRect(rect, top);
    return;
  }
  const QImage& strip = Strip(top, bottom, rect.height(), areaWidth);
  painter.drawImage(rect.topLeft(), strip, QRect(0, 0, std::min(rect.width(), strip.width()), rect.height()));
}
