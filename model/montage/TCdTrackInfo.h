#pragma once

// The CD data a montage keeps for the disc and for each clip: the CD-Text
// of the album or of one track, a clip's CD track information, and the
// montage's CD write targets. Stored with the montage ("cdt" of the album,
// "cdi" of a clip, "csv" of the targets) and copied with clips; the CD track
// list, the conformity check and the disc layout read them.

#include <QByteArray>
#include <QString>
#include <array>

class TTaggedInputStream;
class TTaggedOutputStream;

// Indexes of the nine CD-Text texts, in the order every user keeps them.
enum ECdTextField : int
{
  kCdTextTitle = 0,
  kCdTextPerformer = 1,
  kCdTextSongwriter = 2,
  kCdTextComposer = 3,
  kCdTextArranger = 4,
  kCdTextMessage = 5,
  kCdTextDiscId = 6,
  kCdTextGenre = 7,
  kCdTextProvider = 8
};

struct TCdTextInfo
{
  static constexpr int kTextCount = 9;
  // The size of one text field of a raw block from a disc, terminator included.
  static constexpr int kRawFieldSize = 160;
  static constexpr int kRawBlockSize = kTextCount * kRawFieldSize + 5;
  static constexpr qint8 kShiftJis = -128; // character code 0x80; 0 is ISO 8859-1
  static constexpr qint8 kEnglish = 9;

  std::array<QString, kTextCount> texts;
  qint16 genreCode = 0;
  qint8 characterCode = 0;
  qint8 languageCode = kEnglish;
  qint8 copyright = 0;
  int clipId = 0; // the owner key: 0 the album, else the owning clip's or marker's id; never stored

  // A record from a disc's raw CD-Text block (nine 160-byte fields, then
  // the genre code and three bytes); a field without its terminator ends at
  // its size, text that is not UTF-8 is read as Latin-1. Owner key 0.
  static TCdTextInfo FromRawBlock(const QByteArray& block);

  // Texts and codes; the owner key takes no part.
  bool operator==(const TCdTextInfo& other) const;
  bool operator!=(const TCdTextInfo& other) const { return !(*this == other); }
  // Copies texts and codes and keeps the owner key.
  void AssignContent(const TCdTextInfo& other);
  // All nine texts empty; the codes take no part.
  bool IsEmpty() const;
  // The non-empty texts joined by " / ", cut to maxLength followed by "..."
  // once longer than maxLength + 4.
  QString GetSummary(int maxLength) const;

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  // False, and nothing changed, when the section is missing; missing codes
  // keep their values.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);
};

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
