#pragma once

#include "model/audio/AudioTypes.h"

#include <QByteArray>

class TMontage;
class TTaggedInputStream;
class TTaggedOutputStream;

// A place in a montage that presets keep (the auto-split preset's "mlc"
// section): the montage by its document id, a track and a frame, and an
// option stored with them. Reading looks the montage up among the open
// documents; a montage that is not open, or a track it does not have,
// leaves the location pointing nowhere.
struct TMontageLocation
{
  QByteArray montageId; // 16 bytes; empty: none
  qint32 track = 0;
  frame_t frame = 0;
  bool option = false; // "lmo"

  // The montage when it is open, else none.
  TMontage* Montage() const;
  void Write(TTaggedOutputStream& stream, const char* section) const;
  void Read(TTaggedInputStream& stream, const char* section);
};
