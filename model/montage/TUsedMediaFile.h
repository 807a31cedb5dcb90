#pragma once

// One entry of a montage's used files ("ss"): the reference every clip on
// that file shares, the length it had when the montage was saved, how many
// clips use it, and the mark the pruning sets.

#include "model/montage/TMediaReference.h"

#include <QtGlobal>

class TTaggedInputStream;
class TTaggedOutputStream;

class TUsedMediaFile
{
public:
  TMediaReference reference;
  qint64 recordedSize = 0; // frames at the pattern's rate ("osz")
  int useCount = 0;
  int usedMark = 0;

  int GetId() const { return reference.GetId(); }
  // Inside the section the montage's list gives; context: the reading
  // context while a montage is read.
  void WriteState(TTaggedOutputStream& stream, const TMontage& montage, const char* tag, int index) const;
  // False when the section is missing; a Cancel of the user aborts the
  // montage's reading (TMontageReadCancelled), and an audio file without its
  // sample pattern fails it (TMontageFileInvalid).
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index);
};

// Thrown through a montage's reading when the user cancels it or a missing
// file must fail it; the reader catches it once.
struct TMontageReadCancelled
{
};

// Thrown through a montage's reading when the file lacks what every montage
// file holds; the reader refuses the file as no montage.
struct TMontageFileInvalid
{
};
