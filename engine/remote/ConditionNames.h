#pragma once

#include <QString>

class TMidiControl;
class TMidiControlDevice;
class TRemoteControlManager;

// The names of a control's conditions as the devices page shows them: the
// name of the device's own control that switches the condition (a foot
// switch bound to "SimulShift" names Shift), else the generic name.
namespace ConditionNames {

// "Shift", "Modifier #2" ("Mod #2"), "Option #3 (Group #1)" ("Opt #3 Gr #1");
// empty for a bit that is no condition.
QString GenericConditionName(int bit, bool longForm);
// The condition bit a parameter switches (the key modifiers, the universal
// modifiers and the options), or -1.
int ConditionBitOf(const TRemoteControlManager& manager, const TMidiControl& control);
QString ConditionName(const TRemoteControlManager& manager, const TMidiControlDevice& device, int bit,
                      bool longForm);

struct TConditionText
{
  QString text;
  int bit = -1;
};
// The control's n-th set condition (from bit 0 up), or none.
TConditionText ConditionText(const TRemoteControlManager& manager, const TMidiControl& control, int n,
                             bool longForm);

} // namespace ConditionNames
