/*
 * Exercises the array, ordered array, linked list, queue and stack through their common container
 * interface. Three themes recur: how many references a container holds under each ownership mode,
 * whether a search or removal goes by equality or by identity, and where an iterator stands after
 * a step. Items living on the stack go only into containers that borrow, since a shared or owning
 * container would release them.
 */
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/objects/CmArray.h"
#include "foundation/base/objects/CmOrderedArray.h"
#include "foundation/base/objects/CmQueue.h"
#include "foundation/base/objects/CmStack.h"
#include "foundation/base/objects/tests/CmTestObjects.h"

#include <gtest/gtest.h>

namespace {

} // namespace

TEST(CmArrayTest, GrowthByDeltaDoublingAndFixedSize)
{
  TestNumber item(1);
  CmArray fixed(0, 0);
  EXPECT_FALSE(fixed.add(&item));
  EXPECT_FALSE(fixed.add(nullptr));

  CmArray doubling(0, -1);
  std::vector<std::int32_t> sizes;
  for (int i = 0; i < 21; ++i) {
    ASSERT_TRUE(doubling.add(&item));
    // Sizes are noted only when they change: slots are added at the 1st, 11th and 21st item.
    if (sizes.empty() || sizes.back() != doubling.size())
      sizes.push_back(doubling.size());
  }
  EXPECT_EQ(sizes, (std::vector<std::int32_t>{10, 20, 40}));
  EXPECT_EQ(doubling.count(), 21);

  CmArray stepped(3, 5);
  EXPECT_EQ(stepped.size(), 3);
  // The fourth item finds the 3 slots full and adds 5 more, giving 8.
  for (int i = 0; i < 4; ++i)
    stepped.add(&item);
  EXPECT_EQ(stepped.size(), 8);
  stepped.removeAll();
  EXPECT_EQ(stepped.size(), 8) << "slots stay allocated";
  EXPECT_TRUE(stepped.isEmpty());

  // A delta as an archive may store it: growing by it would allocate
  // gigabytes for one item.
  CmArray huge(0, 1'100'000'000);
  ASSERT_TRUE(huge.add(&item));
  EXPECT_EQ(huge.size(), 1024);
  // One item is held already, so the last of these is the 1025th and forces the second growth.
  for (int i = 0; i < 1024; ++i)
    ASSERT_TRUE(huge.add(&item));
  EXPECT_EQ(huge.size(), 2048) << "then at most doubling";
  EXPECT_EQ(huge.delta(), 1'100'000'000) << "the stored delta is kept";
}

TEST(CmArrayTest, OwnershipModesAndCopies)
{
  auto a = IPtr<TestNumber>::adopt(new TestNumber(1));
  auto b = IPtr<TestNumber>::adopt(new TestNumber(2));
  {
    CmArray borrowing;
    borrowing.add(a.get());
    EXPECT_EQ(a->refCount(), 1);
  }
  {
    // Created on the heap, because release() below destroys it and so gives back the reference it
    // still holds on b.
    auto* shared = new CmArray;
    shared->setOwnership(CmContainer::kShared);
    shared->add(a.get());
    shared->add(b.get());
    EXPECT_EQ(a->refCount(), 2);
    EXPECT_TRUE(shared->remove(a.get()));
    EXPECT_EQ(a->refCount(), 1);
    shared->release();
    EXPECT_EQ(b->refCount(), 1);
  }
  {
    auto* owning = new CmArray;
    owning->setOwnership(CmContainer::kOwning);
    // Owning takes over the caller's reference without adding one, so the count stays 1 while the
    // container holds the item.
    auto* held = new TestNumber(5);
    owning->add(held); // takes our reference
    owning->add(new TestNumber(6));
    auto copy = IPtr<CmArray>::adopt(static_cast<CmArray*>(owning->clone()));
    EXPECT_EQ(copy->ownership(), CmContainer::kOwning);
    EXPECT_EQ(itemValues(*copy), (std::vector<std::int32_t>{5, 6}));
    EXPECT_NE(copy->at(0), held) << "an owning copy clones its items";
    EXPECT_EQ(held->refCount(), 1);
    owning->release(); // frees its own items; the copy's stay
    EXPECT_EQ(static_cast<TestNumber*>(copy->at(0))->value(), 5);
  }
}

TEST(CmArrayTest, RemovalAndSearch)
{
  // two and otherTwo are equal but distinct objects, which separates searches by value from those
  // by identity.
  TestNumber one(1), two(2), otherTwo(2);
  CmArray array;
  array.add(&one);
  array.add(&two);
  array.add(&one);
  EXPECT_EQ(array.find(&otherTwo), &two);
  EXPECT_TRUE(array.contains(&otherTwo));
  EXPECT_FALSE(array.containsIdentical(&otherTwo));
  EXPECT_EQ(array.occurrences(&one), 2);
  EXPECT_EQ(array.indexOf(&otherTwo), 1);
  EXPECT_EQ(array.indexOfEqual(&otherTwo), 1);
  EXPECT_EQ(array.indexOf(nullptr), -1);
  EXPECT_EQ(array.find(nullptr), nullptr);
  EXPECT_FALSE(array.remove(&otherTwo)) << "removal is by identity";
  // Removes the first match only: 1, 2, 1 becomes 2, 1.
  EXPECT_TRUE(array.remove(&one));
  EXPECT_EQ(itemValues(array), (std::vector<std::int32_t>{2, 1}));
  EXPECT_FALSE(array.removeAt(2));
  EXPECT_FALSE(array.removeAt(-1));
  EXPECT_EQ(array.at(2), nullptr);
  auto it = array.newIterator();
  // Steps from the 2 to the 1 behind it, which is the item removed next.
  it->next();
  EXPECT_TRUE(array.removeCurrent(*it));
  EXPECT_EQ(itemValues(array), (std::vector<std::int32_t>{2}));
  array.removeAll();
  it->first();
  EXPECT_FALSE(array.removeCurrent(*it));
}

TEST(CmArrayTest, IteratorsStopAtBothEnds)
{
  TestNumber a(1), b(2), c(3);
  CmArray array;
  for (TestNumber* item : {&a, &b, &c})
    array.add(item);
  auto it = array.newIterator();
  // previous() answers the current item and then moves, so it gives a and leaves the iterator
  // before the start; forward() and backward() move first and answer the item reached.
  EXPECT_EQ(it->previous(), &a);
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->next(), nullptr);
  EXPECT_EQ(it->current(), nullptr);
  it->last();
  EXPECT_EQ(it->current(), &c);
  EXPECT_EQ(it->backward(2), &a);
  EXPECT_EQ(it->forward(5), nullptr);
  EXPECT_TRUE(it->seek(&b));
  EXPECT_EQ(it->current(), &b);

  CmOrderedArray ordered;
  // Added as 3, 1, 2 and held as 1, 2, 3, so two steps forward reach c.
  for (TestNumber* item : {&c, &a, &b})
    ordered.add(item);
  auto step = ordered.newIterator();
  EXPECT_EQ(step->forward(2), &c);
  EXPECT_EQ(step->backward(1), &b);
  EXPECT_EQ(array.CmContainer::at(1), &b) << "the generic walk";
}

TEST(CmOrderedArrayTest, SortedInsertKeepsEqualItemsInOrder)
{
  // The threes compare equal despite their different second argument, so only their addresses tell
  // which came first.
  TestNumber one(1), threeA(3, 1), threeB(3, 2), five(5), threeNew(3, 3), zero(0), nine(9);
  CmOrderedArray array;
  for (TestNumber* item : {&five, &threeA, &one, &threeB})
    array.add(item);
  EXPECT_EQ(itemValues(array), (std::vector<std::int32_t>{1, 3, 3, 5}));
  // A new equal item goes behind the run: 1, 3, 3 occupy positions 0 to 2, so the answer is 3.
  EXPECT_EQ(array.insertPosition(&threeNew), 3);
  array.add(&threeNew);
  array.add(&zero);
  array.add(&nine);
  EXPECT_EQ(itemValues(array), (std::vector<std::int32_t>{0, 1, 3, 3, 3, 5, 9}));
  EXPECT_EQ(array.at(2), &threeA);
  EXPECT_EQ(array.at(4), &threeNew);

  TestNumber probe(3);
  EXPECT_EQ(array.search(&probe), 2) << "first of the equal run";
  EXPECT_EQ(array.find(&probe), &threeA);
  EXPECT_EQ(array.occurrences(&probe), 3);
  // Unlike CmArray, removal here goes by equality and takes the first of the run, which brings
  // threeB to index 2.
  EXPECT_TRUE(array.remove(&probe));
  EXPECT_EQ(array.at(2), &threeB);
  TestNumber missing(4);
  EXPECT_FALSE(array.contains(&missing));
  EXPECT_FALSE(array.remove(&missing));
  EXPECT_FALSE(array.add(nullptr));

  CmOrderedArray small;
  small.add(&five);
  small.add(&one);
  TestNumber probeFive(5);
  EXPECT_EQ(small.search(&probeFive), 1) << "two items: linear";
}

TEST(CmLinkedListTest, QueueStackAndRemoval)
{
  auto a = IPtr<TestNumber>::adopt(new TestNumber(1));
  auto b = IPtr<TestNumber>::adopt(new TestNumber(2));
  CmQueue queue;
  EXPECT_EQ(queue.get(), nullptr);
  queue.put(a.get());
  queue.put(b.get());
  EXPECT_EQ(queue.peek(), a.get());
  EXPECT_EQ(queue.get(), a.get());
  EXPECT_EQ(queue.count(), 1);

  CmStack stack;
  EXPECT_EQ(stack.pop(), nullptr);
  stack.push(a.get());
  stack.push(b.get());
  EXPECT_EQ(stack.top(), b.get());
  EXPECT_EQ(stack.pop(), b.get());
  EXPECT_TRUE(stack.isKindOf("CmLinkedList"));
  EXPECT_TRUE(stack.isKindOf("CmContainer"));

  CmLinkedList list;
  list.append(a.get());
  list.append(b.get());
  list.append(a.get());
  // Positions 0 and 2 hold the same object, so the node at 0 goes and b, a remains.
  EXPECT_TRUE(list.removeAt(2)) << "removes the first node holding that object";
  EXPECT_EQ(itemValues(list), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(list.tail()->item, a.get());
  EXPECT_TRUE(list.remove(a.get()));
  EXPECT_EQ(list.tail()->item, b.get()) << "tail found again after removing it";
  list.prepend(a.get());
  EXPECT_EQ(itemValues(list), (std::vector<std::int32_t>{1, 2}));
  auto it = list.newIterator();
  it->last();
  EXPECT_EQ(it->previous(), b.get());
  EXPECT_EQ(it->previous(), a.get());
  EXPECT_TRUE(it->done());
  EXPECT_FALSE(list.remove(nullptr));
  EXPECT_EQ(list.at(2), nullptr);

  auto* owning = new CmStack;
  owning->setOwnership(CmContainer::kShared);
  owning->push(a.get());
  // One reference belongs to the pointer a and one to the stack; the clone below adds a third.
  EXPECT_EQ(a->refCount(), 2);
  auto copy = IPtr<CmObject>::adopt(owning->clone());
  EXPECT_TRUE(copy->isKindOf("CmStack", false));
  EXPECT_EQ(a->refCount(), 3);
  CmObject* popped = owning->pop(); // the caller takes the container's reference
  popped->release();
  owning->release();
  // After the pop and both releases, the references left are those of a and of the copy.
  EXPECT_EQ(a->refCount(), 2);
}

TEST(CmContainerTest, ClassRecordsCreateEmptyContainers)
{
  struct Case
  {
    const char* name;
    std::int32_t size;
  };
  // Each name must build an empty container of exactly that class; the caller owns the object and
  // releases it.
  for (Case c : {Case{"CmArray", 0}, Case{"CmOrderedArray", 0}, Case{"CmLinkedList", 0}, Case{"CmQueue", 0},
                 Case{"CmStack", 0}}) {
    FObject* made = ClassFactory::instance()->createInstance(c.name);
    ASSERT_NE(made, nullptr) << c.name;
    auto* container = FCast<CmContainer>(made);
    ASSERT_NE(container, nullptr) << c.name;
    EXPECT_TRUE(container->isEmpty());
    EXPECT_EQ(container->size(), c.size);
    EXPECT_STREQ(container->metaClass()->name(), c.name);
    made->release();
  }
  EXPECT_EQ(ClassFactory::instance()->createInstance("CmContainer"), nullptr) << "abstract";
}
