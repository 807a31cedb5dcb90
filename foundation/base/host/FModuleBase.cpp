#include "foundation/base/host/FModuleBase.h"

#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/BundleLayout.h"
#include "foundation/base/host/FDynLibrary.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/base/host/FMessenger.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

MetaClass FModuleBase::metaClassRecord(
    "FModuleBase", [] { return static_cast<FObject*>(new FModuleBase); }, nullptr,
    &CmObject::metaClassRecord);

namespace {

std::atomic<bool> s_deferredUnload{true};

using BundleEntry = bool (*)(void* bundle);
using BundleExit = bool (*)();

void cancelUnload(FModuleBase* module)
{
  if (FMessenger* messenger = FMessenger::instance()) {
    FMessage* unload = new FMessage(FModuleBase::kUnloadMessage);
    messenger->cancelMessages(module, unload);
    unload->release();
  }
}

} // namespace

FModuleBase::FModuleBase(FPath* path) : m_path(path)
{
  if (m_path)
    m_path->addRef();
}

FModuleBase::~FModuleBase()
{
  if (FMessenger* messenger = FMessenger::instance())
    messenger->cancelMessages(this);
  // A derived module has unloaded itself already; a plain one still calls
  // the bundle's exit before the bundle goes.
  FModuleBase::unload();
  if (m_path)
    m_path->release();
}

bool FModuleBase::isEqual(const CmObject* other) const
{
  const FModuleBase* module = FCast<FModuleBase>(other);
  if (!module)
    return CmObject::isEqual(other);
  if (module == this)
    return true;
  return m_path && module->m_path && m_path->isEqual(module->m_path);
}

std::intptr_t FModuleBase::handleMessage(FMessage* message)
{
  if (message && message->isMessage(kUnloadMessage)) {
    std::lock_guard guard(m_lock);
    if (m_useCount < 1)
      unload();
  }
  return CmObject::handleMessage(message);
}

std::int32_t FModuleBase::use()
{
  cancelUnload(this);
  std::lock_guard guard(m_lock);
  return ++m_useCount;
}

std::int32_t FModuleBase::unuse()
{
  std::lock_guard guard(m_lock);
  const std::int32_t before = m_useCount--;
  if (before <= 1 && !m_keepLoaded) {
    FMessenger* messenger = FMessenger::instance();
    if (s_deferredUnload && messenger)
      messenger->postMessage(this, new FMessage(kUnloadMessage), true, kUnloadDelay);
    else
      unload();
    m_useCount = 0;
  }
  return m_useCount;
}

void FModuleBase::getName(String& name) const
{
  if (!m_path || !m_path->getBaseName(name, false))
    name = String();
}

std::string FModuleBase::bundlePath() const
{
  if (!m_path || !m_path->isKindOf(FNPath::kClassName))
    return {};
  char buffer[FNPath::kNativeLimit] = {};
  static_cast<const FNPath*>(m_path)->getNativePath(buffer);
  return buffer;
}

bool FModuleBase::load()
{
  std::lock_guard guard(m_lock);
  const std::string path = bundlePath();
  if (path.empty())
    return false;
  if (!m_bundle) {
    auto* bundle = new FDynLibrary;
    // Module paths are absolute: a relative one is refused, never searched.
    if (path.front() != '/' || !bundle->init(path.c_str())) {
      std::fprintf(stderr, "Cannot load module %s: %s\n", path.c_str(),
                   bundle->lastError().empty() ? "not an absolute path" : bundle->lastError().c_str());
      bundle->release();
    } else {
      auto entry = reinterpret_cast<BundleEntry>(bundle->getFunction("bundleEntry"));
      if (entry && entry(bundle->handle()))
        m_bundle = bundle;
      else
        bundle->release();
    }
  }
  if (m_bundle && onLoaded())
    return true;
  unload();
  return false;
}

void FModuleBase::unload()
{
  std::lock_guard guard(m_lock);
  if (!m_bundle)
    return;
  onUnloading();
  if (auto exit = reinterpret_cast<BundleExit>(m_bundle->getFunction("bundleExit")))
    exit();
  m_resourceMap = 0;
  m_bundle->release();
  m_bundle = nullptr;
  m_useCount = 0;
}

void* FModuleBase::bundleHandle() const
{
  std::lock_guard guard(m_lock);
  return m_bundle ? m_bundle->handle() : nullptr;
}

void* FModuleBase::getFunction(const char* name) const
{
  std::lock_guard guard(m_lock);
  return m_bundle ? m_bundle->getFunction(name) : nullptr;
}

bool FModuleBase::getArchitectures(const FModuleBase& module, std::vector<std::string>& names)
{
  const std::string executable = BundleLayout::executablePath(module.bundlePath());
  return !executable.empty() && BundleLayout::readArchitectures(executable, names);
}

bool FModuleBase::isLoadable(const FModuleBase& module)
{
  std::vector<std::string> names;
  return getArchitectures(module, names) && std::find(names.begin(), names.end(), "x86_64") != names.end();
}

bool FModuleBase::deferredUnload()
{
  return s_deferredUnload;
}

void FModuleBase::setDeferredUnload(bool on)
{
  s_deferredUnload = on;
}
