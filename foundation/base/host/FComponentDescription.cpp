#include "foundation/base/host/FComponentDescription.h"

#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/CmDelegatingUnknown.h"
#include "foundation/base/host/FModule.h"
#include "foundation/base/host/HostContext.h"

#include <algorithm>
#include <cstring>

namespace {

// The maker's addresses for descriptions without a plug-in behind them.
constexpr const char16_t* kMakerUrl = u"https://www.vantorell.com";
constexpr const char16_t* kMakerEmail = u"info@vantorell.com";

std::string utf8(const char16_t* text)
{
  String copy(text ? text : u"");
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

String textOf(const char* field, std::size_t size)
{
  return String(field, 65001, static_cast<std::int32_t>(strnlen(field, size)));
}

String textOf(const char16_t* field, std::size_t size)
{
  std::size_t length = 0;
  while (length < size && field[length])
    ++length;
  return String(field, static_cast<std::int32_t>(length));
}

} // namespace

FComponentDescription::FComponentDescription(const FComponentDescription& other)
    : CmObject(other), m_classFlags(other.m_classFlags), m_subCategories(other.m_subCategories),
      m_version(other.m_version), m_sdkVersion(other.m_sdkVersion), m_location(other.m_location),
      m_create(other.m_create), m_maxInstances(other.m_maxInstances), m_name(other.m_name),
      m_name8(other.m_name8), m_category(other.m_category), m_classId(other.m_classId),
      m_available(other.m_available)
{
}

std::int32_t FComponentDescription::compare(const CmObject* other) const
{
  const auto* description = FCast<FComponentDescription>(other);
  if (!description)
    return CmObject::compare(other);
  if (const int order = m_category.compare(description->m_category))
    return order < 0 ? -1 : 1;
  const int order = m_name8.compare(description->m_name8);
  return order < 0 ? -1 : order > 0;
}

const char16_t* FComponentDescription::getName() const
{
  return m_name.c_str();
}

void FComponentDescription::setName(const char* name)
{
  String wide(name ? name : "", 65001, -1);
  wide.makeWide(65001);
  setName16(wide.text16());
}

void FComponentDescription::setName16(const char16_t* name)
{
  m_name = name ? name : u"";
  m_name8 = utf8(m_name.c_str());
}

String FComponentDescription::getVendor() const
{
  return HostContext::instance().companyName();
}

String FComponentDescription::getUrl() const
{
  return String(kMakerUrl);
}

String FComponentDescription::getEmail() const
{
  return String(kMakerEmail);
}

String FComponentDescription::getLocationName() const
{
  return HostContext::instance().applicationName();
}

String FComponentDescription::getLocationPath() const
{
  return HostContext::instance().applicationName();
}

FUnknown* FComponentDescription::create(FUnknown* context)
{
  FUnknown* made = m_create ? m_create(context, this, 0) : nullptr;
  if (made)
    m_available = true;
  return made;
}

FPluginComponent::FPluginComponent(FModule* module, const Qbx::ClassInfoUnicode& info, FNPath* path)
    : m_module(module)
{
  m_maxInstances = info.cardinality == 1 ? 1 : Qbx::kManyInstances;
  setName16(textOf(info.name, std::size(info.name)).text16());
  m_category = std::string(info.category, strnlen(info.category, sizeof info.category));
  m_subCategories = std::string(info.subCategories, strnlen(info.subCategories, sizeof info.subCategories));
  m_classId = FUID(info.classId);
  m_classFlags = info.classFlags;
  m_vendor = textOf(info.vendor, std::size(info.vendor));
  m_version = textOf(info.version, std::size(info.version));
  m_sdkVersion = textOf(info.standardVersion, std::size(info.standardVersion));
  const Qbx::FactoryInfo* factory = module ? &module->factoryInfo() : nullptr;
  if (factory && m_vendor.isEmpty())
    m_vendor = textOf(factory->vendor, sizeof factory->vendor);
  if (factory && !m_vendor.isEmpty()) {
    m_url = textOf(factory->url, sizeof factory->url);
    m_email = textOf(factory->email, sizeof factory->email);
  }
  m_vendor.makeWide(65001);
  m_url.makeWide(65001);
  m_email.makeWide(65001);
  if (path && !path->fullPath().isEmpty()) {
    m_path = path;
    m_path->addRef();
  }
}

FPluginComponent::FPluginComponent(const FPluginComponent& other)
    : FComponentDescription(other), m_module(other.m_module), m_path(other.m_path), m_vendor(other.m_vendor),
      m_url(other.m_url), m_email(other.m_email)
{
  if (m_path)
    m_path->addRef();
}

FPluginComponent::~FPluginComponent()
{
  if (m_path)
    m_path->release();
}

String FPluginComponent::getLocationPath() const
{
  if (m_path)
    return m_path->fullPath();
  return m_module && m_module->path() ? m_module->path()->fullPath() : String();
}

String FPluginComponent::getLocationName() const
{
  if (FPath* path = m_path ? static_cast<FPath*>(m_path) : (m_module ? m_module->path() : nullptr))
    return path->getName();
  return String();
}

FUnknown* FPluginComponent::createRaw()
{
  Qbx::IPluginFactory* factory = m_module ? m_module->getFactory(true) : nullptr;
  if (!factory)
    return nullptr;
  TUID classId;
  m_classId.copyTo(classId);
  TUID unknownId;
  FUnknown::iid.copyTo(unknownId);
  void* instance = nullptr;
  if (factory->createInstance(classId, unknownId, &instance) != resultOk || !instance)
    return nullptr;
  return static_cast<FUnknown*>(instance);
}

FUnknown* FPluginComponent::create(FUnknown*)
{
  FUnknown* instance = createRaw();
  if (!instance)
    return nullptr;
  auto* wrapper = new CmDelegatingUnknown(instance, m_module);
  instance->release();
  m_available = true;
  return static_cast<FObject*>(wrapper);
}

FUnknown* FPluginComponent::createWithFlag(bool wrap)
{
  if (wrap)
    return create(nullptr);
  FUnknown* instance = createRaw();
  if (!instance)
    return nullptr;
  m_module->use();
  m_instances.push_back(instance);
  return instance;
}

bool FPluginComponent::releaseInstance(FUnknown* instance)
{
  auto found = std::find(m_instances.begin(), m_instances.end(), instance);
  if (found == m_instances.end())
    return false;
  m_instances.erase(found);
  instance->release();
  m_module->unuse();
  return true;
}
