#pragma once

#include <exception>
#include <utility>

// Logs that the undoing of a failed step failed too; the step's own error is
// the one that goes on.
void ReportFailedUndoOnThrow();

// Undoes a step when the scope is left by an exception, and only then: the
// partial file is deleted, the moved name put back, the channels trimmed,
// while the exception goes on to the boundary that turns it into the
// caller's result. The undo runs during unwinding, so whatever it throws is
// logged and dropped, and the first error is the one the user sees.
template <class Undo> class [[nodiscard]] TOnThrow
{
public:
  explicit TOnThrow(Undo undo) : m_undo(std::move(undo)), m_exceptions(std::uncaught_exceptions()) {}
  ~TOnThrow()
  {
    if (std::uncaught_exceptions() <= m_exceptions)
      return;
    try {
      m_undo();
    } catch (...) {
      ReportFailedUndoOnThrow();
    }
  }
  TOnThrow(const TOnThrow&) = delete;
  TOnThrow& operator=(const TOnThrow&) = delete;

private:
  Undo m_undo;
  int m_exceptions;
};

template <class Undo> TOnThrow<Undo> OnThrow(Undo undo)
{
  return TOnThrow<Undo>(std::move(undo));
}
