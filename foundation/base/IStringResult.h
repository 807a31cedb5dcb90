#pragma once

#include "foundation/base/FUnknown.h"

// Receives a text that another module hands back.
class IStringResult : public FUnknown
{
public:
  virtual void setText(const char* text) = 0;

  static inline const FUID iid{0x550798BC, 0x872049DB, 0x84920A15, 0x3B50B7A8};

protected:
  ~IStringResult() = default;
};
