#pragma once

#include "model/audio/AudioTypes.h"
#include "model/audio/TEnvelopeSet.h"

#include <QColor>
#include <QPixmap>
#include <QPolygon>
#include <QRect>
#include <QString>

class IPeakSource;
class QImage;
class QPainter;
class TAbstractMagnetArray;
class TAppPixmaps;
class TMarkerSequence;
class TPeakBuffer;
struct TEnvelopeCache;
class TTimeRulerPainter;
class TViewZoom;
class TWaveColorScheme;
class TWaveLayout;

// Everything one call of PaintWaveform paints: one area of a document.
struct TWaveformPaintInput
{
  QPainter* painter = nullptr;
  QImage* image = nullptr; // when given, bars go straight into its pixels
  int ownerKind = 1;       // 1 audio-file view, 2 montage clip
  QRect update;
  const TWaveLayout* area = nullptr;
  float verticalZoom = 1;
  float gain = 1, secondGain = 1;
  bool drawBackgrounds = true;
  bool backgroundOnly = false;
  const TWaveColorScheme* scheme = nullptr;
  int blockOverride = -1;
  bool highlighted = false;
  TPeakBuffer* peaks = nullptr;
  IPeakSource* document = nullptr; // none: backgrounds and overlays only
  float peakProgress = 0;          // of the document's peak file, 0 to 1
  QPixmap icon;
  QString label;
  QString message;
  frame_t rangeStart = 0, rangeEnd = -1;
  int shownChannels = 1;                     // 3 two lanes; 2 the second channel in one lane
  int selectionFirst = 1, selectionLast = 0; // columns, inclusive
  int selectedLanes = 0;
  const TViewZoom* zoom = nullptr;
  int verticalOffset = 0;
  const QPolygon* overlay = nullptr;
  TEnvelopeSet* envelopes = nullptr;
  frame_t envelopeOffset = 0;
  TEnvelopeCache* envelopeCache = nullptr;
  bool thickEnvelopeLines = false;
  int hotEnvelope = -1;
  QColor envelopeColor = Qt::black;
  bool envelopeCurves = false;          // every envelope drawn along its curve table, not point to point
  const TAppPixmaps* pixmaps = nullptr; // the marker and envelope handle icons
  int gainMode = 0;                     // 0 unity, 1 pan-split gain with clip envelopes, 2 the gain
  int panLaw = -1;
  const TTimeRulerPainter* ruler = nullptr; // the ruler band, when the area has one
  const TMarkerSequence* marks = nullptr;   // markers drawn in the ruler band
  int markLineLength = 0;                   // their lines below the marker row; 0 draws icons only
  bool markLabelsBelow = false;             // names beside the icons in the row, not under it
  TAbstractMagnetArray* magnets = nullptr;  // filled by the ruler and the marks
  float* measure = nullptr;                 // when given nothing is drawn: the largest amplitude
  bool selected = false;
  bool inverted = false;
  bool midSide = false;
  bool endLine = false;
  bool interpolatedCurve = true; // the "InterpolatedWaveZoomedCurve" preference
};

// Draws a range of a document as a waveform: lane backgrounds, axis and
// quarter lines, the waveform as bars, a min/max polyline or a sample curve
// with bullets depending on the zoom, selection colours, the ruler band and
// end line, shading past the audio, the label and the peak-file message.
void PaintWaveform(const TWaveformPaintInput& in);

// The diameter of the sample bullets of a zoomed-in curve; 0: none.
int SampleBulletDiameter(qint64 pixelsPerSample);

// The ruler band and end-of-audio line of an area (after its lanes).
void PaintWaveHeader(QPainter& painter, const TWaveformPaintInput& in, frame_t documentLength);
