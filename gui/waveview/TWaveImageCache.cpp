#include "gui/waveview/TWaveImageCache.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

bool g_globalRepaint = false;

// Images let go by caches of views that closed or resized. A view opened
// in their place takes one of the same size and format instead of fresh
// memory, whose pages would each fault in as the first paint touches them.
// Kept few and bounded in bytes: enough for the panes of a view or two.
constexpr size_t kSpareImages = 4;
constexpr qsizetype kSpareBytes = 64 << 20;

std::vector<QImage>& SpareImages()
{
  thread_local std::vector<QImage> spares;
  return spares;
}

QImage TakeImage(QSize size, QImage::Format format)
{
  std::vector<QImage>& spares = SpareImages();
  for (auto it = spares.begin(); it != spares.end(); ++it) {
    if (it->size() == size && it->format() == format) {
      QImage image = std::move(*it);
      spares.erase(it);
      return image;
    }
  }
  return QImage(size, format);
}

void GiveImage(QImage&& image)
{
  // An image still shared with a copy elsewhere would only detach when
  // painted, so it is not worth keeping.
  if (image.isNull() || !image.isDetached() || image.sizeInBytes() > kSpareBytes)
    return;
  std::vector<QImage>& spares = SpareImages();
  qsizetype bytes = image.sizeInBytes();
  for (const QImage& spare : spares)
    bytes += spare.sizeInBytes();
  // The oldest go first.
  while (!spares.empty() && (spares.size() == kSpareImages || bytes > kSpareBytes)) {
    bytes -= spares.front().sizeInBytes();
    spares.erase(spares.begin());
  }
  spares.push_back(std::move(image));
}

} // namespace

TWaveImageCache::~TWaveImageCache()
{
  ReleaseImage();
}

void TWaveImageCache::ReleaseImage()
{
  GiveImage(std::move(m_image));
  m_image = QImage();
}

void TWaveImageCache::SetGlobalRepaint(bool on)
{
  g_globalRepaint = on;
}

bool TWaveImageCache::PrepareSize(bool force, int pixelFormat, QSize size, bool& repaint)
{
  if (pixelFormat != m_pixelFormat) {
    ReleaseImage();
    m_pixmap = QPixmap();
    m_size = QSize(-1, m_size.height());
    m_pixelFormat = pixelFormat;
    m_needsRepaint = true;
  }
  repaint = force || g_globalRepaint || m_needsRepaint;
  if (size != m_size) {
    repaint = true;
    m_size = size;
    if (size.width() > 0 && size.height() > 0) {
      ReleaseImage();
      if (pixelFormat != 0) {
        m_image = TakeImage(size, QImage::Format(pixelFormat));
        m_pixmap = QPixmap();
      } else {
        m_pixmap = QPixmap(size);
      }
    } else {
      ReleaseImage();
      m_pixmap = QPixmap();
    }
  }
  m_needsRepaint = false;
  return size.width() > 0 && size.height() > 0;
}

bool TWaveImageCache::Prepare(bool force, int pixelFormat, QSize size, const TState& s, bool& repaint)
{
  const bool usable = PrepareSize(force, pixelFormat, size, repaint);
  TState& o = m_state;
  const bool selection = s.selectionEnd >= s.selectionStart;
  if (s.displayType != o.displayType || s.rangeStart != o.rangeStart || s.rangeEnd != o.rangeEnd ||
      s.selectionStart != o.selectionStart || s.selectionEnd != o.selectionEnd || s.zoomSlot != o.zoomSlot ||
      s.verticalZoom != o.verticalZoom || s.verticalOffset != o.verticalOffset ||
      (selection && s.selectedChannels != o.selectedChannels))
    repaint = true;
  o = s;
  return usable;
}

std::unique_ptr<QPainter> TWaveImageCache::NewPainter()
{
  if (m_image.isNull())
    return std::make_unique<QPainter>(&m_pixmap);
  return std::make_unique<QPainter>(&m_image);
}

void TWaveImageCache::DrawTo(QPainter& painter) const
{
  if (m_image.isNull())
    painter.drawPixmap(0, 0, m_pixmap);
  else
    painter.drawImage(0, 0, m_image);
}

QImage TWaveImageCache::DeviceImageUnder(QPainter& painter, QSize size, int pixelFormat)
{
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || pixelFormat == 0 || size.isEmpty())
    return QImage();
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image)
    return QImage();
  auto* target = static_cast<QImage*>(device);
  if (target->format() != QImage::Format(pixelFormat) || target->devicePixelRatio() != 1.0 ||
      target->depth() != 32)
    return QImage();
  // Only a whole-pixel shift from the widget to the device, nothing that
  // blends or clips within the area.
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::trunc(transform.dx()) ||
      transform.dy() != std::trunc(transform.dy()) || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.hasClipping())
    return QImage();
  const QRect area(QPoint(int(transform.dx()), int(transform.dy())), size);
  if (!target->rect().contains(area))
    return QImage();
  const QRegion clip = engine->systemClip();
  if (!clip.isEmpty() && clip.intersected(area) != QRegion(area))
    return QImage();
  // Through the constant bits: the target is the painter's, which must go
  // on drawing into these very pixels.
  const qsizetype stride = target->bytesPerLine();
  auto* bits = const_cast<uchar*>(target->constBits()) + qsizetype(area.top()) * stride +
               qsizetype(area.left()) * (target->depth() / 8);
  return QImage(bits, size.width(), size.height(), stride, target->format());
}
