#pragma once

#include "platform/zodu/TFileName.h"

#include <QList>

// Puts a newly written file in the place of another so that neither is ever
// lost. Each move on disk is remembered with its inverse:
//
// - MoveAside moves a file that must stay readable (the document's own file
//   and its peak files, when the document is saved under its own name) to a
//   temporary name in its folder;
// - Replace moves the written file to the destination, keeping an existing
//   destination under a backup name until the written file is in place and
//   deleting the backup only then.
//
// Restore undoes every remembered move, newest first, and deletes the
// written file when it was not moved into place; it never throws and tries
// every step even when one fails. Commit ends a successful replacement: the
// files moved aside stay under their temporary names (their owner deletes
// them once nothing reads them any more). Destroying an object that was
// neither committed nor restored restores.
class TFileReplacement
{
public:
  TFileReplacement() = default;
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // The file being written (a temporary name in the destination's folder);
  // Restore deletes it unless Replace moved it into place.
  void SetWrittenFile(const TFileName& name) { m_written = name; }

  // Moves an existing file to a new temporary name in its folder and answers
  // that name; empty when there is no such file. Throws TException.
  TFileName MoveAside(const TFileName& name);
  // Moves from to destination (see the class comment). When a move fails the
  // destination is put back and the TException is thrown on.
  void Replace(const TFileName& from, const TFileName& destination);

  void Restore();
  void Commit();

  // Where a file moved aside now is; empty when it was not moved.
  TFileName AsideName(const TFileName& name) const;

private:
  struct TMove
  {
    TFileName from;
    TFileName to;
  };

  // Moves the file and remembers the move; throws.
  void Move(const TFileName& from, const TFileName& to);

  QList<TMove> m_moves;
  TFileName m_written;
  bool m_done = false;
};
