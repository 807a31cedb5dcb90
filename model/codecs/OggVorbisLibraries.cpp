#include "model/codecs/OggVorbisLibraries.h"

#include "foundation/core/TCriticalSection.h"
#include "framework/appkit/LibraryLoader.h"

#include <QLibrary>

namespace {

QLibrary* g_ogg = nullptr;
QLibrary* g_vorbis = nullptr;
TOggVorbisFunctions g_functions;
bool g_bound = false;

} // namespace

bool LoadOggVorbisLibraries()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  if (g_bound)
    return true;
  if (!g_ogg)
    g_ogg = LoadApplicationModule(QStringLiteral("Ogg"));
  if (!g_vorbis)
    g_vorbis = LoadApplicationModule(QStringLiteral("Vorbis"));
  if (!g_ogg || !g_vorbis)
    return false;
  bool all = true;
#define SONMIRA_RESOLVE_VORBIS(name) all = ResolveLibraryEntry(g_vorbis, #name, g_functions.name) && all;
#define SONMIRA_RESOLVE_OGG(name) all = ResolveLibraryEntry(g_ogg, #name, g_functions.name) && all;
  SONMIRA_VORBIS_FUNCTIONS(SONMIRA_RESOLVE_VORBIS)
  SONMIRA_OGG_FUNCTIONS(SONMIRA_RESOLVE_OGG)
#undef SONMIRA_RESOLVE_VORBIS
#undef SONMIRA_RESOLVE_OGG
  g_bound = all;
  return all;
}

const TOggVorbisFunctions& OggVorbis()
{
  return g_functions;
}

void UnloadOggVorbisLibraries()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  g_bound = false;
  g_functions = TOggVorbisFunctions();
  for (QLibrary** library : {&g_vorbis, &g_ogg}) {
    if (*library)
      FreeQLibrary(*library);
    *library = nullptr;
  }
}
