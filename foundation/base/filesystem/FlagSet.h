#pragma once

#include <type_traits>

namespace FS {

// Enumerations that are sets of flags opt in here to get "|" and HasFlag.
template <class E> struct IsFlagSet : std::false_type
{
};

template <class E>
requires IsFlagSet<E>::value constexpr E operator|(E a, E b)
{
  using Bits = std::underlying_type_t<E>;
  return E(Bits(a) | Bits(b));
}

template <class E>
requires IsFlagSet<E>::value constexpr bool HasFlag(E set, E flag)
{
  using Bits = std::underlying_type_t<E>;
  return (Bits(set) & Bits(flag)) != 0;
}

} // namespace FS
