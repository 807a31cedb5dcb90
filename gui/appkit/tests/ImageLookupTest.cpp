/*
 * Checks how image names such as "clock 16" become pixmaps, icons and resource addresses. A name
 * is split into base and size, then looked up in an external folder if one is in use, and
 * otherwise among the program's images. Folder and switch are shared by the whole process, so the
 * test that sets them must reset them.
 */
#include "gui/appkit/ImageLookup.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/ExternalPixmaps.h"

#include <QDir>

#include <QImage>

#include <gtest/gtest.h>

TEST(ImageLookup, SplitsAtTheLastBlank)
{
  struct TCase
  {
    const char* name;
    const char* base;
    int size;
  };
  // The last word is taken as the size only if it is a positive number: "two words 24" gives "two
  // words" and 24, while "minus -4" stays whole with size 0.
  const TCase cases[] = {
      {"@fade_in_linear 32", "@fade_in_linear", 32},
      {"play_pre_roll 16", "play_pre_roll", 16},
      {"pen 16", "pen", 16},
      {"Sonmira 16", "Sonmira", 16},
      {"two words 24", "two words", 24},
      {"noSize", "noSize", 0},
      {"name abc", "name abc", 0},
      {"minus -4", "minus -4", 0},
      {"", "", 0},
  };
  for (const TCase& c : cases) {
    QString base;
    // Starting at -1 proves that a size of 0 was written by the call.
    int size = -1;
    SplitImageName(c.name, &base, &size);
    EXPECT_EQ(base, c.base) << c.name;
    EXPECT_EQ(size, c.size) << c.name;
  }
}

TEST(ImageLookup, UnknownImagesAreNull)
{
  // The test program's application object is a plain QApplication: generated images are null too.
  EXPECT_TRUE(Pixmap("@fade_in 16").isNull());
  EXPECT_TRUE(Pixmap("no_such_icon 16").isNull());
  EXPECT_TRUE(Icon("no_such_icon 16").isNull());
}

TEST(ImageLookup, OwnImagesAddressesAndSizes)
{
  // The layer's own images answer names the application has no image for.
  EXPECT_EQ(PixmapAdr("clock 16"), ":/zid/icons/clock 16.png");
  EXPECT_EQ(Pixmap("clock 16").size(), QSize(16, 16));
  EXPECT_EQ(Pixmap(TIconColorKey("GenericMarker 16")).size(), QSize(16, 16));
  EXPECT_FALSE(Icon(TIconColorKey("LoopEdgeMarkers 16")).isNull());
  // This name carries no size and is looked up as it stands.
  EXPECT_EQ(Pixmap("EnvHandle").size(), QSize(9, 9));
  // A name no image has: the application's address, an empty image.
  EXPECT_EQ(PixmapAdr("nothing 16"), ":/icons/nothing 16.png");
  // An address is given even when no image lies behind it, so the caller learns of that only from
  // the null pixmap.
  EXPECT_TRUE(QPixmap(IconAdr("nothing 16")).isNull());
  EXPECT_EQ(MouseCursorAdr("InsertLeft"), ":/cursors/InsertLeft.png");
  EXPECT_TRUE(GetAllSizeIcon("nothing").isNull());
  EXPECT_EQ(GetAllSizeIcon("GenericMarker").availableSizes(), QList<QSize>{QSize(16, 16)});
}

TEST(ImageLookup, ACompiledInImageIsLoadedOnceAndACopyDrawnOnLeavesIt)
{
  const QPixmap first = Pixmap("clock 16");
  ASSERT_FALSE(first.isNull());
  // Equal cache keys mean both pixmaps share the same data, so the second request did not load the
  // image again.
  EXPECT_EQ(Pixmap("clock 16").cacheKey(), first.cacheKey()) << "the image loaded before";
  EXPECT_EQ(QPixmap(PixmapAdr("clock 16")).toImage(), first.toImage()) << "as its address gives it";
  const QImage plain = first.toImage();
  const QPixmap white = Pixmap("clock 16", Qt::white, k_colorizeFill);
  // The colour must have had an effect, or the check that the original is unchanged would prove
  // nothing.
  EXPECT_NE(white.toImage(), plain);
  EXPECT_EQ(Pixmap("clock 16").toImage(), plain) << "colourising a copy leaves the image";
  EXPECT_EQ(GetAllSizeIcon("clock").pixmap(16, 16).toImage(), plain);
  EXPECT_TRUE(Pixmap("no_such_icon 16").isNull()) << "a name without an image, asked for again";
}

TEST(ImageLookup, ExternalImagesComeFirstOnlyWhileInUse)
{
  const QString folder = TTestEnvironment::NewFolder("external-images");
  QImage image(5, 5, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(folder + "/clock 16.png"));
  // This file really exists one level above the folder, so the names refused below are not refused
  // merely for lack of a file.
  ASSERT_TRUE(image.save(folder + "/../outside.png"));
  SetExternalPixmapPath(folder);
  EXPECT_EQ(Pixmap("clock 16").size(), QSize(16, 16)) << "not in use: the own image";
  UseExternalPixmaps(true);
  EXPECT_TRUE(UsingExternalPixmaps());
  EXPECT_EQ(Pixmap("clock 16").size(), QSize(5, 5));
  EXPECT_EQ(PixmapAdr("clock 16"), folder + "/clock 16.png");
  // The first two names both lead to the file outside the folder.
  for (const char* name : {"../outside", "sub/../../outside", ".hidden"})
    EXPECT_TRUE(ExternalPixmapFile(name).isEmpty()) << name;
  EXPECT_EQ(Pixmap("EnvHandle").size(), QSize(9, 9)) << "images the folder lacks come from the program";
  // Switch and path are put back so that later tests find the program's own images again.
  UseExternalPixmaps(false);
  EXPECT_EQ(Pixmap("clock 16").size(), QSize(16, 16));
  SetExternalPixmapPath(QString());
}

TEST(ImageLookup, ColourisingKeepsTheShape)
{
  // Both images are brought to one format so that their pixels can be compared directly.
  const QImage plain = Pixmap("clock 16").toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage red =
      Pixmap("clock 16", Qt::red, k_colorizeFill).toImage().convertToFormat(QImage::Format_ARGB32);
  // The loops below read both images at the same coordinates, so a difference in size has to end
  // the test here.
  ASSERT_EQ(red.size(), plain.size());
  for (int y = 0; y < red.height(); ++y)
    for (int x = 0; x < red.width(); ++x) {
      EXPECT_EQ(qAlpha(red.pixel(x, y)), qAlpha(plain.pixel(x, y)));
      // Only opaque pixels are held to pure red, since the colour of partly transparent ones may
      // be rounded when alpha is multiplied in and out.
      if (qAlpha(red.pixel(x, y)) == 255) {
        EXPECT_EQ(red.pixel(x, y), qRgba(255, 0, 0, 255));
      }
    }
  // Mode 0 leaves the image as it is.
  EXPECT_EQ(Pixmap("clock 16", Qt::red, k_colorizeNone).toImage(), Pixmap("clock 16").toImage());
}
