#pragma once

// While it lives, no file of this process may grow beyond the limit, and a
// write past it fails as on a full disk (the signal that would end the
// process is ignored). The limit and the signal's handler are put back
// however the test ends.

#include <sys/resource.h>

#include <csignal>

class TFileSizeLimit
{
public:
  explicit TFileSizeLimit(rlim_t bytes) : m_savedHandler(std::signal(SIGXFSZ, SIG_IGN))
  {
    ::getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    m_applied = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~TFileSizeLimit()
  {
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  // False when the limit could not be set (the test then proves nothing).
  bool IsApplied() const { return m_applied; }

private:
  rlimit m_saved{};
  void (*m_savedHandler)(int);
  bool m_applied = false;
};
