/*
 * Draws a grid of spectrum values, time slices by frequency bands, as a rotatable surface in its
 * own window. ShowSpectrum3d computes the data first and then hands it to a new view, which owns
 * it; the dial, the options button and the paint event work on that data. Looks and angle are kept
 * both in the view and in the shared options, so the next window starts with the last choice while
 * open ones keep their own. PaintLandscape does all the drawing, for the screen as well as for
 * Render. Within it the projection must be fitted to the size before anything is placed with
 * Screen.
 */
#include "gui/analysis/TFrequencyLandscapeView.h"

#include "gui/analysis/TFrequencyRangeDialog.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "model/document/TWave.h"

#include <QApplication>
#include <QDial>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDefaultAngle = 30;
// Turns a value into a height: 1000 / 10 = 100, the top of the box that PaintLandscape fits into
// the window.
constexpr int kHeightDivisor = 10;
constexpr int kLabelOffset = 5; // labels lie this far outside the grid

// The view's projection: the rotation about the vertical axis and the
// perspective of the point of view, then the fit to the window.
struct TProjection
{
  double cosJ = 1, sinJ = 0, dist = 1;
  double px = 0, py = 0, pz = 0;
  double sx = 1, sy = 1;
  int x0 = 0, y0 = 0;

  // Uses only the rotation and the point of view, not the scale or offset, so the painter can call
  // it to measure the extent before the fit is known. The divisor f grows with depth: it is 1
  // level with the point of view and 2 at a depth of dist, where things appear half as large.
  void Raw(double x, double y, double z, double& u, double& w) const
  {
    const double dx = x - px, dy = y - py, dz = z - pz;
    const double across = cosJ * dx + sinJ * dy;
    const double f = (cosJ * dy - sinJ * dx) / dist + 1.0;
    u = across / f;
    w = dz / f;
  }
  QPointF Screen(double x, double y, double z) const
  {
    double u = 0, w = 0;
    Raw(x, y, z, u, w);
    // Heights grow upwards while window coordinates grow downwards, hence the minus. Truncation
    // puts each point on a whole pixel.
    return QPointF(x0 + std::trunc(u * sx), y0 - std::trunc(w * sy));
  }
};

} // namespace

// Runs once round the colour circle every 1200 units. The three channels follow one curve, shifted
// by 400 for green and 200 for blue: full up to 100, a quadratic fall to 0 at 200, dark up to 400,
// a linear rise to 500, then full again. So 0 gives red, 200 yellow, 400 green, 800 blue, and 1200
// is red again. At 300 the red phase is 150, which gives 255 - 63 = 192.
quint32 TFrequencyLandscapeView::SpectrumColor(int v)
{
  // The first entry is the remainder of v / 2 by 600: for 1300 it is 650 - 600 = 50.
  const int phases[3] = {v / 2 - 600 * (v / 1200), (v / 2 + 400) % 600, (v / 2 + 200) % 600};
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    const int p = phases[i];
    channels[i] = p <= 100   ? 255
                  : p <= 200 ? 255 - (p - 100) * (p - 100) * 255 / 10000
                  : p <= 400 ? 0
                  : p <= 500 ? (255 * p - 102000) / 100
                             : 255;
  }
  return 0xFF000000u | quint32(channels[0]) << 16 | quint32(channels[1]) << 8 | quint32(channels[2]);
}

TFrequencyLandscapeView::TFrequencyLandscapeView(QWidget* parent, std::unique_ptr<Spectrum3dData> analysis,
                                                 const QString& title, TWave* document)
    : QWidget(parent, Qt::Window), m_colorStyle(FrequencyLandscapeOptions().colorStyle),
      m_background(FrequencyLandscapeOptions().background),
      m_heightScale(FrequencyLandscapeOptions().heightScale), m_viewAngle(FrequencyLandscapeOptions().angle),
      m_analysis(std::move(analysis)), m_document(document)
{
  setObjectName(QStringLiteral("Spectrum3dView"));
  // Qt then skips erasing the background, which relies on PaintLandscape filling the whole area
  // before it does anything else.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The window frees itself when closed, which is why ShowSpectrum3d keeps no pointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  m_wheel = new QDial(this);
  m_wheel->setObjectName(QStringLiteral("m_angleWheel"));
  m_wheel->setRange(0, 359);
  m_wheel->setPageStep(10);
  m_wheel->setWrapping(true);
  // Set before valueChanged is connected, so the initial value does not run _NewAngle.
  m_wheel->setValue(m_viewAngle);
  m_wheel->setGeometry(10, 10, 40, 40);
  m_wheel->setToolTip(tr("Change view's angle"));
  m_wheel->installEventFilter(this);
  m_optionsButton = new QPushButton(this);
  m_optionsButton->setObjectName(QStringLiteral("m_optionsButton"));
  m_optionsButton->setToolTip(tr("3D Analysis Options"));
  UpdateRangeButton();
  m_optionsButton->move(10, 55);
  connect(m_wheel, &QDial::valueChanged, this, &TFrequencyLandscapeView::_NewAngle);
  // Dragging draws without antialiasing; this redraw on release brings the smooth picture back.
  connect(m_wheel, &QDial::sliderReleased, this, qOverload<>(&QWidget::update));
  connect(m_optionsButton, &QPushButton::clicked, this, &TFrequencyLandscapeView::_EditFreq);
  resize(800, 600);
}

TFrequencyLandscapeView::~TFrequencyLandscapeView() = default;

void TFrequencyLandscapeView::UpdateRangeButton()
{
  // The range comes from the data on display and not from the shared options, so the button keeps
  // matching the picture when a new computation has failed.
  m_optionsButton->setText(
      QStringLiteral("%1 Hz - %2 Hz").arg(m_analysis->bottomFrequency).arg(m_analysis->topFrequency));
  m_optionsButton->adjustSize();
}

void TFrequencyLandscapeView::_Update()
{
  UpdateRangeButton();
  repaint();
}

void TFrequencyLandscapeView::_EditFreq()
{
  // Starts from the shared options for the frequency range, then puts in this view's own looks,
  // which another window may have changed in the shared set since.
  TFrequencyLandscapeOptions current = FrequencyLandscapeOptions();
  current.colorStyle = m_colorStyle;
  current.background = m_background;
  current.heightScale = m_heightScale;
  TFrequencyRangeDialog dialog(this, current);
  if (RunModalDialog(dialog) == QDialog::Accepted)
    ApplyOptions(dialog.Options());
}

void TFrequencyLandscapeView::ApplyOptions(const TFrequencyLandscapeOptions& chosen)
{
  TFrequencyLandscapeOptions& stored = FrequencyLandscapeOptions();
  // The comparison has to come before the assignments below, because stored refers to the shared
  // options themselves.
  const bool rangeChanged = chosen.lowFrequency != stored.lowFrequency ||
                            chosen.highFrequency != stored.highFrequency ||
                            chosen.logarithmic != stored.logarithmic;
  stored.lowFrequency = chosen.lowFrequency;
  stored.highFrequency = chosen.highFrequency;
  stored.logarithmic = chosen.logarithmic;
  stored.colorStyle = m_colorStyle = chosen.colorStyle;
  stored.background = m_background = chosen.background;
  stored.heightScale = m_heightScale = chosen.heightScale;
  // A file closed meanwhile leaves the view its data with the new looks.
  if (rangeChanged && m_document) {
    // The new range is computed into a separate object, so a failure leaves the current data on
    // display.
    auto analysis = std::make_unique<Spectrum3dData>();
    analysis->bottomFrequency = stored.lowFrequency;
    analysis->topFrequency = stored.highFrequency;
    analysis->logarithmic = stored.logarithmic;
    // No painting of the view takes place during the computation; updates are switched on again
    // whether it succeeded or not.
    setUpdatesEnabled(false);
    const bool computed = ShowIfFailed(ComputeSpectrum3d(*analysis, *m_document));
    setUpdatesEnabled(true);
    if (computed)
      m_analysis = std::move(analysis);
  }
  // Queued, so the repaint runs from the event loop, after _EditFreq has returned and its dialog
  // is gone.
  QMetaObject::invokeMethod(this, &TFrequencyLandscapeView::_Update, Qt::QueuedConnection);
}

void TFrequencyLandscapeView::_NewAngle(int angle)
{
  // Adding 360 before the second remainder brings negative angles into 0 to 359: -30 becomes 330,
  // and 725 becomes 5.
  m_viewAngle = ((angle % 360) + 360) % 360;
  FrequencyLandscapeOptions().angle = m_viewAngle;
  update();
}

// Unlike the angle, the point of view is not written to the shared options and stays with this
// window. The next paint derives the perspective distance from it.
void TFrequencyLandscapeView::_NewPointOfViewX(int x)
{
  m_pointOfView[0] = x;
  update();
}

void TFrequencyLandscapeView::_NewPointOfViewY(int y)
{
  m_pointOfView[1] = y;
  update();
}

void TFrequencyLandscapeView::_NewPointOfViewZ(int z)
{
  m_pointOfView[2] = z;
  update();
}

void TFrequencyLandscapeView::hideEvent(QHideEvent* event)
{
  // Closing hides the window before it is deleted, so its last position and size are kept here for
  // ShowSpectrum3d to restore.
  FrequencyLandscapeOptions().geometry = saveGeometry();
  QWidget::hideEvent(event);
}

bool TFrequencyLandscapeView::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_wheel && event->type() == QEvent::MouseButtonDblClick) {
    _ResetAngle();
    // Swallows the double click, so the dial does not also take it as a press and turn to the
    // mouse position.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TFrequencyLandscapeView::_ResetAngle()
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_wheel->setValue(kDefaultAngle);
  // Called directly as well, because setValue emits nothing when the dial already stands at the
  // default.
  _NewAngle(kDefaultAngle);
  // Paints at once, so the wait cursor lasts until the picture is done; update would only schedule
  // it.
  repaint();
  QApplication::restoreOverrideCursor();
}

QImage TFrequencyLandscapeView::Render(QSize size) const
{
  // The image starts with undefined pixels; PaintLandscape fills them all with the background
  // first.
  QImage image(size, QImage::Format_ARGB32);
  QPainter painter(&image);
  PaintLandscape(painter, size);
  return image;
}

void TFrequencyLandscapeView::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  PaintLandscape(painter, size());
}

// Tells whether a label line's outward direction points left on screen. The first label is then
// moved left by its own width, so its text runs away from the grid. At 0 and 180 degrees it does
// not apply.
bool TFrequencyLandscapeView::PutsFirstLabelToTheLeft(QPointF lineStart, QPointF farOut, int angle)
{
  return angle % 180 != 0 && farOut.x() < lineStart.x();
}

void TFrequencyLandscapeView::PaintLandscape(QPainter& painter, QSize size) const
{
  const Spectrum3dData& data = *m_analysis;
  const QColor background = m_background == 1 ? Qt::white : Qt::black;
  painter.fillRect(QRect(QPoint(0, 0), size), background);
  painter.setRenderHint(QPainter::Antialiasing, !m_wheel->isSliderDown());
  const int slices = data.sliceCount, bands = data.bandCount;
  // A cell needs two neighbours in each direction, so smaller data shows the bare background.
  if (slices < 2 || bands < 2)
    return;
  const std::vector<qint32>& values = m_heightScale == 1 ? data.decibelValues : data.linearValues;
  // Colour follows frequency in the colour style, the level otherwise.
  const std::vector<qint32>& colors = m_colorStyle == kColors ? data.bandPositions : values;

  TProjection p;
  const double angle = m_viewAngle * M_PI / 180.0;
  p.cosJ = std::cos(angle);
  p.sinJ = std::sin(angle);
  p.px = m_pointOfView[0];
  p.py = m_pointOfView[1];
  p.pz = m_pointOfView[2];
  p.dist = std::sqrt(p.px * p.px + p.py * p.py + p.pz * p.pz);

  // Fit the box and the label lines into the window, leaving room for the labels.
  const QFontMetrics metrics(painter.font());
  int labelWidth = 0, labelHeight = 0;
  for (const auto* labels : {&data.timeLabels, &data.frequencyLabels})
    for (const TAxisLabel& label : *labels) {
      const QRect box = metrics.boundingRect(label.text);
      labelWidth = std::max(labelWidth, box.width());
      labelHeight = std::max(labelHeight, box.height());
    }
  double uMin = 1e300, uMax = -1e300, wMin = 1e300, wMax = -1e300;
  auto take = [&](double x, double y, double z) {
    double u = 0, w = 0;
    p.Raw(x, y, z, u, w);
    uMin = std::min(uMin, u), uMax = std::max(uMax, u), wMin = std::min(wMin, w), wMax = std::max(wMax, w);
  };
  // The eight corners of the box and the four corners of the label frame bound the picture; the
  // surface itself need not be measured.
  for (double x : {0.0, double(slices - 1)})
    for (double y : {0.0, double(bands - 1)})
      for (double z : {0.0, 100.0})
        take(x, y, z);
  for (double x : {double(-kLabelOffset), double(slices + kLabelOffset - 1)})
    for (double y : {double(-kLabelOffset), double(bands + kLabelOffset - 1)})
      take(x, y, 0);
  const double availableWidth = size.width() - 2 * labelWidth;
  const double availableHeight = size.height() - 2 * labelHeight;
  // The lower bound of 1 keeps the division defined when the extent is flat.
  p.sx = availableWidth / std::max(1.0, uMax - uMin);
  p.sy = availableHeight / std::max(1.0, wMax - wMin);
  // Puts the leftmost point one label width from the edge: with uMin = -40, sx = 2 and a label
  // width of 50, x0 is 130 and that point lands at 130 - 80 = 50.
  p.x0 = labelWidth - int(std::trunc(uMin * p.sx));
  // Puts the highest point at about the top edge and leaves both label heights free at the bottom,
  // since label text hangs down from its point.
  p.y0 = int(availableHeight + labelHeight) - int(std::trunc(availableHeight + labelHeight - wMax * p.sy));

  // Label lines by the quadrant the view looks from.
  const int j = m_viewAngle % 360;
  // d is the slice position of the line of frequency labels and c the band position of the line of
  // time labels. With 100 slices at 30 degrees, d is 104 and c is -5. Their sign tells the side
  // further on, as the far side is always positive here.
  const double d = j < 180 ? slices + kLabelOffset - 1 : -kLabelOffset;
  const double c = (j >= 90 && j < 270) ? bands + kLabelOffset - 1 : -kLabelOffset;
  const QColor lineColor = Qt::gray;
  // Each axis runs 2 inside its label line, with an arrowhead at its end
  // and a tick at every label.
  const double timeAxis = c < 0 ? c + 2 : c - 2;
  const double frequencyAxis = d < 0 ? d + 2 : d - 2;
  // Leaves its own pen and brush set, so the line colour has to be set again before the next line
  // is drawn.
  auto arrow = [&](QPointF tip, QPointF left, QPointF right) {
    const QPointF head[3] = {tip, left, right};
    painter.setPen(QPen());
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawPolygon(head, 3);
  };
  if (!data.timeLabels.empty()) {
    painter.setPen(lineColor);
    painter.drawLine(p.Screen(0, timeAxis, 0), p.Screen(slices + 2, timeAxis, 0));
    arrow(p.Screen(slices + 2, timeAxis, 0), p.Screen(slices, timeAxis - 1, 0),
          p.Screen(slices, timeAxis + 1, 0));
  }
  if (!data.frequencyLabels.empty()) {
    painter.setPen(lineColor);
    painter.drawLine(p.Screen(frequencyAxis, 0, 0), p.Screen(frequencyAxis, bands + 2, 0));
    arrow(p.Screen(frequencyAxis, bands + 2, 0), p.Screen(frequencyAxis - 1, bands, 0),
          p.Screen(frequencyAxis + 1, bands, 0));
  }
  painter.setPen(lineColor);
  auto drawLabel = [&](const TAxisLabel& label, QPointF at, bool toTheLeft) {
    const QSizeF box = metrics.boundingRect(label.text).size();
    if (toTheLeft)
      at.rx() -= box.width();
    painter.drawText(QRectF(at, box), Qt::AlignCenter, label.text);
  };
  // Only the left or right direction of this step counts; a very short one could fall on the same
  // pixel after truncation.
  const double outward = 100;
  const bool firstTimeLeft =
      PutsFirstLabelToTheLeft(p.Screen(0, c, 0), p.Screen(0, c < 0 ? c - outward : c + outward, 0), j);
  for (const TAxisLabel& label : data.timeLabels) {
    painter.drawLine(p.Screen(label.position, timeAxis - 1, 0), p.Screen(label.position, timeAxis + 1, 0));
    // The address is compared, not the text, so a later label with the same wording is not moved.
    drawLabel(label, p.Screen(label.position, c, 0), firstTimeLeft && &label == &data.timeLabels.front());
  }
  const bool firstFrequencyLeft =
      PutsFirstLabelToTheLeft(p.Screen(d, 0, 0), p.Screen(d < 0 ? d - outward : d + outward, 0, 0), j);
  for (const TAxisLabel& label : data.frequencyLabels) {
    painter.drawLine(p.Screen(frequencyAxis - 1, label.position, 0),
                     p.Screen(frequencyAxis + 1, label.position, 0));
    drawLabel(label, p.Screen(d, label.position, 0),
              firstFrequencyLeft && &label == &data.frequencyLabels.front());
  }

  // The surface, farther cells first.
  QPen pen(m_colorStyle == kBlackAndWhite ? QColor(Qt::black) : QColor(Qt::gray), 0.5);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::BevelJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::white);
  // Later cells paint over earlier ones, so the loops must run from far to near. The axis closest
  // to the viewing direction becomes the outer loop, and its direction follows the sign of depth
  // along it. At 30 degrees that means bands from the last to the first, with slices ascending
  // inside.
  const bool slicesOuter = (j >= 45 && j < 135) || (j >= 225 && j < 315);
  const bool outerForward = (j >= 45 && j < 225);
  const bool innerForward = j < 180 ? !(j >= 45 && j < 90) : (j >= 225 && j < 270);
  const int outerCount = slicesOuter ? slices : bands, innerCount = slicesOuter ? bands : slices;
  auto point = [&](int outer, int inner) {
    const int s = slicesOuter ? outer : inner, b = slicesOuter ? inner : outer;
    // Integer division: a value of 999 gives height 99.
    return p.Screen(s, b, values[size_t(s * bands + b)] / kHeightDivisor);
  };
  auto colorAt = [&](int outer, int inner) {
    const int s = slicesOuter ? outer : inner, b = slicesOuter ? inner : outer;
    return colors[size_t(s * bands + b)];
  };
  for (int oi = 1; oi < outerCount; ++oi) {
    // Running backwards over 4 rows, the pairs of previous and current are 3 and 2, 2 and 1, 1 and
    // 0.
    const int outer = outerForward ? oi : outerCount - 1 - oi;
    const int previousOuter = outerForward ? oi - 1 : outerCount - oi;
    for (int ii = 1; ii < innerCount; ++ii) {
      const int inner = innerForward ? ii : innerCount - 1 - ii;
      const int previousInner = innerForward ? ii - 1 : innerCount - ii;
      if (m_colorStyle != kBlackAndWhite) {
        // The cell takes the highest of its four corners, so a narrow peak colours every cell that
        // touches it.
        const int value = std::max({colorAt(outer, inner), colorAt(previousOuter, inner),
                                    colorAt(previousOuter, previousInner), colorAt(outer, previousInner)});
        painter.setBrush(m_colorStyle == kColors ? QColor::fromRgba(SpectrumColor(value))
                                                 : QColor::fromHsv(0, 0, std::min(255, value * 255 / 1000)));
      }
      // The corners go round the cell; in another order the outline would cross itself.
      const QPointF cell[4] = {point(outer, previousInner), point(outer, inner), point(previousOuter, inner),
                               point(previousOuter, previousInner)};
      painter.drawPolygon(cell, 4);
    }
  }
}

void ShowSpectrum3d(QWidget* parent, TWave& document)
{
  const TFrequencyLandscapeOptions& options = FrequencyLandscapeOptions();
  auto analysis = std::make_unique<Spectrum3dData>();
  analysis->bottomFrequency = options.lowFrequency;
  analysis->topFrequency = options.highFrequency;
  analysis->logarithmic = options.logarithmic;
  // Computed before any window exists, so a failure shows its message and opens nothing.
  if (!ShowIfFailed(ComputeSpectrum3d(*analysis, document)))
    return;
  // The title is built before the data is moved into the view, after which the pointer here is
  // empty.
  const QString title = QStringLiteral("%1 (%2 / %3)")
                            .arg(document.GetTitle(3))
                            .arg(analysis->rangeStart)
                            .arg(analysis->rangeEnd);
  auto* view = new TFrequencyLandscapeView(parent, std::move(analysis), title, &document);
  // Empty until a view has been hidden for the first time; the constructor's 800 by 600 then
  // stands.
  if (!options.geometry.isEmpty())
    view->restoreGeometry(options.geometry);
  view->show();
}
