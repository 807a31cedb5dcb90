#pragma once

#include "foundation/core/TFileName.h"

#include <QSet>

// What an operation that writes files does with files that already exist:
// the overwrite mode (1 overwrite silently, 2 collect the existing names in
// the policy for the caller, any other value ask) and a second value that
// callers carry along unchanged.
class TOverwritePolicy
{
public:
  enum EMode
  {
    kAsk = 0,
    kAcceptSilently = 1,
    kCollect = 2,
  };

  explicit TOverwritePolicy(int mode = kAsk, int option = 0) : m_mode(mode), m_option(option) {}

  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }
  int GetOption() const { return m_option; }
  void SetOption(int option) { m_option = option; }

  const QSet<TFileName>& GetCollectedNames() const { return m_collected; }
  void Collect(const TFileName& name) { m_collected.insert(name); }
  void ClearCollectedNames() { m_collected.clear(); }

private:
  int m_mode;
  int m_option;
  QSet<TFileName> m_collected;
};
