#pragma once

#include "engine/processing/TOpcodes.h"

// The base of a parameter set whose values live in the set itself, as the
// built-in processors' do: a clone is a plain copy of the set's own class
// (TSelf), and every parameter is published unless the set says otherwise.
template <class TSelf> class TBuiltInOpcodes : public TOpcodes
{
public:
  using TOpcodes::TOpcodes;

  TRefOpcodes* Clone() const override { return &(new TSelf(static_cast<const TSelf&>(*this)))->GetRef(); }
  bool IsDefaultSelected(int index) const override { return IsValidIndex(index); }
};
