#include "model/formats/Mp2Library.h"

#include "foundation/core/TCriticalSection.h"
#include "framework/appkit/LibraryLoader.h"

#include <QLibrary>

namespace {

QLibrary* g_library = nullptr;
TMp2Library g_entries;
bool g_bound = false;

template <typename F> bool Resolve(const char* name, F& pointer)
{
  return ResolveLibraryEntry(g_library, name, pointer);
}

} // namespace

const TMp2Library* LoadMp2Library()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  if (g_bound)
    return &g_entries;
  if (!g_library) {
    g_library = LoadApplicationModule(QStringLiteral("Mp2"));
    if (!g_library)
      return nullptr; // tried again next time
  }
  bool all = Resolve("Mp2EncoderInit", g_entries.encoderInit);
  all = Resolve("Mp2EncoderEncode", g_entries.encoderEncode) && all;
  all = Resolve("Mp2EncoderEnd", g_entries.encoderEnd) && all;
  all = Resolve("Mp2DecoderInit", g_entries.decoderInit) && all;
  all = Resolve("Mp2DecoderFill", g_entries.decoderFill) && all;
  all = Resolve("Mp2DecoderFillIsOver", g_entries.decoderFillIsOver) && all;
  all = Resolve("Mp2DecoderDecode", g_entries.decoderDecode) && all;
  all = Resolve("Mp2DecoderEnd", g_entries.decoderEnd) && all;
  g_bound = all;
  return all ? &g_entries : nullptr;
}

void UnloadMp2Library()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  g_bound = false;
  g_entries = TMp2Library();
  if (g_library)
    FreeQLibrary(g_library);
  g_library = nullptr;
}
