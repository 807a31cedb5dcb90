/*
 * Checks the value classes built on CmObject: strings, byte buffers, the buffer pool and regular
 * expressions. Strings and buffers replace identity with comparison by content, while the pool is
 * tested for how memory moves between it and the caller's Buffer. Several checks compare against
 * the underlying String or ConstString result, so they follow those functions and do not fix a
 * number.
 */
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/objects/CmBuffer.h"
#include "foundation/base/objects/CmBufferPool.h"
#include "foundation/base/objects/CmRegularExpression.h"
#include "foundation/base/objects/CmString.h"
#include "foundation/base/objects/tests/CmTestObjects.h"

#include <gtest/gtest.h>

TEST(CmStringTest, ComparesAndHashesByText)
{
  CmString upper("Abc"), lower("abc"), same("abc"), wide(u"abc");
  CmObject plain;
  EXPECT_FALSE(upper.isEqual(&lower)) << "case-sensitive";
  EXPECT_NE(upper.compare(&lower), 0);
  // Only the sign has to agree with String::compare; the magnitude is left open.
  EXPECT_EQ(upper.compare(&lower) < 0, String("Abc").compare(String("abc")) < 0);
  EXPECT_TRUE(lower.isEqual(&same));
  EXPECT_TRUE(lower.isEqual(&wide)) << "widths compare by text";
  EXPECT_FALSE(lower.isEqual(&plain));
  // An object without text falls back to address order.
  EXPECT_EQ(lower.compare(&plain), CmObject::compareAddresses(&lower, &plain));
  EXPECT_EQ(lower.hash(50), ConstString::HashString8("abc", 50));
  EXPECT_EQ(wide.hash(50), ConstString::HashString16(u"abc", 50));
  CmString empty;
  EXPECT_EQ(empty.hash(50), 0u);
  auto copy = IPtr<CmObject>::adopt(wide.clone());
  EXPECT_TRUE(copy->isEqual(&wide));
}

TEST(CmStringTest, OffersTheStringInterfaces)
{
  auto string = IPtr<CmString>::adopt(new CmString("x"));
  IString* text = nullptr;
  // Each successful query adds a reference, which the matching release gives back; that is why the
  // count ends at 1. Both interfaces work on the same text.
  ASSERT_EQ(string->queryInterface(IString::iid, reinterpret_cast<void**>(&text)), resultOk);
  text->setText16(u"wide");
  EXPECT_TRUE(text->isWideString());
  EXPECT_STREQ(text->getText8(), "wide");
  text->release();
  IStringResult* result = nullptr;
  ASSERT_EQ(string->queryInterface(IStringResult::iid, reinterpret_cast<void**>(&result)), resultOk);
  result->setText("narrow");
  result->release();
  EXPECT_STREQ(string->text8(), "narrow");
  EXPECT_EQ(string->refCount(), 1);
}

TEST(CmBufferTest, EqualityAndWireForm)
{
  // The third buffer differs only in its last byte, so a comparison that stops early would be
  // caught.
  CmBuffer a("abcd", 4), b("abcd", 4), c("abce", 4), empty;
  EXPECT_TRUE(a.isEqual(&b));
  EXPECT_FALSE(a.isEqual(&c));
  CmString text("abcd");
  // The same characters in an object of another class do not make it equal.
  EXPECT_FALSE(a.isEqual(&text));
  EXPECT_TRUE(FCast<CmObject>(&a)->isKindOf("CmBuffer"));

  FObject* made = ClassFactory::instance()->createInstance("CmBuffer");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isKindOf("CmBuffer"));
  auto* buffer = static_cast<CmBuffer*>(static_cast<CmObject*>(made));
  EXPECT_EQ(buffer->memorySize(), 0u);
  made->release();
}

TEST(CmBufferPoolTest, TakeGiveAndTrim)
{
  CmBufferPool pool;
  Buffer small(100), large(5000);
  // The address is kept because give empties the caller's Buffer; it later proves that the block
  // was reused.
  const void* largeBlock = large.data();
  pool.give(small);
  pool.give(large);
  EXPECT_EQ(small.data(), nullptr);
  EXPECT_EQ(pool.count(), 2);

  Buffer wanted;
  // The 100-byte block is too small and is passed over, so the 5000-byte one comes back and one
  // block stays pooled.
  pool.take(wanted, 1000);
  EXPECT_EQ(wanted.data(), largeBlock) << "the first block large enough";
  EXPECT_EQ(pool.count(), 1);

  Buffer tooBig;
  pool.take(tooBig, 10000);
  EXPECT_EQ(tooBig.memorySize(), 10000u);
  EXPECT_EQ(pool.count(), 1) << "nothing large enough: fresh memory";

  Buffer nothing;
  pool.take(nothing, 0);
  EXPECT_EQ(nothing.data(), nullptr);
  // Giving an empty buffer adds no entry.
  pool.give(nothing);
  EXPECT_EQ(pool.count(), 1);

  pool.give(tooBig);
  pool.give(wanted);
  // The pool now holds the 100-, 10000- and 5000-byte blocks. A negative limit drops none of them,
  // and a limit of 1 leaves one.
  pool.trim(-1);
  EXPECT_EQ(pool.count(), 3);
  pool.trim(1);
  EXPECT_EQ(pool.count(), 1);
}

TEST(CmRegularExpressionTest, CopiesTextAndFlag)
{
  CmRegularExpression expression(String("a+b"), false);
  auto copy = IPtr<CmRegularExpression>::adopt(static_cast<CmRegularExpression*>(expression.clone()));
  EXPECT_STREQ(copy->expression().text8(), "a+b");
  EXPECT_FALSE(copy->isCaseSensitive());
  CmRegularExpression fresh;
  EXPECT_TRUE(fresh.isCaseSensitive());
  EXPECT_FALSE(fresh.isEqual(copy.get())) << "identity";
}
