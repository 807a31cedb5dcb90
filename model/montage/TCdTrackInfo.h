#pragma once

// The CD data a montage keeps for the disc and for each clip: the nine
// CD-Text texts and a clip's CD track information. Stored with the montage
// ("cdt" of the album, "cdi" of a clip) and copied with clips; the CD
// writer that uses them is not part of the program yet.

#include <QString>
#include <array>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TCdTextInfo
{
  static constexpr int kTextCount = 9;
  std::array<QString, kTextCount> texts;
  // "chc": 0 ISO 8859-1, -128 (the byte 0x80) Shift-JIS; the disc's own
  // lies in the album record.
  qint8 characterCode = 0;
  int clipId = 0; // 0 the album

  bool operator==(const TCdTextInfo& other) const
  {
    return texts == other.texts && characterCode == other.characterCode;
  }
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);
};

struct TCdTrackInfo
{
  int ownerId = 0;       // the clip's id
  QString comment;       // "com"
  int copyPermitted = 1; // "cpr"
  int emphasis = 0;      // "emp"
  int autoStart = 0;     // "ats"
  int volume = 0;        // "vol"
  int digitalMute = 0;   // "dmt"
  QString isrc;          // "isr"
  TCdTextInfo cdText;    // "cdt"

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);
};

// One entry of the montage's CD export list: a file the CD export writes,
// by name, type, format and extension ("nam", "typ", "for", "ext").
struct TCdExportEntry
{
  QString name;
  int type = 0;
  int format = 0;
  QString extension;

  bool operator==(const TCdExportEntry& other) const
  {
    return name == other.name && type == other.type && format == other.format && extension == other.extension;
  }
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);
};
