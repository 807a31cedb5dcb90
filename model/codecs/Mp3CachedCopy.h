#pragma once
// MPEG Layer-3 data decoded by the "vada" library into a cached 32-bit float
// Wave copy that is opened in place of the source.
#include "model/formats/Mp3Decoding.h"

class TAudioFile;
class TFileName;
class TSamplePattern;

// Decodes the MP3 stream of the file (only the container's range of it, when
// one is given) into the file cache, or into outputName when that is not
// empty, and answers the opened copy; an unchanged source finds its copy
// again without decoding. The pattern gives the channel count and rate the
// stream is expected to have; the stream's own win. The error, naming the
// file, when the library cannot be loaded, nothing could be decoded (the
// decoder's code in TError::code) or the copy cannot be written.
TResult<TAudioFile*> DecodeMp3ToCachedFile(const TFileName& name, const TSamplePattern& pattern,
                                           const TFileName& outputName,
                                           const TFIO_ContainerInfo* container = nullptr);

// The decoder as the formats reach it.
class TMp3DecodingAnswer : public IMp3Decoding
{
public:
  TResult<TAudioFile*> DecodeMp3ToCachedFile(const TFileName& name, const TSamplePattern& pattern,
                                             const TFIO_ContainerInfo& container) override;
};

// Puts the decoding slots (open, decode, end) into a format record: the
// MP3 format decodes its files with them, reading through its host table.
void FillMp3DecodingSlots(FIO_TFormatInfo& info, const FIO_THostInfo& host);
