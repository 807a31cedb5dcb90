#pragma once

#include "foundation/base/objects/CmContainer.h"

// A singly linked list of CmObjects; its size word is the item count.
class CmLinkedList : public CmContainer
{
  CM_CLASS(CmLinkedList, CmContainer)

public:
  struct Node
  {
    Node* next;
    CmObject* item;
  };

  CmLinkedList() = default;
  CmLinkedList(const CmLinkedList& other);
  ~CmLinkedList() override;

  CmObject* clone() const override { return new CmLinkedList(*this); }

  bool add(CmObject* item) override { return append(item); }
  bool append(CmObject* item);
  bool prepend(CmObject* item);
  // Unlinks the first node holding this very object.
  bool remove(CmObject* item) override;
  bool removeCurrent(CmIterator& iterator) override { return remove(iterator.current()); }
  bool removeAt(std::int32_t index) override { return remove(at(index)); }
  // The head item, handed to the caller with the list's reference.
  CmObject* removeFirst();
  void removeAll() override;
  CmObject* at(std::int32_t index) override;
  // These ask each item's isEqual with the argument.
  CmObject* find(const CmObject* object) override;
  bool contains(const CmObject* object) override { return find(object) != nullptr; }
  bool containsIdentical(const CmObject* object) override;
  std::int32_t occurrences(const CmObject* object) override;
  std::unique_ptr<CmIterator> newIterator() override;

  Node* head() const { return m_head; }
  Node* tail() const { return m_tail; }

private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
};

class CmLinkedListIterator : public CmIterator
{
public:
  explicit CmLinkedListIterator(CmLinkedList& list) : m_list(list), m_node(list.head()) {}

  bool done() const override { return !m_node; }
  CmObject* next() override;
  // Finds the node before by walking from the head.
  CmObject* previous() override;
  CmObject* current() const override { return m_node ? m_node->item : nullptr; }
  void first() override { m_node = m_list.head(); }
  void last() override { m_node = m_list.tail(); }

private:
  CmLinkedList& m_list;
  CmLinkedList::Node* m_node;
};
