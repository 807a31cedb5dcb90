/*
 * Throws TException by value; system errors get code 0.
 */
#include "foundation/core/TExceptionThrower.h"

void TExceptionThrower::SetAndThrow(const QString& message, int code)
{
  throw TException(message, code);
}

void TExceptionThrower::SetAndThrow(const char* message, int code)
{
  // A null pointer gives an empty message, hence a silent exception.
  throw TException(message ? QString::fromUtf8(message) : QString(), code);
}

void TExceptionThrower::ThrowSystemError(const QString& message, int systemError)
{
  throw TException(message, 0, systemError);
}
