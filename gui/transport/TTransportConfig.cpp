/*
 * Keeps the transport options as a preset that can be compared, copied, reset, stored and saved
 * through a dialog. One table ties each stored tag to a member, and comparing, writing and reading
 * all walk it, so an option added there takes part in all three. The forms that take a section
 * name open that section and then call the plain forms, which handle the base state before the
 * options.
 */
#include "gui/transport/TTransportConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/transport/TSaveTransportPreset.h"

#include <QCoreApplication>

namespace {

// One stored option: an integer or a boolean member.
struct TStoredOption
{
  const char* tag;
  // Exactly one of the two member pointers is set in each row. The loops test this one and use the
  // other when it is null, so a row with neither would dereference a null member pointer.
  int TTransportConfig::*integer;
  bool TTransportConfig::*boolean;
};

using C = TTransportConfig;

// The stored order of the options; reading follows the same order.
const TStoredOption kStoredOptions[] = {
    {"anc", &C::m_anchor, nullptr},
    {"nan", &C::m_navigation, nullptr},
    {"ran", &C::m_range, nullptr},
    {"wra", nullptr, &C::m_cycle},
    {"aup", nullptr, &C::m_autoSelectAnchor},
    {"aur", nullptr, &C::m_autoSelectRange},
    {"mcb", nullptr, &C::m_cursorBackStandard},
    {"mbl", nullptr, &C::m_cursorBackAutomated},
    {"ski", nullptr, &C::m_skip},
    {"jog", nullptr, &C::m_jog},
    {"loo", nullptr, &C::m_loop},
    {"pri", &C::m_preRollTime, nullptr},
    {"tri", &C::m_postRollTime, nullptr},
    {"pre", nullptr, &C::m_preRoll},
    {"pos", nullptr, &C::m_postRoll},
    {"nlo", &C::m_loopCount, nullptr},
    {"tu", &C::m_timeUnit, nullptr},
    {"apl", &C::m_actionOnSelect, nullptr},
    {"ros", nullptr, &C::m_restoreOnStop},
    {"are", nullptr, &C::m_autoReplay},
    {"aus", nullptr, &C::m_autoSolo},
    {"p1", nullptr, &C::m_preRollForRange},
    {"p2", nullptr, &C::m_preRollForFrom},
    {"p3", nullptr, &C::m_preRollForTo},
    {"p4", nullptr, &C::m_postRollForRange},
    {"p5", nullptr, &C::m_postRollForFrom},
    {"p6", nullptr, &C::m_postRollForTo},
};

} // namespace

TTransportConfig::TTransportConfig()
    : TAbstractPreset(QStringLiteral("Transport"), QStringLiteral("Presets/Transport"))
{
}

TTransportConfig::~TTransportConfig() = default;

QString TTransportConfig::NameOfDefaultSettings()
{
  return QCoreApplication::translate("TTransportConfig", "Default Settings");
}

// Answers 0 for equal and 1 for different, with no ordering between presets; another preset type
// counts as different.
int TTransportConfig::Compare(const TAbstractPreset& other) const
{
  const auto* o = dynamic_cast<const TTransportConfig*>(&other);
  if (!o)
    return 1;
  // The automatic flags must match first, and the value counts only if they are off. With both
  // flags on, anchors 4 and 8 compare as equal; with both off they differ.
  if (m_autoSelectAnchor != o->m_autoSelectAnchor || (!m_autoSelectAnchor && m_anchor != o->m_anchor))
    return 1;
  if (m_autoSelectRange != o->m_autoSelectRange || (!m_autoSelectRange && m_range != o->m_range))
    return 1;
  for (const TStoredOption& option : kStoredOptions) {
    // Both were settled above, and comparing them here would undo the exemption under automatic
    // selection.
    if (option.integer == &C::m_anchor || option.integer == &C::m_range)
      continue;
    if (option.integer ? this->*option.integer != o->*option.integer
                       : this->*option.boolean != o->*option.boolean)
      return 1;
  }
  return 0;
}

std::unique_ptr<TAbstractPreset> TTransportConfig::Clone() const
{
  return std::make_unique<TTransportConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TTransportConfig::CreateDefault() const
{
  return std::make_unique<TTransportConfig>();
}

// Assigning a fresh object takes the base state back to the constructor's values along with the
// options.
bool TTransportConfig::ResetToDefaults()
{
  *this = TTransportConfig();
  return true;
}

void TTransportConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  for (const TStoredOption& option : kStoredOptions) {
    if (option.integer)
      stream.SetValue(this->*option.integer, option.tag);
    else
      stream.SetValue(this->*option.boolean, option.tag);
  }
}

void TTransportConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  for (const TStoredOption& option : kStoredOptions) {
    // The present value goes in as the fallback, so what an option holds after an incomplete file
    // depends on the object's state before the call.
    if (option.integer)
      this->*option.integer = stream.GetValue(this->*option.integer, option.tag);
    else
      this->*option.boolean = stream.GetValue(this->*option.boolean, option.tag);
  }
}

void TTransportConfig::WriteState(TTaggedOutputStream& stream, const char* section) const
{
  // The scope must live until the nested call returns, as that call writes at the stream's current
  // level.
  TTaggedSectionScope scope(stream, section);
  WriteState(stream);
}

bool TTransportConfig::RestoreState(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  RestoreState(stream);
  return true;
}

bool TTransportConfig::PrepareSaveAs(QWidget* parent, const QString& folder, const QString& proposedTitle,
                                     TSavePresetHelper& request)
{
  TSaveTransportPreset dialog(parent, *this, folder, TSaveTransportPreset::OfferedTitle(proposedTitle));
  // A cancelled dialog ends here, before ApplyTo runs. After acceptance the answer is ApplyTo's
  // own.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  return dialog.ApplyTo(*this, request);
}
