#include "foundation/base/files/FXmlInstance.h"
#include "foundation/base/files/FAttributes.h"

#include <gtest/gtest.h>

namespace {

// Restores itself from a tree holding "value".
class XmlTestSetting : public CmObject
{
  CM_CLASS(XmlTestSetting, CmObject)

public:
  bool restoreAttributes(FAttributes& attributes) override { return attributes.getInt("value", m_value); }

  std::int64_t m_value = 0;
};

MetaClass XmlTestSetting::metaClassRecord(
    "XmlTestSetting", [] { return static_cast<FObject*>(new XmlTestSetting); }, nullptr,
    &CmObject::metaClassRecord);

IPtr<FAttributes> newTree()
{
  return IPtr<FAttributes>::adopt(new FAttributes);
}

} // namespace

TEST(FXmlInstanceTest, CreatesTheObjectOnceFromItsTree)
{
  IPtr<FAttributes> tree = newTree();
  IPtr<FXmlInstance> instance = IPtr<FXmlInstance>::adopt(new FXmlInstance(32, "XmlTestSetting", tree.get()));
  EXPECT_TRUE(instance->hasClassName("XmlTestSetting"));
  EXPECT_FALSE(instance->hasClassName("Other"));
  // The tree lacks the value: no object, and the next request tries again.
  EXPECT_EQ(instance->resolve(), nullptr);
  tree->setInt("value", 7);
  CmObject* object = instance->resolve();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(static_cast<XmlTestSetting*>(object)->m_value, 7);
  EXPECT_EQ(instance->resolve(), object);
  EXPECT_EQ(instance->tree(), tree.get());
}

TEST(FXmlInstanceTest, MakesOnlyRegisteredObjectClasses)
{
  IPtr<FAttributes> tree = newTree();
  tree->setInt("value", 1);
  for (const char* name : {"NoSuchClass", "", "FXmlInstance"}) {
    IPtr<FXmlInstance> instance = IPtr<FXmlInstance>::adopt(new FXmlInstance(1, name, tree.get()));
    EXPECT_EQ(instance->resolve(), nullptr) << name;
  }
  IPtr<FXmlInstance> withoutTree = IPtr<FXmlInstance>::adopt(new FXmlInstance(1, "XmlTestSetting", nullptr));
  EXPECT_EQ(withoutTree->resolve(), nullptr);
}

TEST(FXmlInstanceTest, ReferencesForwardAndTreesHandOutTheResolvedObject)
{
  IPtr<FAttributes> stored = newTree();
  stored->setInt("value", 3);
  IPtr<FXmlInstance> instance =
      IPtr<FXmlInstance>::adopt(new FXmlInstance(48, "XmlTestSetting", stored.get()));
  IPtr<FXmlReference> unbound = IPtr<FXmlReference>::adopt(new FXmlReference(48));
  EXPECT_EQ(unbound->resolve(), nullptr);
  EXPECT_EQ(unbound->tree(), nullptr);
  EXPECT_FALSE(unbound->hasClassName("XmlTestSetting"));

  FXmlReference* reference = new FXmlReference(48);
  reference->bind(instance.get());
  EXPECT_TRUE(reference->hasClassName("XmlTestSetting"));
  IPtr<FAttributes> tree = newTree();
  ASSERT_TRUE(tree->setObject("setting", reference, true));
  // The tree hands out a reference of its own.
  IPtr<CmObject> object = IPtr<CmObject>::adopt(tree->getObject("setting", "XmlTestSetting"));
  ASSERT_NE(object.get(), nullptr);
  EXPECT_EQ(object.get(), instance->object());
}

TEST(FXmlInstanceTest, EqualOrderedAndHashedById)
{
  IPtr<FXmlInstance> instance = IPtr<FXmlInstance>::adopt(new FXmlInstance(0x1234, "A", nullptr));
  IPtr<FXmlReference> same = IPtr<FXmlReference>::adopt(new FXmlReference(0x1234));
  IPtr<FXmlReference> later = IPtr<FXmlReference>::adopt(new FXmlReference(0x1234 + (1ull << 40)));
  EXPECT_TRUE(instance->isEqual(same.get()));
  EXPECT_FALSE(instance->isEqual(later.get()));
  EXPECT_EQ(instance->compare(same.get()), 0);
  EXPECT_LT(instance->compare(later.get()), 0);
  EXPECT_GT(later->compare(instance.get()), 0);
  EXPECT_EQ(instance->hash(256), (0x1234u / 16) % 256);
  EXPECT_EQ(same->hash(50), (0x1234u / 16) % 50);
}
