#pragma once

#include "gui/appkit/TDropHandler.h"
#include "gui/appkit/TMouseObserver.h"
#include "gui/viewbase/TPlaybackHints.h"
#include "gui/waveview/IMagneticScene.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveControlSnapshot.h"
#include "gui/waveview/TWaveImageCache.h"
#include "gui/waveview/TWaveLayout.h"
#include "gui/waveview/TWaveMagnetArray.h"
#include "gui/waveview/TWavePeakSource.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TTimeFormat.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class TWave;
class QKeyEvent;
class TWaveControl;
class TMarker;
class TMouseAction;
class TWaveMagneticAction;
struct TWaveHit;

// The widget inside each wave control that shows one audio file: a ruler
// band on top and one or two channel bands below. It keeps the horizontal
// zoom and the visible sample range of its control, paints the waveform
// into a cached image and draws the cursors and indicators over it. The
// control decides how range and zoom change; the scene stores, converts
// and paints. Main thread.
class TWaveScene : public QWidget, public IMagneticScene
{
  Q_OBJECT
public:
  // Clamp modes of the column conversions.
  enum EClamp
  {
    kNoClamp = 0,
    kClampToWidth = 1,
    kClampWide = 2
  };

  explicit TWaveScene(TWaveControl* control, QWidget* parent = nullptr);
  ~TWaveScene() override;

  void AttachDocument(TWave* document, bool secondary, const TWaveSceneState* state);
  TWaveSceneState GetState() const;
  TWave* GetDocument() const { return m_document; }
  TWaveControl* GetControl() const { return m_control; }

  // Layout.
  void ComputeLayout();
  const TWaveLayout& GetLayout() const { return m_layout; }
  int GetBandCount() const;

  // Coordinates (positions are absolute samples).
  qint64 SampleToColumn(frame_t pos, int clamp) const;
  qint64 SampleToLastColumn(frame_t pos, int clamp) const;
  frame_t ColumnToSample(qint64 column) const;
  frame_t ColumnToLastSampleOf(qint64 column) const;
  frame_t ColumnsToSamples(qint64 columns) const;
  qint64 FirstVisibleColumn() const;
  int ChannelMaskAt(QPoint point, bool ownBand) const override;

  // Vertical view (display index 0 only).
  double GetVerticalZoom() const { return m_verticalZoom; }
  void SetVerticalZoom(double zoom);
  double GetVerticalOffset() const { return m_verticalOffset; }
  void SetVerticalOffset(double offset);
  bool IsVerticalViewReset() const;
  int VerticalOffsetPixels() const;
  int LevelToY(int band, double level) const;
  double YToLevel(int band, int y) const;
  QString LevelTextAt(int y) const;
  int GetDisplayIndex() const { return m_displayIndex; }

  // Visible range and zoom.
  frame_t GetFirstVisible() const { return m_firstVisible; }
  frame_t GetLastVisible() const { return m_lastVisible; }
  TFrameRange GetVisibleRange() const { return {m_firstVisible, m_lastVisible}; }
  bool HasValidRange() const { return m_lastVisible >= m_firstVisible; }
  const TViewZoom& GetZoom() const { return m_zoom; }
  // Answers 6 when the range changed, else 0.
  int SetVisibleRange(frame_t start, frame_t end, bool fit);
  int SetZoom(frame_t anchor, qint64 anchorColumn, bool centre, double samplesPerPixel);
  void FitVisibleRangeToWidth(int width);
  void RestoreRangeAndZoom(const TFrameRange& range, const TViewZoom& zoom);
  void FitWholeDocument(int width);

  // Cursors: kind 0 edit cursor, 1 playback cursor. Answers whether the
  // view scrolled or repainted.
  bool TrackPosition(frame_t position, frame_t secondPosition, int kind, bool follow);
  frame_t TrackedPosition(int kind) const { return m_tracked[kind].position; }

  // Painting.
  void UpdateRulerBand(bool dirty);
  // The columns of the edit cursor's bar and glow, the whole height: what
  // its blink shows or hides.
  void UpdateCursorColumns();
  // The transport's playback range and anchor (the parts of TPlaybackHints
  // given), drawn over the main control's time ruler.
  void SetTimeGrid(const TPlaybackHints& hints, int parts);
  const TPlaybackHints& GetTimeGrid() const { return m_timeGrid; }
  // The nearest edit-cursor magnet around the position's column, or the
  // position itself.
  frame_t SnapPosition(frame_t position, int channel) const;
  // Moves the selected audio by one pixel's worth of samples; false when
  // nothing moved. A failed edit is shown to the user.
  bool Nudge(bool right);
  void RefreshWaveform();
  void MarkImageDirty() { m_imageDirty = true; }
  void SetRangeIndicatorShown(bool shown) { m_rangeIndicatorShown = shown; }
  const TTimeFormat& GetTimeFormat() const { return m_timeFormat; }
  void SetTimeFormat(const TTimeFormat& format);
  TPeakBuffer& GetPeakBuffer() { return m_peaks; }
  // How many pictures went straight into the window (each a first one).
  int GetWindowPictures() const { return m_windowPictures; }
  IPeakSource* GetPeakSource() const { return m_peakSource.get(); }
  // Empties the peak cache so that the next paint reads the waveform again.
  void ForgetPeaks();
  TMouseObserver& GetMouseObserver() { return m_mouseObserver; }
  // The pencil's stroke, sorted by column, drawn over the waveform.
  std::vector<QPoint>& PencilPoints() { return m_pencilPoints; }
  const TWaveMagnetArray& GetMagnets() const { return m_magnets; }

  // Mouse: the zones under a point (with the keyboard's modifiers now, or
  // the given ones) and the action a press starts (button 1 left, 2 right,
  // 4 middle; null when none, e.g. after a context menu).
  TWaveHit HitTest(QPoint point) const;
  TWaveHit HitTest(QPoint point, Qt::KeyboardModifiers modifiers) const;
  TMouseAction* CreateMouseAction(int button, QPoint point, Qt::KeyboardModifiers modifiers);
  QString MarkerHoverText(const TMarker& marker) const;
  // Moves the selection edge at the cursor (or, without a selection, a new
  // edge from the cursor) by step pixels, as a mouse drag of it would.
  void StepSelection(int step);
  int SnapIndicatorMask() const { return m_snapMask; }
  // Readies a drop that enters elsewhere (the level ruler) to land at the
  // start of the file, as if snapped to its magnet; a drop event handed to
  // the scene then inserts there.
  void BeginDropAtFileStart(QPoint point);

  // IMagneticScene.
  frame_t FirstVisibleSample() const override { return m_firstVisible; }
  frame_t LastVisibleSample() const override { return m_lastVisible; }
  int ChannelAreaTop() const override { return m_layout.top; }
  int ChannelAreaBottom() const override { return m_layout.bottom; }
  int SampleToColumn(frame_t pos) const override { return int(SampleToColumn(pos, kClampWide)); }
  int SampleToLastColumn(frame_t pos) const override { return int(SampleToLastColumn(pos, kClampWide)); }
  frame_t ColumnToSample(int column) const override { return ColumnToSample(qint64(column)); }
  frame_t GetLength() const override;
  frame_t GetCursor() const override;
  frame_t GetSelectionStart() const override;
  frame_t GetSelectionEnd() const override;
  bool IsChannelInSelection(int channel) const override;
  QObject* SceneObject() override { return this; }
  frame_t ColumnToLastSample(int column) const override { return ColumnToLastSampleOf(column); }
  void SetSnapIndicator(int column, int mask) override;
  QPoint MapToGlobal(QPoint point) const override { return mapToGlobal(point); }

signals:
  void SignalMouseFramePosition(TWaveScene* scene, frame_t frame, int y);
  void SignalSceneZoomingX(double samplesPerPixel);
  void SignalSceneZoomingY();
  void SignalUpdatedSpectrumRegion();
  void SignalNewVisibleRange();

public slots:
  void _ForceUpdate();
  void _ForceUpdateWithoutDataChange();
  void _UpdatedSampleRate();
  // The second pass of a drop.
  void _PostedDropEvent(ShMimeData mimeData);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void customEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  struct TTracked
  {
    frame_t position = -1;
    qint64 column = 0;
  };
  // Paints the waveform into the image cache, or into `into` (an image of
  // the pane's size) instead.
  void PaintImage(const QRect& update, QImage* into = nullptr);
  TWaveImageCache::TState CacheState() const;
  // Paints the image cache where the pane's first picture went straight
  // into the window, so that the paints after it copy from the cache.
  void FillImageCache();
  // Starts reading the first picture's columns ahead, from the file's
  // stored samples or its peaks (TWavePeakSource::PrefetchStoredColumns,
  // PrefetchColumnKeys).
  void PrefetchFirstColumns();
  // The column widths whose columns the peak buffer takes from the stored
  // samples: above the direct reads, below the finest peak block (and from
  // that block on, from the peaks).
  static constexpr qint64 kPrefetchMinColumnFrames = 8;
  static constexpr qint64 kPrefetchMaxColumnFrames = 256;
  void PaintOverlays(QPainter& painter);
  void TellShownTimeFormat();
  QRect TimeRulerRect() const;
  int ChannelCount() const;
  QRect CursorBar(qint64 column, int channelMask) const;
  bool IsFocusedHere() const;
  QCursor ToolCursor(int tool, int flags) const;
  void ShowContextMenu(const TWaveHit& hit, QPoint point, Qt::KeyboardModifiers modifiers);
  // The editor command whose key the event is, when the waveform answers
  // it (WaveSceneKeys.cpp); empty otherwise.
  QByteArray KeyCommand(const QKeyEvent& event) const;
  void EndDrop();

  TMouseObserver m_mouseObserver;
  TWaveLayout m_layout;
  TWaveControl* m_control;
  TWaveImageCache m_cache;
  int m_snapMask = 0;
  int m_snapColumn = 0;
  TWaveMagneticAction* m_dropAction = nullptr;
  TFrameRange m_dropSelection; // the selection when the drag entered
  quint64 m_dropSelectionChannels = 0;
  std::vector<QPoint> m_pencilPoints;
  TPeakBuffer m_peaks{-1, false};
  TWave* m_document = nullptr;
  std::unique_ptr<TWavePeakSource> m_peakSource;
  TWaveMagnetArray m_magnets{*this};
  bool m_imageDirty = false;
  bool m_paintReported = false;
  // Whether the image cache has held a picture of the pane: until then a
  // paint of the whole pane draws into the window's pixels directly.
  bool m_cacheFilled = false;
  int m_windowPictures = 0;
  bool m_prefetchAsked = false;
  bool m_rangeIndicatorShown = true;
  TTimeFormat m_timeFormat;
  bool m_secondary = false;
  TTracked m_tracked[2];
  int m_displayIndex = 0;
  double m_verticalZoom = 1.0;
  double m_verticalOffset = 0;
  frame_t m_firstVisible = 0;
  frame_t m_lastVisible = -1;
  TViewZoom m_zoom;
  TPlaybackHints m_timeGrid;
  QTimer m_markerTextTimer;
  int m_keyboardStepFlags = -1; // hit flags of the press a keyboard step makes
  QString m_markerText;
  QPoint m_markerTextAt;
};

Q_DECLARE_METATYPE(TWaveScene*)

// The big keyboard step in pixels for a width: 5 below 50 pixels, else a
// tenth of the width, at most 30.
int BigStepPixels(int width);
