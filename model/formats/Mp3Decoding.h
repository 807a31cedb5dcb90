#pragma once
// MP3 data inside Wave files is decoded by the codecs above the formats,
// which load the decoder library: the Wave reader asks for the decoded copy
// through this service, which the codecs provide from their install
// function. The answer is a value the reader waits for, in the middle of the
// Wave format's decoding step, so no signal serves, and the decoder library
// stays with the codecs.
#include "foundation/base/TProvidedService.h"
#include "foundation/core/TResult.h"
#include "model/file/FioApi.h"

class TAudioFile;
class TFileName;
class TSamplePattern;

class IMp3Decoding
{
public:
  virtual ~IMp3Decoding() = default;
  // Decodes the Layer-3 data of the file (the container's range of it) into
  // a cached copy and answers it opened; the error, with the decoder's own
  // code, when it cannot be decoded, which the neutral answer, without a
  // decoder, always says.
  virtual TResult<TAudioFile*> DecodeMp3ToCachedFile(const TFileName& name, const TSamplePattern& pattern,
                                                     const TFIO_ContainerInfo& container);
};
extern TProvidedService<IMp3Decoding> g_mp3Decoding;

// Why MP3 data cannot be decoded without the decoder library.
TError NoMp3DecoderError(const TFileName& name);
