#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

#include <QList>

// Moves a family of files that belong together (an audio file, its marker
// file and its peak files) to new names as one: afterwards either every file
// has its new name or every file has its old one.
//
// - Each move is one rename within a file system, never over another file.
//   A move onto another file system copies the file beside its target
//   under a temporary name, puts it in place with one rename and only then
//   deletes the source.
// - A target that may be replaced is first moved aside to a temporary name
//   in its folder; it is deleted only when the whole family has moved.
// - Every move is written to the audio-file log before the first file
//   moves, so that the start after a crash moves the family back (see
//   TAudioFileLogEntry::kMovedFile), and the temporary names are save
//   leftovers that the same start deletes.
//
// A failed move undoes the moves before it, newest first, and answers the
// error naming the file and the cause. Run leaves the moves done until
// Commit (the family keeps its new names) or Undo (it gets its old names
// back), so that the caller may first check the moved files; destroying a
// set that was run and neither committed nor undone undoes it.
class TFileMoveSet
{
public:
  TFileMoveSet() = default;
  ~TFileMoveSet();
  TFileMoveSet(const TFileMoveSet&) = delete;
  TFileMoveSet& operator=(const TFileMoveSet&) = delete;

  // A move to run; with replace an existing file of the target name goes
  // (a folder of that name is never replaced: the move then fails).
  void Add(const TFileName& from, const TFileName& to, bool replace);
  bool IsEmpty() const { return m_moves.isEmpty(); }

  // Moves every file in the order added; on a failure nothing has moved.
  TStatus Run();
  void Commit();
  // Moves every file back, newest first; what cannot go back stays logged
  // for the next start.
  void Undo();

  // The moves that were run (their sources and targets, in order), without
  // the replaced files moved aside.
  QList<TFileName> MovedFrom() const;
  QList<TFileName> MovedTo() const;

private:
  struct TMove
  {
    TFileName from;
    TFileName to;
    bool replace = false;
    bool aside = false;  // a replaced target moved out of the way
    bool copied = false; // onto another file system
    bool done = false;
  };

  TStatus Prepare();
  // One move in its own terms; throws TException.
  static void MoveOne(const TMove& move);
  static void MoveBack(const TMove& move);
  void Forget(bool deleteAsides);

  QList<TMove> m_moves;
  bool m_running = false;
};
