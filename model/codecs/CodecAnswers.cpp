#include "model/codecs/CodecAnswers.h"

#include "framework/shell/AppHooks.h"
#include "model/codecs/BuiltInFormats.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp3CachedCopy.h"
#include "model/codecs/Mp3DecoderLibrary.h"
#include "model/codecs/OggVorbisLibraries.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/Mp2Library.h"

namespace {

// The shell loads the format libraries at start-up and unloads them at
// shutdown; the codecs hold the libraries.
class TShellFormats : public IShellFormatServices
{
public:
  void LoadFileInputOutputPlugins() override
  {
    LoadFioPlugins();
    BuildKnownExtensionLists();
  }
  void UnloadCodecLibraries() override
  {
    UnloadOggVorbisLibraries();
    UnloadFlacWrapper();
    UnloadMp2Library();
    UnloadMp3DecoderLibrary();
  }
};

} // namespace

void InstallCodecAnswers()
{
  static TShellFormats shellFormats;
  g_shellFormatServices.Install(&shellFormats);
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
  g_shellFormatServices.Install(nullptr);
}
