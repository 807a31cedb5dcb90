/*
 * Pins down how a plain CmObject behaves: identity equality, address ordering, class tests by name
 * and creation through the class factory. A small recording subclass then shows which calls to
 * update reach objectChanged. Objects made with new start with one reference, which IPtr::adopt
 * takes over without adding another, so the expected counts are 1.
 */
#include "foundation/base/objects/CmObject.h"
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"

#include <gtest/gtest.h>

namespace {

class Watcher : public CmObject
{
  CM_CLASS(Watcher, CmObject)

public:
  void objectChanged(CmObject* changed, std::int32_t message) override
  {
    lastChanged = changed;
    lastMessage = message;
    ++calls;
  }
  CmObject* lastChanged = nullptr;
  std::int32_t lastMessage = 0;
  int calls = 0;
};
// The record has no create function, so the test makes its instance with new. Its base link is
// what ties the class to CmObject.
MetaClass Watcher::metaClassRecord("TestWatcher", nullptr, nullptr, &CmObject::metaClassRecord);

} // namespace

TEST(CmObjectTest, DefaultsAreIdentityAndAddressOrder)
{
  auto a = IPtr<CmObject>::adopt(new CmObject);
  auto b = IPtr<CmObject>::adopt(new CmObject);
  EXPECT_EQ(a->refCount(), 1);
  EXPECT_TRUE(a->isEqual(a.get()));
  EXPECT_FALSE(a->isEqual(b.get()));
  EXPECT_EQ(a->compare(a.get()), 0);
  // Which object has the lower address depends on the allocator, so only opposite signs and a
  // magnitude of 1 can be checked.
  EXPECT_EQ(a->compare(b.get()), -b->compare(a.get()));
  EXPECT_EQ(std::abs(a->compare(b.get())), 1);
  // With one slot the only valid result is 0.
  EXPECT_EQ(a->hash(1), 0u);
  EXPECT_EQ(a->hash(97), a->hash(97));
  EXPECT_LT(a->hash(97), 97u);
  EXPECT_EQ(a->metaClass(), &CmObject::metaClassRecord);

  auto copy = IPtr<CmObject>::adopt(a->clone());
  EXPECT_EQ(copy->refCount(), 1);
  EXPECT_FALSE(copy->isEqual(a.get()));
}

TEST(CmObjectTest, KindTestsFollowTheBaseChain)
{
  CmObject object;
  EXPECT_STREQ(object.className(), "CmObject");
  EXPECT_TRUE(object.isKindOf("CmObject", false));
  // The second argument decides whether base classes count: "FObject" matches with true and fails
  // with false.
  EXPECT_TRUE(object.isKindOf("FObject", true));
  EXPECT_FALSE(object.isKindOf("FObject", false));
  EXPECT_FALSE(object.isClass("FObject"));
  EXPECT_FALSE(object.isKindOf(nullptr, true));
  EXPECT_FALSE(object.isKindOf("cmobject", true)) << "case-sensitive";
}

TEST(CmObjectTest, RegisteredWithTheFactory)
{
  FObject* made = ClassFactory::instance()->createInstance("CmObject");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isKindOf("CmObject"));
  // The caller owns the reference that createInstance hands out.
  made->release();
}

TEST(CmObjectTest, UpdateForwardsOnlyCmObjects)
{
  auto watcher = IPtr<Watcher>::adopt(new Watcher);
  auto plain = IPtr<FObject>::adopt(new FObject);
  auto other = IPtr<CmObject>::adopt(new CmObject);

  watcher->update(nullptr, 1);
  watcher->update(plain.get(), 1);
  EXPECT_EQ(watcher->calls, 0);
  EXPECT_EQ(plain->refCount(), 1) << "the query's reference is given back";

  watcher->update(other.get(), 7);
  EXPECT_EQ(watcher->calls, 1);
  EXPECT_EQ(watcher->lastChanged, other.get());
  EXPECT_EQ(watcher->lastMessage, 7);
  EXPECT_EQ(other->refCount(), 1);
}
