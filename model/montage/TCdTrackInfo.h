#pragma once

// The CD data a montage keeps for each clip and for the disc beside its
// CD-Text (TCdTextInfo): a clip's CD track information and the montage's CD
// write targets. Stored with the montage ("cdi" of a clip, "csv" of the
// targets) and copied with clips; the CD track list, the conformity check
// and the disc layout read them.

#include "foundation/variables/TCdTextInfo.h"

#include <QByteArray>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TCdTrackInfo
{
  int ownerId = 0;           // the clip's id; not stored
  QString comment;           // "com"
  bool copyProtected = true; // "cpr": the disc marks the track copy-permitted only when false
  bool emphasis = false;     // "emp": recorded with pre-emphasis
  bool autoStart = false;    // "ats": the start flag handed to the disc layout
  int volume = 0;            // "vol"
  qint8 digitalMute = -1;    // "dmt": the layout value handed to the disc layout
  QString isrc;              // "isr", 12 characters when set (Latin-1)
  TCdTextInfo cdText;        // "cdt"

  bool operator==(const TCdTrackInfo& other) const;
  bool operator!=(const TCdTrackInfo& other) const { return !(*this == other); }

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  // False, and nothing changed, when the section is missing; a missing
  // "ats", "vol" or "dmt" keeps its value.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);
};

// One entry of the montage's CD write targets: a file a CD writing or
// rendering produced, by name, type, format and extension ("nam", "typ",
// "for", "ext"); carried along, never interpreted.
struct TCdWriteTarget
{
  QString name;
  int type = 0;
  int format = 0;
  QString extension;

  bool operator==(const TCdWriteTarget& other) const
  {
    return name == other.name && type == other.type && format == other.format && extension == other.extension;
  }
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);
};
