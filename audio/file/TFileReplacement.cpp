/*
 * Carries out the renames of a file replacement and their undoing. MoveAside records its renames
 * in a list that Restore walks backwards, while Replace does not use the list and reverses its own
 * first rename on the spot if the second fails.
 */
#include "audio/file/TFileReplacement.h"

#include "platform/zodu/TFile.h"

TFileReplacement::~TFileReplacement()
{
  if (!m_done)
    Restore();
}

void TFileReplacement::Move(const TFileName& from, const TFileName& to)
{
  TFile::Rename(from, to);
  // Recorded only after the rename succeeded, so Restore never reverses a move that did not
  // happen.
  m_moves.append({from, to});
}

TFileName TFileReplacement::MoveAside(const TFileName& name)
{
  if (!TFile::Exist(name))
    return {};
  // The temporary name is created empty so that no one else takes it; the
  // move replaces it.
  const TFileName aside = TFile::GetTempName(TFileName(name.GetPath()));
  try {
    Move(name, aside);
  } catch (...) {
    // Removes the empty placeholder, which would otherwise stay in the folder.
    TFile::Delete(aside);
    throw;
  }
  return aside;
}

void TFileReplacement::Replace(const TFileName& from, const TFileName& destination)
{
  TFileName backup;
  if (TFile::Exist(destination)) {
    backup = TFile::GetTempName(TFileName(destination.GetPath()));
    try {
      TFile::Rename(destination, backup);
    } catch (...) {
      TFile::Delete(backup);
      throw;
    }
  }
  try {
    TFile::Rename(from, destination);
  } catch (...) {
    if (!backup.IsEmpty())
      TFile::Rename(backup, destination, false);
    throw;
  }
  if (from == m_written)
    m_written.Clear();
  if (!backup.IsEmpty())
    TFile::Delete(backup);
}

void TFileReplacement::Restore()
{
  m_done = true;
  if (!m_written.IsEmpty())
    TFile::Delete(m_written);
  m_written.Clear();
  while (!m_moves.isEmpty()) {
    // Newest first matters when a name was moved aside twice: the oldest file is put back last and
    // ends up under the name.
    const TMove move = m_moves.takeLast();
    TFile::Rename(move.to, move.from, false);
  }
}

void TFileReplacement::Commit()
{
  m_done = true;
  m_written.Clear();
}

TFileName TFileReplacement::AsideName(const TFileName& name) const
{
  for (const TMove& move : m_moves)
    if (move.from == name)
      return move.to;
  return {};
}
