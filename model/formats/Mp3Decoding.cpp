#include "model/formats/Mp3Decoding.h"

TAudioFile* IMp3DecodingHook::DecodeMp3ToCachedFile(const TFileName&, const TSamplePattern&,
                                                    const TFIO_ContainerInfo&)
{
  return nullptr;
}

THook<IMp3DecodingHook> g_mp3DecodingHook("model/formats: MP3 decoding into cached copies");
