/*
 * Draws the amplitude scale beside the lanes and turns mouse input on it into zooming, a menu or a
 * file drop. The look comes from the control's colour scheme: ApplyStyle derives width and
 * visibility from it, and paintEvent reads it again for the colours. Label positions come from
 * LaneLabels, which asks the scene for the mapping between rows and levels, so ruler and waveform
 * agree at any vertical zoom. Presses arrive as TMouseActionChanceEvent and are answered with a
 * TVertZoomingAction, which drives the control's zoom wheel. Without a wave control as parent the
 * ruler paints just a plain background.
 */
#include "gui/waveview/TLevelRuler.h"

#include "foundation/core/TextConstants.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/PaintingHelpers.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/KeptLabelLayouts.h"
#include "gui/waveview/TWaveScene.h"
#include "model/document/TWave.h"

#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Text measures of the ruler's fonts, taken once for the program: every
// ruler of every view asks for the same few, and measuring shapes the text.
struct TRulerMeasure
{
  QFont font;
  int unit; // -1 the label height
  int pixels;
};

// Looks a measure up by font and unit and takes it on the first request. A negative unit asks for
// the label height, any other for the width of the widest label. The list is searched linearly,
// which suits the few combinations in use.
int Measured(const QFont& font, int unit)
{
  // Never freed: fonts must not outlive the application object.
  static auto& measures = *new std::vector<TRulerMeasure>;
  for (const TRulerMeasure& measure : measures)
    if (measure.unit == unit && measure.font == font)
      return measure.pixels;
  const QFontMetrics metrics(font);
  int pixels = 0;
  if (unit < 0) {
    pixels = metrics.boundingRect(QStringLiteral("-00000")).height();
  } else {
    for (const QString& text : TLevelRuler::WidestLabels(unit))
      pixels = std::max(pixels, metrics.horizontalAdvance(text));
  }
  measures.push_back({font, unit, pixels});
  return pixels;
}

} // namespace

TLevelRuler::TLevelRuler(QWidget* parent)
    : QWidget(parent), m_control(qobject_cast<TWaveControl*>(parent)), m_mouseObserver(this)
{
  m_labels.reserve(20);
  // With these two attributes Qt does not erase the widget before painting, so paintEvent has to
  // fill the background itself.
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedWaveStyle, this,
          &TLevelRuler::_UpdatedWaveStyle);
  setCursor(Qt::SizeHorCursor);
  setAcceptDrops(true);
}

TLevelRuler::~TLevelRuler() = default;

void TLevelRuler::InitUnit(int unit)
{
  m_unit = unit;
  ApplyStyle();
}

void TLevelRuler::SetUnit(int unit)
{
  m_unit = unit;
  ApplyStyle();
  update();
}

void TLevelRuler::_UpdatedWaveStyle(TAppSignals::EStyleChange)
{
  ApplyStyle();
  update();
}

// The width depends on both the scheme's font and the unit, so this has to run after a change of
// either.
void TLevelRuler::ApplyStyle()
{
  if (!m_control)
    return;
  const TLevelRulerStyle& style = m_control->GetColorScheme().levelRuler;
  const int styleWidth = style.font == 2 ? 35 : style.font != 0 ? 40 : 30;
  // Wider when the unit's labels need it in this font: a clipped "dB 0"
  // reads as something else.
  const int widest = Measured(TCommonFontSet::Font(style.font), m_unit);
  // With font 0 the style asks for 30 pixels. If the widest label measures 36, the ruler becomes
  // 36 + 8 = 44 wide.
  setFixedWidth(std::max(styleWidth, widest + kLabelMargins));
  setVisible(style.style != 0);
}

// Zeros stand in for the digits of the longest number a unit shows. Zero and minus infinity are in
// the list for each unit because they are drawn with the prefix, which can make them the widest
// texts.
QStringList TLevelRuler::WidestLabels(int unit)
{
  const QString prefix = LevelUnitPrefix(unit);
  QStringList texts{prefix + g_zero, prefix + g_minusInfinite};
  switch (unit) {
  case kLevelDecibels:
    texts << QStringLiteral("-00.0");
    break;
  case kLevelPercent:
    texts << QStringLiteral("-100");
    break;
  case kLevelNormalised:
    texts << QStringLiteral("-0.00");
    break;
  case kLevel16Bit:
    texts << QStringLiteral("-00000"); // a lane shows up to one and a half full scale
    break;
  case kLevel24Bit:
    texts << QStringLiteral("-00000000");
    break;
  default:
    break;
  }
  return texts;
}

// Ordinary numbers go without the prefix. Minus infinity is recognised in two spellings, as the
// plain "-oo" and as the shared constant.
QString TLevelRuler::ShownText(const TLevelLabel& label) const
{
  QString shown = label.text;
  const QString prefix = LevelUnitPrefix(m_unit);
  if (!prefix.isEmpty() && (shown == g_zero || shown == QLatin1String("-oo") || shown == g_minusInfinite))
    shown.prepend(prefix);
  return shown;
}

int TLevelRuler::TextHeight() const
{
  const int font = m_control ? m_control->GetColorScheme().levelRuler.font : 0;
  return Measured(TCommonFontSet::Font(font), -1);
}

std::vector<TLevelLabel> TLevelRuler::LaneLabels(int lane) const
{
  if (!m_control || !m_control->GetScene())
    return {};
  const TWaveScene* scene = m_control->GetScene();
  const QRect rect = scene->GetLayout().GetLaneRect(lane);
  if (rect.isEmpty())
    return {};
  TLevelLane input;
  input.unit = m_unit;
  input.verticalZoom = scene->GetVerticalZoom();
  input.top = rect.top();
  // QRect::bottom() is the last row inside the rectangle: a lane with top 0 and height 100 has
  // bottom 99, and 100 is passed on as the exclusive end.
  input.bottom = rect.bottom() + 1;
  input.textHeight = TextHeight();
  // Both functions capture the bare scene pointer, so they must not be kept beyond the scene's
  // life; input itself is local to this call.
  input.rowToLevel = [scene, lane](int row) { return scene->YToLevel(lane, row); };
  input.levelToRow = [scene, lane](double level) { return scene->LevelToY(lane, level); };
  return LayOutLevelLabels(input);
}

void TLevelRuler::paintEvent(QPaintEvent* event)
{
  QPainter painter(this);
  if (!m_control || !m_control->GetScene() || !m_control->GetDocument()) {
    painter.fillRect(rect(), ModernStyleData::Color(ModernStyleData::kRulerBackground));
    return;
  }
  const TWaveColorScheme& scheme = m_control->GetColorScheme();
  const TLevelRulerStyle& style = scheme.levelRuler;
  const TWaveScene* scene = m_control->GetScene();
  const int lanes = scene->GetBandCount();
  const int w = width();
  const int h = TextHeight();
  painter.setFont(TCommonFontSet::Font(style.font));
  if (style.style == 1) {
    painter.fillRect(rect(), ModernStyleData::Color(ModernStyleData::kRulerBackground));
  } else {
    for (int lane = 0; lane < lanes; ++lane) {
      QRect r = scene->GetLayout().GetLaneRect(lane);
      r.setLeft(0);
      r.setRight(event->rect().right());
      QLinearGradient gradient(r.topLeft(), r.bottomLeft());
      gradient.setColorAt(0, scheme.lanes[lane % 2].backTop.nor);
      gradient.setColorAt(1, scheme.lanes[lane % 2].backBottom.nor);
      painter.fillRect(r, gradient);
      // The strip above the first lane belongs to no lane and takes that lane's top colour, so the
      // gradient seems to start from the widget's edge.
      if (lane == 0)
        painter.fillRect(QRect(0, 0, event->rect().right() + 1, r.top()), scheme.lanes[0].backTop.nor);
    }
  }
  const QColor foreground = ModernStyleData::Color(ModernStyleData::kRulerForeground);
  const QColor tick = style.style == 2 ? style.tickColor : foreground;
  const QColor text = style.style == 2 ? style.textColor : foreground;
  painter.setBackgroundMode(Qt::TransparentMode);
  for (int lane = 0; lane < lanes; ++lane) {
    const QRect laneRect = scene->GetLayout().GetLaneRect(lane);
    if (laneRect.isEmpty())
      continue;
    painter.save();
    // A label is centred on its row, so one close to a lane's edge would otherwise run into the
    // neighbouring lane.
    painter.setClipRect(QRect(0, laneRect.top(), w, laneRect.height()));
    m_labels = LaneLabels(lane);
    painter.setPen(tick);
    for (const TLevelLabel& label : m_labels)
      painter.drawLine(w - 4, label.row, w - 2, label.row);
    painter.setPen(text);
    // The size is unsigned: with an empty list, size() - 1 would wrap to a huge number, while k +
    // 1 < size() simply ends the loop.
    for (size_t k = 0; k + 1 < m_labels.size(); ++k) {
      if (m_labels[k].text.isEmpty())
        continue;
      // Text and ticks do not overlap. In a ruler 40 wide the text has columns 1 to 32, and the
      // ticks run from 36 to 38.
      DrawKeptRightAlignedLabel(painter, QRect(1, m_labels[k].row - h / 2, w - kLabelMargins, h),
                                ShownText(m_labels[k]));
    }
    m_labels.clear();
    painter.restore();
  }
}

bool TLevelRuler::event(QEvent* event)
{
  if (event->type() == TMouseActionChanceEvent::EventType()) {
    customEvent(event);
    return true;
  }
  return QWidget::event(event);
}

void TLevelRuler::customEvent(QEvent* event)
{
  if (event->type() != TMouseActionChanceEvent::EventType()) {
    QObject::customEvent(event);
    return;
  }
  auto* chance = static_cast<TMouseActionChanceEvent*>(event);
  // Accepted before the control is checked, so a ruler without a control takes the press too and
  // does nothing with it.
  chance->accept();
  if (!m_control)
    return;
  if (chance->Button() == 2) {
    if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
      registry->ExecPopupMenu(
          this, m_control->IsSecondary() ? "PopupMenuWaveLevelRuler2" : "PopupMenuWaveLevelRuler",
          mapToGlobal(chance->Point()));
    return;
  }
  chance->SetAction(new TVertZoomingAction(m_control, chance->Point()));
}

void TLevelRuler::dragEnterEvent(QDragEnterEvent* event)
{
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void TLevelRuler::dragMoveEvent(QDragMoveEvent* event)
{
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void TLevelRuler::dropEvent(QDropEvent* event)
{
  // Dropped files go to the start of the file, and only while it is shown;
  // the scene's drop handling inserts them.
  if (!m_control || m_control->GetScene()->GetFirstVisible() != 0 || !event->mimeData()->hasUrls())
    return;
  TWaveScene* scene = m_control->GetScene();
  // Column 0 is the file's start here, since the first visible sample was just checked to be 0.
  // The row is kept because ruler and scene share the same lane rows.
  const QPoint point(0, int(std::round(event->posF().y())));
  // The drag entered the ruler, not the scene: the scene gets its drop
  // ready at the file start first.
  scene->BeginDropAtFileStart(point);
  QDropEvent forwarded(point, event->proposedAction(), event->mimeData(), event->mouseButtons(),
                       event->keyboardModifiers());
  // Straight to the scene: the application routes drop events to the
  // drag's target, this ruler, and sending would come back here.
  static_cast<QObject*>(scene)->event(&forwarded);
  // The drag's source learns of a successful drop only if the scene took it.
  if (forwarded.isAccepted())
    event->acceptProposedAction();
}

TVertZoomingAction::TVertZoomingAction(TWaveControl* control, QPoint press)
    : TMouseAction(press, -1), m_guard(control, true, false, false), m_control(control),
      m_startValue(control->GetVertZoomWheel()->value())
{
}

void TVertZoomingAction::OnStart()
{
  // A click count of 1 is the double click. A plain press changes nothing here and waits for
  // OnMove.
  if (ClickCount() != 1)
    return;
  if (m_control->GetScene()->GetVerticalZoom() == 1.0) {
    m_control->OptimizeVerticalZoom();
  } else {
    m_control->_ResetVerticalZoom();
    m_control->_ResetVerticalOffset();
  }
}

void TVertZoomingAction::OnMove()
{
  // Measured from the press and not from the last move, so returning to the press point restores
  // the starting value. Moving 30 pixels right adds 15; a single pixel either way gives 0, because
  // the division drops the fraction.
  const int delta = (CurrentPoint().x() - PressPoint().x()) / 2;
  m_control->GetVertZoomWheel()->setValue(m_startValue + delta);
}
