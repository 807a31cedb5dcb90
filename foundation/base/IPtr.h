#pragma once

#include <utility>

// Holds one reference on a reference-counted interface or object. Made from a
// raw pointer it adds a reference; `IPtr<T>::adopt` takes over a reference
// that the caller already owns (a freshly created object, an answer of
// queryInterface).
template <class I> class IPtr
{
public:
  IPtr() = default;
  IPtr(I* pointer) : m_pointer(pointer)
  {
    if (m_pointer)
      m_pointer->addRef();
  }
  IPtr(const IPtr& other) : IPtr(other.m_pointer) {}
  template <class J> IPtr(const IPtr<J>& other) : IPtr(other.get()) {}
  IPtr(IPtr&& other) noexcept : m_pointer(std::exchange(other.m_pointer, nullptr)) {}
  ~IPtr()
  {
    if (m_pointer)
      m_pointer->release();
  }

  static IPtr adopt(I* pointer)
  {
    IPtr result;
    result.m_pointer = pointer;
    return result;
  }

  // Assigning the held pointer again changes nothing. The new pointer gets
  // its reference before the old one is released, in case the old object
  // is what keeps the new one alive.
  IPtr& operator=(I* pointer)
  {
    if (pointer != m_pointer) {
      if (pointer)
        pointer->addRef();
      I* old = std::exchange(m_pointer, pointer);
      if (old)
        old->release();
    }
    return *this;
  }
  IPtr& operator=(const IPtr& other) { return *this = other.m_pointer; }
  IPtr& operator=(IPtr&& other) noexcept
  {
    if (this != &other) {
      I* old = std::exchange(m_pointer, std::exchange(other.m_pointer, nullptr));
      if (old)
        old->release();
    }
    return *this;
  }

  I* get() const { return m_pointer; }
  I* operator->() const { return m_pointer; }
  I& operator*() const { return *m_pointer; }
  operator I*() const { return m_pointer; }

  // Gives up the reference without releasing it.
  I* take() { return std::exchange(m_pointer, nullptr); }

private:
  I* m_pointer = nullptr;
};

// Wraps a pointer whose reference the caller owns already.
template <class I> IPtr<I> owned(I* pointer)
{
  return IPtr<I>::adopt(pointer);
}
