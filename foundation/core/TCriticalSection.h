#pragma once

#include <mutex>

// A recursive lock: the thread that holds it may take it again.
class TCriticalSection
{
public:
  TCriticalSection() = default;
  TCriticalSection(const TCriticalSection&) = delete;
  TCriticalSection& operator=(const TCriticalSection&) = delete;

  void Enter() { m_mutex.lock(); }
  bool TryEnter() { return m_mutex.try_lock(); }
  void Leave() { m_mutex.unlock(); }

private:
  std::recursive_mutex m_mutex;
};

// Holds a critical section for a scope.
class TScopedCriticalSection
{
public:
  explicit TScopedCriticalSection(TCriticalSection& section) : m_section(section) { m_section.Enter(); }
  ~TScopedCriticalSection() { m_section.Leave(); }
  TScopedCriticalSection(const TScopedCriticalSection&) = delete;
  TScopedCriticalSection& operator=(const TScopedCriticalSection&) = delete;

private:
  TCriticalSection& m_section;
};

// Holds a critical section for a scope when there is one: a null section
// (an object being set up or torn down) is no lock at all.
class TScopedRelaxedCriticalSection
{
public:
  explicit TScopedRelaxedCriticalSection(TCriticalSection* section) : m_section(section)
  {
    if (m_section)
      m_section->Enter();
  }
  explicit TScopedRelaxedCriticalSection(TCriticalSection& section) : TScopedRelaxedCriticalSection(&section)
  {
  }
  ~TScopedRelaxedCriticalSection()
  {
    if (m_section)
      m_section->Leave();
  }
  TScopedRelaxedCriticalSection(const TScopedRelaxedCriticalSection&) = delete;
  TScopedRelaxedCriticalSection& operator=(const TScopedRelaxedCriticalSection&) = delete;

private:
  TCriticalSection* m_section;
};

// The one process-wide lock, held while a codec library is loaded and its
// entry points are bound.
TCriticalSection& GetGlobalCriticalSection();
