/*
 * Owns the single remembered format and the flag beside it, both handed out by reference for
 * callers to change directly.
 */
#include "model/document/RememberedSaveFormat.h"

#include "foundation/core/TAutoSetting.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <memory>

namespace {
std::unique_ptr<TAudioFileFormatConfig> g_remembered;
bool g_keep = false;

// Either callback destroys the current object, so a reference from RememberedSaveFormat must not
// be held across them.
const TAutoSetting kRememberedFormat(
    "AudioFileFormatConfig", [] { g_remembered = std::make_unique<TAudioFileFormatConfig>(); },
    [] { g_remembered.reset(); });
} // namespace

TAudioFileFormatConfig& RememberedSaveFormat()
{
  // Also before the named settings exist (tests, tools).
  if (!g_remembered)
    g_remembered = std::make_unique<TAudioFileFormatConfig>();
  return *g_remembered;
}

bool& KeepsRememberedSaveFormat()
{
  return g_keep;
}
