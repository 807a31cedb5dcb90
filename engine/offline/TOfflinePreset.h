#pragma once
// The preset slots that every offline tool's preset kind fills the same way:
// a kind compares, copies and resets by its values alone (SameValues), and
// a copy or a reset carries the base state as assignment does.
#include "framework/appkit/TAbstractPreset.h"

#include <memory>

template <class TKind> class TOfflinePreset : public TAbstractPreset
{
public:
  using TAbstractPreset::TAbstractPreset;

  int Compare(const TAbstractPreset& other) const override
  {
    const auto* same = dynamic_cast<const TKind*>(&other);
    return same && static_cast<const TKind&>(*this).SameValues(*same) ? 0 : 1;
  }
  std::unique_ptr<TAbstractPreset> Clone() const override
  {
    return std::make_unique<TKind>(static_cast<const TKind&>(*this));
  }
  std::unique_ptr<TAbstractPreset> CreateDefault() const override { return std::make_unique<TKind>(); }
  bool ResetToDefaults() override
  {
    static_cast<TKind&>(*this) = TKind();
    return true;
  }
};
