#pragma once

#include "framework/appkit/TMouseWheelFilter.h"
#include "gui/appkit/TDropHandler.h"
#include "gui/montage/ColumnStates.h"
#include "gui/montage/TClipNameTexts.h"
#include "gui/montage/TClipView.h"
#include "gui/montage/TGradientStrips.h"
#include "gui/montage/TMagnetArray.h"
#include "gui/montage/TMouseZone.h"
#include "gui/montage/TTrackAreaHints.h"
#include "gui/waveview/TViewZoom.h"
#include "model/audio/AudioTypes.h"
#include "model/montage/EMontageChange.h"

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class TAudioFile;
class TAudioTrack;
class TClip;
class TCrossfadeSession;
class TFileNameList;
class TMagneticAction;
class TMontage;
class TMouseAction;
class TMouseActionChanceEvent;
class TMouseObserver;
class TMontageView;
class TMontageViewOptions;
class TTrackLayout;
struct TTrackRow;
class TWave;
class TWaveColorScheme;
class TWavePeakSource;

// How a press on a clip changes the clip selection.
struct TClipPressSelection
{
  bool toggle = false; // Ctrl alone
  bool extend = false; // Shift alone
};
TClipPressSelection ClipPressSelection(Qt::KeyboardModifiers keys, bool ignoreModifiers, bool noGroup);

// The central widget of the montage view: the tracks as rows of clips on a
// time axis under a marker band and a time ruler. It keeps the horizontal
// zoom and the first visible frame, the cached views of the visible clips,
// the magnets that drags snap to, and a cached image of its content that is
// redrawn only when something shown changed; the cursors are drawn over
// that image on every paint. It tells what lies under the pointer (the
// mouse zone) and shows its legend in the view's info line. Main thread.
class TTrackArea : public QWidget
{
  Q_OBJECT
public:
  explicit TTrackArea(QWidget* parent = nullptr);
  ~TTrackArea() override;

  // Binds the area to the view, the track layout it shares with the track
  // headers and the montage, and subscribes to the montage's changes.
  void Attach(TMontageView* view, TTrackLayout* layout, TMontage* montage);

  TMontageView* GetView() const { return m_view; }
  // While a wheel event without Shift turns the zoom wheel: the pointer's
  // column (clamped to the width); none otherwise.
  std::optional<int> WheelPointerX() const
  {
    return m_wheelDepth > 0 && m_wheelX >= 0 ? std::optional<int>(m_wheelX) : std::nullopt;
  }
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
  // The last column that shows the frame (zoomed in, a frame covers several).
  qint64 FrameToLastX(frame_t frame) const;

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
  // The range shown at the width last laid out fills the new width: the
  // zoom changes, the left edge stays.
  void FitZoomToWidth(int width);
  // The range the montage's last view showed, when it is at least a tenth
  // of a second long; else the whole montage, or ten seconds of an empty
  // one.
  void ShowStoredRange();

  // Bringing a range, a clip or a position into view (inside one view
  // update each). ScrollToPosition widens the range by the margin percent
  // on both sides and, with onlyIfHidden, leaves a range already shown.
  void ScrollToPosition(const TFrameRange& range, int marginPercent, bool onlyIfHidden);
  void EnsureClipVisible(TClip& clip);
  // Optionally selects the clip, shows and focuses its track, and zooms to
  // it or scrolls it into view.
  void FocusClip(TClip& clip, bool zoom, bool select);
  void ShowTracksAndRange(const TFrameRange& range, int firstTrack, int lastTrack, int marginPercent);
  void ZoomToClip(TClip& clip);
  void ZoomToTrack(int track);
  // Keeps the position 20 pixels inside the edges: direction < 0 centres
  // it, > 0 puts it near the right edge, 0 near the left.
  void EnsurePositionVisible(frame_t position, int direction);
  // Frames in a pixel distance (at least 0), pixels of a length, and the
  // column of a frame.
  frame_t PixelsToFrames(int pixels) const;
  qint64 LengthToPixels(frame_t frames) const;
  qint64 TimeToX(frame_t frame) const { return FrameToX(frame); }
  // The frames a column shows: its first (at least 0), where a drag from
  // the left lands, and its last, where a drag from the right lands.
  struct TColumnTime
  {
    frame_t first = 0;
    frame_t last = 0;
  };
  TColumnTime PixelToTimeWithSnap(int x) const;

  // Selects a clip as a click on it does: with the press's keys Ctrl alone
  // toggles it and Shift alone extends the selection to it (neither when the
  // keys are ignored or no group is wanted). Tells the montage's
  // subscribers where the clip lies.
  void SelectClipOnPress(TClip& clip, Qt::KeyboardModifiers keys, bool ignoreModifiers, bool noGroup);

  // The clip views are stale: the next paint or hit test rebuilds them.
  void SetNeedsLayout();
  void RebuildClipViews();
  // Marks the image stale (imageStale) and repaints.
  void RequestRepaint(bool imageStale = true);
  // Repaints the columns of the edit cursor and its glow (a blink).
  void RequestCursorRepaint();
  // Repaints every Video clip that shows the frame (its picture there
  // changes with the time selection's edges); the number of clips.
  int RepaintVideoClipsAt(frame_t frame);
  // The clips' bodies are drawn anew in the next paint, not copied from
  // their images (the montage or the colours changed).
  void InvalidateClipImages();
  // The bodies of the clips that play the file are drawn anew: the build
  // of its peaks advanced or ended, which changes nothing in the montage.
  void RepaintClipsOfFile(const TAudioFile* file);
  const std::vector<std::unique_ptr<TClipView>>& ClipViews() const { return m_clipViews; }
  // The clip view at the point, or null.
  TClipView* ClipViewAt(QPoint point);

  TMagnetArray& Magnets() { return m_magnets; }
  TTrackAreaHints& Hints() { return m_hints; }
  // The clip gesture whose snapping runs now: while a clip's edges or cue
  // points look for magnets, those of the clips it crossfades with are
  // weighed against the montage's crossfade constraint.
  enum class EClipOperation
  {
    kNone = 0,
    kMoving = 1,
    kResizing = 2
  };
  struct TRunningClipOperation
  {
    const TClip* clip = nullptr;
    EClipOperation kind = EClipOperation::kNone;
    const TCrossfadeSession* crossfades = nullptr; // the gesture's partners
  };
  void SetRunningClipOperation(const TRunningClipOperation& operation) { m_clipOperation = operation; }
  // Whether the magnet may catch the point (0 cue point, 1 start, 2 end,
  // 3 end cue point) of the thing dragged, which is of the dragged kind.
  bool AcceptMagnet(int point, const TMontageMagnet& magnet, const void* excluded, int draggedKind) const;
  // The snap line at the point's x: down to the ruler and over the point's
  // track row, or the whole height; none hides it.
  void ShowSnapLine(std::optional<QPoint> point, bool fullHeight);
  std::optional<QPoint> SnapLine() const { return m_snapLine; }

  // What lies under the point with the keys held: the zone, its pointer
  // and the clip action a press starts. With underneath, the clip beneath
  // the selected ones.
  TMouseZone GetMouseZone(QPoint point, bool underneath, Qt::KeyboardModifiers keys);
  TMouseZone GetMouseZone(QPoint point)
  {
    return GetMouseZone(point, false, QGuiApplication::keyboardModifiers());
  }
  // The zone code of the clip under the point (none: 0, and no view),
  // skipping the excluded clip.
  int HitTestClips(QPoint point, bool underneath, const TClip* excluded, Qt::KeyboardModifiers keys,
                   TClipView** hit);
  // The action a press on a clip zone starts.
  EClipZoneAction ZoneAction(int code, QPoint point) const;

  // The edit cursor's column, clamped to the reach of drawing.
  int CursorColumn() const;

  // Redraws the whole content into the cached image.
  void PaintContent(QPainter& painter, const QRect& rect);
  // The colour scheme a clip is painted with.
  static int SchemeOfClip(const TClip& clip, const TMontage& montage);

  // The view's one-shot zoom tool: while armed, every place below the
  // ruler is the zoom zone; disarming refreshes its command.
  bool IsZoomToolArmed() const { return m_zoomTool; }
  void SetZoomToolArmed(bool armed);

  // The mouse gesture a press starts (none: the press is not taken).
  TMouseAction* CreateMouseAction(const TMouseActionChanceEvent& chance);
  TMouseObserver* MouseObserver() const { return m_mouse; }
  // While a gesture drags, the view scrolls when the pointer leaves the area
  // (widened by 80 pixels on each side).
  void StartAutoScroll();
  void StopAutoScroll();
  // The name dialogs; a new name is one undo step.
  void RenameClip(TClip& clip);
  void RenameTrack(int track);
  void RenameMarker(int index);

  // Drops: where the item would land (track and time) and whether it may.
  bool DropTargetAt(int kind, const QMimeData* data, QPoint point);
  int DropTrack() const { return m_dropTrack; }
  // The pointer a drag of the item kind shows over the drop target.
  QCursor DragCursorFor(int kind, int selectedClips) const;
  frame_t DropTime() const { return m_dropTime; }
  bool IsDropValid() const { return m_dropValid; }

  // Any change of the montage: the clip views and the image go stale.
  void FollowMontageChange(EMontageChange change);
  void RefreshAfterChange();

public slots:
  void _PostedDropEvent(ShMimeData data);

signals:
  void SignalNewVisibleRange();
  // A new size gave the tracks their rows anew.
  void SignalTracksLaidOut();
  void SignalSceneZoomingX(double samplesPerPixel);
  void SignalMouseFramePosition(TTrackArea* area, frame_t frame, int track);
  // The montage posted a change (its clips, tracks or length may differ).
  void SignalMontageChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // The audio-file document a clip plays, or null.
  static TWave* SourceOf(const TClip& clip);
  TMouseAction* CreateClipAction(const TMouseZone& zone, const TMouseActionChanceEvent& chance);
  void AutoScrollStep();
  // The kind of a drag's data (-1: not taken).
  int DropKindOf(const QMimeData* data) const;
  void UpdateDropFeedback(std::optional<QPoint> point);
  void EndDrop();
  // The second pass of a drop: the material goes in at the target.
  void InsertDrop(const QMimeData* data);
  void InsertAudioDrop(const QMimeData* data);
  // The part of a clip under its montage's time selection as a new clip.
  void InsertSelectionPartDrop(TClip& source);
  // A montage document goes in by its file, saved first.
  void InsertMontageDrop(const QMimeData* data);
  // What the pointer finds at the edges of the time selection.
  struct TSelectionEdgeHit
  {
    std::optional<TMouseZone> edge;  // near the start or the end
    std::optional<TMouseZone> slide; // Control+Shift inside it
    bool inSelectionColumns = false;
  };

  void OnNewSize();
  // The zones of the marker band: a marker, its label or the band.
  TMouseZone MarkerBandZone(QPoint point, TMouseZone zone) const;
  TSelectionEdgeHit SelectionEdgeZone(QPoint point, const TMouseZone& zone, const TAudioTrack* track,
                                      Qt::KeyboardModifiers keys) const;
  // The zone on a clip the pointer hit with the hit-test code.
  TMouseZone ClipZone(QPoint point, TMouseZone zone, TClipView& hit, int code, bool underneath,
                      Qt::KeyboardModifiers keys, const TSelectionEdgeHit& selection);
  // The edge and cue magnets of a laid-out clip view, and the columns of
  // its cue lines.
  void AddClipMagnets(TClipView& view);
  void PaintRowBackground(QPainter& painter, const QRect& row, int track, const QRect& clip);
  void PaintClipBody(QPainter& painter, TClipView& view, const QRect& rect);
  // Draws the body into its own image (the painter's).
  void DrawClipBody(QPainter& painter, TClipView& view);
  void PaintClipName(QPainter& painter, const TClipView& view, const TWaveColorScheme& scheme);
  void PaintRulerBands(QPainter& painter, const QRect& rect);
  void PaintMarkerBand(QPainter& painter);
  // The time grid over a row's empty places and the clips' cue lines (the
  // row's column states are those just painted).
  void PaintGridAndCueLines(QPainter& painter, const TTrackRow& row, int rowIndex);
  void PaintBadges(QPainter& painter, const TClipView& view);
  void PaintCursor(QPainter& painter, frame_t position, const QColor& color, int width);
  void PaintSnapLine(QPainter& painter);
  TWavePeakSource* PeakSourceOf(const TClip& clip);

  TMontageView* m_view = nullptr;
  TMouseWheelFilter m_wheelFilter;
  int m_wheelDepth = 0;
  int m_wheelX = 0;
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
  // The width the range shown was last measured against.
  int m_rangeWidth = 0;
  std::vector<std::unique_ptr<TClipView>> m_clipViews;
  std::map<const TWave*, std::unique_ptr<TWavePeakSource>> m_peakSources;
  TMagnetArray m_magnets{*this};
  TTrackAreaHints m_hints{*this};
  TGradientStrips m_gradientStrips;
  // The states of the pixel columns of the row being painted.
  TColumnStates m_columnStates;
  TClipNameTexts m_clipNames;
  // Counts the changes of the montage and of the colours that the clips'
  // images may show.
  quint64 m_contentSerial = 0;
  std::optional<QPoint> m_snapLine;
  // The ruler's grid columns of the last paint, when the tracks show the grid.
  std::vector<int> m_gridTicks;
  bool m_snapLineFullHeight = false;
  TMouseObserver* m_mouse = nullptr;
  QTimer* m_autoScroll = nullptr;
  std::unique_ptr<TMagneticAction> m_dropAction;
  int m_dropKind = -1;
  int m_dropTrack = 0;
  frame_t m_dropTime = 0;
  bool m_dropValid = false;
  bool m_zoomTool = false;
  TRunningClipOperation m_clipOperation;
};
