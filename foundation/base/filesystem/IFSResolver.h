#pragma once

#include "foundation/base/ZoduString.h"

#include <memory>

namespace FS {

class Filesystem;

// Answers the file system that serves one URI scheme.
class IFSResolver
{
public:
  virtual ~IFSResolver() = default;
  virtual Filesystem& filesystem() = 0;
};

// Registers the resolver of a scheme, replacing an earlier one. The native
// file system serves the empty scheme (plain paths) and "file".
void RegisterResolver(const Zodu::String& scheme, std::shared_ptr<IFSResolver> resolver);
// The file system of the scheme, or null when none is registered.
Filesystem* FilesystemForScheme(const Zodu::String& scheme);

} // namespace FS
