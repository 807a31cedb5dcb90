/*
 * Binds the codec library's entry points into one table on demand and hands out that table.
 */
#include "model/formats/Mp2Library.h"

#include "foundation/core/TLibraryBinder.h"

namespace {

// Every successful load answers the address of this one table, so callers own nothing and must not
// delete it.
TMp2Library g_entries;

TLibraryBinder& Binder()
{
  // Built on the first call, which C++ runs only once even when several threads arrive together.
  // Each name is paired with the field that receives its address, so the two must agree in
  // function type.
  static TLibraryBinder binder({ApplicationModulePath(QStringLiteral("Mp2"))}, [](TLibraryBinder& symbols) {
    symbols.AddSymbol("Mp2EncoderInit", g_entries.encoderInit);
    symbols.AddSymbol("Mp2EncoderEncode", g_entries.encoderEncode);
    symbols.AddSymbol("Mp2EncoderEnd", g_entries.encoderEnd);
    symbols.AddSymbol("Mp2DecoderInit", g_entries.decoderInit);
    symbols.AddSymbol("Mp2DecoderFill", g_entries.decoderFill);
    symbols.AddSymbol("Mp2DecoderFillIsOver", g_entries.decoderFillIsOver);
    symbols.AddSymbol("Mp2DecoderDecode", g_entries.decoderDecode);
    symbols.AddSymbol("Mp2DecoderEnd", g_entries.decoderEnd);
  });
  return binder;
}

} // namespace

const TMp2Library* LoadMp2Library()
{
  // A library that is missing now is tried again next time.
  return Binder().Bind() ? &g_entries : nullptr;
}

void UnloadMp2Library()
{
  // Entry points taken from the table earlier must no longer be called after this.
  Binder().Unload();
}
