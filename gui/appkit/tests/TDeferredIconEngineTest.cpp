#include "gui/appkit/TDeferredIconEngine.h"
#include "gui/appkit/DeferredImageLookup.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// What the icon draws into a clear image of that size, the icon's rectangle
// placed with a margin.
QImage Drawn(const QIcon& icon, const QSize& size, QIcon::Mode mode)
{
  QImage image(size + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(QPoint(3, 3), size), Qt::AlignCenter, mode);
  painter.end();
  return image;
}

QImage Image(const QPixmap& pixmap)
{
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// A deferred icon must answer, once read, exactly as the icon made from its
// image at once: every size, mode and way of asking.
TEST(DeferredIcon, DrawsAndMeasuresAsTheIconOfItsImage)
{
  const QIcon plain = Icon("clock 16");
  ASSERT_FALSE(plain.isNull());
  struct TCase
  {
    QSize size;
    QIcon::Mode mode;
  };
  const TCase cases[] = {
      {{16, 16}, QIcon::Normal},   {{16, 16}, QIcon::Disabled}, {{16, 16}, QIcon::Active},
      {{16, 16}, QIcon::Selected}, {{24, 24}, QIcon::Normal},   {{12, 12}, QIcon::Normal},
      {{12, 12}, QIcon::Disabled}, {{32, 20}, QIcon::Normal},
  };
  for (const TCase& c : cases) {
    // A new icon for each case, so that each way of asking is the first one
    // for some case.
    const QIcon deferred = DeferredIcon("clock 16");
    ASSERT_FALSE(deferred.isNull());
    EXPECT_EQ(Drawn(deferred, c.size, c.mode), Drawn(plain, c.size, c.mode))
        << c.size.width() << " " << c.mode;
    EXPECT_EQ(Image(deferred.pixmap(c.size, c.mode)), Image(plain.pixmap(c.size, c.mode)))
        << c.size.width() << " " << c.mode;
    EXPECT_EQ(deferred.actualSize(c.size, c.mode), plain.actualSize(c.size, c.mode)) << c.size.width();
    EXPECT_EQ(deferred.availableSizes(c.mode), plain.availableSizes(c.mode));
  }
  EXPECT_TRUE(DeferredIcon("no_such_icon 16").isNull()) << "a name no image has gives no icon at all";
  EXPECT_TRUE(DeferredIcon("@fade_in 16").isNull())
      << "a drawn image is made at once (none without an application)";
}

TEST(DeferredIcon, TheImageIsReadOnceAndOnlyWhenFirstNeeded)
{
  int reads = 0;
  const QPixmap image = Pixmap("clock 16");
  auto* engine = new TDeferredIconEngine([&reads, image] {
    ++reads;
    return image;
  });
  QIcon icon(engine);
  const QIcon copy = icon;
  EXPECT_FALSE(icon.isNull());
  EXPECT_FALSE(copy.isNull());
  EXPECT_EQ(reads, 0) << "making, copying and asking whether it is null read nothing";
  EXPECT_FALSE(engine->IsLoaded());
  EXPECT_EQ(icon.pixmap(16).size(), QSize(16, 16));
  (void)copy.actualSize(QSize(16, 16)); // the copy shares the engine: only whether it reads again matters
  (void)Drawn(icon, QSize(16, 16), QIcon::Normal); // likewise
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(engine->IsLoaded());

  // A change goes to the changed copy alone, which takes the image read.
  QIcon changed = icon;
  QPixmap red(8, 8);
  red.fill(Qt::red);
  changed.addPixmap(red, QIcon::Disabled);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(Image(changed.pixmap(8, QIcon::Disabled)), Image(red));
  EXPECT_NE(Image(icon.pixmap(8, QIcon::Disabled)), Image(red));
  EXPECT_EQ(Image(changed.pixmap(16)), Image(image));
}

TEST(DeferredIcon, AnImageThatCannotBeReadLeavesANullIcon)
{
  int reads = 0;
  QIcon icon(new TDeferredIconEngine([&reads] {
    ++reads;
    return QPixmap();
  }));
  EXPECT_FALSE(icon.isNull()) << "not read yet";
  EXPECT_TRUE(icon.pixmap(16).isNull());
  EXPECT_TRUE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().isEmpty());
  EXPECT_EQ(reads, 1);
}

TEST(DeferredIcon, ACommandsIconIsItsSmallPictureOrNone)
{
  const TAction::TSeed withPicture = {"ActClockTest", "", 0x100, 0, -1, "Clock", "", "", "", "",
                                      "clock",        0,  0,     0};
  const TAction::TSeed withoutPicture = {"ActNoPictureTest", "", 0x100, 0, -1, "None", "", "", "", "",
                                         "no_such_icon",     0,  0,     0};
  const TAction::TSeed noName = {"ActNoNameTest", "", 0x100, 0, -1, "None", "", "", "", "", nullptr, 0, 0, 0};
  TAction clock(withPicture, nullptr);
  TAction none(withoutPicture, nullptr);
  TAction nameless(noName, nullptr);
  ASSERT_FALSE(clock.icon().isNull());
  EXPECT_EQ(Image(clock.icon().pixmap(16)), Image(Pixmap("clock 16")));
  EXPECT_EQ(Drawn(clock.icon(), QSize(16, 16), QIcon::Disabled),
            Drawn(Icon("clock 16"), QSize(16, 16), QIcon::Disabled));
  EXPECT_TRUE(none.icon().isNull());
  EXPECT_TRUE(nameless.icon().isNull());
}
