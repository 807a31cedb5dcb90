#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cxxabi.h>

#include <optional>
#include <type_traits>
#include <utility>

class TException;

// Why an operation that opens, reads, writes, renders, records or deletes
// did not happen. The text is the user's, ready to be shown as it stands:
// what failed, on which file, and why. An empty text is a failure that must
// not be shown (the user cancelled, or it has been told already). The
// machine causes are kept apart, each in its own field, for the code that
// reacts to them; only the command layer decides what the user sees.
struct TError
{
  QString text;
  // errno of the system call that failed; 0 when none did.
  int systemError = 0;
  // The own code of the format library or component that failed (an
  // encoder's status, TException::kDiskFullCode); 0 when there is none.
  int code = 0;
  // The user stopped the operation.
  bool cancelled = false;

  static TError Cancelled();
  static TError FromException(const TException& error);
  // An exception of any kind, as caught at a boundary: a TException keeps its
  // text and causes, anything else gets the text `what` with its own words.
  static TError FromCurrentException(const QString& what);

  bool IsSilent() const { return text.isEmpty(); }
  bool IsDiskFull() const;
  // For code of the core library that reports by throwing.
  [[noreturn]] void Throw() const;
};
// Errors travel in queued signals from the threads that met them.
Q_DECLARE_METATYPE(TError)

// What went wrong without stopping an operation (metadata that could not be
// completed after the audio was written, say): the user's texts, shown with
// the result by the command that asked.
class TResultWarnings
{
public:
  const QStringList& Warnings() const { return m_warnings; }
  void AddWarning(const QString& text)
  {
    if (!text.isEmpty())
      m_warnings << text;
  }
  void AddWarnings(const QStringList& texts) { m_warnings << texts; }

private:
  QStringList m_warnings;
};

// A value, or the error that prevented it. Returned by every subsystem
// boundary that opens, reads, writes, renders, records or deletes.
template <class T> class [[nodiscard]] TResult : public TResultWarnings
{
public:
  TResult(T value) : m_value(std::move(value)) {}
  TResult(TError error) : m_error(std::move(error)) {}

  bool IsOk() const { return m_value.has_value(); }
  explicit operator bool() const { return IsOk(); }

  // Only when IsOk().
  T& Value() & { return *m_value; }
  const T& Value() const& { return *m_value; }
  T&& Value() && { return std::move(*m_value); }

  // The value, or `fallback` for a caller to whom the reason of a failure
  // does not matter.
  T ValueOr(T fallback) const& { return m_value ? *m_value : std::move(fallback); }
  T ValueOr(T fallback) && { return m_value ? std::move(*m_value) : std::move(fallback); }

  // Only when !IsOk().
  const TError& Error() const& { return m_error; }
  TError&& Error() && { return std::move(m_error); }

private:
  std::optional<T> m_value;
  TError m_error;
};

// Success, or the error that prevented it.
template <> class [[nodiscard]] TResult<void> : public TResultWarnings
{
public:
  TResult() = default;
  TResult(TError error) : m_failed(true), m_error(std::move(error)) {}

  bool IsOk() const { return !m_failed; }
  explicit operator bool() const { return IsOk(); }

  const TError& Error() const& { return m_error; }
  TError&& Error() && { return std::move(m_error); }

private:
  bool m_failed = false;
  TError m_error;
};

using TStatus = TResult<void>;

// A thread's cancellation unwinds as an exception with no object, which a
// catch must bind by reference to let it through; the undefined-behaviour
// sanitizer takes that binding for a null reference (and the compiler does
// not let its null check alone be switched off). Boundaries that let
// cancellation through are marked with this; the calls they run keep their
// checks.
#define SONMIRA_LETS_CANCELLATION_THROUGH __attribute__((no_sanitize("undefined")))

// The result of an operation that answers T: TResult<T>, or the operation's
// own result when it answers one already.
template <class T> struct TResultFor
{
  using Type = TResult<T>;
};
template <class T> struct TResultFor<TResult<T>>
{
  using Type = TResult<T>;
};

// Runs `operation` and turns what it throws into the error of the result:
// the one place where a boundary catches. `what` names the operation for the
// user when the exception carries no text of its own ("The file \"x\" could
// not be opened."). An operation that answers a result of its own passes it
// through. Thread cancellation is let through, as it must unwind the thread:
// swallowing it ends the process.
template <class Operation>
SONMIRA_LETS_CANCELLATION_THROUGH auto ResultOf(const QString& what, Operation&& operation) ->
    typename TResultFor<decltype(operation())>::Type
{
  try {
    if constexpr (std::is_void_v<decltype(operation())>) {
      operation();
      return {};
    } else {
      return operation();
    }
  } catch (abi::__forced_unwind&) {
    throw;
  } catch (...) {
    return TError::FromCurrentException(what);
  }
}
