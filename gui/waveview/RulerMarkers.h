#pragma once

#include "model/audio/AudioTypes.h"

#include <QColor>
#include <QRect>

class QPainter;
class TAbstractMagnetArray;
class TAppPixmaps;
class TMarkerSequence;
class TViewZoom;

// What the marker row of a ruler draws and where its magnets go.
struct TRulerMarkerStyle
{
  int lineLength = 0; // lines below the row; 0 draws icons only
  int font = 2;
  bool labelsBelow = false;
  TAbstractMagnetArray* magnets = nullptr;
  int magnetKind = 2;
  frame_t magnetOffset = 0;
  const void* magnetOwner = nullptr; // else the marker owns its magnet
  QColor lineColor;
  QColor textColor;
  bool selectionBox = true;
};

// The shown markers of a sequence in a ruler row whose left edge shows
// firstVisible: icons, names and lines, and the markers' magnets.
void PaintRulerMarkers(QPainter& painter, const QRect& rect, const TViewZoom& zoom, frame_t firstVisible,
                       const TMarkerSequence& markers, const TRulerMarkerStyle& style,
                       const TAppPixmaps* pixmaps);
