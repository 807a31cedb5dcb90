/*
 * Checks how 16-byte interface ids are built from four words, printed, parsed, compared and
 * generated. The same id is passed through each form and back, so byte order mistakes show up as a
 * mismatch. The ids of the base interfaces are pinned to literal values, because they are the keys
 * by which queryInterface() recognises an interface.
 */
#include "foundation/base/FUID.h"
#include "foundation/base/FUnknown.h"
#include "foundation/base/IBStream.h"
#include "foundation/base/IDependent.h"
#include "foundation/base/IUpdateHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hexOf(const FUID& id)
{
  // 32 hex digits and the terminator; the function is given no size, so the buffer must be at
  // least this long.
  char text[33];
  id.toString(text);
  return text;
}

std::string registryOf(const FUID& id)
{
  // 32 digits, four hyphens, two braces and the terminator.
  char text[39];
  id.toRegistryString(text);
  return text;
}

} // namespace

TEST(FUIDTest, WordsAreStoredMostSignificantByteFirst)
{
  FUID id(0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210);
  const std::uint8_t expected[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                     0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
  EXPECT_TRUE(id == expected);
  EXPECT_EQ(hexOf(id), "0123456789ABCDEFFEDCBA9876543210");
  EXPECT_EQ(registryOf(id), "{01234567-89AB-CDEF-FEDC-BA9876543210}");
  EXPECT_EQ(id.word(1), 0x01234567u);
  EXPECT_EQ(id.word(4), 0x76543210u);
  // Words are numbered from 1 to 4; a number outside that range answers 0.
  EXPECT_EQ(id.word(0), 0u);
  EXPECT_EQ(id.word(5), 0u);
  std::uint32_t l1, l2, l3, l4;
  id.toWords(l1, l2, l3, l4);
  EXPECT_EQ(FUID(l1, l2, l3, l4), id);

  TUID raw;
  id.copyTo(raw);
  FUID fromRaw(raw);
  EXPECT_EQ(fromRaw, id);
  FUID assigned;
  assigned = raw;
  EXPECT_EQ(assigned, id);
}

TEST(FUIDTest, FixedIdsOfTheBaseInterfaces)
{
  EXPECT_EQ(hexOf(FUnknown::iid), "0000000000000000C000000000000046");
  EXPECT_EQ(hexOf(IDependent::iid), "F52B7AAEDE72416D8AF18ACE9DD7BD5E");
  EXPECT_EQ(hexOf(IUpdateHandler::iid), "F5246D5686544D60B026AFB57B697B37");
  EXPECT_EQ(hexOf(IUpdateManager::iid), "030B780CD6E6418D8CE00BC209C834D4");
  EXPECT_EQ(hexOf(IBStream::iid), "C3BF6EA2309947529B6BF9901EE33E9B");
}

TEST(FUIDTest, FromStringReadsExactlyThirtyTwoCharacters)
{
  const FUID original(0x11111111, 0x22222222, 0x33333333, 0x44444444);
  struct Case
  {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {nullptr, false},
      {"", false},
      {"0123456789ABCDEFFEDCBA987654321", false},   // 31
      {"0123456789ABCDEFFEDCBA98765432100", false}, // 33
  };
  for (const Case& c : cases) {
    // Starts from a known id so that a parser that writes some bytes before noticing the wrong
    // length is caught.
    FUID id = original;
    EXPECT_EQ(id.fromString(c.text), c.accepted) << (c.text ? c.text : "(null)");
    EXPECT_EQ(id, original) << "a rejected text must leave the id unchanged";
  }

  FUID id;
  // Upper and lower case digits may be mixed within one text.
  ASSERT_TRUE(id.fromString("0123456789abcdefFEDCBA9876543210"));
  EXPECT_EQ(id, FUID(0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210));

  // A pair reads like "%2x": a digit followed by a non-hex letter is that digit;
  // a pair that does not start with a hex digit is 0.
  ASSERT_TRUE(id.fromString("0123456789ABCDEFFEDCBA98765432"
                            "7z"));
  // Only the last pair is odd here: "7z" gives 7 and not 0x70.
  EXPECT_EQ(id.data()[15], 0x07);
  ASSERT_TRUE(id.fromString("zz23456789ABCDEFFEDCBA9876543210"));
  // A bad pair becomes 0 without shifting the rest, so the next byte still comes from its own two
  // characters, "23".
  EXPECT_EQ(id.data()[0], 0x00);
  EXPECT_EQ(id.data()[1], 0x23);
}

TEST(FUIDTest, ValidityAndGeneration)
{
  FUID empty;
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(hexOf(empty), std::string(32, '0'));
  // One bit set anywhere is enough to make an id valid; just the all-zero one is not.
  EXPECT_TRUE(FUID(0, 0, 0, 1).isValid());

  FUID a, b;
  ASSERT_TRUE(a.generate());
  ASSERT_TRUE(b.generate());
  EXPECT_TRUE(a.isValid());
  EXPECT_FALSE(a == b);
  // Two different ids must be ordered one way or the other, or a sorted container would treat them
  // as the same key.
  EXPECT_TRUE(a < b || b < a);

  // A null destination is ignored.
  a.toString(nullptr);
  a.toRegistryString(nullptr);
}
