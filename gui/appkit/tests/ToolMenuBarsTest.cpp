// A tool window's menu bar draws an arrow after each menu's title, in room
// of its own: the title stays where a plain menu bar puts it.
#include "gui/appkit/ToolMenuBars.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMenuBar>

namespace {

// Whether any pixel of the strip differs from the bar's own background.
bool InkIn(const QImage& picture, const QRect& strip, const QColor& background)
{
  for (int y = strip.top(); y <= strip.bottom(); ++y)
    for (int x = strip.left(); x <= strip.right(); ++x)
      if (picture.pixelColor(x, y) != background)
        return true;
  return false;
}

} // namespace

TEST(ToolMenuBars, EachMenuTitleIsFollowedByAnArrow)
{
  QMenuBar plain;
  QMenuBar tool;
  for (QMenuBar* bar : {&plain, &tool}) {
    bar->setNativeMenuBar(false);
    bar->addMenu(QStringLiteral("Menu"));
    bar->addMenu(QStringLiteral("Functions"));
  }
  MarkToolMenuBar(tool);
  EXPECT_TRUE(tool.property("_zid_ToolMenuBar").toBool());
  for (QMenuBar* bar : {&plain, &tool}) {
    bar->adjustSize();
    bar->show();
  }
  const QImage picture = tool.grab().toImage();
  const QColor background = picture.pixelColor(picture.width() - 1, picture.height() / 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QRect plainItem = plain.actionGeometry(plain.actions()[i]);
    const QRect toolItem = tool.actionGeometry(tool.actions()[i]);
    EXPECT_GT(toolItem.width(), plainItem.width()) << "no room for the arrow";
    const QRect arrowRoom(toolItem.left() + plainItem.width(), toolItem.top(),
                          toolItem.width() - plainItem.width(), toolItem.height());
    EXPECT_TRUE(InkIn(picture, arrowRoom, background)) << "no arrow after the title";
  }
}
