/*
 * Checks how view icons are cached, replaced by external images and tinted. Two icons with the
 * same QIcon cache key share their data, so equal keys show that a kept icon was handed out again,
 * while pixels are compared where the content counts. The caches and the external image settings
 * are shared by the whole program, so a test that changes those settings has to put them back.
 */
#include "gui/waveview/WaveViewIcons.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/TGuiApplication.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(WaveViewIcons, KeptForTheProgramUntilTheThemeChanges)
{
  const QIcon first = WaveViewIcon(QStringLiteral("clock 16"));
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(WaveViewIcon(QStringLiteral("clock 16")).cacheKey(), first.cacheKey());
  const QIcon resource = WaveViewResourceIcon(QStringLiteral(":/icons/settings 12.png"));
  ASSERT_FALSE(resource.isNull());
  EXPECT_EQ(WaveViewResourceIcon(QStringLiteral(":/icons/settings 12.png")).cacheKey(), resource.cacheKey());
  TGuiApplication::ClearThemeCaches();
  // A new key with the same pixels: the icon was really loaded again, from the same image.
  const QIcon reloaded = WaveViewIcon(QStringLiteral("clock 16"));
  EXPECT_NE(reloaded.cacheKey(), first.cacheKey());
  EXPECT_EQ(reloaded.pixmap(16, 16).toImage(), first.pixmap(16, 16).toImage());
}

TEST(WaveViewIcons, TheDevelopersImagesAreNeverKept)
{
  const QIcon own = WaveViewIcon(QStringLiteral("clock 16"));
  const QString folder = TTestEnvironment::NewFolder("view-icons");
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(Qt::red);
  // The file name has to match the icon name, as the lookup goes by it.
  ASSERT_TRUE(red.save(folder + "/clock 16.png"));
  SetExternalPixmapPath(folder);
  UseExternalPixmaps(true);
  EXPECT_EQ(WaveViewIcon(QStringLiteral("clock 16")).pixmap(16, 16).toImage().pixel(5, 5), qRgb(255, 0, 0));
  // Switched off before the last check, which then finds the old key: the red image never replaced
  // the kept icon.
  UseExternalPixmaps(false);
  SetExternalPixmapPath(QString());
  EXPECT_EQ(WaveViewIcon(QStringLiteral("clock 16")).cacheKey(), own.cacheKey());
}

TEST(WaveViewIcons, TintedIconsColourEveryOpaquePixel)
{
  QImage square(12, 12, QImage::Format_ARGB32);
  square.fill(Qt::transparent);
  // Fills columns and rows 3 to 8, so (5, 5) is opaque and (0, 0) stays transparent.
  for (int y = 3; y < 9; ++y)
    for (int x = 3; x < 9; ++x)
      square.setPixel(x, y, qRgb(10, 20, 30));
  const QIcon source(QPixmap::fromImage(square));
  const QIcon tinted = WaveViewTintedIcon(source, Qt::red, false);
  EXPECT_EQ(WaveViewTintedIcon(source, Qt::red, false).cacheKey(), tinted.cacheKey());
  EXPECT_NE(WaveViewTintedIcon(source, Qt::green, false).cacheKey(), tinted.cacheKey());
  const QImage off =
      tinted.pixmap(12, 12, QIcon::Normal, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage on =
      tinted.pixmap(12, 12, QIcon::Normal, QIcon::On).toImage().convertToFormat(QImage::Format_ARGB32);
  // With the last argument true the On state gets the tint as well; with false it comes out black.
  const QImage checkTinted = WaveViewTintedIcon(source, Qt::red, true)
                                 .pixmap(12, 12, QIcon::Normal, QIcon::On)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(off.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(on.pixel(5, 5), qRgb(0, 0, 0));
  EXPECT_EQ(checkTinted.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(qAlpha(off.pixel(0, 0)), 0);
}
