#pragma once

#include "framework/appkit/TAbstractPreset.h"

#include <memory>

// What every meter preset kind answers the same way: comparison through the
// kind's own equality, cloning, a fresh default and a reset that keeps the
// title. The kind supplies its fields, its operator== (which also gives
// operator!=) and its state.
template <class TKind> class TMeterPreset : public TAbstractPreset
{
public:
  using TAbstractPreset::TAbstractPreset;

  int Compare(const TAbstractPreset& other) const override
  {
    const auto* kind = dynamic_cast<const TKind*>(&other);
    return kind && Self() == *kind ? 0 : 1;
  }
  std::unique_ptr<TAbstractPreset> Clone() const override { return std::make_unique<TKind>(Self()); }
  std::unique_ptr<TAbstractPreset> CreateDefault() const override { return std::make_unique<TKind>(); }
  // The defaults the installation ships, else those of a new preset; the
  // title stays.
  bool ResetToDefaults() override
  {
    const QString title = GetTitle();
    if (!SetDefaultValues())
      static_cast<TKind&>(*this) = TKind();
    SetTitle(title);
    return true;
  }

private:
  const TKind& Self() const { return static_cast<const TKind&>(*this); }
};
