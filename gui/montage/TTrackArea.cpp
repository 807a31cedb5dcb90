#include "gui/montage/TTrackArea.h"

#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/AutoScrollSuppression.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/appkit/TMouseObserver.h"
#include "gui/montage/ClipStyles.h"
#include "gui/montage/EnvelopeActions.h"
#include "gui/montage/TMagneticAction.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/TWavePeakSource.h"
#include "model/audio/EMediaType.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakFileSignaler.h"
#include "model/montage/ClipColorOverrides.h"
#include "model/montage/CrossfadeOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageOptions.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The zoom limits: 64 pixels per sample in, the whole of a day's audio at
// 96 kHz across a few hundred pixels out.
constexpr double kMostZoomedIn = 1.0 / 64;
constexpr double kMostZoomedOut = 1 << 24;

} // namespace

TTrackArea::TTrackArea(QWidget* parent) : QWidget(parent)
{
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setObjectName(QStringLiteral("m_trackArea"));
  setMinimumSize(100, 0);
  m_clipNames.SetFont(TCommonFontSet::Font(8, 0));
  setAcceptDrops(true);
  m_mouse = new TMouseObserver(this);
  // New colours show in every clip.
  connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedMontageColors, this,
          &TTrackArea::InvalidateClipImages);
  // Peaks built in the background show in the clips as they come.
  connect(&TPeakFileSignaler::Instance(), &TPeakFileSignaler::SignalProgress, this,
          [this](TAudioFile* file, bool, double) { RepaintClipsOfFile(file); });
}

TTrackArea::~TTrackArea() = default;

void TTrackArea::Attach(TMontageView* view, TTrackLayout* layout, TMontage* montage)
{
  m_view = view;
  m_layout = layout;
  m_montage = montage;
  const QFontMetrics metrics(font());
  m_markerBandHeight = metrics.height() + 2;
  m_rulerHeight = metrics.height() + 8;
  m_layout->top = m_markerBandHeight + m_rulerHeight;
  // Every change of the montage may change what shows; rebuilding the clip
  // views is cheap, so any change marks them and the image stale. So does
  // a clip gesture of any of the montage's views.
  connect(&m_montage->Changes(), &TMontageChanges::SignalChanged, this, &TTrackArea::FollowMontageChange,
          Qt::UniqueConnection);
  connect(&MontageViewBusOf(*m_montage), &TMontageViewBus::SignalClipGestureInProgress, this,
          &TTrackArea::RefreshAfterChange, Qt::UniqueConnection);
}

frame_t TTrackArea::LastVisibleFrame() const
{
  if (!m_zoom.IsSet())
    return m_firstFrame;
  return m_firstFrame + m_zoom.PixelToSampleRem(std::max(0, width() - 1));
}

qint64 TTrackArea::FrameToX(frame_t frame) const
{
  // Relative to the first visible frame, so that a frame left of the view
  // rounds as the one right of it would.
  const frame_t offset = frame - m_firstFrame;
  return offset >= 0 ? m_zoom.SampleToPixel(offset) : -m_zoom.SampleToPixel(-offset) - 1;
}

frame_t TTrackArea::XToFrame(int x) const
{
  return m_firstFrame + m_zoom.PixelToSample(x);
}

TTrackArea::TColumnTime TTrackArea::PixelToTimeWithSnap(int x) const
{
  return {std::max<frame_t>(0, m_firstFrame + m_zoom.PixelToSample(x)),
          std::max<frame_t>(0, m_firstFrame + m_zoom.PixelToSampleRem(x))};
}

bool TTrackArea::SetZoom(frame_t anchor, int anchorX, double samplesPerPixel)
{
  samplesPerPixel = std::clamp(samplesPerPixel, kMostZoomedIn, kMostZoomedOut);
  TViewZoom zoom = m_zoom;
  // Whole steps: a fraction of a sample per pixel, or whole samples.
  if (samplesPerPixel < 1)
    zoom.SetSteps(0, int(std::lround(1 / samplesPerPixel)));
  else
    zoom.SetSteps(qint64(std::llround(samplesPerPixel)), 0);
  if (zoom == m_zoom)
    return false;
  m_zoom = zoom;
  m_firstFrame = std::max<frame_t>(0, anchor - m_zoom.PixelToSample(anchorX));
  SetNeedsLayout();
  emit SignalSceneZoomingX(m_zoom.m_samplesPerPixel);
  emit SignalNewVisibleRange();
  return true;
}

frame_t TTrackArea::ScrollTo(frame_t first)
{
  first = std::max<frame_t>(0, first);
  if (first != m_firstFrame) {
    m_firstFrame = first;
    SetNeedsLayout();
    emit SignalNewVisibleRange();
  }
  return m_firstFrame;
}

void TTrackArea::SetVisibleRange(const TFrameRange& range)
{
  if (IsAutoScrollSuppressed())
    return;
  const int columns = std::max(1, width());
  const frame_t length = std::max<frame_t>(1, range.last - range.first + 1);
  SetZoom(range.first, 0, double(length) / columns);
  ScrollTo(range.first);
}

void TTrackArea::ShowWhole(bool allTracks)
{
  // A little room after the last clip, so that its end is seen as an end.
  const frame_t length = std::max<frame_t>(m_montage->GetLength(), m_montage->GetSampleRate());
  SetVisibleRange(TFrameRange(0, length + length / 50));
  if (allTracks && m_layout) {
    m_layout->SetVisibleTracks(0, std::max(1, m_montage->GetTrackCount()), -1);
    SetNeedsLayout();
  }
}

void TTrackArea::CenterOn(frame_t position)
{
  ScrollTo(position - m_zoom.PixelToSample(width() / 2));
}

void TTrackArea::SetNeedsLayout()
{
  m_needsLayout = true;
  RequestRepaint(true);
}

void TTrackArea::RequestRepaint(bool imageStale)
{
  if (imageStale)
    m_imageStale = true;
  update();
}

int TTrackArea::RepaintVideoClipsAt(frame_t frame)
{
  int repainted = 0;
  for (const auto& view : m_clipViews)
    if (view->clip->GetClipType() == int(EMediaType::kVideo) && frame >= view->firstVisible &&
        frame <= view->lastVisible) {
      m_imageStale = true;
      update(view->frame);
      ++repainted;
    }
  return repainted;
}

int TTrackArea::SchemeOfClip(const TClip& clip, const TMontage& montage)
{
  const TAudioTrack* track = montage.GetTrack(clip.GetTrackIndex());
  if (clip.HasFlag(TClip::kMuted) || (track && track->IsMuted()))
    return TMontageViewOptions::kMutedScheme;
  if (clip.HasFlag(TClip::kLocked))
    return TMontageViewOptions::kLockedScheme;
  // Mid/side style comes before any colour the user gave.
  if ((clip.GetOtherFlags() & TClip::kMidSideDisplayBit) || (track && track->IsOfMidSidePair()))
    return TMontageViewOptions::kMidSideScheme;
  // The clip's own colour, else its track's; 0 is the default scheme.
  const int colour = clip.GetColor() > 0 ? clip.GetColor() : track ? track->GetColor() : 0;
  return std::clamp(colour, 0, 20);
}

void TTrackArea::RebuildClipViews()
{
  m_needsLayout = false;
  std::vector<std::unique_ptr<TClipView>> old = std::move(m_clipViews);
  m_clipViews.clear();
  m_magnets.Refresh(TMagnetArray::kLeftClipEdge | TMagnetArray::kRightClipEdge | TMagnetArray::kCuePoint |
                        TMagnetArray::kEndCuePoint | TMagnetArray::kCursor | TMagnetArray::kMontageStart |
                        TMagnetArray::kLeftSelectionEdge | TMagnetArray::kRightSelectionEdge,
                    false, nullptr);
  if (!m_montage || !m_layout || !m_zoom.IsSet())
    return;
  const frame_t first = m_firstFrame, last = LastVisibleFrame();
  const frame_t framesPerHandle = std::max<frame_t>(1, m_zoom.PixelToSample(TClipView::kFadeHandlePixels));
  for (TClip* clip : m_montage->Clips()) {
    const int row = m_layout->RowOfTrack(clip->GetTrackIndex());
    if (row < 0 || clip->GetClipEnd() < first || clip->GetClipStart() > last)
      continue;
    // A clip that is shown takes the colour of the first style it meets.
    (void)ApplyClipStyle(*clip, *m_montage);
    const frame_t visibleFirst = std::max(clip->GetClipStart(), first);
    const frame_t visibleLast = std::min(clip->GetClipEnd(), last);
    const QRect& rowRect = m_layout->rows[size_t(row)].rect;
    const int left = int(FrameToX(visibleFirst));
    const int right = std::max(int(m_zoom.SampleToLastPixel(visibleLast - m_firstFrame)), left);
    const int edges = (clip->GetClipStart() >= first ? TClipView::kStartVisible : 0) |
                      (clip->GetClipEnd() <= last ? TClipView::kEndVisible : 0);
    const QRect frame(QPoint(left, rowRect.top()), QPoint(right, rowRect.bottom() - 1));
    // A clip with plug-ins leaves room for their badge before its name.
    const QString name = QString(clip->Slots().HasOccupiedPluginSlot() ? 6 : 1, QLatin1Char(' ')) +
                         clip->GetName() + QLatin1Char(' ');
    // A clip that stays visible keeps its view and the peaks read for it.
    auto kept =
        std::find_if(old.begin(), old.end(), [&](const auto& view) { return view && view->clip == clip; });
    std::unique_ptr<TClipView> view;
    if (kept != old.end()) {
      view = std::move(*kept);
      view->frame = frame;
      view->name = name;
      view->firstVisible = visibleFirst;
      view->lastVisible = visibleLast;
      view->edges = edges;
    } else {
      view = std::make_unique<TClipView>(frame, name, clip, visibleFirst, visibleLast, edges);
    }
    view->row = row;
    view->scheme = SchemeOfClip(*clip, *m_montage);
    const TAudioTrack* track = m_montage->GetTrack(clip->GetTrackIndex());
    view->midSideChannel = !track                                             ? -1
                           : track->GetPairLink() == TAudioTrack::kMidOfPair  ? 0
                           : track->GetPairLink() == TAudioTrack::kSideOfPair ? 1
                                                                              : -1;
    view->Layout(framesPerHandle, track && track->IsFolded());
    AddClipMagnets(*view);
    m_clipViews.push_back(std::move(view));
  }
}

void TTrackArea::AddClipMagnets(TClipView& view)
{
  const TClip& clip = *view.clip;
  if (view.startEdgeX >= 0)
    m_magnets.Add(
        TMagnetArray::kLeftClipEdge, clip.GetClipStart(),
        QRect(QPoint(view.startEdgeX, view.frame.top()), QPoint(view.startEdgeX + 1, view.frame.bottom())),
        &clip, view.row);
  // Pictures and texts end where the next thing starts: no end magnet.
  if (view.endEdgeX >= 0 && clip.GetClipType() != 1 && clip.GetClipType() != 3)
    m_magnets.Add(
        TMagnetArray::kRightClipEdge, clip.GetClipEnd() + 1,
        QRect(QPoint(view.endEdgeX, view.frame.top()), QPoint(view.endEdgeX + 1, view.frame.bottom())), &clip,
        view.row);
  view.cueX = view.endCueX = TClipView::kNoLine;
  const auto addCue = [&](int kind, frame_t at, int& column) {
    if (at < m_firstFrame || at > LastVisibleFrame())
      return;
    column = int(FrameToX(at));
    m_magnets.Add(kind, at, QRect(QPoint(column, view.frame.top()), QPoint(column + 1, view.frame.bottom())),
                  &clip, view.row);
  };
  if (clip.GetCuePoint() != 0)
    addCue(TMagnetArray::kCuePoint, clip.GetClipStart() + clip.GetCuePoint(), view.cueX);
  // The end cue point lies the clip's gap after its end; it shows while the
  // montage snaps to end cue points.
  const frame_t gap = GetGapAfter(clip);
  if (gap != 0 && (m_montage->GetOptions().magnetTargets & TMontageOptions::kMagnetEndCues))
    addCue(TMagnetArray::kEndCuePoint, clip.GetClipEnd() + 1 + gap, view.endCueX);
}

void TTrackArea::ShowSnapLine(std::optional<QPoint> point, bool fullHeight)
{
  if (point == m_snapLine && fullHeight == m_snapLineFullHeight)
    return;
  m_snapLine = point;
  m_snapLineFullHeight = fullHeight;
  RequestRepaint(false);
}

TClipView* TTrackArea::ClipViewAt(QPoint point)
{
  if (m_needsLayout)
    RebuildClipViews();
  // Selected clips lie over the others, as they are painted.
  TClipView* found = nullptr;
  for (const auto& view : m_clipViews)
    if (view->frame.contains(point) && (!found || view->clip->IsSelected()))
      found = view.get();
  return found;
}

TWave* TTrackArea::SourceOf(const TClip& clip)
{
  const TAbstractMedia* media = clip.GetMediaReference().GetMedia();
  return media ? qobject_cast<TWave*>(media->GetMediaObject()) : nullptr;
}

TWavePeakSource* TTrackArea::PeakSourceOf(const TClip& clip)
{
  TWave* wave = SourceOf(clip);
  if (!wave)
    return nullptr;
  std::unique_ptr<TWavePeakSource>& source = m_peakSources[wave];
  if (!source)
    source = std::make_unique<TWavePeakSource>(*wave);
  return source.get();
}

void TTrackArea::FollowMontageChange(EMontageChange change)
{
  if (change == EMontageChange::kMontageDeleted) {
    m_peakSources.clear();
    return;
  }
  if (change == EMontageChange::kClipColorOverrides)
    ResetClipColorOverrides(*m_montage, -1, 0);
  if ((change == EMontageChange::kTimeSelection || change == EMontageChange::kTimeSelectionAlso) &&
      m_montage->HasSelection()) {
    const TFrameRange selection = m_montage->GetSelection();
    // How many clips were repainted is for the tests.
    (void)RepaintVideoClipsAt(selection.first);
    (void)RepaintVideoClipsAt(selection.last);
  }
  RefreshAfterChange();
}

void TTrackArea::RefreshAfterChange()
{
  InvalidateClipImages();
  SetNeedsLayout();
  m_hints.RefreshAfterChange();
  emit SignalMontageChanged();
}

void TTrackArea::InvalidateClipImages()
{
  ++m_contentSerial;
  RequestRepaint(true);
}

void TTrackArea::RepaintClipsOfFile(const TAudioFile* file)
{
  bool shown = false;
  for (const auto& view : m_clipViews) {
    const TWave* wave = SourceOf(*view->clip);
    if (wave && wave->UsesAudioFile(file)) {
      view->image = QImage();
      shown = true;
    }
  }
  if (shown)
    RequestRepaint(true);
}

void TTrackArea::changeEvent(QEvent* event)
{
  // A new look may come with new montage colours.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
    InvalidateClipImages();
  QWidget::changeEvent(event);
}

void TTrackArea::OnNewSize()
{
  if (!m_layout)
    return;
  m_layout->availableHeight = std::max(0, height() - m_layout->top);
  m_layout->width = width();
  // The first size shows the tracks the montage's last view showed; later
  // sizes keep the first track and the number of tracks.
  const std::pair<int, int> remembered = m_view && !m_sized ? m_view->RememberedTracks() : std::pair(-1, -1);
  // The tracks are laid out again below whether or not these changed.
  if (remembered.second > 0)
    (void)m_layout->SetVisibleTracks(remembered.first, remembered.second, -1);
  else
    (void)m_layout->SetVisibleTracks(-1, -1, -1);
  if (!m_sized && width() > 0) {
    m_sized = true;
    // The view lays out its first range itself, when it sees the size.
    if (!m_view)
      ShowWhole(false);
  }
  SetNeedsLayout();
  emit SignalTracksLaidOut();
}

void TTrackArea::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // The view has laid the range out for this width (it watches the resizes
  // before the area sees them).
  if (width() > 0)
    m_rangeWidth = width();
  if (width() > 0 && height() > 0)
    OnNewSize();
}

void TTrackArea::mouseMoveEvent(QMouseEvent* event)
{
  if (event->buttons() == Qt::NoButton && m_layout && m_montage) {
    const TMouseZone zone = GetMouseZone(event->pos(), false, event->modifiers());
    const TEnvelopeHit envelope = zone.clip && zone.kind == EMouseZoneKind::kClip
                                      ? HitTestEnvelopes(*this, *zone.clip, event->pos())
                                      : TEnvelopeHit();
    // An envelope's points and lines lie over the clip's zones.
    setCursor(envelope.envelope < 0 ? zone.cursor
              : envelope.onPoint    ? QCursor(Qt::PointingHandCursor)
                                    : QCursor(Qt::SizeVerCursor));
    if (envelope.envelope >= 0) {
      // The value of the point or line under the pointer, on an unlocked clip.
      const TClip& clip = *zone.clip->clip;
      const auto& envelopes = clip.GetEnvelopes();
      if (!clip.HasFlag(TClip::kLocked) && size_t(envelope.envelope) < envelopes.size())
        QToolTip::showText(event->globalPos(),
                           EnvelopeFeedbackText(clip, envelopes[size_t(envelope.envelope)], envelope.point,
                                                envelope.onPoint),
                           this);
      m_hints.ShowHint(EnvelopeLegend(clip, envelope, event->modifiers()));
    } else {
      m_hints.ShowZoneHint(zone, event->modifiers());
    }
  }
  const int row = m_layout ? m_layout->RowAt(event->pos().y()) : -1;
  emit SignalMouseFramePosition(this, XToFrame(event->pos().x()),
                                row >= 0 ? m_layout->rows[size_t(row)].track : -1);
  QWidget::mouseMoveEvent(event);
}

void TTrackArea::wheelEvent(QWheelEvent* event)
{
  bool forward = false;
  const int steps = m_wheelFilter.ProcessDelta(event->angleDelta().y(), forward, 30);
  event->accept();
  if (steps == 0 || !m_view)
    return;
  // The keys held decide once for every step; the asynchronous state
  // counts for Shift and Control too.
  const Qt::KeyboardModifiers keys = event->modifiers() | QGuiApplication::queryKeyboardModifiers();
  const bool alt = event->modifiers() & Qt::AltModifier;
  const bool shift = keys & Qt::ShiftModifier;
  // A zoom by the wheel keeps the time under the pointer, or with Shift
  // the cursor's column.
  ++m_wheelDepth;
  m_wheelX = shift ? -1 : std::clamp(int(event->position().x()), 0, std::max(0, width() - 1));
  for (int i = 0; i < steps; ++i) {
    if (alt && (event->modifiers() & Qt::ShiftModifier)) {
      if (forward)
        m_view->_ZoomTrackIn();
      else
        m_view->_ZoomTrackOut();
    } else if (alt) {
      m_view->VerticalScrollBar()->triggerAction(forward ? QAbstractSlider::SliderSingleStepSub
                                                         : QAbstractSlider::SliderSingleStepAdd);
    } else if (shift && !(keys & Qt::ControlModifier)) {
      m_view->VerticalZoomWheel()->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
    } else if (keys & Qt::ControlModifier) {
      m_view->StepHorizontalZoomWheel(forward);
    } else {
      m_view->HorizontalScrollBar()->triggerAction(forward ? QAbstractSlider::SliderSingleStepSub
                                                           : QAbstractSlider::SliderSingleStepAdd);
    }
  }
  --m_wheelDepth;
}
