/*
 * Keeps items in order in a singly linked list with pointers to both ends, so adding at either end
 * needs no walk. Head and tail are null together when the list is empty, and each change has to
 * keep that so. Removing and containsIdentical go by pointer, while find and occurrences ask each
 * item's isEqual.
 */
#include "foundation/base/objects/CmLinkedList.h"

MetaClass CmLinkedList::metaClassRecord(
    "CmLinkedList", [] { return static_cast<FObject*>(new CmLinkedList); }, nullptr,
    &CmContainer::metaClassRecord);

CmLinkedList::CmLinkedList(const CmLinkedList& other) : CmContainer(other)
{
  copyFrom(const_cast<CmLinkedList&>(other));
}

CmLinkedList::~CmLinkedList()
{
  removeAll();
}

bool CmLinkedList::append(CmObject* item)
{
  if (!item)
    return false;
  Node* node = new Node{nullptr, item};
  if (m_tail)
    m_tail->next = node;
  else
    m_head = node;
  m_tail = node;
  retainElement(item);
  ++m_size;
  return true;
}

bool CmLinkedList::prepend(CmObject* item)
{
  if (!item)
    return false;
  m_head = new Node{m_head, item};
  // In an empty list the new node is the last one too.
  if (!m_tail)
    m_tail = m_head;
  retainElement(item);
  ++m_size;
  return true;
}

bool CmLinkedList::remove(CmObject* item)
{
  if (!item)
    return false;
  Node* before = nullptr;
  for (Node* node = m_head; node; before = node, node = node->next) {
    if (node->item != item)
      continue;
    (before ? before->next : m_head) = node->next;
    // Removing the last node moves the tail back, to null if it was the only one.
    if (m_tail == node)
      m_tail = before;
    delete node;
    --m_size;
    releaseElement(item);
    return true;
  }
  return false;
}

// Does not call releaseElement: a reference the list held passes to the caller with the item.
CmObject* CmLinkedList::removeFirst()
{
  Node* node = m_head;
  if (!node)
    return nullptr;
  m_head = node->next;
  if (!m_head)
    m_tail = nullptr;
  CmObject* item = node->item;
  delete node;
  --m_size;
  return item;
}

void CmLinkedList::removeAll()
{
  // Emptied first, so that items released below see an empty list.
  Node* node = m_head;
  m_head = m_tail = nullptr;
  m_size = 0;
  while (node) {
    // Read before the node is deleted.
    Node* next = node->next;
    releaseElement(node->item);
    delete node;
    node = next;
  }
}

CmObject* CmLinkedList::at(std::int32_t index)
{
  if (index < 0 || index >= m_size)
    return nullptr;
  Node* node = m_head;
  for (std::int32_t i = 0; node && i < index; ++i)
    node = node->next;
  return node ? node->item : nullptr;
}

CmObject* CmLinkedList::find(const CmObject* object)
{
  if (!object)
    return nullptr;
  for (Node* node = m_head; node; node = node->next)
    if (node->item->isEqual(object))
      return node->item;
  return nullptr;
}

bool CmLinkedList::containsIdentical(const CmObject* object)
{
  for (Node* node = m_head; object && node; node = node->next)
    if (node->item == object)
      return true;
  return false;
}

std::int32_t CmLinkedList::occurrences(const CmObject* object)
{
  std::int32_t found = 0;
  for (Node* node = m_head; object && node; node = node->next)
    if (node->item->isEqual(object))
      ++found;
  return found;
}

std::unique_ptr<CmIterator> CmLinkedList::newIterator()
{
  return std::make_unique<CmLinkedListIterator>(*this);
}

CmObject* CmLinkedListIterator::next()
{
  if (!m_node)
    return nullptr;
  CmObject* item = m_node->item;
  m_node = m_node->next;
  return item;
}

CmObject* CmLinkedListIterator::previous()
{
  if (!m_node)
    return nullptr;
  CmObject* item = m_node->item;
  CmLinkedList::Node* before = nullptr;
  // Without links back, the node before is found by walking from the head. On the first item
  // before stays null, so the iterator is then done.
  for (CmLinkedList::Node* node = m_list.head(); node && node != m_node; node = node->next)
    before = node;
  m_node = before;
  return item;
}
