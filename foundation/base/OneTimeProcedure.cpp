/*
 * Collects named procedures in two process-wide lists, one for start-up and one for shut-down,
 * sorted by priority. Constructing a record is what registers it.
 */
#include "foundation/base/OneTimeProcedure.h"

#include "foundation/base/TOrderedArray.h"

namespace {

// Plain pointers, usable from static initialisers in any order; the lists
// live as long as the process.
OneTimeProcedure::List* s_startUp = nullptr;
OneTimeProcedure::List* s_shutDown = nullptr;

} // namespace

// Priority -1 reads as 4294967295 and so sorts behind 5. Both records must be non-null here.
bool OneTimeProcedureSorter::operator<(const OneTimeProcedureSorter& other) const
{
  return static_cast<std::uint32_t>(record->priority()) <
         static_cast<std::uint32_t>(other.record->priority());
}

bool OneTimeProcedureSorter::operator==(const OneTimeProcedureSorter& other) const
{
  return record == other.record || (record && other.record && record->priority() == other.record->priority());
}

OneTimeProcedure::OneTimeProcedure(bool startUp, Procedure procedure, const char* name, std::int32_t priority)
    : m_name(name), m_priority(priority), m_procedure(procedure)
{
  // A reference to the pointer, so that a list created here is stored in the static variable.
  List*& list = startUp ? s_startUp : s_shutDown;
  if (!list)
    list = new List(kListCapacity, kListCapacity);
  // The list keeps the address of this record, which must therefore outlive it.
  list->add(OneTimeProcedureSorter{this});
}

const OneTimeProcedure::List* OneTimeProcedure::startUpList()
{
  return s_startUp;
}

const OneTimeProcedure::List* OneTimeProcedure::shutDownList()
{
  return s_shutDown;
}
