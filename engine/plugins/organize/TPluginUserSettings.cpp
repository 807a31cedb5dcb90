/*
 * Compares the per-plug-in settings and stores each record as a section of its own in a tagged
 * stream. Writer and reader go through the same tag constants, and after a successful call both
 * leave the stream at the section where they found it.
 */
#include "engine/plugins/organize/TPluginUserSettings.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {
// These names are part of the stored format. After a renaming, values saved under the old tag are
// no longer found.
constexpr const char* kEnabledTag = "ena";
constexpr const char* kFinalTag = "pm";
constexpr const char* kPlaybackTag = "pp";
constexpr const char* kGenTag = "gen";
constexpr const char* kFavouriteTag = "fav";
constexpr const char* kDynTag = "Dyn";
constexpr const char* kCategoryTag = "cat";
} // namespace

// The unused gen and dyn count as well, so records differing just there are unequal.
bool TPluginUserSettings::operator==(const TPluginUserSettings& other) const
{
  return enabled == other.enabled && final == other.final && playback == other.playback && gen == other.gen &&
         dyn == other.dyn && favourite == other.favourite && category == other.category;
}

void WritePluginUserSettings(const TPluginUserSettings& settings, TTaggedOutputStream& stream,
                             const char* section, int index)
{
  // Remembered so that the caller can go on with the next index from the same parent section.
  const TTaggedStream::TSectionToken start = stream.GetCurrentSection();
  stream.MoveDown(section, index);
  stream.SetValue(settings.enabled, kEnabledTag);
  stream.SetValue(settings.final, kFinalTag);
  stream.SetValue(settings.playback, kPlaybackTag);
  stream.SetValue(settings.gen, kGenTag);
  stream.SetValue(settings.favourite, kFavouriteTag);
  stream.SetValue(int(settings.dyn), kDynTag);
  stream.SetValue(settings.category, kCategoryTag);
  stream.RestoreSection(start);
}

bool ReadPluginUserSettings(TPluginUserSettings& settings, TTaggedInputStream& stream, const char* section,
                            int index)
{
  const TTaggedStream::TSectionToken start = stream.GetCurrentSection();
  // A missing section leaves the record untouched.
  if (!stream.MoveDown(section, index))
    return false;
  settings.enabled = stream.GetValue(settings.enabled, kEnabledTag);
  settings.final = stream.GetValue(settings.final, kFinalTag);
  settings.playback = stream.GetValue(settings.playback, kPlaybackTag);
  settings.gen = stream.GetValue(settings.gen, kGenTag);
  settings.favourite = stream.GetValue(settings.favourite, kFavouriteTag);
  // Bounded before narrowing to eight bits: a stored 300 becomes 127, where a bare cast would wrap
  // it to 44.
  settings.dyn = static_cast<qint8>(qBound(-128, stream.GetValue(int(settings.dyn), kDynTag), 127));
  settings.category = stream.GetValue(settings.category, kCategoryTag);
  stream.RestoreSection(start);
  return true;
}
