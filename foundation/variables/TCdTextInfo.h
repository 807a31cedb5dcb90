#pragma once

// The CD-Text of an album or of one CD track: the nine texts and the codes a
// disc carries with them. The montage keeps one for its disc and one for each
// clip ("cdt"); the CD data of a text-variable context carries the album's
// and the track's, so the record lives beside the text variables.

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

// A text of the montage's CD records stored as 8-bit text, or as 16-bit
// text by earlier versions.
QString ReadCdStoredText(const TTaggedInputStream& stream, const char* tag);
