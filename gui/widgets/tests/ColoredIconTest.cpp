/*
 * Checks that recolouring a tool button's icon replaces the colour of the shape but keeps its
 * transparency. A red square on a clear ground is recoloured, then drawn in each tested mode and
 * state and sampled at two pixels.
 */
#include "gui/widgets/ColoredIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A 16 by 16 picture: an opaque red square in the middle, clear around it.
QIcon SquareIcon()
{
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.fillRect(4, 4, 8, 8, Qt::red);
  return QIcon(pixmap);
}

} // namespace

TEST(ColoredIcon, TheShapeTakesTheColourOfEachModeAndTheClearPartStaysClear)
{
  QToolButton button;
  button.setIconSize(QSize(16, 16));
  button.setIcon(SquareIcon());
  const QColor normal(10, 200, 30);
  const QColor disabled(120, 120, 120);
  SetColoredIconForMode(&button, normal, disabled);
  EXPECT_TRUE(button.property("_zid_FixedIconColor").toBool());
  // Off and On must look alike; only the mode chooses between the two colours.
  const struct
  {
    QIcon::Mode mode;
    QIcon::State state;
    QColor colour;
  } cases[] = {{QIcon::Normal, QIcon::Off, normal},
               {QIcon::Normal, QIcon::On, normal},
               {QIcon::Disabled, QIcon::Off, disabled},
               {QIcon::Disabled, QIcon::On, disabled}};
  for (const auto& c : cases) {
    const QImage image = button.icon().pixmap(QSize(16, 16), c.mode, c.state).toImage();
    // The square covers pixels 4 to 11 in both directions, so (8, 8) lies inside it and (1, 1)
    // outside.
    EXPECT_EQ(image.pixelColor(8, 8).rgb(), c.colour.rgb()) << c.mode << " " << c.state;
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << c.mode << " " << c.state;
  }
  // A button without a picture keeps its text and is left as it is.
  QToolButton textOnly;
  SetColoredIconForMode(&textOnly, normal, disabled);
  EXPECT_TRUE(textOnly.icon().isNull());
  // A property that was never set also reads as false.
  EXPECT_FALSE(textOnly.property("_zid_FixedIconColor").toBool());
}
