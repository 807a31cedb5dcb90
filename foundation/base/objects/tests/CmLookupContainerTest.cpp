/*
 * Checks the hash table, the B-tree and the dictionary of key and value pairs. The hash table
 * tests follow items as the number of buckets changes; the B-tree tests walk the nodes after
 * changes to confirm fill limits, parent pointers and equal leaf depth, and compare the contents
 * with a std::multiset. The dictionary and association tests show that only the key counts in
 * comparisons and who ends up holding the references.
 */
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/objects/CmBTreeDictionary.h"
#include "foundation/base/objects/CmHashTable.h"
#include "foundation/base/objects/tests/CmTestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

std::vector<std::int32_t> itemValuesBackwards(CmContainer& container)
{
  std::vector<std::int32_t> list;
  auto it = container.newIterator();
  // previous() answers the current item before stepping back, so the loop ends after the first
  // item and also handles an empty container.
  for (it->last(); !it->done();)
    list.push_back(static_cast<TestNumber*>(it->previous())->value());
  return list;
}

// Checks the B-tree's shape: fill limits, parents and one depth for all leaves.
int checkNode(const CmBTree& tree, const CmBTree::Node* node, const CmBTree::Node* parent)
{
  EXPECT_EQ(node->parent, parent);
  EXPECT_LE(node->keyCount, tree.order() - 1);
  // The root alone may hold fewer keys than the minimum, as it has no sibling to borrow from or
  // merge with.
  if (node != tree.root()) {
    EXPECT_GE(node->keyCount, tree.minimumKeys());
  }
  if (node->isLeaf())
    return 1;
  int depth = -1;
  // A node with k keys has k + 1 children, so the bound is inclusive.
  for (int c = 0; c <= node->keyCount; ++c) {
    EXPECT_NE(node->children[c], nullptr);
    int d = checkNode(tree, node->children[c], node);
    if (depth >= 0) {
      EXPECT_EQ(d, depth);
    }
    depth = d;
  }
  return depth + 1;
}

// Hashes TestNumbers far beyond any bucket count.
std::int32_t wildHash(const CmObject* item, std::uint32_t)
{
  // Ignores the bucket count it is given: 11 yields 11007, far outside a table of 5, so the table
  // itself must bring the answer into range.
  return static_cast<const TestNumber*>(item)->value() * 1000 + 7;
}

} // namespace

TEST(CmHashTableTest, BucketsResizeAndAutoResize)
{
  FObject* made = ClassFactory::instance()->createInstance("CmHashTable");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<CmHashTable*>(made)->size(), 10);
  made->release();

  CmHashTable table(10);
  table.setOwnership(CmContainer::kOwning);
  table.setAutoResize(true);
  // Twenty items in 10 buckets, two for each, do not yet cause a resize.
  for (int i = 0; i < 20; ++i)
    table.add(new TestNumber(i));
  EXPECT_EQ(table.size(), 10);
  table.add(new TestNumber(20));
  EXPECT_EQ(table.size(), 100) << "the 21st item resizes first";
  EXPECT_EQ(table.count(), 21);

  table.resize(0);
  EXPECT_EQ(table.size(), 1);
  EXPECT_EQ(table.count(), 21);
  table.resize(3);
  // Values go to bucket value % 3, ascending within each: 0, 3 up to 18, then 1, 4 up to 19, then
  // 2, 5 up to 20.
  std::vector<std::int32_t> expected;
  for (int bucket = 0; bucket < 3; ++bucket)
    for (int i = 0; i <= 20; ++i)
      if (i % 3 == bucket)
        expected.push_back(i);
  EXPECT_EQ(itemValues(table), expected) << "iteration follows the new buckets";
  std::vector<std::int32_t> reversed(expected.rbegin(), expected.rend());
  EXPECT_EQ(itemValuesBackwards(table), reversed);
}

TEST(CmHashTableTest, FindRemoveAndIteratorRemoval)
{
  CmHashTable table(7);
  table.setOwnership(CmContainer::kOwning);
  // With 7 buckets, 1, 8 and 15 share bucket 1, so removing 8 must leave its neighbours in place;
  // the missing 9 falls into the bucket of 2 and must still not match.
  for (int i : {1, 8, 15, 2})
    table.add(new TestNumber(i));
  TestNumber probe(8), missing(9);
  EXPECT_EQ(static_cast<TestNumber*>(table.find(&probe))->value(), 8);
  EXPECT_FALSE(table.containsIdentical(&probe));
  EXPECT_TRUE(table.containsIdentical(table.find(&probe)));
  EXPECT_EQ(table.occurrences(&probe), 1);
  EXPECT_FALSE(table.remove(&missing));
  EXPECT_TRUE(table.remove(&probe));
  EXPECT_EQ(table.count(), 3);

  auto it = table.newIterator();
  EXPECT_TRUE(table.removeCurrent(*it));
  EXPECT_EQ(table.count(), 2);
  EXPECT_TRUE(table.removeAt(1));
  EXPECT_EQ(table.count(), 1);
  EXPECT_FALSE(table.removeAt(5)) << "beyond the items, below the buckets";
  table.removeAll();
  EXPECT_TRUE(table.isEmpty());
  EXPECT_EQ(table.size(), 7);
  auto empty = table.newIterator();
  empty->first();
  EXPECT_TRUE(empty->done());
  empty->last();
  EXPECT_TRUE(empty->done());
}

TEST(CmHashTableTest, HashFunctionAnswersAreKeptInsideTheTable)
{
  CmHashTable table(5);
  table.setOwnership(CmContainer::kOwning);
  table.setHashFunction(wildHash);
  for (int i = 0; i < 12; ++i)
    table.add(new TestNumber(i));
  TestNumber probe(11);
  EXPECT_NE(table.find(&probe), nullptr);
  auto copy = IPtr<CmHashTable>::adopt(static_cast<CmHashTable*>(table.clone()));
  EXPECT_NE(copy->find(&probe), nullptr) << "the copy keeps the hash function";
  EXPECT_EQ(copy->count(), 12);
  std::int32_t sum = 0;
  // The bucket counts must add up to the 12 items, so none was lost or filed twice.
  for (int b = 0; b < table.bucketCount(); ++b)
    sum += table.bucket(b)->count;
  EXPECT_EQ(sum, 12);
}

TEST(CmBTreeTest, SplitAndMergeOfOrderThree)
{
  // An order of 1 is raised to 3, so a node holds at most 2 keys and the third insertion splits
  // the leaf: 2 moves up, 1 and 3 become its children.
  CmBTree tree(1);
  EXPECT_EQ(tree.order(), 3);
  tree.setOwnership(CmContainer::kOwning);
  for (int i : {1, 2, 3})
    tree.add(new TestNumber(i));
  const CmBTree::Node* root = tree.root();
  ASSERT_EQ(root->keyCount, 1);
  EXPECT_EQ(static_cast<TestNumber*>(root->items[0])->value(), 2);
  EXPECT_EQ(static_cast<TestNumber*>(root->children[0]->items[0])->value(), 1);
  EXPECT_EQ(static_cast<TestNumber*>(root->children[1]->items[0])->value(), 3);

  TestNumber one(1);
  // Emptying the left leaf leaves a sibling with a single key that cannot spare one, so the
  // separator 2 and the 3 end up in one leaf and the tree loses a level.
  EXPECT_TRUE(tree.remove(&one));
  // The merge may replace the root node, so the earlier pointer is not used again.
  root = tree.root();
  EXPECT_TRUE(root->isLeaf());
  EXPECT_EQ(itemValues(tree), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(tree.count(), 2);
  EXPECT_FALSE(tree.remove(&one));
  EXPECT_FALSE(tree.add(nullptr));
}

TEST(CmBTreeTest, StaysBalancedAndOrderedUnderRandomChanges)
{
  for (int order : {3, 4, 5, 8}) {
    CmBTree tree(order);
    tree.setOwnership(CmContainer::kOwning);
    // Seeded with the order, so each run repeats the same sequence.
    std::mt19937 random(order);
    std::multiset<int> model;
    for (int step = 0; step < 600; ++step) {
      int value = static_cast<int>(random() % 60);
      if (random() % 3 != 0) {
        tree.add(new TestNumber(value));
        model.insert(value);
      } else {
        TestNumber probe(value);
        bool held = model.count(value) > 0;
        EXPECT_EQ(tree.remove(&probe), held);
        // Erases one entry by iterator, as erasing by value would remove all duplicates while the
        // tree removes one.
        if (held)
          model.erase(model.find(value));
      }
      if (tree.root())
        checkNode(tree, tree.root(), nullptr);
    }
    std::vector<int> expected(model.begin(), model.end());
    ASSERT_EQ(itemValues(tree), expected) << order;
    std::vector<int> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(itemValuesBackwards(tree), reversed) << order;
    EXPECT_EQ(tree.count(), static_cast<std::int32_t>(model.size()));
    TestNumber probe(expected.front());
    EXPECT_EQ(tree.occurrences(&probe), static_cast<std::int32_t>(model.count(expected.front())));
    // Removing by identity through an iterator finds items off the search path too.
    while (!tree.isEmpty()) {
      // A fresh iterator each round, since a removal can merge nodes; with one item left the step
      // count is 1 / 2 = 0.
      auto it = tree.newIterator();
      it->forward(tree.count() / 2);
      ASSERT_TRUE(tree.removeCurrent(*it));
      if (tree.root())
        checkNode(tree, tree.root(), nullptr);
    }
  }
}

TEST(CmBTreeTest, EqualItemsAndSharedReferences)
{
  auto a = IPtr<TestNumber>::adopt(new TestNumber(4, 1));
  auto b = IPtr<TestNumber>::adopt(new TestNumber(4, 2));
  auto* tree = new CmBTree;
  tree->setOwnership(CmContainer::kShared);
  tree->add(a.get());
  tree->add(b.get());
  EXPECT_EQ(a->refCount(), 2);
  TestNumber probe(4);
  EXPECT_EQ(tree->occurrences(&probe), 2);
  EXPECT_EQ(tree->find(&probe), a.get()) << "the later equal item goes behind";
  EXPECT_TRUE(tree->remove(&probe));
  EXPECT_EQ(tree->count(), 1);
  // Two references each make 4; removing one item, whichever it is, leaves 3.
  EXPECT_EQ(a->refCount() + b->refCount(), 3);
  tree->release();
  EXPECT_EQ(a->refCount(), 1);
  EXPECT_EQ(b->refCount(), 1);
}

TEST(CmBTreeDictionaryTest, PairsAreUniqueByKey)
{
  for (std::int16_t mode : {CmContainer::kNotOwning, CmContainer::kShared}) {
    auto key = IPtr<TestNumber>::adopt(new TestNumber(1));
    auto value = IPtr<TestNumber>::adopt(new TestNumber(100));
    auto other = IPtr<TestNumber>::adopt(new TestNumber(200));
    auto* dictionary = new CmBTreeDictionary;
    dictionary->setOwnership(mode);
    EXPECT_TRUE(dictionary->addPair(key.get(), value.get()));
    TestNumber sameKey(1), missing(2);
    EXPECT_FALSE(dictionary->addPair(&sameKey, other.get()));
    EXPECT_EQ(dictionary->lookup(&sameKey), value.get()) << "the held value stays";
    EXPECT_EQ(dictionary->find(&sameKey), key.get());
    EXPECT_EQ(dictionary->lookup(&missing), nullptr);
    EXPECT_TRUE(dictionary->contains(&sameKey));
    EXPECT_EQ(dictionary->occurrences(&sameKey), 1);
    EXPECT_FALSE(dictionary->add(other.get())) << "not an association";
    auto copy = IPtr<CmBTreeDictionary>::adopt(static_cast<CmBTreeDictionary*>(dictionary->clone()));
    EXPECT_EQ(copy->lookup(&sameKey), value.get());
    EXPECT_TRUE(dictionary->remove(&sameKey));
    EXPECT_FALSE(dictionary->remove(&sameKey));
    dictionary->release();
    // The copy may hold references too, so it goes before the counts are read.
    copy = nullptr;
    EXPECT_EQ(key->refCount(), 1) << mode;
    EXPECT_EQ(value->refCount(), 1) << mode;
  }
}

TEST(CmBTreeDictionaryTest, OwningDictionaryReleasesPairs)
{
  auto* dictionary = new CmBTreeDictionary;
  dictionary->setOwnership(CmContainer::kOwning);
  // The dictionary takes over both new objects, so the test keeps no pointer to them.
  for (int i = 0; i < 20; ++i)
    dictionary->addPair(new TestNumber(i), new TestNumber(i * 10));
  TestNumber key(7);
  EXPECT_EQ(static_cast<TestNumber*>(dictionary->lookup(&key))->value(), 70);
  auto copy = IPtr<CmBTreeDictionary>::adopt(static_cast<CmBTreeDictionary*>(dictionary->clone()));
  EXPECT_NE(copy->lookup(&key), dictionary->lookup(&key)) << "an owning copy clones pairs";
  EXPECT_TRUE(dictionary->remove(&key));
  EXPECT_EQ(dictionary->count(), 19);
  dictionary->release(); // leak detection checks the rest
  EXPECT_EQ(static_cast<TestNumber*>(copy->lookup(&key))->value(), 70);
}

TEST(CmAssociationTest, ComparesByKey)
{
  TestNumber one(1), two(2);
  // b shares a's key but has no value, so equality shows that values are not compared.
  CmAssociation a(&one, &two), b(&one, nullptr), keyless;
  EXPECT_TRUE(a.isEqual(&b));
  EXPECT_FALSE(keyless.isEqual(&a));
  EXPECT_EQ(a.compare(&one), -1) << "not an association";
  EXPECT_EQ(keyless.compare(&a), -1);
  EXPECT_EQ(a.hash(10), one.hash(10));
  auto copy = IPtr<CmAssociation>::adopt(static_cast<CmAssociation*>(a.clone()));
  // The clone must have a key of its own: the test releases key and value by hand below, which the
  // stack object one could not take.
  ASSERT_NE(copy->key(), &one);
  EXPECT_TRUE(copy->isEqual(&a));
  copy->key()->release();
  copy->value()->release();
}
