/*
 * Gathers user, host and kernel facts once into a function-local static, and reads the monotonic
 * clock on each request. Every lookup has its own fallback, so one failing call leaves the other
 * facts intact.
 */
#include "foundation/base/host/SystemInfo.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace {

String fromUtf8(const char* text)
{
  String result(text ? text : "", 65001, -1);
  result.makeWide(65001);
  return result;
}

// The gecos field holds the full name before the first comma.
String readFullUserName()
{
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
    return String(u"");
  std::string name(found->pw_gecos);
  // Without a comma, find gives npos and the whole field is kept.
  name = name.substr(0, name.find(','));
  return fromUtf8(name.c_str());
}

std::atomic<std::uint64_t> s_lastSystemTime{0};

} // namespace

const SystemInfo& SystemInfo::instance()
{
  static const SystemInfo info = [] {
    SystemInfo made;
    made.fullUserName = readFullUserName();
    // The zeroed array and the size less one keep the last byte 0, so a cut-off name is still
    // terminated.
    char host[256] = {};
    made.hostName = fromUtf8(gethostname(host, sizeof host - 1) == 0 ? host : "");
    utsname names{};
    const bool known = uname(&names) == 0;
    made.machineModel = fromUtf8(known ? names.machine : "");
    made.systemName = fromUtf8(known ? names.sysname : "");
    // A release of "6.8.0-45" gives 6, 8 and 0; numbers that do not parse stay 0.
    if (known)
      std::sscanf(names.release, "%d.%d.%d", &made.majorVersion, &made.minorVersion, &made.patchVersion);
    return made;
  }();
  return info;
}

std::uint64_t getSystemTime()
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 2 s and 500000000 ns give 2500; fractions are cut off.
  const auto milliseconds = static_cast<std::uint64_t>(static_cast<double>(now.tv_sec) * 1000.0 +
                                                       static_cast<double>(now.tv_nsec) / 1e6);
  s_lastSystemTime.store(milliseconds, std::memory_order_relaxed);
  return milliseconds;
}
