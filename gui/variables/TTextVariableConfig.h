#pragma once
// A preset of user variables ("Presets/TextVariables"): the list the
// variables dialog loads in place of its user variables.
#include "foundation/variables/TTextVariable.h"
#include "framework/appkit/TAbstractPreset.h"

#include <QList>

class TTextVariableConfig : public TAbstractPreset
{
public:
  TTextVariableConfig();

  QList<TTextVariable> variables;

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  // The list under "var": "cnt", then each entry as "itm" with its index.
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
};
