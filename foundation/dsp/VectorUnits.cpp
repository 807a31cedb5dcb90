/*
 * Tells the DSP loops which vector instructions to use, combining the processor's features,
 * queried once per process, with two switches that start on. UseAvx512 asks UseAvx2 first, so
 * either switch turns the 512-bit registers off.
 */
#include "foundation/dsp/VectorUnits.h"

#include <atomic>

namespace {

std::atomic<bool> g_allowed{true};
std::atomic<bool> g_wideAllowed{true};

bool ProcessorHasAvx2()
{
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
#else
  return false;
#endif
}

bool ProcessorHasAvx512()
{
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
  return has;
#else
  return false;
#endif
}

} // namespace

bool UseAvx2()
{
  // Relaxed order is enough, as the flag guards no other data.
  return ProcessorHasAvx2() && g_allowed.load(std::memory_order_relaxed);
}

void AllowAvx2(bool allowed)
{
  g_allowed.store(allowed, std::memory_order_relaxed);
}

bool UseAvx512()
{
  return UseAvx2() && ProcessorHasAvx512() && g_wideAllowed.load(std::memory_order_relaxed);
}

void AllowAvx512(bool allowed)
{
  g_wideAllowed.store(allowed, std::memory_order_relaxed);
}
