#pragma once

#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TWaveLayout.h"
#include "model/audio/AudioTypes.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <limits>

class TClip;

// The cached view of one visible clip: where the track area paints it, the
// part of it that is visible, its name, the widths of its fade-handle
// zones and the lines of its channel lanes. The painter, the hit tests and
// the snapping all read these, so that they agree to the pixel. Rectangles
// are inclusive, as QRect has them.
class TClipView
{
public:
  // The fade handles reach this many pixels into the clip from each edge.
  static constexpr int kFadeHandlePixels = 5;
  // The column of a cue line that is not shown.
  static constexpr int kNoLine = std::numeric_limits<int>::max();
  enum EEdge
  {
    kStartVisible = 0x1,
    kEndVisible = 0x2
  };

  TClipView(const QRect& frame, const QString& name, TClip* clip, frame_t firstVisible, frame_t lastVisible,
            int edges);

  // The body rectangle, the channel lanes and the fade zones from the frame
  // (a folded track's clip has no lanes and no zones).
  void Layout(frame_t framesPerHandle, bool folded);

  TClip* clip;
  QRect frame;
  QRect body;
  QString name;
  frame_t firstVisible, lastVisible;
  int edges;
  int row = -1;
  int scheme = 0;
  // What the body shows of a stereo source on a track of a mid/side pair:
  // 0 the mid, 1 the side signal; -1 its own channels.
  int midSideChannel = -1;
  // The clip's change counter when its waveform was last painted.
  quint32 seenChanges = 0;
  bool visible = false;
  int startZoneWidth = 0, endZoneWidth = 0;
  int startEdgeX = -1, endEdgeX = -1;
  // The columns of the cue point and of the end cue point, when visible.
  int cueX = kNoLine, endCueX = kNoLine;
  // The lanes and the name, relative to the body's top left corner: the
  // body is drawn into its own image.
  TWaveLayout lanes;
  TPeakBuffer peaks{0, false};

  // What the body's image shows: drawn again only when any of it changed.
  struct TImageKey
  {
    frame_t firstVisible = 0, lastVisible = -1;
    qint64 samplesPerPixel = 0;
    int pixelsPerSample = 0;
    QSize size;
    int scheme = -1;
    int midSideChannel = -1;
    bool selected = false;
    float verticalZoom = 0;
    quint64 contentSerial = 0;
    QString name;
    bool operator==(const TImageKey& other) const = default;
  };
  QImage image;
  TImageKey imageKey;
};
