#pragma once

#include <atomic>
#include <cstdint>

// Atomic steps on plain 32-bit values, each with a full memory barrier. The
// values stay plain integers so that their layout is what other modules see.

// Adds `amount` and answers the new value.
inline std::int32_t AtomicAdd32(std::int32_t* address, std::int32_t amount)
{
  return std::atomic_ref<std::int32_t>(*address).fetch_add(amount, std::memory_order_seq_cst) + amount;
}

// Adds 1 and answers the value before.
inline std::int32_t AtomicIncrementOld(std::int32_t* address)
{
  return std::atomic_ref<std::int32_t>(*address).fetch_add(1, std::memory_order_seq_cst);
}

// Subtracts 1 and answers the value before.
inline std::int32_t AtomicDecrementOld(std::int32_t* address)
{
  return std::atomic_ref<std::int32_t>(*address).fetch_sub(1, std::memory_order_seq_cst);
}

// Stores `desired` only when the value equals `expected`; true when it did.
inline bool AtomicCompareAndSwap(std::int32_t* address, std::int32_t expected, std::int32_t desired)
{
  return std::atomic_ref<std::int32_t>(*address).compare_exchange_strong(expected, desired,
                                                                         std::memory_order_seq_cst);
}

// Reads the value with a full barrier.
inline std::int32_t AtomicLoad32(const std::int32_t* address)
{
  return std::atomic_ref<std::int32_t>(*const_cast<std::int32_t*>(address)).load(std::memory_order_seq_cst);
}

// Stores the value with a full barrier.
inline void AtomicStore32(std::int32_t* address, std::int32_t value)
{
  std::atomic_ref<std::int32_t>(*address).store(value, std::memory_order_seq_cst);
}
