#pragma once

#include "foundation/core/TEventSubscriber.h"
#include "gui/montage/ColumnStates.h"
#include "gui/montage/TClipView.h"
#include "gui/waveview/TViewZoom.h"
#include "model/audio/AudioTypes.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class TMontage;
class TMontageView;
class TMontageViewOptions;
class TTrackLayout;
class TWave;
class TWavePeakSource;

// The central widget of the montage view: the tracks as rows of clips on a
// time axis under a marker band and a time ruler. It keeps the horizontal
// zoom and the first visible frame, the cached views of the visible clips
// and a cached image of its content that is redrawn only when something
// shown changed; the cursors are drawn over that image on every paint.
// Main thread.
class TTrackArea : public QWidget, public TEventSubscriber
{
  Q_OBJECT
public:
  explicit TTrackArea(QWidget* parent = nullptr);
  ~TTrackArea() override;

  // Binds the area to the view, the track layout it shares with the track
  // headers and the montage, and subscribes to the montage's changes.
  void Attach(TMontageView* view, TTrackLayout* layout, TMontage* montage);

  int MarkerBandHeight() const { return m_markerBandHeight; }
  int RulerHeight() const { return m_rulerHeight; }
  TTrackLayout* GetLayout() const { return m_layout; }
  TMontage* GetMontage() const { return m_montage; }
  const TViewZoom& GetZoom() const { return m_zoom; }

  // The visible frames: from the first visible frame to the last frame of
  // the last column.
  frame_t FirstVisibleFrame() const { return m_firstFrame; }
  frame_t LastVisibleFrame() const;
  TFrameRange VisibleFrameRange() const { return TFrameRange(m_firstFrame, LastVisibleFrame()); }
  // The column of a frame and the first frame of a column, in this area's
  // pixels (the first visible frame at x 0).
  qint64 FrameToX(frame_t frame) const;
  frame_t XToFrame(int x) const;

  // Zooms to the samples per pixel keeping the frame at anchorX where it is;
  // true when the zoom changed.
  bool SetZoom(frame_t anchor, int anchorX, double samplesPerPixel);
  // Makes frame first the first visible frame (never below 0); the new one.
  frame_t ScrollTo(frame_t first);
  // Shows the range across the width (refitting the zoom).
  void SetVisibleRange(const TFrameRange& range);
  // The whole montage across the width, and with allTracks every track.
  void ShowWhole(bool allTracks);
  void CenterOn(frame_t position);

  // The clip views are stale: the next paint or hit test rebuilds them.
  void SetNeedsLayout();
  void RebuildClipViews();
  // Marks the image stale (imageStale) and repaints.
  void RequestRepaint(bool imageStale = true);
  const std::vector<std::unique_ptr<TClipView>>& ClipViews() const { return m_clipViews; }
  // The clip view at the point, or null.
  TClipView* ClipViewAt(QPoint point);

  // Redraws the whole content into the cached image.
  void PaintContent(QPainter& painter, const QRect& rect);
  // The colour scheme a clip is painted with.
  static int SchemeOfClip(const TClip& clip, const TMontage& montage);

  // TEventSubscriber
  void OnEvent(int code, long value, double number, void* object, TEventPublisher* publisher,
               int flags) override;

signals:
  void SignalNewVisibleRange();
  void SignalSceneZoomingX(double samplesPerPixel);
  void SignalMouseFramePosition(TTrackArea* area, frame_t frame, int track);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void OnNewSize();
  void PaintRowBackground(QPainter& painter, const QRect& row, int track, const QRect& clip);
  void PaintClipBody(QPainter& painter, TClipView& view, const QRect& rect);
  void PaintFades(QPainter& painter, const TClipView& view);
  void PaintRulerBands(QPainter& painter, const QRect& rect);
  void PaintCursor(QPainter& painter, frame_t position, const QColor& color, int width);
  TWavePeakSource* PeakSourceOf(const TClip& clip);

  TMontageView* m_view = nullptr;
  TTrackLayout* m_layout = nullptr;
  TMontage* m_montage = nullptr;
  TViewZoom m_zoom;
  frame_t m_firstFrame = 0;
  int m_markerBandHeight = 0;
  int m_rulerHeight = 0;
  QImage m_image;
  bool m_imageStale = true;
  bool m_needsLayout = true;
  bool m_sized = false;
  std::vector<std::unique_ptr<TClipView>> m_clipViews;
  TColumnStates m_columns;
  std::map<const TWave*, std::unique_ptr<TWavePeakSource>> m_peakSources;
};
