#include "foundation/base/Buffer.h"
#include "foundation/base/AlignedAlloc.h"
#include "foundation/base/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

TEST(BufferTest, GrowsInWholeDeltas)
{
  Buffer b;
  EXPECT_EQ(b.delta(), 4096u);
  ASSERT_TRUE(b.put(static_cast<uint8_t>(1)));
  EXPECT_EQ(b.memorySize(), 4096u);
  for (int i = 1; i < 4096; ++i)
    ASSERT_TRUE(b.put('x'));
  EXPECT_EQ(b.memorySize(), 4096u) << "an exactly reached multiple is kept";
  ASSERT_TRUE(b.put('y'));
  EXPECT_EQ(b.memorySize(), 8192u);

  Buffer c;
  ASSERT_TRUE(c.grow(4095));
  ASSERT_TRUE(c.setFillSize(4095));
  ASSERT_TRUE(c.put(u'a'));
  EXPECT_EQ(c.memorySize(), 8192u) << "a 16-bit character needs two bytes";
  EXPECT_EQ(c.fillSize(), 4097u);

  EXPECT_FALSE(c.setFillSize(9000));
  EXPECT_EQ(c.fillSize(), 4097u);

  Buffer d;
  d.setDelta(0);
  ASSERT_TRUE(d.put("abc"));
  EXPECT_EQ(d.delta(), 4096u) << "a zero delta is replaced when growing";
  EXPECT_FALSE(d.put(static_cast<const char*>(nullptr)));
}

TEST(BufferTest, SetSizeCutsTheFill)
{
  Buffer b("abcdef", 6);
  ASSERT_TRUE(b.setSize(3));
  EXPECT_EQ(b.fillSize(), 3u);
  EXPECT_EQ(std::memcmp(b.data(), "abc", 3), 0);
  ASSERT_TRUE(b.setSize(0));
  EXPECT_EQ(b.data(), nullptr);
  EXPECT_EQ(b.memorySize(), 0u);
}

TEST(BufferTest, ShiftOpensAndClosesGaps)
{
  Buffer open("abc", 3);
  open.shift(0, 3);
  EXPECT_EQ(open.fillSize(), 6u);
  EXPECT_EQ(std::memcmp(open.data() + 3, "abc", 3), 0);

  Buffer close("abc", 3);
  close.shift(1, -1);
  EXPECT_EQ(close.fillSize(), 2u);
  EXPECT_EQ(std::memcmp(close.data(), "ac", 2), 0);
  close.shift(0, -2);
  EXPECT_EQ(close.fillSize(), 2u) << "removing everything is refused";
  close.shift(1, -5);
  EXPECT_EQ(close.fillSize(), 2u);
}

TEST(BufferTest, EqualityTakeDetachAndCopy)
{
  Buffer a("ab", 2), b;
  ASSERT_TRUE(b.put("ab"));
  ASSERT_TRUE(a.setSize(100));
  EXPECT_FALSE(a == b) << "memory sizes differ";
  ASSERT_TRUE(a.setSize(4096));
  EXPECT_TRUE(a == b) << "grown memory is zero-filled, so whole blocks compare equal";
  ASSERT_TRUE(b.setFillSize(1));
  EXPECT_TRUE(a == b) << "fill sizes are not compared";

  Buffer copy(a);
  EXPECT_TRUE(copy == a);
  EXPECT_EQ(copy.fillSize(), 2u);

  Buffer taker;
  taker.setDelta(16);
  taker.take(a);
  EXPECT_EQ(taker.delta(), 16u);
  EXPECT_EQ(taker.fillSize(), 2u);
  EXPECT_EQ(a.data(), nullptr);
  void* block = taker.detach();
  EXPECT_EQ(taker.memorySize(), 0u);
  std::free(block);
}

TEST(BufferTest, WidthConversion)
{
  Buffer b("ab", 2);
  ASSERT_TRUE(b.makeWide(0));
  EXPECT_EQ(b.fillSize(), 4u);
  EXPECT_EQ(std::u16string(b.str16(), 2), u"ab");
  EXPECT_EQ(b.str16()[2], 0) << "a terminator beyond the content";

  Buffer e;
  ASSERT_TRUE(e.put(u"\u00E9x"));
  ASSERT_TRUE(e.makeNarrow(TextCodec::kCodePageUTF8));
  EXPECT_EQ(e.fillSize(), 3u);
  EXPECT_EQ(std::string(e.str8(), 3), "\xC3\xA9x");
  ASSERT_TRUE(e.makeWide(TextCodec::kCodePageUTF8));
  EXPECT_EQ(std::u16string(e.str16(), e.fillSize() / 2), u"\u00E9x");

  Buffer bad("\xFF", 1);
  EXPECT_FALSE(bad.makeWide(TextCodec::kCodePageUTF8));
}

TEST(AlignedAllocTest, AlignmentMustBeAPowerOfTwo)
{
  EXPECT_EQ(AlignedAlloc(100, 3), nullptr);
  EXPECT_EQ(AlignedAlloc(100, 0), nullptr);
  EXPECT_EQ(AlignedAlloc(100, 6), nullptr) << "an even alignment that is no power of two would be missed";
  for (uint32_t alignment : {2u, 16u, 32u, 4096u}) {
    void* p = AlignedAlloc(100, alignment);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u);
    std::memset(p, 0xAB, 100);
    EXPECT_TRUE(AlignedFree(p));
  }
  EXPECT_TRUE(AlignedFree(nullptr));
  EXPECT_THROW(AlignedAlloc(SIZE_MAX - 4, 32), const char*);
}
