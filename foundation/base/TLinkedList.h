#pragma once

#include "foundation/base/TContainer.h"

#include <utility>

template <class T> struct TLinkedListNode
{
  TLinkedListNode* next = nullptr;
  T item;
};

// A singly linked list that appends at its end.
template <class T> class TLinkedList : public TContainer<T>
{
public:
  using Node = TLinkedListNode<T>;

  TLinkedList() = default;
  TLinkedList(const TLinkedList&) = delete;
  TLinkedList& operator=(const TLinkedList&) = delete;
  ~TLinkedList() override { removeAll(); }

  using TContainer<T>::remove;

  std::unique_ptr<TContainer<T>> newInstance() const override { return std::make_unique<TLinkedList>(); }
  std::int32_t count() const override { return m_count; }
  std::int32_t size() const override { return m_count; }

  bool add(const T& item) override
  {
    Node* node = new Node{nullptr, item};
    if (m_last)
      m_last->next = node;
    else
      m_first = node;
    m_last = node;
    ++m_count;
    return true;
  }
  bool remove(const T& item) override { return removeAt(indexOf(item)); }
  bool removeAt(std::int32_t index) override
  {
    if (index < 0 || index >= m_count)
      return false;
    Node* previous = nullptr;
    Node* node = m_first;
    for (std::int32_t i = 0; i < index; ++i) {
      previous = node;
      node = node->next;
    }
    unlink(previous, node);
    return true;
  }
  void removeAll() override
  {
    while (m_first) {
      Node* node = m_first;
      m_first = node->next;
      delete node;
    }
    m_last = nullptr;
    m_count = 0;
  }
  T& at(std::int32_t index) override
  {
    if (index < 0 || index >= m_count)
      return this->m_emptyItem;
    Node* node = m_first;
    while (index-- > 0)
      node = node->next;
    return node->item;
  }
  std::unique_ptr<TIterator<T>> newIterator() override;

  // The index of the first equal item, or -1.
  std::int32_t indexOf(const T& item) const
  {
    std::int32_t index = 0;
    for (Node* node = m_first; node; node = node->next, ++index)
      if (node->item == item)
        return index;
    return -1;
  }

  // Takes the first (last) item out and hands it over; the empty item when
  // the list is empty.
  T takeFirst() { return take(0); }
  T takeLast() { return take(m_count - 1); }

  Node* firstNode() const { return m_first; }
  Node* lastNode() const { return m_last; }

private:
  T take(std::int32_t index)
  {
    if (index < 0 || index >= m_count)
      return this->m_emptyItem;
    T item = std::move(at(index));
    removeAt(index);
    return item;
  }

  void unlink(Node* previous, Node* node)
  {
    if (previous)
      previous->next = node->next;
    else
      m_first = node->next;
    if (m_last == node)
      m_last = previous;
    delete node;
    --m_count;
  }

  std::int32_t m_count = 0;
  Node* m_first = nullptr;
  Node* m_last = nullptr;
};

template <class T> class TLinkedListIterator : public TIterator<T>
{
public:
  using Node = TLinkedListNode<T>;

  explicit TLinkedListIterator(TLinkedList<T>& list) : m_list(list), m_node(list.firstNode()) {}

  bool done() const override { return m_node == nullptr; }
  T& next() override
  {
    if (!m_node)
      return m_list.at(-1);
    T& item = m_node->item;
    m_node = m_node->next;
    return item;
  }
  T& previous() override
  {
    if (!m_node)
      return m_list.at(-1);
    T& item = m_node->item;
    Node* before = nullptr;
    for (Node* node = m_list.firstNode(); node != m_node; node = node->next)
      before = node;
    m_node = before;
    return item;
  }
  T& current() override { return m_node ? m_node->item : m_list.at(-1); }
  void first() override { m_node = m_list.firstNode(); }
  void last() override { m_node = m_list.lastNode(); }

private:
  TLinkedList<T>& m_list;
  Node* m_node;
};

template <class T> std::unique_ptr<TIterator<T>> TLinkedList<T>::newIterator()
{
  return std::make_unique<TLinkedListIterator<T>>(*this);
}
