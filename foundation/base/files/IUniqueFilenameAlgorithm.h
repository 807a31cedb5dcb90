#pragma once

#include "foundation/base/String.h"

// Asked by a unique-name algorithm whether a candidate name may be used.
class IUniqueFilenameClient
{
public:
  virtual ~IUniqueFilenameClient() = default;
  virtual bool isNameTaken(const String& base, const String& extension) = 0;
  virtual bool isNameUsable(const String& base, const String& extension) = 0;
};

// Finds a base name that the client reports free.
class IUniqueFilenameAlgorithm
{
public:
  virtual ~IUniqueFilenameAlgorithm() = default;
  // True with the free base name in `result`; false with an empty result
  // when no usable name was found.
  virtual bool makeUniqueName(IUniqueFilenameClient& client, const String& base, const String& extension,
                              String& result) = 0;
};
