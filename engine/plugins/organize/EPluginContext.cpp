/*
 * Maps a context to its stored name by using the enum value as table index, so the names must stay
 * in value order.
 */
#include "engine/plugins/organize/EPluginContext.h"

QString GetPluginContextName(EPluginContext context)
{
  static const char* const kNames[kPluginContextCount] = {
      "AnyContext",  "MasterSection", "PostMaster",   "PlaybackProcessing",
      "MontageClip", "MontageTrack",  "MasterOutput", "Batch"};
  const int index = static_cast<int>(context);
  return index >= 0 && index < kPluginContextCount ? QString::fromLatin1(kNames[index]) : QString();
}
