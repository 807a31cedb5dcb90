#include "model/codecs/Mp3DecoderLibrary.h"

#include "foundation/core/TCriticalSection.h"
#include "framework/appkit/LibraryLoader.h"

#include <QLibrary>

namespace {

QLibrary* g_library = nullptr;
TMp3DecoderEntries g_entries;
bool g_bound = false;

template <typename F> bool Resolve(const char* name, F& pointer)
{
  return ResolveLibraryEntry(g_library, name, pointer);
}

} // namespace

bool LoadMp3DecoderLibrary()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  if (g_bound)
    return true;
  if (!g_library) {
    g_library = LoadApplicationModule(QStringLiteral("vada"));
    if (!g_library)
      return false;
  }
  bool all = Resolve("GetMp3DecoderVersion", g_entries.getVersion);
  all = Resolve("CreateMp3Decoder", g_entries.create) && all;
  all = Resolve("InitMp3Info", g_entries.initInfo) && all;
  all = Resolve("GetMp3Info", g_entries.getInfo) && all;
  all = Resolve("DecodeMp3Frame", g_entries.decodeFrame) && all;
  all = Resolve("SignalMp3Eof", g_entries.signalEof) && all;
  all = Resolve("EndMp3Decoder", g_entries.end) && all;
  g_bound = all;
  return all;
}

const TMp3DecoderEntries& Mp3Decoder()
{
  return g_entries;
}

void UnloadMp3DecoderLibrary()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  g_bound = false;
  g_entries = TMp3DecoderEntries();
  if (g_library)
    FreeQLibrary(g_library);
  g_library = nullptr;
}
