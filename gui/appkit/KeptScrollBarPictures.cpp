#include "gui/appkit/KeptScrollBarPictures.h"

#include "gui/appkit/KeptWhileTheApplicationLives.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

#include <array>

namespace {

// One picture with everything it was painted from.
struct TKeptPicture
{
  // A style made after another one was deleted may take its address: its
  // class tells most of them apart, and their palettes the rest.
  const QStyle* style = nullptr;
  const QMetaObject* styleClass = nullptr;
  qreal pixelRatio = 1;
  QStyleOptionSlider option;
  QImage picture; // null: the style's picture let what lay below show
};

// Whether the two options paint the same bar.
bool SameLook(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
  return a.state == b.state && a.direction == b.direction && a.rect == b.rect &&
         a.subControls == b.subControls && a.activeSubControls == b.activeSubControls &&
         a.orientation == b.orientation && a.minimum == b.minimum && a.maximum == b.maximum &&
         a.sliderPosition == b.sliderPosition && a.sliderValue == b.sliderValue &&
         a.singleStep == b.singleStep && a.pageStep == b.pageStep && a.upsideDown == b.upsideDown &&
         a.tickPosition == b.tickPosition && a.tickInterval == b.tickInterval &&
         a.notchTarget == b.notchTarget && a.dialWrapping == b.dialWrapping && a.palette == b.palette &&
         a.fontMetrics == b.fontMetrics;
}

// The bar painted on a see-through ground: kept when every pixel came out
// opaque, else null.
QImage OpaquePicture(const QStyle& style, const QWidget& bar, const QStyleOptionSlider& option, qreal ratio)
{
  QImage picture(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.translate(-option.rect.topLeft());
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
  }
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (qAlpha(row[x]) != 255)
        return {};
  }
  // Opaque premultiplied pixels are the very values of the plain format,
  // which is copied without blending.
  return picture.convertToFormat(QImage::Format_RGB32);
}

// A view shows four bars; a few views' worth are kept, the oldest going
// first.
std::array<TKeptPicture, 8> g_kept;
size_t g_next = 0;

// The options hold the application's palettes and fonts, which go with it.
void ForgetKeptPictures()
{
  g_kept = {};
  g_next = 0;
}

} // namespace

bool DrawKeptScrollBarPicture(QPainter& painter, const QWidget& bar, const QStyleOptionSlider& option)
{
  // Style sheets and fading bars paint from more than the option.
  const QStyle* style = bar.style();
  if (!style || option.rect.isEmpty() || qstrcmp(style->metaObject()->className(), "QStyleSheetStyle") == 0 ||
      style->styleHint(QStyle::SH_ScrollBar_Transient, &option, &bar))
    return false;
  const qreal ratio = bar.devicePixelRatioF();
  if (!KeptWhileTheApplicationLives<&ForgetKeptPictures>())
    return false;
  const TKeptPicture* found = nullptr;
  for (const TKeptPicture& entry : g_kept)
    if (entry.style == style && entry.styleClass == style->metaObject() && entry.pixelRatio == ratio &&
        SameLook(entry.option, option)) {
      found = &entry;
      break;
    }
  if (!found) {
    TKeptPicture& entry = g_kept[g_next];
    g_next = (g_next + 1) % g_kept.size();
    entry = {style, style->metaObject(), ratio, option, OpaquePicture(*style, bar, option, ratio)};
    found = &entry;
  }
  if (found->picture.isNull())
    return false;
  painter.drawImage(option.rect.topLeft(), found->picture);
  return true;
}
