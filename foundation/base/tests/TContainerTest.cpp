/*
 * Exercises the array, ordered array, linked list and hash containers, both directly and through
 * their shared base class. The usual course is to fill a container, change it, and copy what is
 * left into a vector with itemsOf, so that order is compared as well as content. A failed lookup
 * is recognised by address, because it answers a reference to the container's own empty item.
 * Ownership is checked by storing IPtr items and reading reference counts, with TCounted reporting
 * each destruction to a counter in the test.
 */
#include "foundation/base/FObject.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/TArray.h"
#include "foundation/base/THashTable.h"
#include "foundation/base/TLinkedList.h"
#include "foundation/base/TOrderedArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Ordered and compared by its key only, like the update handler's records.
struct TKeyed
{
  int key = 0;
  // Takes no part in either comparison, so a test can tell which of several equal items it got.
  char tag = 0;
  bool operator==(const TKeyed& other) const { return key == other.key; }
  bool operator<(const TKeyed& other) const { return key < other.key; }
};

// Copies the items in iterator order. next() both answers the current item and moves on, so the
// loop needs no step of its own.
template <class T> std::vector<T> itemsOf(TContainer<T>& container)
{
  std::vector<T> items;
  for (auto iterator = container.newIterator(); !iterator->done();)
    items.push_back(iterator->next());
  return items;
}

// Adds one to the caller's counter when it is destroyed. The counter is only pointed to, so it
// must outlive the object.
class TCounted : public FObject
{
public:
  explicit TCounted(int* deletions) : m_deletions(deletions) {}
  ~TCounted() override { ++*m_deletions; }

private:
  int* m_deletions;
};

} // namespace

TEST(TArrayTest, GrowthFollowsTheDelta)
{
  TArray<int> byTen;
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(byTen.add(i));
  // The default delta adds ten slots at a time: items 1 to 10 fit the first block, and the
  // eleventh takes the capacity to 20.
  EXPECT_EQ(byTen.size(), 10);
  ASSERT_TRUE(byTen.add(10));
  EXPECT_EQ(byTen.size(), 20);

  TArray<int> doubling(0, TArray<int>::kDoubling);
  std::vector<int> capacities;
  for (int i = 0; i < 21; ++i) {
    ASSERT_TRUE(doubling.add(i));
    capacities.push_back(doubling.size());
  }
  // capacities[i] is the capacity after i + 1 items. Growth happens only when the array is full,
  // so item 11 doubles 10 to 20 and item 21 doubles 20 to 40.
  EXPECT_EQ(capacities[0], 10);
  EXPECT_EQ(capacities[10], 20);
  EXPECT_EQ(capacities[20], 40);

  // Neither delta lets the array grow. Without an initial capacity even the first add fails; with
  // room for two, the third is refused and the two stored items stay.
  for (int delta : {0, -2}) {
    TArray<int> fixed(0, delta);
    EXPECT_FALSE(fixed.add(1)) << delta;
    TArray<int> sized(2, delta);
    EXPECT_TRUE(sized.add(1));
    EXPECT_TRUE(sized.add(2));
    EXPECT_FALSE(sized.add(3)) << delta;
    EXPECT_EQ(sized.count(), 2);
  }
}

TEST(TArrayTest, IndexesOutsideTheItemsAnswerTheEmptyItem)
{
  TArray<int> array;
  for (int i : {7, 8, 9, 8})
    array.add(i);
  // Addresses are compared, not values, because a stored int could equal the empty item.
  EXPECT_EQ(&array.at(-1), &array.emptyItem());
  EXPECT_EQ(&array.at(4), &array.emptyItem());
  EXPECT_FALSE(array.removeAt(4));
  EXPECT_FALSE(array.removeAt(-1));
  EXPECT_EQ(array.indexOf(8), 1);
  EXPECT_EQ(array.countOf(8), 2);
  EXPECT_EQ(&array.lookup(5), &array.emptyItem());

  // Only the first 8, at index 1, goes. The items behind it close the gap, so the other 8 moves
  // from index 3 to 2.
  EXPECT_TRUE(array.remove(8));
  EXPECT_EQ(itemsOf(array), (std::vector<int>{7, 9, 8}));
  EXPECT_TRUE(array.removeAt(0));
  EXPECT_EQ(itemsOf(array), (std::vector<int>{9, 8}));
  array.removeAll();
  EXPECT_TRUE(array.isEmpty());
  EXPECT_EQ(array.size(), 10) << "removeAll keeps the capacity";
}

TEST(TArrayTest, CapacityAndAssignment)
{
  TArray<std::string> array(0, 4);
  for (const char* text : {"a", "b", "c"})
    array.add(text);
  // Shrinking below the count drops items from the end: of three items, "c" has no slot left.
  ASSERT_TRUE(array.setCapacity(2));
  EXPECT_EQ(itemsOf(array), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(array.size(), 2);

  TArray<std::string> copy;
  // Assignment takes over the capacity and the delta along with the items, replacing the defaults
  // of the target.
  copy = array;
  EXPECT_EQ(itemsOf(copy), itemsOf(array));
  EXPECT_EQ(copy.size(), 2);
  EXPECT_EQ(copy.delta(), 4);
  // Assigning an array to itself must keep its items, which releasing the old storage before
  // copying would lose.
  copy = copy;
  EXPECT_EQ(copy.count(), 2);

  TArray<std::string> full(1, 0);
  full.add("only");
  full.setDelta(1);
  // The array is full at one item, so this add has to move to larger storage while its argument
  // still refers to a slot in the old one. The value must be read before that slot goes away.
  ASSERT_TRUE(full.add(full.at(0))) << "adding an item of the array itself while it grows";
  EXPECT_EQ(itemsOf(full), (std::vector<std::string>{"only", "only"}));

  ASSERT_TRUE(array.setCapacity(0));
  EXPECT_EQ(array.count(), 0);
  EXPECT_EQ(array.size(), 0);
  EXPECT_FALSE(array.setCapacity(-1));
}

TEST(TArrayTest, ArraysOfIPtrHoldOneReferencePerItem)
{
  int deletions = 0;
  {
    TArray<IPtr<TCounted>> array(0, TArray<IPtr<TCounted>>::kDoubling);
    // owned takes over the reference the new object starts with and adds none, so the count is 1
    // before the loop.
    IPtr<TCounted> object = owned(new TCounted(&deletions));
    for (int i = 0; i < 25; ++i) // grows twice, moving the references
      array.add(object);
    // One reference for each of the 25 items and one for the local pointer. Growing moves the
    // items and must leave this sum unchanged.
    EXPECT_EQ(object->refCount(), 26);
    array.removeAt(3);
    EXPECT_EQ(object->refCount(), 25);
    // The 19 items cut off must release their references: 5 kept items plus the local pointer make
    // 6.
    array.setCapacity(5);
    EXPECT_EQ(object->refCount(), 6);
  }
  EXPECT_EQ(deletions, 1);
}

TEST(TOrderedArrayTest, EqualItemsKeepTheirOrderAndIndexOfFindsTheFirst)
{
  TOrderedArray<TKeyed> array;
  array.add({5, 'a'});
  array.add({3, 'b'});
  array.add({5, 'c'});
  std::string tags;
  for (const TKeyed& item : itemsOf(array))
    tags += item.tag;
  // Key 3 comes first, then the two items with key 5 in the order they were added.
  EXPECT_EQ(tags, "bac");
  EXPECT_EQ(array.indexOf({5, 'x'}), 1);
  EXPECT_EQ(array.indexOf({4, 'x'}), -1);
}

TEST(TOrderedArrayTest, MatchesAStableSortOfManyItems)
{
  // Enough items for the binary searches, with many equal keys.
  std::mt19937 random(7);
  // The fixed seed makes each run insert the same sequence.
  TOrderedArray<TKeyed> array(0, TOrderedArray<TKeyed>::kDoubling);
  std::vector<TKeyed> expected;
  for (int i = 0; i < 300; ++i) {
    TKeyed item{int(random() % 40), char('A' + i % 50)};
    array.add(item);
    expected.push_back(item);
  }
  // A stable sort leaves equal keys in insertion order, which is what the ordered array promises,
  // so tags can be compared position by position.
  std::stable_sort(expected.begin(), expected.end());
  std::vector<TKeyed> items = itemsOf(array);
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i)
    ASSERT_TRUE(items[i].key == expected[i].key && items[i].tag == expected[i].tag) << i;
  // The keys run from 0 to 39, so -1 and 40 test a search that ends before the first item and one
  // that ends behind the last.
  for (int key = -1; key <= 40; ++key) {
    auto first = std::lower_bound(expected.begin(), expected.end(), TKeyed{key, 0});
    int want = first != expected.end() && first->key == key ? int(first - expected.begin()) : -1;
    EXPECT_EQ(array.indexOf({key, 0}), want) << key;
  }
}

TEST(TLinkedListTest, RemovingAndTakingItems)
{
  TLinkedList<int> list;
  list.add(1);
  // Removing the only node must clear both ends, or the next add would link to a node that is
  // gone.
  ASSERT_TRUE(list.removeAt(0));
  EXPECT_EQ(list.firstNode(), nullptr);
  EXPECT_EQ(list.lastNode(), nullptr);
  for (int i : {2, 3, 4, 3})
    list.add(i);
  EXPECT_EQ(list.at(3), 3);
  EXPECT_EQ(&list.at(4), &list.emptyItem());
  EXPECT_TRUE(list.removeAt(3)); // the last node: its predecessor becomes last
  EXPECT_EQ(list.lastNode()->item, 4);
  list.add(5);
  EXPECT_TRUE(list.remove(3));
  EXPECT_EQ(itemsOf(list), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(list.takeFirst(), 2);
  EXPECT_EQ(list.takeLast(), 5);
  EXPECT_EQ(itemsOf(list), (std::vector<int>{4}));
  // The 4 is first and last node at once, so taking it from the back must empty the front too.
  EXPECT_EQ(list.takeLast(), 4);
  EXPECT_EQ(list.takeFirst(), 0) << "an empty list hands out the empty item";

  for (int i : {1, 2, 3})
    list.add(i);
  auto iterator = list.newIterator();
  // last() puts the iterator on the final item, and previous() answers an item before stepping
  // back. Once it has run off the front it is done, and next() does not start over but gives the
  // empty item.
  iterator->last();
  std::vector<int> backwards;
  while (!iterator->done())
    backwards.push_back(iterator->previous());
  EXPECT_EQ(backwards, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(&iterator->next(), &list.emptyItem());
}

TEST(TLinkedListTest, ListsOfIPtrReleaseEveryItemOnce)
{
  int deletions = 0;
  TLinkedList<IPtr<TCounted>> list;
  for (int i = 0; i < 3; ++i)
    list.add(owned(new TCounted(&deletions)));
  // The list gives up its reference when an item is taken, so the count is 1. That object outlives
  // removeAll and is destroyed only when taken is cleared.
  IPtr<TCounted> taken = list.takeFirst();
  EXPECT_EQ(taken->refCount(), 1);
  list.removeAll();
  EXPECT_EQ(deletions, 2);
  taken = nullptr;
  EXPECT_EQ(deletions, 3);
}

TEST(THashDictionaryTest, BucketsByKeyModuloTheirNumber)
{
  THashDictionary<std::uint32_t, std::string> dictionary;
  EXPECT_EQ(dictionary.size(), 10);
  for (auto [key, value] : std::vector<std::pair<std::uint32_t, std::string>>{
           {13, "thirteen"}, {5, "five"}, {3, "three"}, {13, "second thirteen"}})
    ASSERT_TRUE(dictionary.add({key, value}));
  // With ten buckets, 13, 3 and the second 13 all fall into bucket 3, and 5 into bucket 5.
  // Iteration goes bucket by bucket and keeps the order of addition within each.
  EXPECT_EQ(dictionary.bucket(3).count(), 3);

  std::vector<std::string> order;
  for (auto& association : itemsOf(dictionary))
    order.push_back(association.value);
  EXPECT_EQ(order, (std::vector<std::string>{"thirteen", "three", "second thirteen", "five"}));

  // 23 shares bucket 3 but equals no key in it, so the search must compare keys and not stop at
  // the bucket.
  EXPECT_EQ(&dictionary.lookup({23, {}}), &dictionary.emptyItem());
  EXPECT_EQ(*dictionary.find(13), "thirteen");
  EXPECT_EQ(dictionary.countOf({13, {}}), 2);
  EXPECT_TRUE(dictionary.remove({13, {}}));
  EXPECT_EQ(*dictionary.find(13), "second thirteen") << "a repeated key shows once the first is gone";
  EXPECT_FALSE(dictionary.remove({23, {}}));

  ASSERT_TRUE(dictionary.removeAt(2)); // counts through the buckets: 3, 13, 5
  EXPECT_FALSE(dictionary.contains({5, {}}));
  EXPECT_EQ(dictionary.count(), 2);
  EXPECT_FALSE(dictionary.removeAt(2));
  dictionary.removeAll();
  EXPECT_EQ(dictionary.count(), 0);
  EXPECT_EQ(dictionary.size(), 10);
}

TEST(THashDictionaryTest, IteratorWalksBothWaysAcrossBuckets)
{
  // With five buckets, 1 and 6 share bucket 1 and 4 sits in bucket 4. Walking back therefore has
  // to cross the empty buckets 3 and 2 and then take 'b' before 'a'.
  THashDictionary<int, char> dictionary(&HashUnsigned<int>, 5);
  for (auto [key, value] : std::vector<std::pair<int, char>>{{1, 'a'}, {6, 'b'}, {4, 'c'}})
    dictionary.add({key, value});
  auto iterator = dictionary.newIterator();
  iterator->last();
  std::string backwards;
  while (!iterator->done())
    backwards += iterator->previous().value;
  EXPECT_EQ(backwards, "cba");
  iterator->first();
  EXPECT_EQ(iterator->current().value, 'a');

  THashTable<std::string, int> unhashed; // no hash function for text keys
  // Without a hash function no bucket can be chosen, so the item is refused and the count stays 0.
  EXPECT_FALSE(unhashed.add({"key", 1}));
  EXPECT_EQ(unhashed.count(), 0);

  // Bucket 99 does not exist in a table of four, so add must refuse the item instead of indexing
  // past the buckets.
  auto badHash = [](const int&, std::int32_t) { return 99; };
  THashTable<int, int> outOfRange(badHash, 4);
  EXPECT_FALSE(outOfRange.add({1, 1}));
}

TEST(TContainerTest, EveryKindWorksThroughTheBaseClass)
{
  TArray<int> array;
  TOrderedArray<int> ordered;
  TLinkedList<int> list;
  for (TContainer<int>* container : std::vector<TContainer<int>*>{&array, &ordered, &list}) {
    for (int i : {4, 2, 4, 9})
      container->add(i);
    EXPECT_TRUE(container->contains(9));
    EXPECT_EQ(container->countOf(4), 2);
    EXPECT_EQ(&container->lookup(7), &container->emptyItem());
    auto iterator = container->newIterator();
    // Moves to the second item: 2 in the array and the list, but 4 in the ordered array, whose
    // order is 2, 4, 4, 9. Hence the different contents expected after the loop.
    iterator->next();
    EXPECT_TRUE(container->remove(*iterator)); // removes the first item equal to the current one
    EXPECT_EQ(container->count(), 3);
    auto fresh = container->newInstance();
    EXPECT_TRUE(fresh->isEmpty());
    EXPECT_TRUE(fresh->add(1));
  }
  EXPECT_EQ(itemsOf(array), (std::vector<int>{4, 4, 9}));
  EXPECT_EQ(itemsOf(ordered), (std::vector<int>{2, 4, 9}));
  EXPECT_EQ(itemsOf(list), (std::vector<int>{4, 4, 9}));
}
