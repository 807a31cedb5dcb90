#pragma once

#include <QByteArray>

#include <memory>

namespace Riff {
struct Chunk;
}
class TAudioFile;
class TSamplePattern;
struct TSamplerInfo;

// The header a new file of the pattern would start with (the default type of
// the pattern, as CreateForWriting makes it), carrying the file's metadata
// chunks, the extra chunk when given, and the sampler record; no audio.
// Empty on any failure. Writers that store audio elsewhere put these bytes
// in front of it. The file and the chunk are left as they were.
QByteArray BuildAudioFileHeader(TAudioFile* file, const std::shared_ptr<TSamplerInfo>& samplerInfo,
                                const TSamplePattern& pattern, Riff::Chunk* extraChunk);
