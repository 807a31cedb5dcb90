#pragma once

#include <QMetaType>
#include <QString>

// The place where a plug-in is chosen. The values are stored (the sections
// of the recently used plug-ins) and compared, so they never change.
enum class EPluginContext : int
{
  kAny = 0,                // the plug-in settings tree and the common recent list
  kMasterSection = 1,      // the effect slots of the master section
  kPostMaster = 2,         // the final effect / dithering slot
  kPlaybackProcessing = 3, // the playback-processing slot
  kMontageClip = 4,
  kMontageTrack = 5,
  kMontageOutput = 6,
  kBatch = 7
};
Q_DECLARE_METATYPE(EPluginContext)
constexpr int kPluginContextCount = 8;

// The stored name of a context ("AnyContext" ... "Batch"); empty outside 0-7.
QString GetPluginContextName(EPluginContext context);
