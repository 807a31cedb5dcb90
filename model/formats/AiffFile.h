#pragma once
// Reading and writing AIFF and AIFF-C files: big-endian chunks of a
// four-character id and a 32-bit size with payloads padded to even length,
// the sample rate as an 80-bit IEEE 754 extended value.
//
// Reading fills the physical audio file (pattern, data offset, frames, type
// record, sampler loops from "INST" and "MARK") and keeps every other chunk
// for rewriting; writing lays out "FORM", "COMM", the kept chunks, new
// "MARK" and "INST" chunks for the sampler loops and the "SSND" header.
// Float samples are written as AIFF-C ("fl32", "fl64").
#include <QByteArray>
#include <cstdint>

class TAudioFile;
class TFile;
class TFileName;
class TMetaDataChunkList;
class TSamplePattern;
struct TSamplerInfo;

namespace Aiff {

// Reads the file into the audio file; throws with the user's text. A
// failed read leaves no chunks and no sampler information.
void OpenFile(TAudioFile& file, const TFileName& name);
// The header bytes: the chunks of the list when they were read from an
// AIFF file, and new "MARK" and "INST" chunks for the sampler information.
// frames: in, the frames the header announces; out, the expected file size.
QByteArray BuildHeader(const TSamplePattern& pattern, const TMetaDataChunkList& chunks, int64_t& frames,
                       const TSamplerInfo* samplerInfo);
// Creates the file with its header; frames as for BuildHeader. Throws.
void CreateFile(const TFileName& name, const TSamplePattern& pattern, const TMetaDataChunkList& chunks,
                int64_t& frames, const TSamplerInfo* samplerInfo);
// Rewrites the header for dataBytes of written audio. Throws on a write
// failure.
bool FinishFile(TAudioFile& file, TFile& open, int64_t dataBytes, const TSamplerInfo* samplerInfo);

// 80-bit extended numbers, big-endian.
double ReadExtended(const uint8_t bytes[10]);
void WriteExtended(uint8_t bytes[10], double value);

} // namespace Aiff
