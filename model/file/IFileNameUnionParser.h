#pragma once

#include "foundation/core/TFileNameUnion.h"

// Joins the names of files that belong together into one union.
class IFileNameUnionParser
{
public:
  virtual ~IFileNameUnionParser() = default;
  // The union when the names form exactly one; otherwise an empty union.
  virtual TFileNameUnion UnionOfFileNames(const TFileNameList& names, bool keepSingles) const = 0;
};
