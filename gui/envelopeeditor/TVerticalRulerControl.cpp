/*
 * Draws the editor's vertical axis from positions that Labels() works out of the widget's height,
 * the scene's frame width and the zero line. Mode and scale choose the label texts, and sizeHint()
 * measures texts from the same source, so a change of either also asks for a new layout. The zero
 * line comes from the scene while it paints. Without an attached control the frame width counts as
 * 0.
 */
#include "gui/envelopeeditor/TVerticalRulerControl.h"

#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/envelopeeditor/EEnvelopeValueMode.h"
#include "gui/envelopeeditor/EnvelopeValueTexts.h"
#include "gui/envelopeeditor/TWaveEnvelopeControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeScene.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The envelope area starts this far below the scene's top frame edge (the
// title band).
constexpr int kTitleBand = 16;
// Labels are at least this far apart.
constexpr int kLabelSpacing = 24;
constexpr int kTickLength = 6;
constexpr int kHalfTickLength = 3;
constexpr int kTextInset = 7;

} // namespace

TVerticalRulerControl::TVerticalRulerControl(QWidget* parent) : QFrame(parent)
{
  // Qt no longer clears the background with these two attributes, so paintEvent() has to fill the
  // whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void TVerticalRulerControl::SetScale(double scale)
{
  if (scale == m_scale)
    return;
  m_scale = scale;
  updateGeometry();
  update();
  // Null until SetControl() was called; a scale set before that changes the ruler alone.
  if (m_control) {
    m_control->Scene()->SetCurvesDirty();
    m_control->Scene()->update();
  }
}

void TVerticalRulerControl::_SetScale(double range)
{
  SetScale(range);
}

void TVerticalRulerControl::SetMode(int mode)
{
  if (mode == m_mode)
    return;
  m_mode = mode;
  updateGeometry();
  update();
}

void TVerticalRulerControl::SetZeroLine(int y)
{
  if (y == m_zeroLine)
    return;
  m_zeroLine = y;
  update();
}

int TVerticalRulerControl::SceneFrameWidth() const
{
  return m_control ? m_control->Scene()->frameWidth() : 0;
}

// With a height of 218 and a frame of 1 the area is 200. Two-sided, each side has 100 pixels, so 4
// steps of 25. The default zero line is 100 + 1 + 16 = 117, the labels above it sit at 92, 67, 42
// and 17, those below at 142 to 217, which is the bottom line.
std::vector<TVerticalRulerControl::TLabel> TVerticalRulerControl::Labels() const
{
  std::vector<TLabel> labels;
  const int frameWidth = SceneFrameWidth();
  const int area = height() - 2 * frameWidth - kTitleBand;
  const int bottomLine = height() - frameWidth;
  const int zero = m_zeroLine != 0 ? m_zeroLine : area / 2 + frameWidth + kTitleBand;
  const bool oneSided = m_mode == kEnvelopeOneSidedPercentage;
  const int side = area / (oneSided ? 1 : 2);
  const int steps = side / kLabelSpacing;
  // Less than one label spacing per side gives no labels at all, and the return keeps the next
  // line from dividing by zero.
  if (steps <= 0)
    return labels;
  // Rounded down, so the outermost label can fall short of the edge: a side of 110 gives 4 steps
  // of 27 and ends at 108.
  const int step = side / steps;
  // The one-sided scale counts up from the bottom line and ignores the zero line.
  if (oneSided) {
    for (int k = 0; k <= steps; ++k) {
      const int y = bottomLine - k * step;
      labels.push_back({EnvelopeRulerLabel(m_mode, k, steps, m_scale, true), y, k > 0 ? y + step / 2 : -1});
    }
    return labels;
  }
  labels.push_back({EnvelopeRulerLabel(m_mode, 0, steps, m_scale, true), zero, -1});
  for (int k = 1; k <= steps; ++k) {
    const int up = zero - k * step;
    const int down = zero + k * step;
    labels.push_back({EnvelopeRulerLabel(m_mode, k, steps, m_scale, true), up, up + step / 2});
    labels.push_back({EnvelopeRulerLabel(m_mode, k, steps, m_scale, false), down, down - step / 2});
  }
  return labels;
}

QSize TVerticalRulerControl::sizeHint() const
{
  const QFontMetrics metrics(TCommonFontSet::Font(2));
  int widest = 0;
  // The labels nearest the top and the bottom are the widest, whatever the
  // number of steps the height allows.
  for (int n = 1; n <= 16; ++n)
    for (int k : {n - 1, n})
      for (bool above : {true, false})
        widest =
            std::max(widest, metrics.horizontalAdvance(EnvelopeRulerLabel(m_mode, k, n, m_scale, above)));
  return QSize(std::max(minimumWidth(), widest + kTextInset + 3), minimumHeight());
}

void TVerticalRulerControl::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), ModernStyleData::Color(ModernStyleData::kRulerBackground));
  painter.setPen(ModernStyleData::Color(ModernStyleData::kRulerForeground));
  const QFont font = TCommonFontSet::Font(2);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const int right = width() - 1;
  const int bottomLine = height() - SceneFrameWidth();
  for (const TLabel& label : Labels()) {
    painter.drawLine(right - kTickLength, label.y, right, label.y);
    if (label.halfTickY >= 0)
      painter.drawLine(right - kHalfTickLength, label.halfTickY, right, label.halfTickY);
    const int textHeight = metrics.height();
    // Centres the text on its tick, but lifts it where it would cross the bottom line: with a text
    // height of 14 and both tick and bottom line at 217, the top becomes 203 instead of 210.
    const int top = std::min(label.y - textHeight / 2, bottomLine - textHeight);
    painter.drawText(QRect(0, top, width() - kTextInset, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                     label.text);
  }
}
