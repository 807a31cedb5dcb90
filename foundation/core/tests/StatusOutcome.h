#pragma once
// A result as the three answers a test expects of a save or a close:
// "ok", "cancelled" (the user stopped it) or "failed" (with the error's
// text after a colon, so that a failed expectation shows why).
#include "foundation/core/TResult.h"

#include <string>

inline std::string Outcome(const TStatus& status)
{
  if (status)
    return "ok";
  if (status.Error().cancelled)
    return "cancelled";
  return "failed: " + status.Error().text.toStdString();
}

// Only the kind of the answer, for expectations that do not name the text.
inline std::string OutcomeKind(const TStatus& status)
{
  const std::string outcome = Outcome(status);
  return outcome.substr(0, outcome.find(':'));
}
