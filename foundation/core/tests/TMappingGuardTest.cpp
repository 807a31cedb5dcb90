#include "foundation/core/TMappingGuard.h"

#include "foundation/core/TMemoryMappedFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const size_t kPage = size_t(sysconf(_SC_PAGESIZE));

// A file of `pages` pages, every byte of page p holding p + 1; its
// descriptor, open for reading.
int WritePages(const std::string& path, size_t pages)
{
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  std::vector<char> page(kPage);
  for (size_t p = 0; p < pages; ++p) {
    std::memset(page.data(), int(p + 1), kPage);
    if (write(descriptor, page.data(), kPage) != ssize_t(kPage))
      return -1;
  }
  return descriptor;
}

// Cuts the file to `size` bytes from another process, as another program
// would; false when that process failed.
bool TruncateElsewhere(const std::string& path, off_t size)
{
  const pid_t child = fork();
  if (child == 0)
    _exit(truncate(path.c_str(), size) == 0 ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The sum of every byte of the mapping, read the way a conversion reads it.
long SumOf(const char* data, size_t size)
{
  long sum = 0;
  for (size_t i = 0; i < size; ++i)
    sum += static_cast<const volatile char*>(data)[i];
  return sum;
}

// Runs body in a process of its own: its exit code, or 100 + the signal that
// ended it.
int InChild(const std::function<int()>& body)
{
  const pid_t child = fork();
  if (child == 0)
    _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

} // namespace

// A file cut short by another program under a guarded mapping, the cut at
// a page boundary and inside a page: the pages before the cut keep their
// bytes, the rest read zeros and the mapping says it is lost, where the read
// would otherwise end the program (the child would die of SIGBUS).
TEST(TMappingGuard, AFileCutUnderItsMappingReadsZerosAndIsLost)
{
  QTemporaryDir folder;
  struct TCase
  {
    off_t cut;
    bool lost; // a cut inside the last page faults nowhere
  } cases[] = {{off_t(2 * kPage), true}, {off_t(2 * kPage + 100), true}, {off_t(5 * kPage - 1), false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.cut);
    const std::string path = folder.filePath("cut").toStdString();
    const int code = InChild([&] {
      const int descriptor = WritePages(path, 5);
      TMemoryMappedFile mapping;
      if (descriptor < 0 || !mapping.MapDescriptor(descriptor) || !mapping.IsGuarded())
        return 2;
      const char* data = mapping.GetData();
      if (SumOf(data, kPage) != long(kPage) || mapping.IsLost())
        return 3;
      if (!TruncateElsewhere(path, c.cut))
        return 4;
      // What the file still holds; past it, zeros (the kernel's own for
      // the rest of the last page, the guard's after it).
      long expected = 0;
      for (off_t i = 0; i < c.cut; ++i)
        expected += long(i / off_t(kPage)) + 1;
      if (SumOf(data, 5 * kPage) != expected)
        return 5;
      if (mapping.IsLost() != c.lost)
        return 6;
      // Closing unmaps the zero pages and ends the guard.
      mapping.Close();
      close(descriptor);
      return 0;
    });
    EXPECT_EQ(code, 0);
  }
}

// A SIGBUS that no guarded range explains still ends the program: the
// default action, or the handler that was there before the guard.
TEST(TMappingGuard, AFaultOutsideTheGuardedRangesGoesOn)
{
  QTemporaryDir folder;
  const std::string path = folder.filePath("unguarded").toStdString();
  // A mapping of the program's own that nothing guards, read past the end
  // of its file, with another range guarded.
  const auto faultUnguarded = [&] {
    const int descriptor = WritePages(path, 4);
    TMemoryMappedFile guarded;
    if (descriptor < 0 || !guarded.MapDescriptor(descriptor) || !guarded.IsGuarded())
      return 2;
    void* raw = mmap(nullptr, 4 * kPage, PROT_READ, MAP_SHARED, descriptor, 0);
    if (raw == MAP_FAILED || !TruncateElsewhere(path, off_t(kPage)))
      return 3;
    SumOf(static_cast<const char*>(raw), 4 * kPage);
    return 0; // not reached: the read faults
  };
  // The handler there before the guard runs. The guard is installed once a
  // process, so each case starts in a fresh one.
  EXPECT_EQ(InChild([&] {
              struct sigaction before = {};
              before.sa_handler = [](int) { _exit(42); };
              sigemptyset(&before.sa_mask);
              sigaction(SIGBUS, &before, nullptr);
              return faultUnguarded();
            }),
            42);
  // No handler before (or a sanitizer's, which reports the fault and
  // exits with its own code): the child dies of the fault.
  const int code = InChild([&] {
    struct sigaction none = {};
    none.sa_handler = SIG_DFL;
    sigaction(SIGBUS, &none, nullptr);
    return faultUnguarded();
  });
  EXPECT_NE(code, 0);
  EXPECT_TRUE(code == 100 + SIGBUS || code < 100) << code;
  // A SIGBUS sent by another process is no fault to mend either.
  EXPECT_EQ(InChild([&] {
              const int descriptor = WritePages(path, 1);
              TMemoryMappedFile guarded;
              if (descriptor < 0 || !guarded.MapDescriptor(descriptor))
                return 2;
              struct sigaction none = {};
              none.sa_handler = SIG_DFL;
              sigaction(SIGBUS, &none, nullptr);
              kill(getpid(), SIGBUS);
              return 0;
            }),
            100 + SIGBUS);
}

// Readers on several threads touch their own guarded mappings, one of
// them of a file cut under it, while other threads guard and release ranges
// all the while: every reader sees its bytes or, for the cut file alone,
// zeros and a lost mapping. (ThreadSanitizer checks the table's handling.)
TEST(TMappingGuard, TheTableServesReadersWhileRangesComeAndGo)
{
  QTemporaryDir folder;
  const int code = InChild([&] {
    constexpr int kReaders = 4;
    constexpr size_t kPages = 16;
    std::vector<std::string> paths;
    std::vector<int> descriptors;
    std::vector<std::unique_ptr<TMemoryMappedFile>> mappings;
    for (int r = 0; r < kReaders; ++r) {
      paths.push_back(folder.filePath(QString::number(r)).toStdString());
      descriptors.push_back(WritePages(paths.back(), kPages));
      mappings.push_back(std::make_unique<TMemoryMappedFile>());
      if (descriptors.back() < 0 || !mappings.back()->MapDescriptor(descriptors.back()))
        return 2;
    }
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> churn;
    for (int t = 0; t < 3; ++t)
      churn.emplace_back([&, t] {
        std::vector<char> area(64 * kPage);
        while (!stop.load()) {
          int handles[16];
          for (int& h : handles)
            h = TMappingGuard::Guard(area.data() + size_t(t) * kPage, kPage);
          for (int h : handles) {
            if (h < 0 || TMappingGuard::IsLost(h))
              failures.fetch_add(1);
            TMappingGuard::Release(h);
          }
        }
      });
    if (!TruncateElsewhere(paths[0], off_t(3 * kPage)))
      return 3;
    long fullSum = 0;
    for (size_t p = 0; p < kPages; ++p)
      fullSum += long(kPage) * long(p + 1);
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r)
      readers.emplace_back([&, r] {
        const long expected = r == 0 ? long(kPage) * (1 + 2 + 3) : fullSum;
        for (int pass = 0; pass < 50; ++pass)
          if (SumOf(mappings[size_t(r)]->GetData(), kPages * kPage) != expected)
            failures.fetch_add(1);
        if (mappings[size_t(r)]->IsLost() != (r == 0))
          failures.fetch_add(1);
      });
    for (std::thread& t : readers)
      t.join();
    stop.store(true);
    for (std::thread& t : churn)
      t.join();
    return failures.load() == 0 ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
}
