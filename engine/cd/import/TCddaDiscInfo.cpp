/*
 * Trims text to a byte limit, empties the disc record and derives the table of contents from it.
 */
#include "engine/cd/import/TCddaDiscInfo.h"

QString CutToUtf8Bytes(const QString& text, int bytes)
{
  QString cut = text;
  // A surrogate pair is removed whole, since half a character would not encode properly.
  while (cut.toUtf8().size() > bytes)
    cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
  return cut;
}

void TCddaDiscInfo::Clear()
{
  catalog.clear();
  tracks.clear();
  albumCdText = TCdTextInfo();
  names.clear();
}

void TCddaDiscInfo::ClearCdText()
{
  albumCdText = TCdTextInfo();
  for (TCddaTrackEntry& track : tracks)
    track.cdText = TCdTextInfo();
}

Cddb::TTableOfContents TableOfContentsOf(const TCddaDiscInfo& disc)
{
  Cddb::TTableOfContents toc;
  if (disc.tracks.empty())
    return toc;
  for (const TCddaTrackEntry& track : disc.tracks)
    toc.trackStarts.append(track.first);
  // The last sector is inclusive, so the lead-out is the one after it.
  toc.leadOut = disc.tracks.back().last + 1;
  return toc;
}
