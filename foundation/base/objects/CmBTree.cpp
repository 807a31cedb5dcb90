/*
 * Keeps objects sorted by compare in a balanced tree whose nodes link both up and down. Insertion
 * descends to a leaf, and a node that reaches order items splits, pushing its middle item up,
 * possibly as far as a new root. Removal takes an item out of a leaf and repairs short nodes
 * upwards by borrowing or merging. Both depend on correct parent links, which the iterators also
 * follow when they climb.
 */
#include "foundation/base/objects/CmBTree.h"

#include <algorithm>

MetaClass CmBTree::metaClassRecord(
    "CmBTree", [] { return static_cast<FObject*>(new CmBTree(kMinimumOrder)); }, nullptr,
    &CmContainer::metaClassRecord);

namespace {

// The node must have a parent, so callers deal with the root first. Nodes do not store their own
// position, hence the scan.
std::int32_t positionInParent(const CmBTree::Node* node)
{
  const CmBTree::Node* parent = node->parent;
  for (std::int32_t p = 0; p <= parent->keyCount; ++p)
    if (parent->children[p] == node)
      return p;
  return -1;
}

CmBTree::Node* leftmostLeaf(CmBTree::Node* node)
{
  while (node && !node->isLeaf())
    node = node->children[0];
  return node;
}

CmBTree::Node* rightmostLeaf(CmBTree::Node* node)
{
  while (node && !node->isLeaf())
    node = node->children[node->keyCount];
  return node;
}

void adopt(CmBTree::Node* parent, CmBTree::Node* child)
{
  if (child)
    child->parent = parent;
}

// Removes item i and the child to its right.
void removeItemAndRightChild(CmBTree::Node* node, std::int32_t i)
{
  std::int32_t keys = node->keyCount;
  std::copy(node->items.begin() + i + 1, node->items.begin() + keys, node->items.begin() + i);
  // The child to the left of item i stays. With items A B C and children 0 1 2 3, removing item 1
  // leaves A C and children 0 1 3.
  std::copy(node->children.begin() + i + 2, node->children.begin() + keys + 1,
            node->children.begin() + i + 1);
  node->items[keys - 1] = nullptr;
  node->children[keys] = nullptr;
  --node->keyCount;
}

// Appends an item with the child to its right.
void appendItem(CmBTree::Node* node, CmObject* item, CmBTree::Node* rightChild)
{
  node->items[node->keyCount] = item;
  node->children[node->keyCount + 1] = rightChild;
  adopt(node, rightChild);
  ++node->keyCount;
}

} // namespace

CmBTree::CmBTree(std::int32_t order) : m_order(std::max(order, kMinimumOrder)) {}

CmBTree::CmBTree(const CmBTree& other) : CmContainer(other), m_order(other.m_order)
{
  copyFrom(const_cast<CmBTree&>(other));
}

CmBTree::~CmBTree()
{
  removeAll();
}

std::int32_t CmBTree::childPosition(const Node* node, const CmObject* object) const
{
  if (node->keyCount == 0 || object->compare(node->items[0]) < 0)
    return 0;
  // Scanning from the right and accepting equality puts an equal item behind those already there:
  // 5 in a node of 3 5 5 8 gives position 3.
  for (std::int32_t k = node->keyCount; k >= 1; --k)
    if (object->compare(node->items[k - 1]) >= 0)
      return k;
  return 0;
}

CmBTree::Node* CmBTree::lookup(const CmObject* object) const
{
  for (Node* node = m_root; node;) {
    for (std::int32_t i = 0; i < node->keyCount; ++i)
      if (object->compare(node->items[i]) == 0)
        return node;
    // In a leaf the children are all null, which ends the loop.
    node = node->children[childPosition(node, object)];
  }
  return nullptr;
}

bool CmBTree::add(CmObject* item)
{
  if (!item)
    return false;
  if (!m_root) {
    m_root = new Node(m_order);
    insertAt(m_root, 0, item, nullptr);
  } else {
    Node* leaf = m_root;
    while (!leaf->isLeaf())
      leaf = leaf->children[childPosition(leaf, item)];
    insertAt(leaf, childPosition(leaf, item), item, nullptr);
    for (Node* node = leaf; node && node->keyCount == m_order;) {
      // Read before the split, because a split root gets a new parent, which holds one item and
      // needs no check.
      Node* parent = node->parent;
      split(node);
      node = parent;
    }
  }
  retainElement(item);
  ++m_size;
  return true;
}

void CmBTree::insertAt(Node* node, std::int32_t position, CmObject* item, Node* rightChild)
{
  // The node comes in with at most order - 1 items and may leave with order, which fills its last
  // slot until split runs.
  std::int32_t keys = node->keyCount;
  std::copy_backward(node->items.begin() + position, node->items.begin() + keys,
                     node->items.begin() + keys + 1);
  std::copy_backward(node->children.begin() + position + 1, node->children.begin() + keys + 1,
                     node->children.begin() + keys + 2);
  node->items[position] = item;
  node->children[position + 1] = rightChild;
  adopt(node, rightChild);
  ++node->keyCount;
}

void CmBTree::split(Node* node)
{
  // With order 4 the middle is 2: the left node keeps items 0 and 1, item 2 goes up and item 3
  // starts the right node. The right node gets order - middle - 1 items, which is exactly
  // minimumKeys.
  std::int32_t middle = m_order / 2;
  CmObject* up = node->items[middle];
  Node* right = new Node(m_order);
  right->children[0] = node->children[middle + 1];
  adopt(right, right->children[0]);
  for (std::int32_t i = middle + 1; i < node->keyCount; ++i)
    appendItem(right, node->items[i], node->children[i + 1]);
  for (std::int32_t i = middle; i < node->keyCount; ++i) {
    node->items[i] = nullptr;
    node->children[i + 1] = nullptr;
  }
  node->keyCount = middle;

  if (!node->parent) {
    m_root = new Node(m_order);
    m_root->children[0] = node;
    adopt(m_root, node);
    appendItem(m_root, up, right);
    return;
  }
  // The parent may now be full itself; the loop in add looks at it next.
  insertAt(node->parent, positionInParent(node), up, right);
}

bool CmBTree::remove(CmObject* object)
{
  Node* node = object ? lookup(object) : nullptr;
  if (!node)
    return false;
  for (std::int32_t i = 0; i < node->keyCount; ++i) {
    if (object->compare(node->items[i]) == 0) {
      // The argument may be the very item released here, so it is not used afterwards.
      removeItem(node, i);
      return true;
    }
  }
  return false;
}

CmBTree::Node* CmBTree::findIdentical(Node* node, const CmObject* item, std::int32_t& index) const
{
  // Equal items may sit on either side of a separator, so the whole tree is
  // searched rather than one path.
  if (!node)
    return nullptr;
  for (std::int32_t i = 0; i < node->keyCount; ++i) {
    if (node->items[i] == item) {
      index = i;
      return node;
    }
  }
  for (std::int32_t c = 0; !node->isLeaf() && c <= node->keyCount; ++c)
    if (Node* found = findIdentical(node->children[c], item, index))
      return found;
  return nullptr;
}

bool CmBTree::removeIdentical(CmObject* item)
{
  std::int32_t index = 0;
  Node* node = item ? findIdentical(m_root, item, index) : nullptr;
  if (!node)
    return false;
  removeItem(node, index);
  return true;
}

void CmBTree::removeItem(Node* node, std::int32_t index)
{
  releaseElement(node->items[index]);
  --m_size;
  // Slots are taken out of leaves only. An inner item is replaced by its successor, the first item
  // of the leftmost leaf to its right, which moves without a change of references.
  if (!node->isLeaf()) {
    Node* leaf = leftmostLeaf(node->children[index + 1]);
    node->items[index] = leaf->items[0];
    node = leaf;
    index = 0;
  }
  std::int32_t keys = node->keyCount;
  std::copy(node->items.begin() + index + 1, node->items.begin() + keys, node->items.begin() + index);
  node->items[keys - 1] = nullptr;
  --node->keyCount;
  rebalance(node);
}

void CmBTree::rebalance(Node* node)
{
  const std::int32_t minimum = minimumKeys();
  for (;;) {
    if (node == m_root) {
      if (node->keyCount == 0) {
        // An empty root gives way to its single child, which makes the tree one level lower. For
        // an empty leaf that child is null, and so the tree is empty.
        m_root = node->children[0];
        if (m_root)
          m_root->parent = nullptr;
        delete node;
      }
      return;
    }
    if (node->keyCount >= minimum)
      return;
    Node* parent = node->parent;
    std::int32_t j = positionInParent(node);
    if (j < parent->keyCount) {
      Node* sibling = parent->children[j + 1];
      // The separator comes down whether the node borrows or merges. The sibling's first child
      // goes with it, as its items lie between the separator and the sibling's first item.
      appendItem(node, parent->items[j], sibling->children[0]);
      if (sibling->keyCount > minimum) {
        parent->items[j] = sibling->items[0];
        sibling->children[0] = sibling->children[1];
        removeItemAndRightChild(sibling, 0);
        return;
      }
      // The sibling has nothing to spare, so both become one node. With order 5 that is 1 + 1 + 2
      // = 4 items, still below the order. The parent loses a separator and may fall short in turn,
      // so the loop goes on there.
      for (std::int32_t t = 0; t < sibling->keyCount; ++t)
        appendItem(node, sibling->items[t], sibling->children[t + 1]);
      delete sibling;
      removeItemAndRightChild(parent, j);
    } else {
      // The last child has no right sibling and turns to its left one. A borrowed item passes
      // through the parent: the separator moves down to the front and the sibling's last item
      // takes its place.
      Node* sibling = parent->children[j - 1];
      if (sibling->keyCount > minimum) {
        std::int32_t keys = node->keyCount;
        std::copy_backward(node->items.begin(), node->items.begin() + keys, node->items.begin() + keys + 1);
        std::copy_backward(node->children.begin(), node->children.begin() + keys + 1,
                           node->children.begin() + keys + 2);
        node->items[0] = parent->items[j - 1];
        node->children[0] = sibling->children[sibling->keyCount];
        adopt(node, node->children[0]);
        ++node->keyCount;
        parent->items[j - 1] = sibling->items[sibling->keyCount - 1];
        sibling->items[sibling->keyCount - 1] = nullptr;
        sibling->children[sibling->keyCount] = nullptr;
        --sibling->keyCount;
        return;
      }
      // Here the left sibling survives, because appending the node's items behind the separator
      // keeps the order.
      appendItem(sibling, parent->items[j - 1], node->children[0]);
      for (std::int32_t t = 0; t < node->keyCount; ++t)
        appendItem(sibling, node->items[t], node->children[t + 1]);
      delete node;
      removeItemAndRightChild(parent, j - 1);
    }
    node = parent;
  }
}

void CmBTree::freeNode(Node* node)
{
  if (!node)
    return;
  for (std::int32_t c = 0; !node->isLeaf() && c <= node->keyCount; ++c)
    freeNode(node->children[c]);
  for (std::int32_t i = 0; i < node->keyCount; ++i)
    releaseElement(node->items[i]);
  delete node;
}

void CmBTree::removeAll()
{
  // Detached first, so the tree already reads as empty while its items are released.
  Node* root = m_root;
  m_root = nullptr;
  m_size = 0;
  freeNode(root);
}

CmObject* CmBTree::find(const CmObject* object)
{
  Node* node = object ? lookup(object) : nullptr;
  for (std::int32_t i = 0; node && i < node->keyCount; ++i)
    if (object->compare(node->items[i]) == 0)
      return node->items[i];
  return nullptr;
}

std::int32_t CmBTree::occurrences(const CmObject* object)
{
  std::int32_t found = 0;
  // Equal items can be spread over several nodes, so the whole tree is walked.
  for (auto iterator = newIterator(); object && !iterator->done();)
    if (object->compare(iterator->next()) == 0)
      ++found;
  return found;
}

std::unique_ptr<CmIterator> CmBTree::newIterator()
{
  return std::make_unique<CmBTreeIterator>(*this);
}

void CmBTreeIterator::first()
{
  m_node = leftmostLeaf(m_tree.root());
  m_index = 0;
}

void CmBTreeIterator::last()
{
  m_node = rightmostLeaf(m_tree.root());
  m_index = m_node ? m_node->keyCount - 1 : 0;
}

CmObject* CmBTreeIterator::next()
{
  if (!m_node)
    return nullptr;
  // The item is fetched before the move. The iterator keeps a plain node pointer, so after a
  // change to the tree it must be set again with first or last.
  CmObject* item = m_node->items[m_index];
  if (CmBTree::Node* right = m_node->children[m_index + 1]) {
    m_node = leftmostLeaf(right);
    m_index = 0;
  } else if (m_index + 1 < m_node->keyCount) {
    ++m_index;
  } else {
    for (;;) {
      if (!m_node->parent) {
        m_node = nullptr;
        break;
      }
      // Item p follows child p in order. Coming up from the last child means the parent is
      // finished too, so the climb goes on; at the root the walk ends.
      std::int32_t p = positionInParent(m_node);
      m_node = m_node->parent;
      if (p < m_node->keyCount) {
        m_index = p;
        break;
      }
    }
  }
  return item;
}

CmObject* CmBTreeIterator::previous()
{
  if (!m_node)
    return nullptr;
  CmObject* item = m_node->items[m_index];
  if (CmBTree::Node* left = m_node->children[m_index]) {
    m_node = rightmostLeaf(left);
    m_index = m_node->keyCount - 1;
  } else if (m_index >= 1) {
    --m_index;
  } else {
    for (;;) {
      if (!m_node->parent) {
        m_node = nullptr;
        break;
      }
      // The mirror of next: item p - 1 precedes child p, and child 0 has nothing before it in that
      // parent.
      std::int32_t p = positionInParent(m_node);
      m_node = m_node->parent;
      if (p > 0) {
        m_index = p - 1;
        break;
      }
    }
  }
  return item;
}
