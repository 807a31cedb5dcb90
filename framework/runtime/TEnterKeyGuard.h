#pragma once

#include <QtGlobal>

#include <atomic>

// While a guard lives, the application's key filter leaves the Enter key to
// the focused widget: a component that runs a small modal dialog holds one
// for the run, so that Enter accepts the dialog and starts no command.
class TEnterKeyGuard
{
public:
  TEnterKeyGuard() { ++Counter(); }
  ~TEnterKeyGuard() { --Counter(); }
  TEnterKeyGuard(const TEnterKeyGuard&) = delete;
  TEnterKeyGuard& operator=(const TEnterKeyGuard&) = delete;

  // Above 0 while any guard lives.
  static quint32 Count() { return Counter().load(); }

private:
  static std::atomic<quint32>& Counter()
  {
    static std::atomic<quint32> count{0};
    return count;
  }
};
