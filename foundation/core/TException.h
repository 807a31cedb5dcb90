#pragma once

#include <QString>

#include <exception>
#include <string>

// The error object the core library throws. It carries a message that is
// already translated and shown to the user as it stands, the code the
// thrower gives it (kDiskFullCode, an element's own code) and, apart from
// it, the system's error number of the call that failed. A TException
// without a message is silent: it aborts the operation, but nothing is shown
// for it (the failure has been reported already, or must not be shown).
//
// Error policy of the platform layers: operations that the core library
// lets fail throw a TException with the user's text; operations that report
// a failure by their result (a close, a write of a whole file) are
// [[nodiscard]] and their callers check them. At a subsystem's boundary the
// exception becomes a TError (foundation/core/TResult.h).
class TException : public std::exception
{
public:
  // Code of a write that failed because the disk is full.
  static constexpr int kDiskFullCode = 112;

  TException() = default;
  explicit TException(const QString& message, int code = 0, int systemError = 0);

  const QString& GetMessage() const { return m_message; }
  int GetCode() const { return m_code; }
  // errno of the failing call; 0 when no system call failed.
  int GetSystemError() const { return m_systemError; }
  bool IsSilent() const { return m_message.isEmpty(); }

  const char* what() const noexcept override { return m_utf8.c_str(); }

private:
  QString m_message;
  int m_code = 0;
  int m_systemError = 0;
  std::string m_utf8;
};
