#include "model/codecs/CodecAnswers.h"

#include "model/codecs/BuiltInFormats.h"
#include "model/codecs/Mp3CachedCopy.h"

void InstallCodecAnswers()
{
  // MP3 data inside Wave files is decoded by the codecs.
  static TMp3DecodingAnswer mp3Decoding;
  g_mp3Decoding.Provide(&mp3Decoding);
  // The built-in codec formats, registered after the format libraries in
  // this order; once, so that installing again adds none twice.
  static const bool registered = (AddBuiltInFormatRegistrations(), true);
  static_cast<void>(registered);
}

void RemoveCodecAnswers()
{
  g_mp3Decoding.Provide(nullptr);
}
