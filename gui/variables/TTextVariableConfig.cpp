/*
 * Keeps a list of text variables as a preset that can be compared, copied, cleared and streamed.
 * WriteState and RestoreState mirror each other: the base class's state first, then the "var"
 * section, so a change to one needs the same change in the other.
 */
#include "gui/variables/TTextVariableConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TTextVariableConfig::TTextVariableConfig()
    : TAbstractPreset(QStringLiteral("TextVariableConfig"), QStringLiteral("Presets/TextVariables"))
{
}

// Tells equal from different only, with no ordering: 0 for the same list, 1 otherwise or for
// another preset type.
int TTextVariableConfig::Compare(const TAbstractPreset& other) const
{
  const auto* o = dynamic_cast<const TTextVariableConfig*>(&other);
  return o && o->variables == variables ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TTextVariableConfig::Clone() const
{
  return std::make_unique<TTextVariableConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TTextVariableConfig::CreateDefault() const
{
  return std::make_unique<TTextVariableConfig>();
}

bool TTextVariableConfig::ResetToDefaults()
{
  variables.clear();
  return true;
}

void TTextVariableConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.MoveDown("var");
  stream.SetValue(int(variables.size()), "cnt");
  for (int i = 0; i < variables.size(); ++i)
    variables.at(i).WriteState(stream, "itm", i);
  stream.ExitXmlSection();
}

void TTextVariableConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // Without the section the present list stays, and there is no section to exit.
  if (!stream.MoveDown("var"))
    return;
  variables.clear();
  const int count = stream.GetValue(0, "cnt");
  for (int i = 0; i < count; ++i) {
    TTextVariable variable;
    // An entry that fails to restore is skipped, so the list can end up shorter than the count.
    if (variable.RestoreState(stream, "itm", i))
      variables.append(variable);
  }
  stream.ExitXmlSection();
}
