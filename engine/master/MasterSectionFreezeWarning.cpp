// The warning a rendering gives when an adaptive plug-in in the master
// section is not frozen: its first moments would be processed while it
// still learns the material.
#include "engine/master/TMasterSection.h"
#include "engine/plugins/host/QBXWrapper.h"
#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/processing/TPlugin.h"

namespace {

// The adaptive plug-in, by its class id.
const char kAdaptivePluginKey[] = "{B1472B8D-63BE-4600-9E2A-F0AFFDCE4347}";

} // namespace

bool TMasterSection::HasActiveEffectWithParameterAtMost(const QByteArray& key, const QString& title,
                                                        double limit) const
{
  for (slotIndex_t slot = 0; slot < kEffectSlotCount; ++slot) {
    const TPlugin* plugin = GetSlotElement(slot);
    if (!plugin || !IsSlotActive(slot) || plugin->ref.GetKey() != key)
      continue;
    const auto* wrapper = dynamic_cast<const QBXWrapper*>(plugin->element);
    TQbx3Plugin* qbx3 = wrapper ? ::GetQbx3Plugin(wrapper->Shell()) : nullptr;
    if (!qbx3)
      continue;
    const QByteArray parameter = qbx3->FindParameterIdByTitle(title);
    if (!parameter.isEmpty() && qbx3->GetParameterValue(parameter) <= limit)
      return true;
  }
  return false;
}

bool TMasterSection::NeedsFreezeWarning() const
{
  return HasActiveEffectWithParameterAtMost(kAdaptivePluginKey, QStringLiteral("Freeze"), 0.5);
}
