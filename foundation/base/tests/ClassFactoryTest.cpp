#include "foundation/base/ClassFactory.h"
#include "foundation/base/BitSet.h"
#include "foundation/base/OneTimeProcedure.h"
#include "foundation/base/TOrderedArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Widget : public FObject
{
  FOBJECT_CLASS(Widget, FObject)
};

class Gadget : public FObject
{
  FOBJECT_CLASS(Gadget, FObject)
};

FObject* newWidget()
{
  return new Widget;
}
FObject* newGadget()
{
  return new Gadget;
}

const FUID kWidgetId{0x11111111, 0x22222222, 0x33333333, 0x44444444};
const FUID kIdOnlyId{0xA0A0A0A0, 0x0B0B0B0B, 0xC0C0C0C0, 0x0D0D0D0D};

TUID widgetIdBytes;
const TUID& WidgetIdBytes()
{
  kWidgetId.copyTo(widgetIdBytes);
  return widgetIdBytes;
}

// Built during static initialisation, as class records are; the first one
// makes the factory.
MetaClass s_widgetClass("TestWidget", newWidget, WidgetIdBytes());
MetaClass s_sameNameClass("TestWidget", newGadget);
MetaClass s_gadgetClass("TestGadget", newGadget, nullptr, &s_widgetClass);
MetaClass s_unregistered("TestNothing", nullptr);
MetaClass s_aliasSource("TestTree", newGadget);
MetaClass s_alias(s_aliasSource, "TestTreeAlias");

} // namespace

TEST(ClassFactoryTest, FindsAndCreatesByNameFirstRegisteredWins)
{
  ClassFactory* factory = ClassFactory::instance(false);
  ASSERT_NE(factory, nullptr) << "made by the first registration";
  EXPECT_EQ(ClassFactory::instance(), factory);
  EXPECT_TRUE(factory->isKindOf("FObject"));
  EXPECT_STREQ(factory->className(), "ClassFactory");

  EXPECT_EQ(factory->findClass("TestWidget"), &s_widgetClass);
  FObject* object = factory->createInstance("TestWidget");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->isKindOf("Widget"));
  object->release();

  EXPECT_EQ(factory->findClass("TestGadget"), &s_gadgetClass);
  EXPECT_EQ(factory->findClass("TestNothing"), nullptr) << "no create function and no base: not registered";
  EXPECT_EQ(factory->createInstance("Unknown"), nullptr);
  EXPECT_EQ(factory->createInstance(nullptr), nullptr);
}

TEST(ClassFactoryTest, FindsAndCreatesById)
{
  ClassFactory* factory = ClassFactory::instance();
  FObject* byId = factory->createInstanceById(WidgetIdBytes());
  ASSERT_NE(byId, nullptr);
  EXPECT_TRUE(byId->isKindOf("Widget"));
  byId->release();

  char text[33];
  kWidgetId.toString(text);
  FObject* byText = factory->createInstance(text);
  ASSERT_NE(byText, nullptr) << text;
  EXPECT_TRUE(byText->isKindOf("Widget"));
  byText->release();
  EXPECT_EQ(factory->createInstance("0123456789ABCDEF0123456789ABCDEF"), nullptr);

  // A record known by id only, and one known by name only.
  static MetaClass idOnly(nullptr, newGadget, [] {
    static TUID raw;
    kIdOnlyId.copyTo(raw);
    return raw;
  }());
  TUID raw;
  kIdOnlyId.copyTo(raw);
  EXPECT_EQ(factory->findClassById(raw), &idOnly);
  TUID zero = {};
  EXPECT_EQ(factory->findClassById(zero), nullptr) << "records without id are found by name only";
}

TEST(ClassFactoryTest, AliasCreatesTheSourceClassUnderItsStoredName)
{
  EXPECT_STREQ(s_aliasSource.name(), "TestTree");
  EXPECT_STREQ(s_aliasSource.storedName(), "TestTreeAlias");
  EXPECT_STREQ(s_alias.storedName(), "TestTreeAlias");
  EXPECT_FALSE(s_alias.classId().isValid());
  FObject* object = ClassFactory::instance()->createInstance("TestTreeAlias");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->isKindOf("Gadget"));
  object->release();
}

TEST(ClassFactoryTest, BucketsFollowTheStoredHashes)
{
  EXPECT_EQ(MetaClasses::nameBucket("A"), 65u % 50u);
  EXPECT_EQ(MetaClasses::nameBucket("\xFF"), (0u - 1u) % 50u) << "characters count as signed";
  EXPECT_EQ(MetaClasses::idBucket(FUID(1, 2, 3, 0xFFFFFFFF)), (1u + 2u + 3u + 0xFFFFFFFFu) % 20u);
}

namespace {

class CountingBits : public BitSet
{
public:
  using BitSet::BitSet;
  void bitCleared(std::int32_t index) override { m_cleared.push_back(index); }
  std::vector<std::int32_t> m_cleared;
};

} // namespace

TEST(BitSetTest, ResizeKeepsBitsAndClearsTheCutOnes)
{
  CountingBits bits(40);
  EXPECT_EQ(bits.wordCount(), 2);
  bits.setBit(3);
  bits.setBit(39);
  bits.resize(35); // same word count: bits 35..39 cleared one by one
  EXPECT_EQ(bits.m_cleared, std::vector<std::int32_t>({35, 36, 37, 38, 39}));
  bits.resize(64);
  EXPECT_FALSE(bits.testBit(39));
  EXPECT_TRUE(bits.testBit(3));
  bits.resize(100);
  EXPECT_EQ(bits.wordCount(), 4);
  EXPECT_TRUE(bits.testBit(3));
  bits.resize(0);
  EXPECT_EQ(bits.wordCount(), 0);
  EXPECT_FALSE(bits.testBit(3));

  IDSet ids(1000, 10);
  ids.add(1009);
  ids.add(1010);
  EXPECT_TRUE(ids.contains(1009));
  EXPECT_FALSE(ids.contains(1010));
  EXPECT_EQ(ids.bitCount(), 10);
}

TEST(OneTimeProcedureTest, ListsKeepPriorityOrderStably)
{
  auto procedure = [] { return true; };
  static OneTimeProcedure first(true, procedure, "first50", 50);
  static OneTimeProcedure zero(true, procedure, "zero", 0);
  static OneTimeProcedure second(true, procedure, "second50", 50);
  static OneTimeProcedure negative(true, procedure, "negative", -1);
  static OneTimeProcedure down(false, procedure, "down", 25);

  auto names = [](const OneTimeProcedure::List* list) {
    std::vector<std::string> result;
    for (std::int32_t i = 0; list && i < list->count(); ++i)
      result.push_back(const_cast<OneTimeProcedure::List*>(list)->at(i).record->name());
    return result;
  };
  const std::vector<std::string> startUp = names(OneTimeProcedure::startUpList());
  const std::vector<std::string> expected = {"zero", "first50", "second50", "negative"};
  std::vector<std::string> ours;
  for (const std::string& name : startUp)
    if (std::find(expected.begin(), expected.end(), name) != expected.end())
      ours.push_back(name);
  EXPECT_EQ(ours, expected);
  EXPECT_EQ(names(OneTimeProcedure::shutDownList()).size(), 1u);

  // Beyond the first 64 entries the list grows and stays ordered.
  static std::vector<std::unique_ptr<OneTimeProcedure>> many;
  for (int i = 0; i < 70; ++i)
    many.push_back(std::make_unique<OneTimeProcedure>(true, procedure, "many", 70 - i));
  const OneTimeProcedure::List* list = OneTimeProcedure::startUpList();
  EXPECT_GE(list->count(), 74);
  for (std::int32_t i = 1; i < list->count(); ++i)
    EXPECT_LE(
        static_cast<std::uint32_t>(const_cast<OneTimeProcedure::List*>(list)->at(i - 1).record->priority()),
        static_cast<std::uint32_t>(const_cast<OneTimeProcedure::List*>(list)->at(i).record->priority()));
}
