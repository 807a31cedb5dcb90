/*
 * Maps URI schemes to resolvers in one process-wide table guarded by a mutex. The table is filled
 * with the native resolver on first use, before any registration or lookup can reach it.
 */
#include "foundation/base/filesystem/IFSResolver.h"

#include "foundation/base/Structures.h"
#include "foundation/base/filesystem/NativeFilesystem.h"

#include <mutex>

namespace FS {

namespace {

struct SchemeLess
{
  bool operator()(const Zodu::String& a, const Zodu::String& b) const
  {
    // Compares bytes, so schemes are case-sensitive: "File" does not find "file".
    return a.stdString() < b.stdString();
  }
};

class NativeFilesystemResolver : public IFSResolver
{
public:
  Filesystem& filesystem() override { return NativeFilesystem::instance(); }
};

struct Registry
{
  std::mutex lock;
  Structures::TreeMap<Zodu::String, std::shared_ptr<IFSResolver>, SchemeLess> resolvers;

  Registry()
  {
    auto native = std::make_shared<NativeFilesystemResolver>();
    resolvers.put("", native);
    resolvers.put("file", native);
  }
};

Registry& registry()
{
  static Registry instance;
  return instance;
}

} // namespace

void RegisterResolver(const Zodu::String& scheme, std::shared_ptr<IFSResolver> resolver)
{
  Registry& resolvers = registry();
  std::lock_guard<std::mutex> guard(resolvers.lock);
  resolvers.resolvers.put(scheme, std::move(resolver));
}

Filesystem* FilesystemForScheme(const Zodu::String& scheme)
{
  Registry& resolvers = registry();
  // This copy keeps the resolver alive once the lock is released, even if another thread replaces
  // it. filesystem() then runs unlocked, so a resolver may use the registry itself without
  // deadlock.
  std::shared_ptr<IFSResolver> resolver;
  {
    std::lock_guard<std::mutex> guard(resolvers.lock);
    if (const auto* found = resolvers.resolvers.get(scheme))
      resolver = *found;
  }
  return resolver ? &resolver->filesystem() : nullptr;
}

} // namespace FS
