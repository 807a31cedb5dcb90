/*
 * Keeps one static table of function pointers and one binder, made on first use, that fills it, so
 * loading, calling and unloading all work on the same state.
 */
#include "model/codecs/OggVorbisLibraries.h"

#include "foundation/core/TLibraryBinder.h"

namespace {

TOggVorbisFunctions g_functions;

// The values index the library list given to the binder, so both must keep the same order.
enum ELibrary
{
  kOgg,
  kVorbis,
};

TLibraryBinder& Binder()
{
  static TLibraryBinder binder(
      {ApplicationModulePath(QStringLiteral("Ogg")), ApplicationModulePath(QStringLiteral("Vorbis"))},
      [](TLibraryBinder& symbols) {
#define SONMIRA_BIND_VORBIS(name) symbols.AddSymbol(#name, g_functions.name, kVorbis);
#define SONMIRA_BIND_OGG(name) symbols.AddSymbol(#name, g_functions.name, kOgg);
        SONMIRA_VORBIS_FUNCTIONS(SONMIRA_BIND_VORBIS)
        SONMIRA_OGG_FUNCTIONS(SONMIRA_BIND_OGG)
#undef SONMIRA_BIND_VORBIS
#undef SONMIRA_BIND_OGG
      });
  return binder;
}

} // namespace

bool LoadOggVorbisLibraries()
{
  return bool(Binder().Bind());
}

const TOggVorbisFunctions& OggVorbis()
{
  return g_functions;
}

void UnloadOggVorbisLibraries()
{
  Binder().Unload();
}
