#pragma once
// Reading and writing the chunk structure of RIFF/WAVE files.
//
// Reading walks the chunks of the "RIFF" (or "RF64") chunk into a physical
// audio file: its pattern, data offset, frame counts, type record, sampler
// information, metadata blob and the chunks kept for rewriting. Every field
// is read within the bytes that its chunk holds, so a truncated or garbled
// file gives a clear error and nothing is read outside it.
//
// Writing lays out "RIFF"/"WAVE", the size slot when one is needed, "fmt ",
// an optional "fact", the prepared metadata chunks, an optional "PAD "
// alignment chunk and the "data" header; finishing patches the sizes once
// the audio is written, as RF64 past 4 GiB (WaveSizeFields.h). Odd chunk
// sizes stay odd, with a zero pad byte after the payload.
#include "model/file/TMetaDataChunkList.h"
#include "model/file/WaveSizeFields.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

class TAudioFile;
class TFile;
class TFileName;
class TSamplePattern;
struct TSamplerInfo;

namespace Riff {

// The largest payload a reader keeps in memory; larger chunks are skipped.
constexpr uint32_t kMaxLoadedPayload = 104857600;

// Reads a Wave file into the audio file; throws TException with the user's
// text (silently with quiet). waveFormat, when given, receives a malloc copy
// of the 'fmt ' payload (at least 40 bytes, zero-filled) to free with free().
void OpenWaveFile(TAudioFile& file, const TFileName& name, bool requirePcm, void** waveFormat, bool quiet,
                  bool chunksOnly, int64_t* id3Position);

// The speaker mask a file of the channel count gets when nothing else names
// its layout; 0 for the counts that have none.
quint32 StandardSpeakerMask(int channels);

// The 'fmt ' payload a new file of the pattern gets (see CreateWaveFile):
// the given wave format record unchanged, else WAVE_FORMAT_EXTENSIBLE
// (40 bytes) past two channels, for samples that do not fill their bytes
// and for a stored mask, unless noExtensible; else the plain record of PCM
// (16 bytes) or of float, u-law and a-law (18 bytes).
QByteArray BuildWaveFormatRecord(const TSamplePattern& pattern, const void* waveFormat, bool noExtensible,
                                 quint64 speakerMask = 0, std::optional<quint32> storedMask = std::nullopt);

// Whether a file with the 'fmt ' payload needs a "fact" chunk: every record
// but plain PCM (tag 1) does, the extensible and float ones included.
bool NeedsFactChunk(const QByteArray& formatRecord);

// Creates the file and writes its header. The entries of chunks are taken
// over. frames: in, the frames the caller expects to write; out, the
// expected file size. A speaker mask of the pattern's channel count is
// stored as it is; without one the standard layout of the count is. A
// stored mask (the mask of the file the audio came from) goes into an
// extensible record unchanged, at every channel count.
// A file expected past 4 GiB is laid out as RF64; one of unknown length
// (frames are then what is known so far) keeps a size slot to become RF64
// when it grows past 4 GiB. Neither when the "Riff-64" preference is off.
// Answers the data offset.
int64_t CreateWaveFile(const TFileName& name, int padFactor, TMetaDataChunkList& chunks,
                       const TSamplePattern& pattern, int64_t& frames, int64_t* dataSizePosition,
                       int64_t* factPosition, const void* waveFormat, bool noExtensible,
                       quint64 speakerMask = 0, bool lengthUnknown = false,
                       std::optional<quint32> storedMask = std::nullopt);

// Appends the trailing metadata and patches the sizes after dataBytes of
// audio were written: RIFF sizes while the file fits, RF64 ones past 4 GiB.
// Throws when the file would pass the RIFF limit without a size slot; the
// file is then left as it was.
bool FinishWaveHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                      const QByteArray& trailingMetadata);

// The bytes of one chunk entry: id, size, payload and a pad byte when the
// size is odd; empty for no entry.
QByteArray ChunkBytes(const Chunk* chunk);
// The first entry with the id, optionally removed from the list (the caller
// then owns it); null when none.
std::unique_ptr<Chunk> DetachFileChunk(TAudioFile& file, const char* id);
Chunk* FindFileChunk(TAudioFile& file, const char* id);
// Deletes every "smpl", then every "inst" entry.
void RemoveSamplerChunks(TMetaDataChunkList& chunks);
// Deletes every entry with the id (and, with a list type, whose payload of
// at least 5 bytes starts with it), appending each payload to bytes.
void ExtractChunks(TMetaDataChunkList& chunks, const char* id, const char* listType, QByteArray* bytes);
// The "smpl" then the "inst" chunk of the sampler information; a record
// read from a file without an "inst" chunk gets none while its key data
// stay the defaults.
QList<QByteArray> BuildSamplerChunks(const TSamplerInfo* info, int sampleRate);

} // namespace Riff
