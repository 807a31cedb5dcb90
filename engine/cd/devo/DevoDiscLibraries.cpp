#include "engine/cd/devo/DevoDiscLibraries.h"

#include "engine/cd/devo/DevoBurnCalls.h"
#include "engine/cd/devo/DevoIsofsCalls.h"

#include "foundation/core/TLibraryBinder.h"

namespace {

// The libraries' interface numbers, which their files and their Debian
// packages (libburn4, libisofs6) are named after.
constexpr const char kBurnFile[] = "libburn.so.4";
constexpr const char kIsofsFile[] = "libisofs.so.6";

// Written by the binder while the libraries load, read-only afterwards.
TBurnCalls g_burn;
TIsofsCalls g_isofs;

// Why the libraries cannot be used; empty once they are loaded.
QString Load()
{
  // Never unloaded: their global starts cannot be undone while a drive may
  // still be in use, so the binder stays for the rest of the run (kept
  // where the leak checker sees it).
  static auto* const binder = new TLibraryBinder(
      {QString::fromLatin1(kBurnFile), QString::fromLatin1(kIsofsFile)}, [](TLibraryBinder& symbols) {
#define SONMIRA_BURN_BIND(name) symbols.AddSymbol(#name, g_burn.name, 0);
        SONMIRA_BURN_FUNCTIONS(SONMIRA_BURN_BIND)
#undef SONMIRA_BURN_BIND
#define SONMIRA_ISOFS_BIND(name) symbols.AddSymbol(#name, g_isofs.name, 1);
        SONMIRA_ISOFS_FUNCTIONS(SONMIRA_ISOFS_BIND)
#undef SONMIRA_ISOFS_BIND
      });
  if (const TLibraryBinding bound = binder->Bind(); !bound)
    return bound.ErrorText();
  return {};
}

const QString& LoadError()
{
  static const QString error = Load();
  return error;
}

} // namespace

bool LoadDiscLibraries()
{
  return LoadError().isEmpty();
}

QString DiscLibrariesLoadError()
{
  return LoadError();
}

QString DiscLibraryStartFailure(const QString& text)
{
  return LoadError().isEmpty() ? text : QStringLiteral("%1 %2").arg(text, LoadError());
}

const TBurnCalls& Burn()
{
  return g_burn;
}

const TIsofsCalls& Isofs()
{
  return g_isofs;
}
