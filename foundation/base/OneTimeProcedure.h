#pragma once

#include <cstdint>

class OneTimeProcedure;
template <class T> class TOrderedArray;

// An entry of a procedure list, ordered by the record's priority read as an
// unsigned number (a negative priority sorts after all others).
struct OneTimeProcedureSorter
{
  const OneTimeProcedure* record = nullptr;

  bool operator<(const OneTimeProcedureSorter& other) const;
  bool operator==(const OneTimeProcedureSorter& other) const;
};

// A named procedure meant to run once at start-up or shut-down, registered by
// a static initialiser into one of two process-wide lists. Equal priorities
// keep the order of registration. Nothing walks the lists yet.
class OneTimeProcedure
{
public:
  using Procedure = bool (*)();
  using List = TOrderedArray<OneTimeProcedureSorter>;

  OneTimeProcedure(bool startUp, Procedure procedure, const char* name, std::int32_t priority);
  OneTimeProcedure(const OneTimeProcedure&) = delete;
  OneTimeProcedure& operator=(const OneTimeProcedure&) = delete;

  const char* name() const { return m_name; }
  std::int32_t priority() const { return m_priority; }
  Procedure procedure() const { return m_procedure; }

  // The lists, null until their first registration.
  static const List* startUpList();
  static const List* shutDownList();

  static constexpr std::int32_t kListCapacity = 64;

private:
  const char* m_name;
  std::int32_t m_priority;
  Procedure m_procedure;
};
