#include "model/file/TFileReplacement.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TFile.h"
#include "model/file/TAudioFileLog.h"

namespace {
TFileName TemporaryBeside(const TFileName& name)
{
  return NewSaveTemporaryName(TFileName(name.GetPath()));
}

// A temporary name that no longer holds a file leaves the log's list, so
// that the list does not grow with every save (the log file is rewritten
// with the next registration).
void Forget(const TFileName& temporary)
{
  if (!temporary.IsEmpty())
    UnlogFile(temporary, false);
}
} // namespace

TFileReplacement::~TFileReplacement()
{
  if (!m_done)
    Restore();
}

TFileName TFileReplacement::NewWrittenFile(const TFileName& destination)
{
  m_written = TemporaryBeside(destination);
  return m_written;
}

bool TFileReplacement::TakeSecondName(const TFileName& name, const TFileName& temporary)
{
  if (TFile::Link(name, temporary))
    return true;
  const auto undo = OnThrow([&] { TFile::Delete(temporary); });
  TFile::Rename(name, temporary);
  return false;
}

TFileName TFileReplacement::KeepAside(const TFileName& name)
{
  if (!TFile::Exist(name))
    return {};
  const TFileName aside = TemporaryBeside(name);
  m_steps.append({TakeSecondName(name, aside) ? kKept : kMoved, name, aside});
  return aside;
}

TFileName TFileReplacement::MoveAside(const TFileName& name)
{
  if (!TFile::Exist(name))
    return {};
  // The temporary name is created empty so that no one else takes it; the
  // move replaces it.
  const TFileName aside = TemporaryBeside(name);
  {
    const auto undo = OnThrow([&] { TFile::Delete(aside); });
    TFile::Rename(name, aside);
  }
  m_steps.append({kMoved, name, aside});
  return aside;
}

void TFileReplacement::Replace(const TFileName& from, const TFileName& destination)
{
  TFileName backup;
  bool linked = false;
  if (TFile::Exist(destination)) {
    backup = TemporaryBeside(destination);
    linked = TakeSecondName(destination, backup);
  }
  {
    const auto undo = OnThrow([&] {
      if (linked)
        TFile::Delete(backup);
      else if (!backup.IsEmpty())
        TFile::Rename(backup, destination, false);
    });
    TFile::Rename(from, destination);
  }
  TFile::SyncFolder(destination);
  m_steps.append({kPlaced, destination, backup});
  Forget(from);
  if (from == m_written)
    m_written.Clear();
}

void TFileReplacement::Restore()
{
  m_done = true;
  if (!m_written.IsEmpty())
    TFile::Delete(m_written);
  Forget(m_written);
  m_written.Clear();
  while (!m_steps.isEmpty()) {
    const TStep step = m_steps.takeLast();
    switch (step.kind) {
    case kPlaced:
      if (step.temporary.IsEmpty())
        TFile::Delete(step.name);
      else
        TFile::Rename(step.temporary, step.name, false);
      break;
    case kKept:
      // A rename between two names of one file changes nothing: the second
      // name then goes on its own.
      TFile::Rename(step.temporary, step.name, false);
      if (TFile::Exist(step.temporary))
        TFile::Delete(step.temporary);
      break;
    case kMoved:
      TFile::Rename(step.temporary, step.name, false);
      break;
    }
    TFile::SyncFolder(step.name);
    Forget(step.temporary);
  }
}

void TFileReplacement::Commit()
{
  m_done = true;
  m_written.Clear();
  for (const TStep& step : m_steps)
    if (step.kind == kPlaced && !step.temporary.IsEmpty()) {
      TFile::Delete(step.temporary);
      Forget(step.temporary);
    }
}

TFileName TFileReplacement::AsideName(const TFileName& name) const
{
  for (const TStep& step : m_steps)
    if (step.kind != kPlaced && step.name == name)
      return step.temporary;
  return {};
}
