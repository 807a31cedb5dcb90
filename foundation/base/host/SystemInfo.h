#pragma once

#include "foundation/base/String.h"

#include <cstdint>

// Facts about the machine and its user, read once.
struct SystemInfo
{
  String fullUserName;
  String hostName;
  String machineModel;
  String systemName;
  std::int32_t systemKind = 1;
  std::int32_t majorVersion = 0;
  std::int32_t minorVersion = 0;
  std::int32_t patchVersion = 0;

  // Filled on first request: the user's full name from the password
  // database, the host name, the machine from uname, the kernel's name and
  // release numbers. Facts that cannot be had stay empty or 0.
  static const SystemInfo& instance();
};

// Milliseconds of the monotonic clock; never decreases.
std::uint64_t getSystemTime();
