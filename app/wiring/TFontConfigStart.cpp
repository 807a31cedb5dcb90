#include "app/wiring/TFontConfigStart.h"

#include "foundation/core/TLibraryBinder.h"

namespace {

// fontconfig's interface number, which its file and its Debian package
// (libfontconfig1) are named after.
constexpr const char kLibraryFile[] = "libfontconfig.so.1";

void StartFontConfig()
{
  using FnInit = int (*)();
  static FnInit init = nullptr;
  // Kept loaded for the rest of the run, as Qt keeps it (kept where the leak
  // checker sees it).
  static auto* const binder =
      new TLibraryBinder({QString::fromLatin1(kLibraryFile)},
                         [](TLibraryBinder& symbols) { symbols.AddSymbol("FcInit", init); });
  if (binder->Bind())
    (void)init();
}

} // namespace

TFontConfigStart::TFontConfigStart() : m_thread(StartFontConfig) {}

TFontConfigStart::~TFontConfigStart()
{
  Wait();
}

void TFontConfigStart::Wait()
{
  if (m_thread.joinable())
    m_thread.join();
}
