#pragma once

// An allocator for standard containers whose storage starts on a cache
// line, so that vector loads of rows whose length is a whole number of
// vectors never straddle two lines.

#include <cstddef>
#include <new>

template <class T> struct TCacheLineAllocator
{
  using value_type = T;
  static constexpr std::align_val_t kAlignment{64};

  TCacheLineAllocator() = default;
  template <class U> TCacheLineAllocator(const TCacheLineAllocator<U>&) {}

  T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), kAlignment)); }
  void deallocate(T* pointer, size_t) { ::operator delete(pointer, kAlignment); }

  template <class U> bool operator==(const TCacheLineAllocator<U>&) const { return true; }
};
