#include "gui/appkit/StyleStandardIcons.h"

#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

// A style's standard icon is made once and given again; another style makes
// its own, and a style's icons go with it, so that one made later at the
// same address does not get them.
TEST(StyleStandardIcons, AreMadeOnceForEachStyleAndGoWithIt)
{
  std::unique_ptr<QStyle> first(QStyleFactory::create(QStringLiteral("Fusion")));
  std::unique_ptr<QStyle> second(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const QIcon arrow = StandardIconOf(first.get(), QStyle::SP_ArrowDown);
  ASSERT_FALSE(arrow.isNull());
  EXPECT_EQ(StandardIconOf(first.get(), QStyle::SP_ArrowDown).cacheKey(), arrow.cacheKey());
  EXPECT_NE(StandardIconOf(first.get(), QStyle::SP_ArrowUp).cacheKey(), arrow.cacheKey());
  EXPECT_NE(StandardIconOf(second.get(), QStyle::SP_ArrowDown).cacheKey(), arrow.cacheKey());
  EXPECT_TRUE(StandardIconOf(nullptr, QStyle::SP_ArrowDown).isNull());
  first.reset();
  // The icon handed out stays whole after its style has gone.
  EXPECT_FALSE(arrow.pixmap(16).isNull());
  std::unique_ptr<QStyle> third(QStyleFactory::create(QStringLiteral("Fusion")));
  EXPECT_NE(StandardIconOf(third.get(), QStyle::SP_ArrowDown).cacheKey(), arrow.cacheKey());
}
