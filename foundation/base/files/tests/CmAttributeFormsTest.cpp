/*
 * Checks that value objects and containers keep their content in attribute form. An object stores
 * itself in an attribute tree, the tree goes as an XML document through a memory stream into a
 * fresh tree, and a second object restores itself from that. throughDocument makes this trip, and
 * the tests compare both ends.
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FXmlArchive.h"
#include "foundation/base/objects/CmArray.h"
#include "foundation/base/objects/CmDate.h"
#include "foundation/base/objects/CmRegularExpression.h"
#include "foundation/base/objects/CmString.h"
#include "foundation/base/objects/CmTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tree of an object as written to a document and read back.
IPtr<FAttributes> throughDocument(CmObject& object)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  EXPECT_TRUE(object.storeAttributes(*tree));
  FMemoryStream stream;
  EXPECT_TRUE(FXmlArchive(stream).writeDocument("Doc", *tree));
  // Reading starts at the current position, so the stream must go back to the beginning after
  // writing.
  stream.rewind();
  IPtr<FAttributes> back = owned(new FAttributes);
  EXPECT_TRUE(FXmlArchive(stream).readDocument("Doc", *back));
  return back;
}

std::string text8(const String& text)
{
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

TEST(CmAttributeForms, ValuesThroughDocuments)
{
  CmString string("name");
  CmString stringBack;
  EXPECT_TRUE(stringBack.restoreAttributes(*throughDocument(string)));
  EXPECT_EQ(text8(stringBack), "name");

  CmDate date(2459000);
  CmDate dateBack;
  EXPECT_TRUE(dateBack.restoreAttributes(*throughDocument(date)));
  EXPECT_EQ(dateBack.dayNumber(), 2459000u);
  CmTime time(123456);
  CmTime timeBack;
  EXPECT_TRUE(timeBack.restoreAttributes(*throughDocument(time)));
  EXPECT_EQ(timeBack.seconds(), 123456u);

  CmRegularExpression expression(String("a.*b"), false);
  // The target starts with another text and the opposite case setting, so a restore that changed
  // nothing would be noticed.
  CmRegularExpression expressionBack(String("x"), true);
  EXPECT_TRUE(expressionBack.restoreAttributes(*throughDocument(expression)));
  EXPECT_EQ(text8(expressionBack.expression()), "a.*b");
  EXPECT_FALSE(expressionBack.isCaseSensitive());

  // Missing entries: the values stay as they were.
  IPtr<FAttributes> empty = owned(new FAttributes);
  EXPECT_FALSE(stringBack.restoreAttributes(*empty));
  EXPECT_FALSE(dateBack.restoreAttributes(*empty));
  EXPECT_EQ(dateBack.dayNumber(), 2459000u);
}

TEST(CmAttributeForms, ContainerKeepsItsItemsAndOwnership)
{
  CmArray array(0, 10);
  array.setOwnership(CmContainer::kOwning);
  // The array is already owning, so the new strings are handed over to it and need no release
  // here.
  array.add(new CmString("one"));
  array.add(new CmString("two"));
  IPtr<FAttributes> tree = throughDocument(array);

  CmArray back(0, 10);
  ASSERT_TRUE(back.restoreAttributes(*tree));
  // The ownership of this array was not set by the test, so the value must come from the tree.
  EXPECT_EQ(back.ownership(), CmContainer::kOwning);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(text8(*static_cast<CmString*>(back.at(0))), "one");
  EXPECT_EQ(text8(*static_cast<CmString*>(back.at(1))), "two");

  // A container that keeps no references stores no ownership entry.
  CmArray borrowing(0, 10);
  // The item lives on the stack, so the array may only refer to it and must not release it.
  CmString item("x");
  borrowing.add(&item);
  IPtr<FAttributes> plain = owned(new FAttributes);
  ASSERT_TRUE(borrowing.storeAttributes(*plain));
  EXPECT_EQ(plain->find("ownership"), nullptr);
  EXPECT_EQ(plain->queueSize("obj"), 1);
}

} // namespace
