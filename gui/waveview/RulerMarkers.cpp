/*
 * Paints the markers of a ruler from the first visible frame to the right edge, and registers
 * their lines as magnets if the style asks for it. One pass over the sequence draws selection
 * boxes and icons at once but only collects lines and labels, which are painted afterwards so that
 * the names lie on top of the icons and lines. The pass stops at the first marker beyond the edge,
 * so it relies on the sequence being in position order.
 */
#include "gui/waveview/RulerMarkers.h"

#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/PaintingHelpers.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/viewbase/TAbstractMagnetArray.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <QFontMetrics>
#include <QPainter>

#include <vector>

namespace {

// Where a marker's icon starts relative to the marker's column.
int IconOffset(qint32 type)
{
  // The icon box is 13 pixels wide, so the offset decides which part of it sits on the marker. For
  // a marker at column 100, a start's box spans 97 to 109, an end's 91 to 103 and any other 94 to
  // 106, centred.
  switch (type) {
  case kMarkerCdTrackStart:
  case kMarkerLoopStart:
  case kMarkerExclusionStart:
  case kMarkerPlaybackStart:
  case kMarkerRegionStart:
  case kMarkerErrorStart:
  case kMarkerCorrectionStart:
    return -3;
  case kMarkerCdTrackEnd:
  case kMarkerLoopEnd:
  case kMarkerExclusionEnd:
  case kMarkerRegionEnd:
  case kMarkerErrorEnd:
  case kMarkerCorrectionEnd:
    return -9;
  default:
    return -6;
  }
}

// A label held back until the lines are drawn; an empty prefix means that only the name is
// painted.
struct TLabel
{
  QPoint at;
  QString name;
  QString prefix;
};

} // namespace

void PaintRulerMarkers(QPainter& painter, const QRect& rect, const TViewZoom& zoom, frame_t firstVisible,
                       const TMarkerSequence& markers, const TRulerMarkerStyle& style,
                       const TAppPixmaps* pixmaps)
{
  if (markers.IsEmpty())
    return;
  TScopedPainterPreserver keep(painter);
  TAbstractMagnetArray* magnets = style.magnets;
  if (magnets) {
    // Marker magnets are refreshed at each paint that has markers. Any other kind is filled once:
    // if its bit is already set, the null pointer keeps the loop from adding the same magnets
    // again.
    if (style.magnetKind == TAbstractMagnetArray::kMarker)
      magnets->Refresh(TAbstractMagnetArray::kMarker, true, style.magnetOwner);
    else if (magnets->m_filledKinds & style.magnetKind)
      magnets = nullptr;
    else
      magnets->m_filledKinds |= style.magnetKind;
  }
  int index = -1;
  if (!markers.FindAtOrAfter(firstVisible, &index, true))
    return;
  const int right = rect.left() + rect.width(); // exclusive
  const int bottom = rect.top() + rect.height();
  std::vector<QLine> lines;
  std::vector<TLabel> labels;
  for (; index < markers.Count(); ++index) {
    const TMarker& marker = *markers.At(index);
    if (!markers.IsTypeVisible(marker.GetType()))
      continue;
    // The difference is taken in frames before scaling, so the column is relative to the
    // rectangle's left edge.
    const int x = rect.left() + int(zoom.SampleToPixel(marker.GetPosition() - firstVisible));
    if (x >= right)
      break;
    if (x < rect.left())
      continue;
    const int iconLeft = x + IconOffset(marker.GetType());
    if (iconLeft >= right)
      break;
    int iconTop = bottom - 13;
    if (marker.GetType() == kMarkerGeneric || marker.GetType() == kMarkerTemporary ||
        marker.GetType() == kMarkerCdTrackIndex)
      iconTop += 2;
    // A QRect made of two points includes both corners, so this fills 13 by 13 pixels, ending on
    // the last row. It goes first to lie behind the icon.
    if (marker.IsSelected() && style.selectionBox)
      painter.fillRect(QRect(QPoint(iconLeft, bottom - 13), QPoint(iconLeft + 12, bottom - 1)),
                       QColor(0, 120, 120));
    const int type = marker.GetType();
    // The type indexes the pixmap arrays, so types outside them get no icon but keep their label
    // and line.
    if (pixmaps && type >= 0 && type < TAppPixmaps::kMarkerTypes) {
      const QPixmap& icon =
          marker.HasFlag(0x2) ? pixmaps->lockedMarkerPixmaps[type] : pixmaps->markerPixmaps[type];
      if (!icon.isNull())
        painter.drawPixmap(iconLeft, iconTop, icon);
    }
    // Either just right of the 13-pixel icon box or close to the marker's line; dy later turns
    // this point into a text baseline.
    const QPoint at(style.labelsBelow ? iconLeft + 14 : x + 3, bottom - 1);
    if (marker.GetCdTrackInfo())
      labels.push_back(TLabel{at, marker.DisplayName(), marker.DisplayPrefix()});
    else if (!marker.GetName().isEmpty())
      labels.push_back(TLabel{at, marker.GetName(), QString()});
    if (style.lineLength != 0) {
      lines.emplace_back(x, bottom, x, bottom + style.lineLength);
      if (magnets) {
        QRect magnet;
        // setCoords takes inclusive corners, so the magnet is two columns wide.
        magnet.setCoords(x, bottom, x + 1, bottom + style.lineLength);
        magnets->Add(style.magnetKind, style.magnetOffset + marker.GetPosition(), magnet,
                     style.magnetOwner ? style.magnetOwner : &marker, -1);
      }
    }
  }
  if (lines.empty())
    return; // names need their lines: an icon row shows icons only
  painter.setPen(style.lineColor);
  painter.drawLines(lines.data(), int(lines.size()));
  const QFont font = TCommonFontSet::Font(style.font);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // drawText takes a baseline. With labelsBelow the text is lifted to end above the bottom row: a
  // descent of 3 gives -5, or -7 for font 4. Otherwise the ascent moves it down so that it hangs
  // from that row.
  const int dy = style.labelsBelow ? -(metrics.descent() + 1 + (style.font == 4 ? 3 : 1)) : metrics.ascent();
  for (const TLabel& label : labels) {
    // Set again for each label, as a prefix leaves its own colour in the painter.
    painter.setPen(style.textColor);
    painter.drawText(label.at + QPoint(0, dy), label.name);
    if (!label.prefix.isEmpty()) {
      painter.setPen(ModernStyleData::Color(ModernStyleData::kMarkerPrefix));
      // Drawn from the same point as the name, so it covers the name's beginning in the prefix
      // colour.
      painter.drawText(label.at + QPoint(0, dy), label.prefix);
    }
  }
}
