#include "foundation/core/TMappingGuard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A slot of the table. seq is odd while the slot's range is being written,
// so that the handler, which may interrupt that, reads a range only when seq
// is even and the same before and after.
struct TGuardedRange
{
  std::atomic<bool> used{false};
  std::atomic<uint32_t> seq{0};
  std::atomic<uintptr_t> begin{0};
  std::atomic<uintptr_t> end{0};
  std::atomic<bool> lost{false};
};

TGuardedRange g_ranges[TMappingGuard::kMaxRanges];
// One past the highest slot ever used, so the handler scans no further.
std::atomic<int> g_rangesInUse{0};
struct sigaction g_previous;
uintptr_t g_pageSize = 4096;
bool g_installed = false;

// The range holding address, as [begin, end) and its slot; false outside
// every guarded range.
bool FindRange(uintptr_t address, TGuardedRange*& slot, uintptr_t& end)
{
  const int count = g_rangesInUse.load(std::memory_order_acquire);
  for (int i = 0; i < count; ++i) {
    TGuardedRange& range = g_ranges[i];
    const uint32_t before = range.seq.load(std::memory_order_acquire);
    if (before & 1)
      continue;
    const uintptr_t b = range.begin.load(std::memory_order_relaxed);
    const uintptr_t e = range.end.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (range.seq.load(std::memory_order_relaxed) != before)
      continue;
    if (address >= b && address < e) {
      slot = &range;
      end = e;
      return true;
    }
  }
  return false;
}

// What the handler that was there before would have done.
void PassOn(int signal, siginfo_t* info, void* context)
{
  if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
    g_previous.sa_sigaction(signal, info, context);
    return;
  }
  if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(signal);
    return;
  }
  // The default action: with it back in place, a fault raises the signal
  // again when the access is retried on return, and a signal that another
  // process sent is raised once more (it stays blocked until the return).
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGBUS, &fallback, nullptr);
  if (info->si_code <= 0)
    raise(SIGBUS);
}

void OnBusError(int signal, siginfo_t* info, void* context)
{
  const int savedErrno = errno;
  const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  TGuardedRange* slot = nullptr;
  uintptr_t end = 0;
  // Only a fault of an access (not a signal sent by kill) can be mended.
  if (info->si_code > 0 && FindRange(address, slot, end)) {
    const uintptr_t page = address & ~(g_pageSize - 1);
    // A raw system call: the sanitizers' wrappers of mmap are no place to
    // be inside a signal handler.
    const long mapped =
        syscall(SYS_mmap, page, end - page, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == long(page)) {
      slot->lost.store(true, std::memory_order_release);
      errno = savedErrno;
      return;
    }
  }
  PassOn(signal, info, context);
  errno = savedErrno;
}

bool Install()
{
  static std::once_flag once;
  std::call_once(once, [] {
    g_pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&action.sa_mask);
    g_installed = sigaction(SIGBUS, &action, &g_previous) == 0;
  });
  return g_installed;
}

} // namespace

int TMappingGuard::Guard(const void* begin, size_t length)
{
  if (!begin || length == 0 || !Install())
    return -1;
  const auto b = reinterpret_cast<uintptr_t>(begin);
  const uintptr_t e = (b + length + g_pageSize - 1) & ~(g_pageSize - 1);
  for (int i = 0; i < kMaxRanges; ++i) {
    TGuardedRange& range = g_ranges[i];
    bool expected = false;
    if (range.used.load(std::memory_order_relaxed) ||
        !range.used.compare_exchange_strong(expected, true, std::memory_order_acquire))
      continue;
    range.seq.fetch_add(1, std::memory_order_relaxed); // odd: being written
    std::atomic_thread_fence(std::memory_order_release);
    range.begin.store(b, std::memory_order_relaxed);
    range.end.store(e, std::memory_order_relaxed);
    range.lost.store(false, std::memory_order_relaxed);
    range.seq.fetch_add(1, std::memory_order_release);
    int inUse = g_rangesInUse.load(std::memory_order_relaxed);
    while (inUse <= i && !g_rangesInUse.compare_exchange_weak(inUse, i + 1, std::memory_order_release))
      ;
    return i;
  }
  return -1;
}

void TMappingGuard::Release(int handle)
{
  if (handle < 0 || handle >= kMaxRanges)
    return;
  TGuardedRange& range = g_ranges[handle];
  range.seq.fetch_add(1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  range.begin.store(0, std::memory_order_relaxed);
  range.end.store(0, std::memory_order_relaxed);
  range.seq.fetch_add(1, std::memory_order_release);
  range.used.store(false, std::memory_order_release);
}

bool TMappingGuard::IsLost(int handle)
{
  return handle >= 0 && handle < kMaxRanges && g_ranges[handle].lost.load(std::memory_order_acquire);
}
