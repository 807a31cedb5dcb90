#pragma once

#include "foundation/core/TFileName.h"

#include <QList>

// Puts a newly written file in the place of another so that neither is ever
// lost, not even by a crash or a power loss in the middle. Each step on disk
// is remembered with its inverse:
//
// - KeepAside gives a file that must stay readable (the document's own file,
//   when the document is saved under its own name) a second, temporary name
//   in its folder, while its own name goes on holding it;
// - MoveAside moves a file out of its name to a temporary name (the peak
//   files of the old audio, which must not stand beside the new one);
// - Replace renames the written file over the destination in one step, so
//   that at every instant the name holds the complete old or the complete
//   new file. An existing destination stays under a backup name until the
//   replacement is committed or restored. The written data are on the disk
//   before the rename, and the folder after it.
//
// Every temporary name is registered with the audio-file log before the file
// exists, so that the start after a crash removes what a save left.
//
// Restore undoes every remembered step, newest first, and deletes the
// written file wherever it is; it never throws and tries every step even
// when one fails. Commit ends a successful replacement: the backups go, the
// files kept or moved aside stay under their temporary names (their owner
// deletes them once nothing reads them any more). Destroying an object that
// was neither committed nor restored restores.
//
// Where the file system has no hard links, KeepAside and the backup of
// Replace fall back to moving the file, which leaves the name empty between
// two renames.
class TFileReplacement
{
public:
  TFileReplacement() = default;
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // A new temporary name in the folder of the destination for the file to
  // be written; Restore deletes that file unless it was put in place.
  TFileName NewWrittenFile(const TFileName& destination);
  // The file being written (a temporary name in the destination's folder);
  // Restore deletes it unless Replace moved it into place.
  void SetWrittenFile(const TFileName& name) { m_written = name; }

  // The temporary name that now holds the file too; empty when there is no
  // such file. Throws TException.
  TFileName KeepAside(const TFileName& name);
  // Moves an existing file to a new temporary name in its folder and answers
  // that name; empty when there is no such file. Throws TException.
  TFileName MoveAside(const TFileName& name);
  // Renames from over destination (see the class comment). When the rename
  // fails the destination is as it was and the TException is thrown on.
  void Replace(const TFileName& from, const TFileName& destination);

  void Restore();
  void Commit();

  // Where a file kept or moved aside now is; empty when it was not.
  TFileName AsideName(const TFileName& name) const;

private:
  enum EStep
  {
    kKept,   // temporary is a second name of the file at name
    kMoved,  // the file of name moved to temporary
    kPlaced, // a file was renamed over name; temporary is the backup of the old one, or empty
  };
  struct TStep
  {
    EStep kind;
    TFileName name;
    TFileName temporary;
  };

  // A second name for the file at name (moved there where links are not
  // possible); true when it was linked.
  static bool TakeSecondName(const TFileName& name, const TFileName& temporary);

  QList<TStep> m_steps;
  TFileName m_written;
  bool m_done = false;
};
