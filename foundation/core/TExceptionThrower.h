#pragma once

#include "foundation/core/TException.h"

// The one way code of this program raises a TException, so that every throw
// site reads alike. SetAndThrow with no text raises a silent exception.
class TExceptionThrower
{
public:
  [[noreturn]] static void SetAndThrow(const QString& message = QString(), int code = 0);
  [[noreturn]] static void SetAndThrow(const char* message, int code = 0);
  // A failed system call: the text names what failed and why, the errno is
  // kept for the program.
  [[noreturn]] static void ThrowSystemError(const QString& message, int systemError);
};
