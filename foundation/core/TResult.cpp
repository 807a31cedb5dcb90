/*
 * Converts between exceptions and TError values, keeping the user's text apart from the machine
 * causes.
 */
#include "foundation/core/TResult.h"

#include "foundation/core/TException.h"

#include <QCoreApplication>

#include <cerrno>
#include <new>
#include <system_error>

TError TError::Cancelled()
{
  TError error;
  error.cancelled = true;
  return error;
}

TError TError::FromException(const TException& error)
{
  TError result;
  result.text = error.GetMessage();
  result.systemError = error.GetSystemError();
  result.code = error.GetCode();
  return result;
}

TError TError::FromCurrentException(const QString& what)
{
  const auto withCause = [&what](const QString& cause) {
    TError error;
    error.text = what.isEmpty() ? cause : QStringLiteral("%1\n\n%2").arg(what, cause);
    return error;
  };
  try {
    // Rethrows the exception being handled to find its type, so this must run inside a catch
    // block; without a current exception the process terminates. The handlers for derived types
    // stand before std::exception, which would otherwise take them.
    throw;
  } catch (const TException& error) {
    return FromException(error);
  } catch (const std::bad_alloc&) {
    TError error = withCause(QCoreApplication::translate("TError", "There is not enough memory."));
    error.systemError = ENOMEM;
    return error;
  } catch (const std::system_error& error) {
    TError result = withCause(QString::fromLocal8Bit(error.what()));
    // Only these two categories number their errors like errno; a value from another category
    // would be misread, so systemError stays 0.
    if (error.code().category() == std::generic_category() ||
        error.code().category() == std::system_category())
      result.systemError = error.code().value();
    return result;
  } catch (const std::exception& error) {
    return withCause(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    return withCause(QCoreApplication::translate("TError", "An unexpected error occurred."));
  }
}

bool TError::IsDiskFull() const
{
  // A used-up quota and an exceeded file size limit count as a full disk too.
  return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG ||
         code == TException::kDiskFullCode;
}

void TError::Throw() const
{
  throw TException(text, code, systemError);
}
