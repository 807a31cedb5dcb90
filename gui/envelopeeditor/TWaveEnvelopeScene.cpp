/*
 * Paints the selected range of the active audio file with the dialog's envelopes over it and turns
 * mouse input and commands into changes of those envelopes. Each paint first lets the control
 * update the source, then fits the zoom, stretches the envelopes to the range and rebuilds
 * m_displayCurves, the pixel positions that hit testing searches. Commands copy the envelopes,
 * change them, request a repaint, register an undo state and emit SignalEnvelopeChange, in that
 * order. The envelopes belong to the dialog and are changed in place. While m_waveformDirty is
 * set, the stored curves may be out of date and no point or segment is found.
 */
#include "gui/envelopeeditor/TWaveEnvelopeScene.h"

#include "framework/appkit/ModernStyleData.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/appkit/TMouseAction.h"
#include "gui/appkit/TMouseObserver.h"
#include "gui/envelopeeditor/TCurveControlAction.h"
#include "gui/envelopeeditor/TEnvelopeControlRubberAction.h"
#include "gui/envelopeeditor/TEnvelopeMemento.h"
#include "gui/envelopeeditor/TVerticalRulerControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeControl.h"
#include "gui/waveview/TWavePeakSource.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/WaveformPainter.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The envelope area starts this far below the top frame edge; the band
// holds the source file's title.
constexpr int kTitleBand = 16;
// A reset envelope spans this many frames until the next paint stretches it
// over the shown range.
constexpr double kResetLength = 1000;
// The envelopes' lines and handles over the dark panel.
const QColor kEnvelopeColor(192, 192, 192);
// Handle boxes reach this far from a point's centre; segments are hit this
// close to their line.
constexpr int kHandleReach = 3;
constexpr int kSegmentReach = 4;

// The projection is held to the segment, but the distance returned is to the endless line through
// it. For a = (0, 0), b = (10, 0) and p = (20, 3) the projection is (10, 0) and the distance 3, so
// the caller has to check separately that p lies near the segment's own extent.
double DistanceToLine(QPointF p, QPointF a, QPointF b, QPointF* projection)
{
  const QPointF d = b - a;
  const double length2 = d.x() * d.x() + d.y() * d.y();
  // Both ends coincide: there is no direction to project on, and the divisions below would be by
  // zero.
  if (length2 == 0) {
    *projection = a;
    return std::hypot(p.x() - a.x(), p.y() - a.y());
  }
  const double t = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / length2, 0.0, 1.0);
  *projection = a + t * d;
  // Orthogonal distance to the straight line through the segment.
  return std::abs(d.y() * (p.x() - a.x()) - d.x() * (p.y() - a.y())) / std::sqrt(length2);
}

} // namespace

TWaveEnvelopeScene::TWaveEnvelopeScene(QWidget* parent)
    : QFrame(parent), TUndoable(2147483647), m_peaks(-1, true)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // The control need not be the direct parent, so the search climbs the parent chain. Without one,
  // m_control stays null and paintEvent() shows the hint text.
  for (QWidget* w = parent; w && !m_control; w = w->parentWidget())
    m_control = qobject_cast<TWaveEnvelopeControl*>(w);
  m_mouse = new TMouseObserver(this);
  UpdateColorSchemes();
}

TWaveEnvelopeScene::~TWaveEnvelopeScene()
{
  // The mouse actions are created with a pointer to this scene, so a running one is dropped before
  // the scene goes away.
  m_mouse->DiscardAction();
}

void TWaveEnvelopeScene::UpdateColorSchemes()
{
  const std::vector<TWaveStyle>& styles = WaveStyleList();
  m_scheme = styles.empty() ? TWaveColorScheme() : styles.front().schemes[0];
  // The panel's colours, so that the scene and its ruler read as one.
  const QColor background = ModernStyleData::Color(ModernStyleData::kRulerForeground);
  const QColor light = ModernStyleData::Color(ModernStyleData::kRulerBackground);
  // The waveform halfway between the two, so that the light envelopes stand
  // out over it.
  const QColor wave((background.red() + light.red()) / 2, (background.green() + light.green()) / 2,
                    (background.blue() + light.blue()) / 2);
  for (TWaveChannelColors& lane : m_scheme.lanes) {
    lane.backTop.nor = lane.backBottom.nor = background;
    lane.backTop.sel = lane.backBottom.sel = background;
    lane.wave.nor = lane.wave.sel = lane.waveOutline.nor = lane.waveOutline.sel = wave;
  }
  m_scheme.labelText = light;
  // Copied after the panel colours are in place, so that the disabled look differs in the waveform
  // alone.
  m_disabledScheme = m_scheme;
  for (TWaveChannelColors& lane : m_disabledScheme.lanes) {
    lane.wave.nor = lane.wave.sel = lane.waveOutline.nor = lane.waveOutline.sel = QColor(90, 90, 96);
  }
}

void TWaveEnvelopeScene::SetEnvelopes(TEnvelopeSet* envelopes)
{
  m_envelopes = envelopes;
  // The records are matched to envelopes by index; old ones would let a hit test pair the new
  // envelopes with foreign curves.
  m_displayCurves.records.clear();
  m_curvesDirty = true;
  update();
}

void TWaveEnvelopeScene::SetSourceUndoCount(int count)
{
  if (count == m_sourceUndoCount)
    return;
  m_sourceUndoCount = count;
  // The file's audio changed: its columns are read again.
  m_peaks = TPeakBuffer(-1, true);
}

// An index without an envelope gives the lane of the whole area instead of failing.
TEnvelopeLane TWaveEnvelopeScene::LaneOf(int envelope) const
{
  const int shown = m_twoLanes ? 3 : 1;
  if (!m_envelopes || envelope < 0 || envelope >= int(m_envelopes->size()))
    return EnvelopeAreaLane(m_layout, shown);
  return EnvelopeLaneOf(m_layout, shown, (*m_envelopes)[size_t(envelope)].GetFunction());
}

// The highest frame position in the range: 999 for a length of 1000, and 0 for an empty one.
double TWaveEnvelopeScene::PositionLimit() const
{
  return double(std::max<frame_t>(0, m_displayLength - 1));
}

double TWaveEnvelopeScene::FramesOfPixels(int pixels) const
{
  return double(m_zoom.PixelToSample(pixels));
}

const QString& TWaveEnvelopeScene::NoSourceText()
{
  static const QString text =
      QCoreApplication::translate("TWaveEnvelopeScene", "Please select a range in the Audio File window.");
  return text;
}

void TWaveEnvelopeScene::Refresh()
{
  m_curvesDirty = true;
  update();
}

void TWaveEnvelopeScene::ShowInfo(const TEnvelopeHit& hit)
{
  if (m_control)
    m_control->UpdateInfoText(hit);
}

// --- Layout and painting -------------------------------------------------------

void TWaveEnvelopeScene::ComputeLayout()
{
  const int frame = frameWidth();
  m_layout = TWaveLayout();
  m_layout.left = frame;
  // The ruler subtracts a title band of the same height when it places its labels. Change both
  // constants together, or the labels no longer line up with the curves.
  m_layout.top = frame + kTitleBand;
  m_layout.right = width() - frame;
  m_layout.bottom = height() - frame;
  m_layout.labelTop = frame;
  m_layout.labelBottom = m_layout.top;
  // The mode with two lanes belongs to the channel value 3 alone; the same 3 is then passed on as
  // the shown channels.
  m_twoLanes = m_sourceChannels == 3;
  m_layout.SetBands(m_twoLanes ? 2 : 1);
  if (m_ruler) {
    // The ruler's zero line: the middle of one lane, the line between two.
    m_ruler->SetZeroLine(m_twoLanes ? m_layout.divider : EnvelopeAreaLane(m_layout, 1).ValueToY(1));
  }
}

void TWaveEnvelopeScene::paintEvent(QPaintEvent* event)
{
  // Comes first, because the source id, range and channels used below may change here.
  if (m_control)
    m_control->UpdateSource(true);
  if (m_curvesDirty)
    m_waveformDirty = true;
  // Stays false unless PaintSource() runs, which switches off hit tests and mouse actions while
  // the hint is shown.
  m_editable = false;
  QPainter painter(this);
  TWave* wave = TWaveSignaler::Instance().GetActiveWave();
  // The id is compared as well, so that a file other than the one the control took over is not
  // painted as its source.
  if (!m_control || m_control->GetSourceId().isNull() || !wave || wave->GetId() != m_control->GetSourceId() ||
      !m_envelopes) {
    PaintNoSource(painter);
    return;
  }
  PaintSource(painter, *wave, event->rect());
}

void TWaveEnvelopeScene::PaintNoSource(QPainter& painter)
{
  painter.fillRect(rect(), Qt::black);
  painter.setFont(TCommonFontSet::Font(8));
  painter.setPen(QColor(200, 200, 200));
  painter.drawText(rect(), Qt::AlignCenter, NoSourceText());
  // The hint covers the curves, so their positions must not be found by a later hit test.
  m_displayCurves.records.clear();
  if (m_ruler) {
    m_ruler->SetZeroLine(0);
    m_ruler->update();
  }
}

void TWaveEnvelopeScene::PaintSource(QPainter& painter, TWave& wave, const QRect& update)
{
  m_editable = true;
  bool wholeFile = false;
  const TFrameRange range = wave.GetProcessRange(wholeFile);
  m_displayStart = range.first;
  m_displayLength = range.last - range.first + 1;
  ComputeLayout();
  // Painting writes to the dialog's envelopes here: their positions are brought to the length now
  // shown, which is also how a freshly reset envelope gets its real length.
  for (TEnvelope& envelope : *m_envelopes)
    envelope.StretchToLength(double(m_displayLength));

  // The zoom uses whole steps and makes the entire range fit. In 800 pixels, 300 frames get 800 /
  // 300 = 2 pixels each and fill 600. 10000 frames get 10000 / 800 + 1 = 13 frames per pixel; 12
  // would cover just 9600 of them. The end of the display can therefore lie beyond the end of the
  // range.
  const int pixels = std::max(1, m_layout.right - m_layout.left);
  if (m_displayLength < pixels)
    m_zoom.SetSteps(0, int(pixels / m_displayLength));
  else
    m_zoom.SetSteps(m_displayLength / pixels + 1, 0);
  m_displayEnd = m_displayStart + m_zoom.PixelToSample(pixels);

  // The columns kept are those of one file.
  if (wave.GetId() != m_peakId) {
    m_peaks = TPeakBuffer(-1, true);
    m_peakId = wave.GetId();
  }
  // A reader for this paint only: the file may close while the dialog stays.
  TWavePeakSource source(wave);
  source.BeginPass();
  m_title = wave.GetTitle(3);

  painter.fillRect(rect(), m_scheme.lanes[0].backTop.nor);
  TWaveformPaintInput in;
  in.painter = &painter;
  in.update = update;
  in.area = &m_layout;
  in.scheme = isEnabled() ? &m_scheme : &m_disabledScheme;
  in.peaks = &m_peaks;
  in.document = &source;
  in.peakProgress = wave.GetPeakProgress();
  in.rangeStart = m_displayStart;
  in.rangeEnd = m_displayEnd;
  in.shownChannels = m_twoLanes ? 3 : 1;
  in.zoom = &m_zoom;
  // Last before first is an empty selection: the shown range is itself the selection and is not
  // highlighted again.
  in.selectionFirst = 0;
  in.selectionLast = -1;
  if (isEnabled()) {
    in.envelopes = m_envelopes;
    // Envelope positions count from the first frame shown, the waveform's from the start of the
    // file; the offset brings the two together.
    in.envelopeOffset = m_displayStart;
    in.envelopeCache = &m_displayCurves;
    in.envelopeColor = kEnvelopeColor;
    in.envelopeCurves = true;
    if (const TAppPixmaps* shared = SharedAppPixmaps()) {
      in.pixmaps = shared;
    } else {
      // A dialog shown outside the program still shows its handles.
      if (!m_ownPixmaps)
        m_ownPixmaps = std::make_unique<TAppPixmaps>();
      in.pixmaps = m_ownPixmaps.get();
    }
  }
  // Range, zoom or size may differ from the last paint, so the curve positions are computed anew
  // each time. FindCurveItem() relies on them matching the screen.
  m_displayCurves.rebuild = true;
  PaintWaveform(in);

  // The title, centred in the band above the envelope area.
  painter.setFont(TCommonFontSet::Font(8));
  painter.setPen(m_scheme.labelText);
  painter.drawText(QRect(m_layout.left, frameWidth(), m_layout.right - m_layout.left, kTitleBand),
                   Qt::AlignCenter, m_title);
  // Cleared after painting, when the records are current again; from here on hit tests may use
  // them.
  m_curvesDirty = false;
  m_waveformDirty = false;
}

void TWaveEnvelopeScene::resizeEvent(QResizeEvent* event)
{
  // The stored curve positions are pixels of the old size, so hit tests have to wait for the next
  // paint.
  m_waveformDirty = true;
  QFrame::resizeEvent(event);
}

void TWaveEnvelopeScene::changeEvent(QEvent* event)
{
  // A disabled scene is painted in other colours and without envelopes.
  if (event->type() == QEvent::EnabledChange)
    Refresh();
  QFrame::changeEvent(event);
}

// --- Hit test ---------------------------------------------------------------------

TEnvelopeHit TWaveEnvelopeScene::HitTest(QPoint point) const
{
  TEnvelopeHit hit;
  hit.kind = TEnvelopeHit::kNothing;
  // Before the first paint the zoom has no steps yet, and the frame stays 0.
  hit.frame = m_zoom.IsSet() ? m_zoom.PixelToSample(point.x() - m_layout.left) : 0;
  // The lane's own value is 1 on the zero line, so subtracting 1 gives 0 there. The clamp holds
  // positions in the title band or on the frame to the ends of the scale.
  hit.value = std::clamp(EnvelopeAreaLane(m_layout, m_twoLanes ? 3 : 1).YToValue(point.y()) - 1, -1.0, 1.0);
  hit.upperLane = !m_twoLanes || point.y() <= m_layout.divider;
  if (!m_editable)
    return hit;
  if (FindCurveItem(point, hit))
    hit.cursor = CursorOf(hit, QApplication::keyboardModifiers());
  return hit;
}

// Goes through the envelopes in order, and within one envelope handles come before segments. The
// first hit wins, so a segment of the first envelope is found before a handle of the second. The
// caller must have set hit.frame, which the search on smoothed curves reads.
bool TWaveEnvelopeScene::FindCurveItem(QPoint point, TEnvelopeHit& hit) const
{
  if (!m_editable || m_waveformDirty || !m_envelopes)
    return false;
  const auto& curves = m_displayCurves.records;
  // The envelope count may have changed since the last paint, hence the bound on both lists.
  for (size_t j = 0; j < m_envelopes->size() && j < curves.size(); ++j) {
    const TEnvelope& envelope = (*m_envelopes)[j];
    const TEnvelopePolyline& curve = curves[j];
    if (!(envelope.GetFlags() & kEnvelopeShown) || curve.handlePoints.isEmpty())
      continue;
    int found = -1;
    for (int i = 0; i < curve.handlePoints.size(); ++i) {
      const QPoint c = curve.handlePoints[i];
      const QRect box(QPoint(c.x() - kHandleReach, c.y() - kHandleReach),
                      QPoint(c.x() + kHandleReach, c.y() + kHandleReach));
      // Points that cannot be edited are passed over, so a click on one can still reach the
      // segment beneath it.
      if (!box.contains(point) || !envelope.IsPointEditable(curve.firstPoint + i))
        continue;
      // Among overlapping handles the last match is kept, but the search ends at the first one
      // whose centre is right of the mouse. With two handles centred at x = 10, the mouse at 9
      // takes the first and at 11 the second, so either can be reached.
      found = i;
      if (point.x() < c.x())
        break;
    }
    if (found >= 0) {
      const QPoint c = curve.handlePoints[found];
      hit.kind = TEnvelopeHit::kPoint;
      hit.envelope = int(j);
      hit.point = curve.firstPoint + found;
      hit.handle = QRect(QPoint(c.x() - kHandleReach, c.y() - kHandleReach),
                         QPoint(c.x() + kHandleReach, c.y() + kHandleReach));
      return true;
    }
    // The drawn curve is searched if there is one, otherwise the straight lines between the
    // handles.
    const QPolygon& line = curve.curvePoints.size() >= 2 ? curve.curvePoints : curve.handlePoints;
    for (int k = 1; k < line.size(); ++k) {
      const QPoint a = line[k - 1], b = line[k];
      // Skips pieces that end left of the mouse. The first remaining piece decides: if it is not
      // near, the search moves on to the next envelope.
      if (b.x() < point.x())
        continue;
      QPointF projection;
      const bool near = a.x() - kSegmentReach <= point.x() &&
                        DistanceToLine(point, a, b, &projection) <= kSegmentReach &&
                        point.y() >= std::min(a.y(), b.y()) - kSegmentReach &&
                        point.y() <= std::max(a.y(), b.y()) + kSegmentReach;
      if (!near)
        break;
      // On straight lines, piece k starts at handle k - 1. A smoothed curve has more pieces than
      // there are points, so there the index comes from the frame: with points at 0, 500 and 1000,
      // frame 600 finds 1000 as the next point and gives index 1. This needs points sorted by
      // position.
      int index = curve.firstPoint + k - 1;
      if (line.size() > curve.handlePoints.size()) {
        const auto& points = envelope.Points();
        const double frame = double(hit.frame);
        const auto it = std::upper_bound(points.begin(), points.end(), frame,
                                         [](double f, const TEnvelopePoint& p) { return f < p.position; });
        index = int(it - points.begin()) - 1;
      }
      // A segment is named by its first point, so the last point cannot be one: in that example
      // frame 1000 gives index 2, which becomes 1.
      index = std::clamp(index, 0, envelope.PointCount() - 2);
      hit.kind = TEnvelopeHit::kSegment;
      hit.envelope = int(j);
      hit.point = index;
      hit.projection = projection.toPoint();
      return true;
    }
  }
  return false;
}

// Expects a hit on a point or segment, since the envelope and point indices are used unchecked.
// The cursor shows the directions a drag may take, and holding Ctrl lifts the locks marked as
// "unless control".
QCursor TWaveEnvelopeScene::CursorOf(const TEnvelopeHit& hit, Qt::KeyboardModifiers modifiers) const
{
  const bool control = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  const TEnvelope& envelope = (*m_envelopes)[size_t(hit.envelope)];
  if (hit.kind == TEnvelopeHit::kPoint) {
    const qint32 p = envelope.Points()[size_t(hit.point)].flags;
    if ((p & kPointTimeFixed) || ((p & kPointTimeFixedUnlessControl) && !control))
      return QCursor(Qt::SizeVerCursor);
    if ((p & kPointValueFixed) || ((p & kPointValueFixedUnlessControl) && !control))
      return QCursor(Qt::SizeHorCursor);
    return QCursor(Qt::SizeAllCursor);
  }
  // A segment whose first point cannot move in time offers vertical movement whatever keys are
  // held. Otherwise Shift is tested before Ctrl, so both together give the horizontal cursor.
  if (!envelope.CanMovePointInTime(hit.point, control))
    return QCursor(Qt::SizeVerCursor);
  if (shift)
    return QCursor(Qt::SizeHorCursor);
  if (control)
    return QCursor(Qt::SizeVerCursor);
  return QCursor(Qt::OpenHandCursor);
}

// --- Mouse ------------------------------------------------------------------------

bool TWaveEnvelopeScene::event(QEvent* event)
{
  // The event asks the scene for a mouse action. It is accepted when there is one, but counts as
  // handled either way.
  if (event->type() == TMouseActionChanceEvent::EventType()) {
    auto* chance = static_cast<TMouseActionChanceEvent*>(event);
    if (TMouseAction* action = CreateMouseAction(*chance)) {
      chance->SetAction(action);
      chance->accept();
    }
    return true;
  }
  return QFrame::event(event);
}

TMouseAction* TWaveEnvelopeScene::CreateMouseAction(const TMouseActionChanceEvent& chance)
{
  if (!m_editable || !m_envelopes || chance.Button() != 1)
    return nullptr;
  const TEnvelopeHit hit = HitTest(chance.Point());
  if (hit.kind == TEnvelopeHit::kPoint || hit.kind == TEnvelopeHit::kSegment)
    return new TCurveControlAction(this, hit, chance.Point(), chance.Modifiers(), chance.ClickCount());
  // A press on empty ground clears the selection before the rubber band starts. This registers no
  // undo state, as the selection is not part of the comparison.
  for (TEnvelope& envelope : *m_envelopes)
    envelope.SelectAllPoints(false);
  Refresh();
  emit SignalEnvelopeChange();
  return new TEnvelopeControlRubberAction(this, chance.Point());
}

void TWaveEnvelopeScene::mouseMoveEvent(QMouseEvent* event)
{
  // Without a source there is nothing to point at: the text stays empty.
  const TEnvelopeHit hit = m_editable ? HitTest(event->pos()) : TEnvelopeHit();
  if (hit.kind == TEnvelopeHit::kPoint || hit.kind == TEnvelopeHit::kSegment)
    setCursor(hit.cursor);
  else
    unsetCursor();
  ShowInfo(hit);
  QFrame::mouseMoveEvent(event);
}

void TWaveEnvelopeScene::leaveEvent(QEvent* event)
{
  // A default hit is of kind kNone, which clears the information text.
  ShowInfo(TEnvelopeHit());
  QFrame::leaveEvent(event);
}

// --- Commands and undo ------------------------------------------------------------

template <typename TChange> void TWaveEnvelopeScene::RunCommand(TChange change)
{
  if (!m_envelopes)
    return;
  // Has to be copied before change() runs, because the envelopes are altered in place.
  const TEnvelopeSet before = *m_envelopes;
  change();
  Refresh();
  // Registered before the signal, so that the undo and redo buttons set in response already
  // reflect this command.
  RegisterUndo(before, *m_envelopes);
  emit SignalEnvelopeChange();
}

// The state before the change is what gets stored; the state after it serves for the comparison.
bool TWaveEnvelopeScene::RegisterUndo(const TEnvelopeSet& before, const TEnvelopeSet& after)
{
  const TEnvelopeMemento afterMemento(after);
  return WasDone(AdoptMementoIfDifference(std::make_unique<TEnvelopeMemento>(before), afterMemento));
}

std::unique_ptr<TUndoMemento> TWaveEnvelopeScene::RestoreUndoMemento(TUndoMemento& memento, bool)
{
  auto* state = dynamic_cast<TEnvelopeMemento*>(&memento);
  if (!state || !m_envelopes)
    return nullptr;
  // The current state is saved before it is overwritten and handed back, so that the step can be
  // reversed.
  auto replaced = std::make_unique<TEnvelopeMemento>(*m_envelopes);
  *m_envelopes = state->Envelopes();
  // Mementos are stored without their caches, so these are rebuilt before the envelopes are used
  // again.
  RecomputeEnvelopeSet(*m_envelopes);
  Refresh();
  return replaced;
}

void TWaveEnvelopeScene::_Undo()
{
  // RestoreUndoMemento() already asks for the repaint; what remains is the signal, sent once the
  // history has moved.
  UndoOperation();
  emit SignalEnvelopeChange();
}

void TWaveEnvelopeScene::_Redo()
{
  RedoOperation();
  emit SignalEnvelopeChange();
}

// Changes nothing but the selection, which undo states do not compare, so it bypasses
// RunCommand().
void TWaveEnvelopeScene::_DeselectPoints()
{
  if (!m_envelopes)
    return;
  for (TEnvelope& envelope : *m_envelopes)
    envelope.SelectAllPoints(false);
  Refresh();
  emit SignalEnvelopeChange();
}

void TWaveEnvelopeScene::_DeleteSelectedPoints()
{
  RunCommand([this] {
    for (TEnvelope& envelope : *m_envelopes)
      envelope.DeleteSelectedPoints();
  });
}

void TWaveEnvelopeScene::_ResetSelectedPoints()
{
  RunCommand([this] {
    for (TEnvelope& envelope : *m_envelopes)
      envelope.ResetSelectedValues();
  });
}

void TWaveEnvelopeScene::_ResetWholeEnvelope()
{
  RunCommand([this] {
    // Read before the points are replaced, since the flag is stored in them. Switching it on again
    // relies on InitFlatPoints() leaving smoothing off, as ToggleSmoothing() merely flips it.
    const bool smoothing = !m_envelopes->empty() && m_envelopes->front().PointCount() > 0 &&
                           (m_envelopes->front().Points().front().flags & kPointSmoothing);
    for (TEnvelope& envelope : *m_envelopes) {
      envelope.InitFlatPoints(kResetLength);
      if (smoothing)
        envelope.ToggleSmoothing(0);
    }
  });
}

void TWaveEnvelopeScene::_FlipVertically()
{
  RunCommand([this] {
    for (TEnvelope& envelope : *m_envelopes)
      envelope.FlipValues();
  });
}

void TWaveEnvelopeScene::_FlipHorizontally()
{
  RunCommand([this] {
    for (TEnvelope& envelope : *m_envelopes)
      envelope.ReverseTime();
  });
}

void TWaveEnvelopeScene::_SmoothEnvelope()
{
  // The hint in ToggleSmoothing() appears while the command is still running, before the undo
  // state is registered.
  RunCommand([this] { ToggleSmoothing(); });
}

void TWaveEnvelopeScene::ToggleSmoothing()
{
  if (!m_envelopes || m_envelopes->empty())
    return;
  bool switchedOn = false;
  for (size_t i = 0; i < m_envelopes->size(); ++i) {
    // Each envelope flips its own state, and the first one's result decides whether the hint is
    // shown.
    const bool on = (*m_envelopes)[i].ToggleSmoothing(0);
    if (i == 0)
      switchedOn = on;
  }
  m_curvesDirty = true;
  update();
  if (switchedOn && m_envelopes->front().PointCount() <= 2)
    InfoMessage(QCoreApplication::translate("TWaveEnvelopeScene",
                                            "The smoothing mode has been activated, but you should create at "
                                            "least one additional point for this mode to become effective."));
}

void TWaveEnvelopeScene::_NewWave()
{
  // Nothing is read from the file here; the next paint fetches the source through the control. The
  // signal lets the buttons follow.
  m_waveformDirty = true;
  update();
  emit SignalEnvelopeChange();
}
