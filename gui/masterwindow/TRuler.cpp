#include "gui/masterwindow/TRuler.h"

#include "foundation/core/NumberTexts.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/masterwindow/TLevelSliderHost.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cstdlib>

namespace MasterSection {

namespace {

int TickLengthOfStyle(const QWidget* widget)
{
  QStyleOptionSlider option;
  option.tickPosition = QSlider::TicksBothSides;
  const int length = widget->style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, widget);
  return length > 0 ? length : 6;
}

// The grid a mark must sit on to be a major one, in hundredths of a dB.
int MajorGrid(int hundredths)
{
  const int magnitude = std::abs(hundredths);
  if (magnitude <= 300)
    return 100;
  if (magnitude <= 600)
    return 300;
  if (magnitude <= 4800)
    return 1200;
  return 2400;
}

} // namespace

TRuler::TRuler(QWidget* parent, bool withLabels, int alignment)
    : QWidget(parent), m_alignment(alignment), m_withLabels(withLabels),
      m_tickLength(TickLengthOfStyle(this)), m_host(TLevelSliderHost::Instance())
{
  if (m_host)
    connect(m_host, qOverload<>(&TLevelSliderHost::SignalTicksUpdated), this, qOverload<>(&QWidget::update));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TRuler::SetAlignment(int alignment)
{
  if (alignment != m_alignment) {
    m_alignment = alignment;
    update();
  }
}

bool TRuler::IsMajorMark(int hundredths)
{
  const int grid = MajorGrid(hundredths);
  return hundredths / grid * grid == hundredths;
}

QSize TRuler::minimumSizeHint() const
{
  int width = m_tickLength;
  if (m_withLabels)
    width += QFontMetrics(TCommonFontSet::Font(0, 0)).horizontalAdvance(QStringLiteral("- 0,025"));
  return QSize(width, 0);
}

void TRuler::paintEvent(QPaintEvent*)
{
  if (!m_host)
    return;
  QPainter painter(this);
  const QColor colour = ModernStyleData::Color(ModernStyleData::kRulerForeground);
  painter.setPen(colour);
  const QFont plain = TCommonFontSet::Font(0, 0);
  const QFont bold = TCommonFontSet::Font(0, 1);
  const int textHeight = QFontMetrics(plain).height();
  const QVector<int>& ticks = m_host->TickAtPixel();
  for (int row = 0; row < ticks.size() && row < height(); ++row) {
    const int level = ticks[row];
    if (level == TLevelSliderHost::kNoTick)
      continue;
    const bool major = IsMajorMark(level);
    const int length = major ? m_tickLength : m_tickLength / 2;
    int from = 0;
    if (m_alignment == kTicksRight)
      from = width() - length;
    else if (m_alignment == kCentred && !major)
      from = m_tickLength / 4;
    painter.drawLine(from, row, from + length - 1, row);
    if (!m_withLabels || !major)
      continue;
    QRect box(0, row - textHeight / 2, width(), textHeight);
    if (m_alignment == kTicksRight)
      box.setRight(width() - m_tickLength - 1);
    else
      box.setLeft(m_tickLength);
    painter.setFont(level == 0 ? bold : plain);
    painter.drawText(box, Qt::AlignCenter, QStringFromFloat(level / 100.0, 560));
  }
}

} // namespace MasterSection
