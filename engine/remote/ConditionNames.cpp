/*
 * Turns condition bits into display names. A control's single parameter address is mapped to the
 * bit it switches; the reverse search looks through a device's controls for the one that switches
 * a given bit and takes its name. When there is none, or it has no name, a generic text built from
 * the bit number is used. ConditionText ties this together by picking one set bit from a control's
 * mask.
 */
#include "engine/remote/ConditionNames.h"

#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteControlManager.h"

#include <QCoreApplication>

namespace ConditionNames {

namespace {

// The context must be the one in the QT_TRANSLATE_NOOP marks below, or the marked texts are not
// found in the translations.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TRemoteControlManager", text);
}

} // namespace

QString GenericConditionName(int bit, bool longForm)
{
  // The marks just register the texts for translation; Tr looks them up on each call, so a
  // language change takes effect. The order is that of the bits and matches kKeys in
  // ConditionBitOf.
  static const char* const kLongKeys[] = {QT_TRANSLATE_NOOP("TRemoteControlManager", "Shift"),
                                          QT_TRANSLATE_NOOP("TRemoteControlManager", "Alt"),
                                          QT_TRANSLATE_NOOP("TRemoteControlManager", "Control"),
                                          QT_TRANSLATE_NOOP("TRemoteControlManager", "Meta")};
  static const char* const kShortKeys[] = {
      QT_TRANSLATE_NOOP("TRemoteControlManager", "Shift"), QT_TRANSLATE_NOOP("TRemoteControlManager", "Alt"),
      QT_TRANSLATE_NOOP("TRemoteControlManager", "Ctrl"), QT_TRANSLATE_NOOP("TRemoteControlManager", "Meta")};
  if (bit >= 0 && bit < Remote::kFirstUniversalModifierBit)
    return Tr(longForm ? kLongKeys[bit] : kShortKeys[bit]);
  if (bit >= Remote::kFirstUniversalModifierBit && bit < Remote::kFirstOptionGroup1Bit)
    return (longForm ? Tr("Modifier #%1") : Tr("Mod #%1")).arg(bit - 3);
  if (bit >= Remote::kFirstOptionGroup1Bit && bit < Remote::kConditionBitCount) {
    const bool first = bit < Remote::kFirstOptionGroup2Bit;
    return (longForm ? Tr("Option #%1 (Group #%2)") : Tr("Opt #%1 Gr #%2"))
        .arg(bit - (first ? 9 : 17))
        .arg(first ? 1 : 2);
  }
  return QString();
}

int ConditionBitOf(const TRemoteControlManager& manager, const TMidiControl& control)
{
  // A control with no address or several has no single condition to stand for.
  if (control.Addresses().size() != 1)
    return -1;
  const TControllableParameter* parameter = manager.FindParameter(control.Addresses().front());
  if (!parameter)
    return -1;
  if (parameter->HasFlag(Remote::kModifierParameter)) {
    static const char* const kKeys[] = {"SimulShift", "SimulAlt", "SimulControl", "SimulMeta"};
    for (int bit = 0; bit < 4; ++bit)
      if (parameter->Name() == QLatin1String(kKeys[bit]))
        return bit;
    // The index counts from 0 while the shown number counts from 1.
    return parameter->Name() == QLatin1String("Modifier")
               ? Remote::kFirstUniversalModifierBit + parameter->Index()
               : -1;
  }
  if (parameter->HasFlag(Remote::kOptionGroup1))
    return Remote::kFirstOptionGroup1Bit + parameter->Index();
  if (parameter->HasFlag(Remote::kOptionGroup2))
    return Remote::kFirstOptionGroup2Bit + parameter->Index();
  return -1;
}

QString ConditionName(const TRemoteControlManager& manager, const TMidiControlDevice& device, int bit,
                      bool longForm)
{
  for (const auto& control : device.Controls()) {
    if (ConditionBitOf(manager, *control) != bit)
      continue;
    if (!control->Name().isEmpty())
      return control->Name();
    // The first control that switches the bit decides; if it has no name, later ones are not
    // asked.
    break;
  }
  return GenericConditionName(bit, longForm);
}

TConditionText ConditionText(const TRemoteControlManager& manager, const TMidiControl& control, int n,
                             bool longForm)
{
  int seen = 0;
  for (int bit = 0; bit < Remote::kConditionBitCount; ++bit) {
    // The counter moves on set bits alone, because the right side is skipped for clear ones. With
    // conditions 0x12 and n = 1, bit 1 is passed over and bit 4 is the result.
    if (!(control.Conditions() & (1u << bit)) || seen++ != n)
      continue;
    return {control.Device() ? ConditionName(manager, *control.Device(), bit, longForm)
                             : GenericConditionName(bit, longForm),
            bit};
  }
  // Fewer than n + 1 conditions are set: the text is empty and the bit is -1.
  return {};
}

} // namespace ConditionNames
