#pragma once
// The markers of an audio file inside its WAVE file, in the three forms other
// programs read and write:
// - the standard cue list: a "cue " chunk with one cue point per marker and a
//   "LIST"/"adtl" chunk with a label ("labl") per point, a note ("note") with
//   the fields the standard has no place for ("type=11|name2=End|type2=12",
//   unescaped), and a region length ("ltxt", purpose "rgn ");
// - the "r64m" chunk: 320-byte records with 64-bit positions;
// - the eight post timers of a "cart" chunk, whose usage codes become names.
#include <QByteArray>
#include <QList>
#include <QString>

class TMarkerSequence;
class TMetaDataChunkList;

namespace RiffMarkers {

// The complete "cue " chunk and "LIST"/"adtl" chunk of the persistent markers,
// or nothing when no marker is written. End markers of paired types go in
// as their start's partner; error and correction ends also stand alone.
QList<QByteArray> BuildCueChunks(const TMarkerSequence& markers);
// The complete "r64m" chunk of every persistent marker, or nothing.
QList<QByteArray> BuildR64mChunk(const TMarkerSequence& markers);

// Reads the markers of the "r64m", then the "cue " (with "adtl"), then the
// "cart" chunks of the list into the sequence, skipping any marker of a type
// already standing at its position, and removes what it used from the list:
// those chunks and every label, region length and typed note of a read cue
// point (a "LIST" left with nothing goes too). Every size, count and offset
// is checked against the chunk that holds it: a broken chunk adds nothing of
// what lies beyond its bytes. True when a marker was added.
bool ReadMarkerChunks(TMetaDataChunkList& chunks, TMarkerSequence& markers);

// Finds the first of the CD-track tags "[t-start]", "[t-end]", "[t-splice]"
// and "[t-index]" in the label, removes it and gives the type it stands for
// (2, 3, 4 or 5); false, with nothing changed, when the label holds none.
bool TakeTypeTag(QString& label, qint32& type);

} // namespace RiffMarkers

// The markers that the metadata conventions find in a RIFF file's metadata
// chunks (cue points and labels, "r64m", "cart"), added to the sequence as
// RiffMarkers::ReadMarkerChunks does; true when a marker was added.
inline bool AddRiffMetadataMarkers(TMarkerSequence& markers, TMetaDataChunkList& chunks)
{
  return RiffMarkers::ReadMarkerChunks(chunks, markers);
}
