#include "foundation/base/host/FModule.h"

#include "foundation/base/files/FPath.h"
#include "foundation/base/host/FDynLibrary.h"
#include "foundation/base/host/StandardPluginContext.h"

#include <mutex>

MetaClass FModule::metaClassRecord(
    "FModule", [] { return static_cast<FObject*>(new FModule); }, nullptr, &FModuleBase::metaClassRecord);

namespace {

using GetPluginFactory = Qbx::IPluginFactory* (*)();

} // namespace

FModule::FModule(FPath* path) : FModuleBase(path) {}

FModule::~FModule()
{
  unload();
}

CmObject* FModule::clone() const
{
  auto* copy = new FModule(m_path);
  copy->m_factoryInfo = m_factoryInfo;
  copy->m_keepLoaded = m_keepLoaded;
  return copy;
}

bool FModule::onLoaded()
{
  std::lock_guard guard(m_lock);
  auto get =
      reinterpret_cast<GetPluginFactory>(m_bundle ? m_bundle->getFunction("GetPluginFactory") : nullptr);
  if (!get)
    return false;
  if (m_factory)
    m_factory->release();
  m_factory = get();
  if (!m_factory)
    return false;
  void* answer = nullptr;
  if (m_factory->queryInterface(Qbx::IPluginFactory3::iid, &answer) == resultOk && answer) {
    auto* factory3 = static_cast<Qbx::IPluginFactory3*>(answer);
    factory3->setHostContext(StandardPluginContext::instance());
    factory3->release();
  }
  return true;
}

void FModule::onUnloading()
{
  std::lock_guard guard(m_lock);
  if (m_factory)
    m_factory->release();
  m_factory = nullptr;
}

Qbx::IPluginFactory* FModule::getFactory(bool load)
{
  std::lock_guard guard(m_lock);
  if (!m_factory && load)
    this->load();
  return m_factory;
}

void FModule::setFactoryInfo(const Qbx::FactoryInfo& info)
{
  std::lock_guard guard(m_lock);
  m_factoryInfo = info;
  if (info.flags & kNonDiscardable)
    m_keepLoaded = true;
}
