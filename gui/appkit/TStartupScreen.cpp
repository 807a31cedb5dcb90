/*
 * Draws the logo entirely in code, hands the finished picture to QSplashScreen, and takes the
 * window down again once another one is exposed. That it was shown is kept in a flag for the whole
 * process, so the answer outlives the logo itself.
 */
#include "gui/appkit/TStartupScreen.h"

#include "framework/appkit/TAppIdentity.h"
#include "gui/appkit/AfterFirstExposure.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Set by showEvent and not reset here, so it stays true after the logo is deleted.
bool g_shownAtStart = false;

constexpr QSize kLogoSize(520, 300);
// A few periods of a decaying tone across the lower part: what the program is about.
QPainterPath Waveform(const QRectF& area)
{
  QPainterPath path;
  const int steps = int(area.width());
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    // The sine starts on the centre line and runs through nine periods, while the decay shrinks
    // the swing to about a ninth at t = 1. For the logo's area, 456 by 90 pixels, that is one
    // point per pixel and some 51 pixels a period.
    const double y = area.center().y() - area.height() / 2 * std::exp(-2.2 * t) * std::sin(t * 9 * 2 * M_PI);
    const QPointF point(area.left() + i, y);
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  return path;
}

} // namespace

TStartupScreen::TStartupScreen() : QSplashScreen(LogoPicture())
{
  setObjectName(QStringLiteral("StartupScreen"));
  setWindowTitle(TAppIdentity::Current().displayName);
}

// Static, because the constructor needs the picture for its base class before the object exists.
// The gradient must come first and cover everything: a new pixmap's content is undefined.
QPixmap TStartupScreen::LogoPicture()
{
  QPixmap picture(kLogoSize);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF whole(QPointF(0, 0), QSizeF(kLogoSize));
  QLinearGradient ground(whole.topLeft(), whole.bottomLeft());
  ground.setColorAt(0, QColor(0x23, 0x2A, 0x38));
  ground.setColorAt(1, QColor(0x0E, 0x11, 0x18));
  painter.fillRect(whole, ground);
  painter.setPen(QPen(QColor(0x5F, 0xB4, 0xFF), 2.5));
  painter.drawPath(Waveform(whole.adjusted(32, 170, -32, -40)));

  const TAppIdentity& identity = TAppIdentity::Current();
  QFont title = painter.font();
  title.setPixelSize(44);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(whole.adjusted(32, 40, -32, 0), Qt::AlignLeft | Qt::AlignTop, identity.displayName);
  QFont small = painter.font();
  small.setPixelSize(15);
  small.setBold(false);
  painter.setFont(small);
  painter.setPen(QColor(0xB8, 0xC4, 0xD8));
  painter.drawText(whole.adjusted(34, 104, -32, 0), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("%1 %2").arg(identity.family, identity.VersionText()));
  painter.setPen(QColor(0x5F, 0xB4, 0xFF));
  // The half-pixel inset centres the one-pixel pen on the outermost pixels; on the whole
  // coordinates, antialiasing would smear the frame.
  painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
  return picture;
}

void TStartupScreen::CloseWhenShown(std::unique_ptr<TStartupScreen> logo, QWidget* window)
{
  // The callback may run after this function has returned, when the unique_ptr would already have
  // deleted the logo; from here on deleteLater ends its life. The logo must not be null.
  TStartupScreen* shown = logo.release();
  const auto close = [shown] {
    shown->close();
    shown->deleteLater();
  };
  if (window)
    RunAfterFirstExposure(window, close);
  else
    close();
}

bool TStartupScreen::ShownAtStart()
{
  return g_shownAtStart;
}

void TStartupScreen::showEvent(QShowEvent* event)
{
  g_shownAtStart = true;
  QSplashScreen::showEvent(event);
}
