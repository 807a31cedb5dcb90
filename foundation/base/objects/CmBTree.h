#pragma once

#include "foundation/base/objects/CmContainer.h"

#include <vector>

// A B-tree that keeps its items in ascending order of compare; items that
// compare equal may be held more than once (a later one goes behind). Its
// size and count are the number of items.
class CmBTree : public CmContainer
{
  CM_CLASS(CmBTree, CmContainer)

public:
  struct Node
  {
    explicit Node(std::int32_t order) : items(order, nullptr), children(order + 1, nullptr) {}
    bool isLeaf() const { return !children[0]; }

    std::int32_t keyCount = 0;
    Node* parent = nullptr;
    std::vector<CmObject*> items; // order slots: a full node splits at once
    std::vector<Node*> children;  // order + 1 slots, all null in a leaf
  };

  static constexpr std::int32_t kMinimumOrder = 3;

  explicit CmBTree(std::int32_t order = kMinimumOrder);
  CmBTree(const CmBTree& other);
  ~CmBTree() override;

  CmObject* clone() const override { return new CmBTree(*this); }

  bool add(CmObject* item) override;
  // Removes the first item of a node holding one that compares equal.
  bool remove(CmObject* object) override;
  bool removeCurrent(CmIterator& iterator) override { return removeIdentical(iterator.current()); }
  bool removeAt(std::int32_t index) override { return removeIdentical(at(index)); }
  void removeAll() override;
  CmObject* find(const CmObject* object) override;
  bool contains(const CmObject* object) override { return find(object) != nullptr; }
  std::int32_t occurrences(const CmObject* object) override;
  std::unique_ptr<CmIterator> newIterator() override;

  std::int32_t order() const { return m_order; }
  Node* root() const { return m_root; }
  // The fewest items a node other than the root holds.
  std::int32_t minimumKeys() const { return m_order % 2 == 0 ? m_order / 2 - 1 : m_order / 2; }

protected:
  // Removes this very object wherever it is held.
  bool removeIdentical(CmObject* item);

private:
  // The node holding an item that compares equal, or null.
  Node* lookup(const CmObject* object) const;
  Node* findIdentical(Node* node, const CmObject* item, std::int32_t& index) const;
  std::int32_t childPosition(const Node* node, const CmObject* object) const;
  void insertAt(Node* node, std::int32_t position, CmObject* item, Node* rightChild);
  void split(Node* node);
  void removeItem(Node* node, std::int32_t index);
  void rebalance(Node* node);
  void freeNode(Node* node);

  std::int32_t m_order;
  Node* m_root = nullptr;
};

// Walks a tree in order.
class CmBTreeIterator : public CmIterator
{
public:
  explicit CmBTreeIterator(CmBTree& tree) : m_tree(tree) { first(); }

  bool done() const override { return !m_node; }
  CmObject* next() override;
  CmObject* previous() override;
  CmObject* current() const override { return m_node ? m_node->items[m_index] : nullptr; }
  void first() override;
  void last() override;

private:
  CmBTree& m_tree;
  CmBTree::Node* m_node = nullptr;
  std::int32_t m_index = 0;
};
