#include "foundation/dsp/VectorUnits.h"

#include <atomic>

namespace {

std::atomic<bool> g_allowed{true};

bool ProcessorHasAvx2()
{
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
#else
  return false;
#endif
}

} // namespace

bool UseAvx2()
{
  return ProcessorHasAvx2() && g_allowed.load(std::memory_order_relaxed);
}

void AllowAvx2(bool allowed)
{
  g_allowed.store(allowed, std::memory_order_relaxed);
}
