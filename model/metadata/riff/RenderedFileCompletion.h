#pragma once
// Completing a written WAVE file with the metadata that depends on its
// audio: the trailing chunks of the output, a rebuilt broadcast extension
// (loudness, UMID, source identifier), its iXML copy, the loops, the markers
// (cue/adtl and r64m, as the preferences ask), cart level and post timers,
// the MD5 checksum and the ReplayGain values in the ID3v2 tag. The chunks
// are appended behind the audio in the byte order of their keys and the RIFF
// size is corrected. Runs on the writer's thread.
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>

#include <array>
#include <memory>

class TMarkerSequence;
class TMetaDataChunkList;
class TSamplePattern;
struct TSamplerInfo;

struct TRenderedFileMetaData
{
  static constexpr float kNotMeasured = -1000.0f;

  const TMetaDataChunkList* chunks = nullptr;
  std::shared_ptr<const TSamplerInfo> sampler;
  const TMarkerSequence* markers = nullptr;
  // Integrated loudness, loudness range, the ReplayGain source value,
  // maximum momentary, maximum short-term loudness and true peak.
  std::array<float, 6> loudness{kNotMeasured, kNotMeasured, kNotMeasured,
                                kNotMeasured, kNotMeasured, kNotMeasured};
  QByteArray digest; // MD5 of the sample bytes written

  void Init() { *this = TRenderedFileMetaData(); }
  // A value that is not a number counts as measured.
  static bool HasLoudness(const std::array<float, 6>& loudness);
};

namespace Riff {

using TChunkMap = QMap<QByteArray, QByteArray>;

// Key: prefix + id (+ list type of a "LIST"); a later chunk replaces one of
// the same key.
void AddChunkToMap(TChunkMap& map, const QByteArray& chunk, const QByteArray& prefix);
// Chunk i under the list name + i; no prefix for an empty list name.
void AddChunksToMap(TChunkMap& map, const QList<QByteArray>& chunks, const QByteArray& listName);

// The chunks that would be appended, in their order, without touching a file.
TChunkMap CollectRenderedFileChunks(const TRenderedFileMetaData& data, const TSamplePattern& pattern,
                                    TMetaDataProcessOptions& options);

// Empty on success, else a warning: a file that would pass the RIFF size
// limit gets no chunk and keeps a correct size; a ReplayGain tag that cannot
// be read is skipped and the rest is completed all the same. Throws
// TException when the file cannot be written; it may then be half done.
QString CompleteRenderedFile(const QString& fileName, const TRenderedFileMetaData& data,
                             const TSamplePattern& pattern, const TMetaDataProcessOptions& options);

} // namespace Riff

// The hundredths of a loudness value for a bext field: not set (0x7FFF) for
// -144 or lower and for a value that is not a number; clamped to the field.
qint16 BextLoudnessHundredths(float value);
// EBU unique source identifier: country, organisation and serial number of
// the current reference (or their stand-ins), the time as "hhmmss" and nine
// random digits.
QByteArray MakeUsid(const char* originatorReference, const QTime& time);
