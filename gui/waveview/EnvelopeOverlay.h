#pragma once

#include "model/audio/AudioTypes.h"

#include <QPolygon>
#include <QRect>

#include <vector>

class QPainter;
struct TWaveformPaintInput;

// The pixel points of one envelope as last drawn: its line and its points.
struct TEnvelopePolyline
{
  QPolygon curvePoints;
  QPolygon handlePoints;
  int firstPoint = -1; // envelope point of the first handle point
};

// A view's cached envelope geometry; the owner sets the rebuild flag when
// envelopes, zoom, range or area change, so other repaints reuse the points.
struct TEnvelopeCache
{
  std::vector<TEnvelopePolyline> records;
  bool rebuild = true;
};

// Draws the call's envelopes over the waveform with a handle icon on every
// editable point. rangeStart is the painted range's first sample after the
// zoomed-in adjustment; clip the painted columns.
void PaintClipEnvelopes(QPainter& painter, const TWaveformPaintInput& in, frame_t rangeStart,
                        const QRect& clip);
