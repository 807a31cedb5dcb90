/*
 * Defines the hooks for parsing MPEG audio streams and decoding MP3 files, with the answers they
 * give by default. Parsing then fails with an exception, while decoding answers null and so leaves
 * the caller without a file.
 */
#include "audio/formats/MpegAudioStream.h"

#include "platform/zodu/TException.h"

void IMpegAudioStreamHook::ParseMpegAudioStream(TAudioFile&, const TMpegByteSource&, bool, int64_t, int64_t,
                                                TMpegStreamFacts&)
{
  throw TException(); // silent: the opener reports the file as unreadable
}

THook<IMpegAudioStreamHook> g_mpegAudioStreamHook("audio/formats: MPEG audio stream parser");

TAudioFile* IMp3DecodingHook::DecodeMp3ToCachedFile(QWidget*, const TFileName&, const TSamplePattern&,
                                                    const TFIO_ContainerInfo&)
{
  return nullptr;
}

THook<IMp3DecodingHook> g_mp3DecodingHook("audio/formats: MP3 decoding into cached copies");
