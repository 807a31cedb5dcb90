#pragma once

// While it lives, file permissions stop the calling thread even when the
// test runs as the super-user: the thread gives up the capabilities that
// override them (they stay permitted, so that they come back however the
// test ends). Nothing changes for an ordinary user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class TPermissionsApply
{
public:
  TPermissionsApply()
  {
    if (::geteuid() != 0 || ::syscall(SYS_capget, &m_header, m_saved) != 0)
      return;
    __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
  }
  ~TPermissionsApply()
  {
    if (m_dropped)
      ::syscall(SYS_capset, &m_header, m_saved);
  }
  TPermissionsApply(const TPermissionsApply&) = delete;
  TPermissionsApply& operator=(const TPermissionsApply&) = delete;

  // False when the super-user's capabilities could not be given up (the
  // test then proves nothing).
  bool IsApplied() const { return ::geteuid() != 0 || m_dropped; }

private:
  __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct m_saved[2]{};
  bool m_dropped = false;
};
