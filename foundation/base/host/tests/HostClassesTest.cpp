/*
 * Checks the comparer, the list, the allocator and the dynamic library class, first as services
 * made by the class factory and then directly. Ranked gives the comparer and the lists something
 * that can be ordered, while a plain FObject plays the part of an object that cannot. PathSource
 * hands file names to the library class. Reference counts are compared along the way, because
 * these classes share objects with their callers.
 */
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/UpdateHandler.h"
#include "foundation/base/host/FDynLibHostClass.h"
#include "foundation/base/host/FMemoryAllocatorImp.h"
#include "foundation/base/host/UComparer.h"
#include "foundation/base/host/UHostList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Asks the class factory for the class of an interface id and answers that
// interface, as a module does.
template <class I> IPtr<I> createByInterface()
{
  // The created object comes with one reference, which is given back once queryInterface has added
  // its own. That second one is adopted, so the result owns exactly one reference. If the
  // interface is not answered, the object is released all the same and the result is empty.
  FObject* made = ClassFactory::instance()->createInstanceById(I::iid);
  if (!made)
    return {};
  void* answer = nullptr;
  const ResultCode result = made->queryInterface(I::iid, &answer);
  made->release();
  return result == resultOk ? IPtr<I>::adopt(static_cast<I*>(answer)) : IPtr<I>();
}

// An object of the older family ordered by its rank.
class Ranked : public CmObject
{
public:
  explicit Ranked(int rank) : m_rank(rank) {}
  std::int32_t compare(const CmObject* other) const override
  {
    // Relies on the other object being a Ranked as well. The result is -1, 0 or 1: rank 97 against
    // 98 gives -1.
    const int theirs = static_cast<const Ranked*>(other)->m_rank;
    return m_rank < theirs ? -1 : m_rank > theirs;
  }

private:
  int m_rank;
};

// Only the first character counts: "a" gives rank 97 and "b" gives 98. Two objects made from "a"
// have equal ranks but are different objects, which the identity test needs.
IPtr<Ranked> text(const char* value)
{
  return IPtr<Ranked>::adopt(new Ranked(value[0]));
}

// Hands a fixed path to load(). getPath copies at most kPathBufferSize - 1 characters, so a longer
// path is cut and the last byte of the buffer stays as the caller set it.
class PathSource : public FObject, public IDynamicLibraryPath
{
public:
  explicit PathSource(std::string path) : m_path(std::move(path)) {}
  FOBJECT_INTERFACES(FObject, IDynamicLibraryPath)
  void getPath(char* buffer) override { std::strncpy(buffer, m_path.c_str(), kPathBufferSize - 1); }

private:
  std::string m_path;
};

TEST(HostClasses, FactoryAnswersEveryServiceByInterfaceId)
{
  IPtr<IComparer> comparer = createByInterface<IComparer>();
  ASSERT_TRUE(comparer);
  EXPECT_EQ(comparer.get(), static_cast<IComparer*>(&UComparer::instance()));
  // The factory answers the shared comparer, so one reference must remain after this release. The
  // addRef below gives the smart pointer back the reference it will release when the test ends.
  EXPECT_EQ(comparer->release(), 1u);
  comparer->addRef();

  // Unlike the comparer, a list is made anew for each request.
  IPtr<IList> first = createByInterface<IList>(), second = createByInterface<IList>();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->count(), 0);

  IPtr<IMemoryAllocator> allocator = createByInterface<IMemoryAllocator>();
  ASSERT_TRUE(allocator);
  // Four bytes hold "abc" and its terminator. After reallocate only the returned pointer is used,
  // since growing the block may move it.
  char* block = static_cast<char*>(allocator->allocate(4, 0));
  std::memcpy(block, "abc", 4);
  block = static_cast<char*>(allocator->reallocate(block, 4096));
  EXPECT_STREQ(block, "abc");
  allocator->free(block);
  allocator->free(nullptr);

  EXPECT_TRUE(createByInterface<IDynamicLibrary>());

  FObject* named = ClassFactory::instance()->createInstance("UHostList");
  ASSERT_NE(named, nullptr);
  EXPECT_TRUE(named->isKindOf("CmObject"));
  named->release();

  // The factory also answers an existing single instance here; the call still hands out a
  // reference that has to be released.
  FObject* handler = ClassFactory::instance()->createInstanceById(IUpdateHandler::iid);
  EXPECT_EQ(handler, UpdateHandler::instance());
  if (handler)
    handler->release();
}

TEST(HostClasses, ComparerTestsIdentityAndOrdersObjects)
{
  UComparer& comparer = UComparer::instance();
  IPtr<Ranked> a = text("a"), b = text("b"), alsoA = text("a");
  IPtr<FObject> plain = IPtr<FObject>::adopt(new FObject), otherPlain = IPtr<FObject>::adopt(new FObject);

  // isEqual answers 0 for the same object and 1 for different ones, as a comparison does, so it
  // must not be read as a truth value.
  EXPECT_EQ(comparer.isEqual(a.get(), a.get()), 0);
  EXPECT_EQ(comparer.isEqual(a.get(), alsoA.get()), 1); // identity, not value
  EXPECT_EQ(comparer.isEqual(plain.get(), plain.get()), 0);
  EXPECT_EQ(comparer.isEqual(plain.get(), otherPlain.get()), 1);
  EXPECT_EQ(comparer.isEqual(nullptr, plain.get()), 1);

  std::int32_t order = 99;
  EXPECT_EQ(comparer.compare(a.get(), b.get(), &order), resultOk);
  EXPECT_LT(order, 0);
  // 99 is a value no comparison here produces. It shows that a refused compare leaves the caller's
  // variable alone.
  order = 99;
  EXPECT_EQ(comparer.compare(a.get(), plain.get(), &order), resultInvalidArgument);
  EXPECT_EQ(order, 99);
  EXPECT_EQ(comparer.compare(a.get(), b.get(), nullptr), resultInvalidArgument);
  // No reference was left behind by the tests.
  EXPECT_EQ(a->refCount(), 1);
  EXPECT_EQ(plain->refCount(), 1);
}

TEST(HostClasses, ListHoldsReferencesAndRemovesOnlyWhatItHas)
{
  UHostList list;
  IPtr<Ranked> a = text("a"), outsider = text("x");
  list.add(a.get());
  list.add(nullptr);
  // The null entry was ignored, so index 1 lies past the end. Such an index and a negative one
  // both answer null.
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0), static_cast<FUnknown*>(a.get()));
  EXPECT_EQ(list.at(1), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(a->refCount(), 2);

  // Removing what the list does not hold must not release the caller's reference.
  list.remove(outsider.get());
  EXPECT_EQ(outsider->refCount(), 1);
  list.remove(a.get());
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(a->refCount(), 1);

  list.add(a.get());
  IPtr<CmObject> copy = IPtr<CmObject>::adopt(list.clone());
  // One reference each for the pointer, the list and the copy: cloning shares the entries and does
  // not clone them.
  EXPECT_EQ(a->refCount(), 3);
  copy = nullptr;
  EXPECT_EQ(a->refCount(), 2);
}

TEST(HostClasses, ListsCompareEntryByEntry)
{
  IPtr<Ranked> a = text("a"), b = text("b"), c = text("c");
  UHostList two, three, other;
  two.add(a.get());
  two.add(b.get());
  three.add(a.get());
  three.add(b.get());
  three.add(c.get());
  other.add(b.get());

  // The list that is asked sets the pace: both entries of two match the start of three, which
  // gives 0, while three has c left with nothing to compare it to, which gives 1. The result is
  // therefore not symmetric.
  EXPECT_EQ(two.compare(&three), 0);
  EXPECT_EQ(three.compare(&two), 1);
  EXPECT_LT(two.compare(&other), 0);
  // Anything that is not a list gives 1.
  EXPECT_EQ(two.compare(a.get()), 1);

  UHostList withPlain;
  IPtr<FObject> plain = IPtr<FObject>::adopt(new FObject);
  withPlain.add(plain.get());
  // An entry without an order puts its list first, whichever of the two lists is asked.
  EXPECT_EQ(withPlain.compare(&two), -1);
  EXPECT_EQ(two.compare(&withPlain), 1);
}

TEST(HostClasses, DynamicLibraryLoadsOnce)
{
  FDynLibHostClass library;
  EXPECT_EQ(library.handle(), nullptr);
  EXPECT_EQ(library.symbol("bundleEntry"), nullptr);

  IPtr<PathSource> missing = IPtr<PathSource>::adopt(new PathSource("/nowhere/library.so"));
  // A failed load leaves the object empty and usable: the load of an existing file below succeeds
  // on the same object.
  EXPECT_EQ(library.load(missing.get()), resultFalse);
  EXPECT_EQ(library.handle(), nullptr);

  const std::string first = std::string(SONMIRA_TEST_MODULE_DIR) + "/TestModule.so";
  const std::string second = std::string(SONMIRA_TEST_MODULE_DIR) + "/TestModuleNoEntry.so";
  IPtr<PathSource> source = IPtr<PathSource>::adopt(new PathSource(first));
  ASSERT_EQ(library.load(source.get()), resultOk);
  void* handle = library.handle();
  EXPECT_NE(handle, nullptr);
  EXPECT_NE(library.symbol("bundleEntry"), nullptr);

  IPtr<PathSource> again = IPtr<PathSource>::adopt(new PathSource(second));
  // A second library is refused while one is held, and the first keeps its handle and its symbols.
  EXPECT_EQ(library.load(again.get()), resultRefused);
  EXPECT_EQ(library.handle(), handle);
  EXPECT_NE(library.symbol("bundleEntry"), nullptr);
}

} // namespace
