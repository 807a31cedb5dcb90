#pragma once
// What the Import Audio CD window knows of the disc in its drive: the audio
// tracks of the table of contents, the catalogue number, the ISRC codes and
// the CD-Text of the album and of each track, with the tracks' names.
//
// Only audio tracks are listed, in disc order, each with its number on the
// disc: a data track before or between them takes no row, so row k, its
// name and its entry always belong to the same audio track.
#include "engine/cd/freedb/CddbDiscId.h"
#include "foundation/variables/TCdTextInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One CD-Text field of a disc holds at most this many bytes of UTF-8.
constexpr int kCdTextFieldBytes = TCdTextInfo::kRawFieldSize - 1;

// The text cut at a character boundary so that its UTF-8 form holds at
// most that many bytes.
QString CutToUtf8Bytes(const QString& text, int bytes);

struct TCddaTrackEntry
{
  int number = 0;    // on the disc, from 1
  int32_t first = 0; // first sector
  int32_t last = 0;  // last sector, inclusive
  bool preEmphasis = false;
  bool copyProtected = false; // digital copying not permitted
  QByteArray isrc;            // 12 characters once scanned
  TCdTextInfo cdText;

  int32_t Length() const { return last - first + 1; }
};

struct TCddaDiscInfo
{
  QByteArray catalog; // the media catalogue number, empty when the disc has none
  std::vector<TCddaTrackEntry> tracks;
  TCdTextInfo albumCdText;
  QStringList names; // one per track: "Track 01", or the CD-Text title

  int TrackCount() const { return int(tracks.size()); }
  void Clear();
  // Every CD-Text block emptied (language code English), names kept.
  void ClearCdText();
};

// The table of contents of the disc's audio tracks, from which the FreeDB
// client computes the disc's id and identity; empty without tracks.
Cddb::TTableOfContents TableOfContentsOf(const TCddaDiscInfo& disc);
