/*
 * Binds the decoder's entry points into one shared table and hands that table out. The pointers
 * start out null, so a caller must have had true from LoadMp3DecoderLibrary before calling through
 * Mp3Decoder.
 */
#include "model/codecs/Mp3DecoderLibrary.h"

#include "foundation/core/TLibraryBinder.h"
#include "model/codecs/Mp3EncoderLibrary.h"

namespace {

TMp3DecoderEntries g_entries;

TLibraryBinder& Binder()
{
  // The library whose encoding half the MP3 encoder loads.
  static TLibraryBinder binder({Mp3LibraryPath()}, [](TLibraryBinder& symbols) {
    // Pairs an exported name with the table member that receives its address.
    symbols.AddSymbol("GetMp3DecoderVersion", g_entries.getVersion);
    symbols.AddSymbol("CreateMp3Decoder", g_entries.create);
    symbols.AddSymbol("InitMp3Info", g_entries.initInfo);
    symbols.AddSymbol("GetMp3Info", g_entries.getInfo);
    symbols.AddSymbol("DecodeMp3Frame", g_entries.decodeFrame);
    symbols.AddSymbol("SignalMp3Eof", g_entries.signalEof);
    symbols.AddSymbol("EndMp3Decoder", g_entries.end);
  });
  return binder;
}

} // namespace

bool LoadMp3DecoderLibrary()
{
  return bool(Binder().Bind());
}

const TMp3DecoderEntries& Mp3Decoder()
{
  return g_entries;
}

void UnloadMp3DecoderLibrary()
{
  Binder().Unload();
}
