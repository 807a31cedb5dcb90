/*
 * Builds and serves a catalogue of plug-in classes: each class record becomes a description, filed
 * by category and used to make instances. A module enters through restoreModule, which works from
 * cached settings, through storeModule, which loads the module and rewrites those settings, or
 * through registerFactory for a factory already loaded. All three end in addDescription, which
 * reads the class's availability and keeps its category sorted. The descriptions hold bare module
 * pointers, so they have to go before the modules are unloaded. Lookups by name, index or class id
 * read the same category map, and instances made unwrapped come back through releaseInstance.
 */
#include "foundation/base/host/FComponentRegistry.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/OneTimeProcedure.h"
#include "foundation/base/files/FFileType.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/CmDelegatingUnknown.h"
#include "foundation/base/host/FDefaultPool.h"
#include "foundation/base/host/FDefaults.h"
#include "foundation/base/host/FModule.h"
#include "foundation/base/host/IComponentInformation.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Tested against the factory flags: classes of such a factory are registered from the loaded
// module but never written to the cache.
constexpr std::int32_t kClassesDiscardable = 1;

// Builds the settings key for one field of one class: index 3 with "CID" gives "Class 03 - CID".
// The 2 is a minimum width, so index 100 still gets its own key, "Class 100 - CID". storeModule
// and restoreModule both build their keys here, so changing the format makes existing entries
// unreadable.
std::string classKey(std::int32_t index, const char* field)
{
  char key[96];
  std::snprintf(key, sizeof key, "Class %02i - %s", index, field);
  return key;
}

// Converts a copy, because makeNarrow changes the string it is called on. A null result becomes an
// empty string, so callers can build a std::string from it.
std::string utf8(const String& text)
{
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

// The buffer holds 32 characters and the terminator. This text is both the cached class id and the
// key of the availability setting, so both depend on its format.
std::string hex(const FUID& id)
{
  char text[33];
  id.toString(text);
  return text;
}

// Zeroes the whole field first and copies at most size - 1 bytes, so the result is terminated even
// when the text is cut: "abcdef" in a field of 5 becomes "abcd". Null text leaves the field empty,
// which restoreModule relies on for optional keys.
void copy8(char* field, std::size_t size, const char* text)
{
  std::memset(field, 0, size);
  if (text)
    std::strncpy(field, text, size - 1);
}

// The size counts char16_t units, not bytes, hence std::size at the callers. The last unit is
// never written and stays zero as the terminator.
void copy16(char16_t* field, std::size_t units, const char16_t* text)
{
  std::memset(field, 0, units * sizeof(char16_t));
  for (std::size_t i = 0; text && text[i] && i + 1 < units; ++i)
    field[i] = text[i];
}

void setText16(FDefaults& entry, const std::string& key, const char* field, std::size_t size)
{
  // strnlen stops at the end of the array, so a field filled to its last byte without a terminator
  // is still read within bounds.
  String text(field, 65001, static_cast<std::int32_t>(strnlen(field, size)));
  text.makeWide(65001);
  entry.setString16(key.c_str(), text.text16());
}

void setText16(FDefaults& entry, const std::string& key, const char16_t* field)
{
  entry.setString16(key.c_str(), field);
}

// A class record in its Unicode form, from whichever form the factory offers.
bool classInfo(Qbx::IPluginFactory* factory, Qbx::IPluginFactory3* unicode, std::int32_t index,
               Qbx::ClassInfoUnicode& info)
{
  // Starts from an all-zero record, since the fallback below fills only the class id, cardinality,
  // category and name.
  info = Qbx::ClassInfoUnicode{};
  if (unicode && unicode->getClassInfoUnicode(index, &info) == resultOk)
    return true;
  // The older record form has an 8-bit name, which is widened from UTF-8 here. When this call
  // fails too, the result is false and the callers skip that index.
  Qbx::ClassInfo basic{};
  if (factory->getClassInfo(index, &basic) != resultOk)
    return false;
  std::memcpy(info.classId, basic.classId, sizeof info.classId);
  info.cardinality = basic.cardinality;
  std::memcpy(info.category, basic.category, sizeof info.category);
  String name(basic.name, 65001, static_cast<std::int32_t>(strnlen(basic.name, sizeof basic.name)));
  name.makeWide(65001);
  copy16(info.name, std::size(info.name), name.text16());
  return true;
}

// Components made back from a stored class id: only classes whose module
// is loaded already, so that a settings file never causes a module to load.
FUnknown* createStoredComponent(const FUID& classId)
{
  FComponentRegistry* registry = FComponentRegistry::instance();
  // Without a category the search covers every category. The cast drops descriptions that have no
  // plug-in module behind them.
  auto* component = registry ? dynamic_cast<FPluginComponent*>(registry->find(classId)) : nullptr;
  if (!component || !component->module() || !component->module()->isLoaded())
    return nullptr;
  FUnknown* wrapper = component->create(nullptr);
  if (!wrapper)
    return nullptr;
  // The wrapper that reads the state is the one the caller keeps: hand out
  // the component itself.
  auto* delegating = static_cast<CmDelegatingUnknown*>(static_cast<FObject*>(wrapper));
  // The inner object needs its own reference before the wrapper is released, as the wrapper's may
  // be the last one. The caller receives that reference.
  FUnknown* inner = delegating->inner();
  if (inner)
    inner->addRef();
  delegating->release();
  return inner;
}

FComponentRegistry* s_registry = nullptr;

FObject* registryFactory()
{
  return FComponentRegistry::instance();
}

// Ties the IComponentFactory id to the shared registry: asking for it yields the existing object,
// not a new one.
MetaClass s_registryRecord(nullptr, registryFactory, IComponentFactory::iid);

// Makes sure the module file type exists and is known by extension.
bool registerModuleFileType()
{
  FFileType::findFileType(FModuleManager::moduleFileType().getDosType().text16());
  return true;
}

OneTimeProcedure s_moduleFileType(true, registerModuleFileType, "FComponentRegistry", 0);

} // namespace

FComponentRegistry::FComponentRegistry(const char16_t* folder) : FModuleManager(folder) {}

FComponentRegistry::~FComponentRegistry()
{
  // Only the registry published by instance() takes the global hook down; one made directly, for
  // instance on a test folder, leaves it in place.
  if (s_registry == this) {
    s_registry = nullptr;
    CmDelegatingUnknown::setInstanceCreator(nullptr);
  }
  // Descriptions point to their modules without a reference, so they are dropped while the modules
  // still exist.
  m_categories.clear();
  unloadAll();
}

FComponentRegistry* FComponentRegistry::instance()
{
  // Never destroyed: at exit the libraries it would save and unload through
  // may be gone already. Its cache is saved after every scan.
  static FComponentRegistry* registry = new FComponentRegistry;
  // A second static, so that publishing the registry and installing the creator happen once, after
  // the registry is fully built. The function returns s_registry rather than the local pointer,
  // which is why its callers test for null.
  static const bool installed = [] {
    s_registry = registry;
    CmDelegatingUnknown::setInstanceCreator(createStoredComponent);
    return true;
  }();
  (void)installed;
  return s_registry;
}

// Hands out the pointer without counting a reference, which fits addRef and release being fixed at
// 1. FUnknown is answered through the IComponentFactory base, so the identity pointer is the same
// on every request.
ResultCode FComponentRegistry::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, IComponentFactory::iid) || FUID::equals(iid, FUnknown::iid)) {
    *object = static_cast<IComponentFactory*>(this);
    return resultOk;
  }
  return FModuleManager::queryInterface(iid, object);
}

// Same order as in the destructor: descriptions first, modules second. The list of failed modules
// is kept, so storeModule goes on refusing those paths.
void FComponentRegistry::clear()
{
  m_categories.clear();
  unloadAll();
}

// Must make an FModule: restoreModule, storeModule and registerFactory cast to that type and turn
// away or pass over anything else.
FModuleBase* FComponentRegistry::createModule(FPath* path)
{
  return new FModule(path);
}

// Compares full paths as UTF-8 text, the form in which storeModule records them.
bool FComponentRegistry::isFailed(FModuleBase& module) const
{
  const std::string path = module.path() ? utf8(module.path()->fullPath()) : std::string();
  return std::find(m_failedModules.begin(), m_failedModules.end(), path) != m_failedModules.end();
}

bool FComponentRegistry::isRegistered(const FUID& classId, const char* category)
{
  return find(classId, category) != nullptr;
}

void FComponentRegistry::addDescription(FComponentDescription* description)
{
  char group[128];
  std::snprintf(group, sizeof group, "Components\\Category %s\\Available", description->getCategory());
  // A class is available unless the settings hold a 0 for it. For a category "Audio" the group is
  // "Components\Category Audio\Available", with the class id in hex as key.
  std::int32_t available = 1;
  FDefaultPool& pool = FGlobalDefaultPool::instance();
  if (FDefaults* defaults = pool.getGroup(group, 0, true))
    defaults->tryGetInt(hex(description->getClassId()).c_str(), available);
  description->setAvailable(available != 0);
  deferChange(1);
  Descriptions& list = m_categories[description->getCategory()];
  // The list takes a reference of its own; callers keep theirs and drop it when their pointer goes
  // out of scope.
  list.push_back(IPtr<FComponentDescription>(description));
  // Byte order, so "Zoom" comes before "alpha"; equal names stay in the order they were
  // registered. An insertion can shift later entries, so an index is good only until the next
  // description is added.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return std::strcmp(a->name8(), b->name8()) < 0; });
}

bool FComponentRegistry::restoreModule(FDefaults& entry, FModuleBase* base)
{
  auto* module = FCast<FModule>(base);
  if (!module)
    return false;
  // The factory details come from the cache, so vendor and flags are known without asking the
  // module itself.
  Qbx::FactoryInfo info{};
  copy8(info.vendor, sizeof info.vendor, utf8(String(entry.getString16("Vendor"))).c_str());
  copy8(info.url, sizeof info.url, utf8(String(entry.getString16("Url"))).c_str());
  copy8(info.email, sizeof info.email, utf8(String(entry.getString16("Email"))).c_str());
  std::int32_t flags = 0;
  entry.tryGetInt("Flags", flags);
  info.flags = flags;
  module->setFactoryInfo(info);
  // For these factories storeModule writes a class count of -1 and no class keys, so there is
  // nothing to register from the entry.
  if (flags & kClassesDiscardable)
    return false;
  if (!(flags & Qbx::FactoryInfo::kUnicode)) {
    module->getFactory(true);
    module->use();
    module->unuse();
    return false;
  }
  std::int32_t count = 0;
  if (!entry.tryGetInt("NumClasses", count) || count < 1)
    return false;

  // All records are read before the first one is registered. If the fifth of eight is incomplete,
  // the method returns false with the catalogue unchanged, not half filled.
  std::vector<Qbx::ClassInfoUnicode> classes(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    Qbx::ClassInfoUnicode& record = classes[static_cast<std::size_t>(i)];
    const char* cid = entry.getString8(classKey(i, "CID").c_str());
    // The id may be stored as 8-bit or as 16-bit text; the wide form is asked for only when the
    // narrow one is missing.
    const char16_t* cid16 = cid ? nullptr : entry.getString16(classKey(i, "CID").c_str());
    std::string cidText = cid ? cid : utf8(String(cid16 ? cid16 : u""));
    FUID id;
    std::int32_t cardinality = 0;
    const char* category = entry.getString8(classKey(i, "Category").c_str());
    const char16_t* name = entry.getString16(classKey(i, "Name").c_str());
    // Id, cardinality, category and name are required, and one missing value rejects the whole
    // entry. The fields read after this are optional and stay zero or empty.
    if (cidText.empty() || !id.fromString(cidText.c_str()) ||
        !entry.tryGetInt(classKey(i, "Cardinality").c_str(), cardinality) || !category || !name)
      return false;
    id.copyTo(record.classId);
    record.cardinality = cardinality;
    copy8(record.category, sizeof record.category, category);
    copy16(record.name, std::size(record.name), name);
    std::int32_t classFlags = 0;
    if (entry.tryGetInt(classKey(i, "ClassFlags").c_str(), classFlags))
      record.classFlags = static_cast<std::uint32_t>(classFlags);
    copy8(record.subCategories, sizeof record.subCategories,
          entry.getString8(classKey(i, "SubCategories").c_str()));
    copy16(record.vendor, std::size(record.vendor), entry.getString16(classKey(i, "Vendor").c_str()));
    copy16(record.version, std::size(record.version), entry.getString16(classKey(i, "Version").c_str()));
    copy16(record.standardVersion, std::size(record.standardVersion),
           entry.getString16(classKey(i, "SdkVersion").c_str()));
  }
  for (const Qbx::ClassInfoUnicode& record : classes) {
    // The same id in the same category is registered once, and the first module to offer it wins.
    // The same id under another category gets a description of its own.
    if (isRegistered(FUID(record.classId),
                     std::string(record.category, strnlen(record.category, 32)).c_str()))
      continue;
    auto component = IPtr<FPluginComponent>::adopt(new FPluginComponent(module, record));
    String location;
    getRelativePath(module->path(), location);
    component->setLocation(location);
    addDescription(component.get());
  }
  // Also true when every class was registered already: the result tells that the entry was usable,
  // not that something was added.
  return true;
}

bool FComponentRegistry::storeModule(FDefaults& entry, FModuleBase* base)
{
  auto* module = FCast<FModule>(base);
  // Tested before getFactory, so a module that yielded nothing earlier is not loaded again.
  if (!module || isFailed(*module))
    return false;
  bool registered = false;
  Qbx::IPluginFactory* factory = module->getFactory(true);
  if (factory && factory->countClasses() > 0) {
    Qbx::FactoryInfo info{};
    factory->getFactoryInfo(&info);
    module->setFactoryInfo(info);
    setText16(entry, "Vendor", info.vendor, sizeof info.vendor);
    setText16(entry, "Url", info.url, sizeof info.url);
    setText16(entry, "Email", info.email, sizeof info.email);
    entry.setInt("Flags", info.flags);
    const std::int32_t count = factory->countClasses();
    // The -1 makes restoreModule turn the entry away, as its class list is not kept.
    entry.setInt("NumClasses", (info.flags & kClassesDiscardable) ? -1 : count);
    if (!(info.flags & Qbx::FactoryInfo::kUnicode)) {
      module->use();
      module->unuse();
      return false;
    }
    void* answer = nullptr;
    IPtr<Qbx::IPluginFactory3> unicode;
    // queryInterface returns a counted reference, which adopt takes over without adding another.
    // Without this interface, classInfo uses the older records.
    if (factory->queryInterface(Qbx::IPluginFactory3::iid, &answer) == resultOk && answer)
      unicode = IPtr<Qbx::IPluginFactory3>::adopt(static_cast<Qbx::IPluginFactory3*>(answer));
    for (std::int32_t i = 0; i < count; ++i) {
      Qbx::ClassInfoUnicode record;
      if (!classInfo(factory, unicode.get(), i, record))
        continue;
      const std::string category(record.category, strnlen(record.category, sizeof record.category));
      if (isRegistered(FUID(record.classId), category.c_str()))
        continue;
      // Only the cache keys are left out for these classes; the description below is made either
      // way.
      if (!(info.flags & kClassesDiscardable)) {
        entry.setString8(classKey(i, "CID").c_str(), hex(FUID(record.classId)).c_str());
        entry.setInt(classKey(i, "Cardinality").c_str(), record.cardinality);
        entry.setString8(classKey(i, "Category").c_str(), category.c_str());
        setText16(entry, classKey(i, "Name"), record.name);
        entry.setInt(classKey(i, "ClassFlags").c_str(), static_cast<std::int32_t>(record.classFlags));
        entry.setString8(classKey(i, "SubCategories").c_str(),
                         std::string(record.subCategories, strnlen(record.subCategories, 128)).c_str());
        setText16(entry, classKey(i, "Vendor"), record.vendor);
        setText16(entry, classKey(i, "Version"), record.version);
        setText16(entry, classKey(i, "SdkVersion"), record.standardVersion);
      }
      // The description is given the module as a bare pointer, so it must not outlive the module.
      auto component = IPtr<FPluginComponent>::adopt(new FPluginComponent(module, record));
      String location;
      getRelativePath(module->path(), location);
      component->setLocation(location);
      addDescription(component.get());
      registered = true;
    }
  }
  // The module's use of its factory ends here; nothing else holds it loaded.
  module->use();
  module->unuse();
  // Reached with false when there is no factory, no class, no readable record, or only classes
  // that were registered before. The path is then remembered for isFailed.
  if (registered)
    return true;
  if (module->path())
    m_failedModules.push_back(utf8(module->path()->fullPath()));
  return false;
}

std::int32_t FComponentRegistry::countComponents(const char* category)
{
  // The only lookup here that starts a scan. The index and name lookups read the map as it stands,
  // so callers ask for the count first. A null category means the one with the empty name.
  scan();
  auto found = m_categories.find(category ? category : "");
  return found == m_categories.end() ? 0 : static_cast<std::int32_t>(found->second.size());
}

// The result is borrowed from the list; an unknown category or an index out of range gives null.
FComponentDescription* FComponentRegistry::getDescription(const char* category, std::int32_t index)
{
  auto found = m_categories.find(category ? category : "");
  if (found == m_categories.end() || index < 0 || index >= static_cast<std::int32_t>(found->second.size()))
    return nullptr;
  return found->second[static_cast<std::size_t>(index)].get();
}

const char* FComponentRegistry::getComponentName(const char* category, std::int32_t index)
{
  FComponentDescription* description = getDescription(category, index);
  // The text belongs to the description and lasts no longer than it does.
  return description ? description->name8() : nullptr;
}

// Names that differ only in case can share a category; the first in byte order is returned, so
// "Gate" is found before "gate". A null category means the empty name here, not all categories.
FComponentDescription* FComponentRegistry::find(const char* category, const char* name)
{
  auto found = m_categories.find(category ? category : "");
  if (found == m_categories.end() || !name)
    return nullptr;
  for (const auto& description : found->second)
    if (strcasecmp(description->name8(), name) == 0)
      return description.get();
  return nullptr;
}

FComponentDescription* FComponentRegistry::find(const FUID& classId, const char* category)
{
  // The map runs in the order of category names, so an id filed under two categories is found in
  // the alphabetically first one when no category is given.
  for (auto& [name, list] : m_categories) {
    if (category && name != category)
      continue;
    for (const auto& description : list)
      if (description->getClassId() == classId)
        return description.get();
  }
  return nullptr;
}

FUnknown* FComponentRegistry::createById(const FUID& classId, bool wrap)
{
  FComponentDescription* description = find(classId);
  return description ? description->createWithFlag(wrap) : nullptr;
}

FUnknown* FComponentRegistry::createInstance(const char* category, const char* name)
{
  // The category "UID" is reserved: the name is then read as a class id and looked up in all
  // categories. Text that is no valid id gives null. Either way the instance is made unwrapped and
  // should come back through releaseInstance.
  if (category && std::strcmp(category, "UID") == 0) {
    FUID id;
    if (!name || !id.fromString(name))
      return nullptr;
    return createById(id, false);
  }
  FComponentDescription* description = find(category, name);
  return description ? description->createWithFlag(false) : nullptr;
}

void FComponentRegistry::releaseInstance(FUnknown* instance)
{
  if (!instance)
    return;
  void* answer = nullptr;
  FUnknown* identity = instance;
  // The caller may hold another interface of the object than the one recorded when it was made, so
  // its FUnknown identity is tried as well. That extra reference is dropped at once, because the
  // caller's own keeps the object alive during the search.
  if (instance->queryInterface(FUnknown::iid, &answer) == resultOk && answer) {
    identity = static_cast<FUnknown*>(answer);
    identity->release();
  }
  for (auto& [name, list] : m_categories)
    for (const auto& description : list)
      if (auto* component = dynamic_cast<FPluginComponent*>(description.get()))
        if (component->releaseInstance(instance) ||
            (identity != instance && component->releaseInstance(identity)))
          return;
  // No component claims it, for instance because it was made wrapped or elsewhere, so only the
  // caller's reference is given back.
  instance->release();
}

ResultCode FComponentRegistry::registerFactory(Qbx::IPluginFactory* factory, FUnknown* owner)
{
  FModule* module = nullptr;
  // The factory must belong to a module the manager already has. A null factory matches none and
  // ends in resultInvalidArgument.
  for (FModuleBase* base : m_modules)
    if (auto* candidate = FCast<FModule>(base);
        candidate && factory && candidate->getFactory(false) == factory)
      module = candidate;
  if (!module)
    return resultInvalidArgument;
  void* answer = nullptr;
  IPtr<Qbx::IPluginFactory3> unicode;
  if (factory->queryInterface(Qbx::IPluginFactory3::iid, &answer) == resultOk && answer)
    unicode = IPtr<Qbx::IPluginFactory3>::adopt(static_cast<Qbx::IPluginFactory3*>(answer));
  IPtr<IComponentInformation> information;
  answer = nullptr;
  // The owner is optional. One that offers IComponentInformation supplies a path and a location
  // for each class; otherwise both stay empty.
  if (owner && owner->queryInterface(IComponentInformation::iid, &answer) == resultOk && answer)
    information = IPtr<IComponentInformation>::adopt(static_cast<IComponentInformation*>(answer));
  const std::int32_t count = factory->countClasses();
  for (std::int32_t i = 0; i < count; ++i) {
    Qbx::ClassInfoUnicode record;
    if (!classInfo(factory, unicode.get(), i, record))
      continue;
    const std::string category(record.category, strnlen(record.category, sizeof record.category));
    if (isRegistered(FUID(record.classId), category.c_str()))
      continue;
    char16_t path[IComponentInformation::kTextUnits] = {};
    char16_t location[IComponentInformation::kTextUnits] = {};
    if (information) {
      information->getClassPath(record.classId, path);
      information->getClassLocation(record.classId, location);
      // The texts are filled in by the owner, so the last unit is forced to zero to make sure that
      // they end within the buffers.
      path[IComponentInformation::kTextUnits - 1] = 0;
      location[IComponentInformation::kTextUnits - 1] = 0;
    }
    // An empty path gives a null pointer, the same as the constructor's default argument.
    IPtr<FNPath> ownPath = IPtr<FNPath>::adopt(path[0] ? new FNPath(path, FPath::kFile) : nullptr);
    auto component = IPtr<FPluginComponent>::adopt(new FPluginComponent(module, record, ownPath.get()));
    component->setLocation(String(location));
    addDescription(component.get());
  }
  // Success means that the factory was recognised, even if every class was skipped.
  return resultOk;
}
