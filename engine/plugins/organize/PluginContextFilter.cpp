/*
 * Decides whether a plug-in is offered in a context by running a chain of refusals, from general
 * type rules to single plug-ins, and then asking the user's setting that belongs to the context.
 * The order matters: offline plug-ins get their final answer midway and never reach the settings
 * at the end.
 */
#include "engine/plugins/organize/PluginContextFilter.h"

#include "engine/plugins/organize/PluginSettings.h"

namespace {

constexpr int kTypeDirectX = 4;
constexpr int kInternalNodeBit = 0x40;
// The maker's QBX 3 plug-ins that make no sense inside a montage chain: two
// channel downmixers and a test generator.
const char* const kExcludedFromMontageClassIds[] = {
    "{5E1A0C71-3B2F-4D8A-9C61-0D7E2F4B9A10}",
    "{5E1A0C71-3B2F-4D8A-9C61-0D7E2F4B9A11}",
    "{8B6D4E22-71C9-4F05-A3E8-6C2D1B0F7E30}",
};
const QString kZizuzi = QStringLiteral("Zizuzi");
const QString kVivuDedozi = QStringLiteral("Vivu Dedozi");
const QString kMasterSectionVolume = QStringLiteral("Master Section Volume");

bool IsMontageContext(EPluginContext context)
{
  return context == EPluginContext::kMontageClip || context == EPluginContext::kMontageTrack ||
         context == EPluginContext::kMontageOutput;
}

bool IsExcludedFromMontage(const QByteArray& classId)
{
  for (const char* id : kExcludedFromMontageClassIds)
    if (classId == id)
      return true;
  return false;
}

} // namespace

bool IsPluginAllowedInContext(const TPluginInfo& entry, EPluginContext context, bool excludeOffline)
{
  const TPluginRef& ref = entry.Ref;
  // Not a pure read: a key without settings gets its defaults stored in the shared table here.
  const TPluginUserSettings settings = GetPluginUserSettings(ref.GetKey());
  const int type = ref.GetType();
  const QString& name = ref.GetName();
  const bool montage = IsMontageContext(context);
  const bool batch = context == EPluginContext::kBatch;

  if (!settings.IsInAnyMenu() && context != EPluginContext::kAny)
    return false;
  if (type & kInternalNodeBit)
    return false;
  if (type == kPluginTypeQueueNode)
    return false;
  // Final for offline types: they pass only in a batch, and only when the caller does not exclude
  // them.
  if (type & kPluginTypeOfflineBit)
    return batch && !excludeOffline;
  if (type == kTypeDirectX && montage)
    return false;
  if ((type & kPluginTypeSourceBit) && (montage || batch))
    return false;
  if (type == kPluginTypeMasterBuiltIn) {
    if (!batch)
      return false;
    if (ref.GetKey() == MakePluginKey(kMasterSectionVolume, kPluginTypeMasterBuiltIn, QByteArray()))
      return false;
  }
  if ((montage || batch) && entry.Category == QLatin1String("Generator"))
    return false;
  // Within a montage only the two QBX types can pass; Zizuzi is accepted in a clip but not in a
  // track or the montage output.
  if (montage) {
    if (type == kPluginTypeQbx2) {
      if (context != EPluginContext::kMontageClip && name == kZizuzi)
        return false;
    } else if (type == kPluginTypeQbx3) {
      if (IsExcludedFromMontage(ref.GetUniqueId()))
        return false;
    } else {
      return false;
    }
  } else if (type == kPluginTypeQbx2 && (name == kVivuDedozi || name == kZizuzi)) {
    return false;
  }
  switch (context) {
  case EPluginContext::kPlaybackProcessing:
    return settings.playback;
  case EPluginContext::kPostMaster:
    return settings.final;
  // A batch and the common list ignore the enabled setting, but a batch plug-in must still be in
  // some menu, as tested at the top.
  default:
    return settings.enabled || batch || context == EPluginContext::kAny;
  }
}
