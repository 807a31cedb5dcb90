/*
 * Keeps named, versioned groups of settings in memory, and writes and reads them as one attribute
 * tree together with registered auto-saver objects. The typed getters and setters reach their
 * group through getGroup, which answers from memory, then from loadGroup, and at last creates an
 * empty group. The global pool can load single groups from files of their own, while a plug-in's
 * pool is read from and saved to one file named by the caller. Group pointers handed out are
 * borrowed and end when the pool drops the group.
 */
#include "foundation/base/host/FDefaultPool.h"

#include "foundation/base/MD5.h"
#include "foundation/base/MetaClass.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/files/FAttrList.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/files/FXmlArchive.h"
#include "foundation/base/files/FXmlInstance.h"
#include "foundation/base/host/DefaultsFile.h"

#include <algorithm>

namespace {

constexpr const char* kEntries = "Entries";
constexpr const char* kAutoSavers = "AutoSavers";
constexpr const char* kGroupFileRoot = "Defaults";
constexpr std::int32_t kOwned = 1;

// Gives out the one static pool without adding a reference.
FObject* globalPoolView()
{
  return &FGlobalDefaultPool::instance();
}

// Class ids that answer the global pool, and one that makes a settings-file
// pool; registered once, with the global pool.
MetaClass s_poolById(nullptr, globalPoolView, IDefaultPool::iid);
MetaClass s_pool2ById(nullptr, globalPoolView, IDefaultPool2::iid);
MetaClass s_pool3ById(nullptr, globalPoolView, IDefaultPool3::iid);
MetaClass s_plugDefaultsById(
    nullptr, [] { return static_cast<FObject*>(new FPlugDefaults); }, IPlugDefaults::iid);

// The global pool is made while the program starts, like the class ids.
FGlobalDefaultPool& s_globalPool = FGlobalDefaultPool::instance();

// Null text becomes an empty string, which load and save below treat as having no path.
std::string utf8Of(const char16_t* text)
{
  String string(text ? text : u"");
  string.makeNarrow(TextCodec::kCodePageUTF8);
  return string.text8() ? string.text8() : "";
}

} // namespace

FDefaultPool::FDefaultPool()
{
  m_groups.max_load_factor(1.0f);
}

// The groups are held by reference and are shared with the copy, not duplicated: a value set
// through one pool shows in the other until one of them replaces the group. The base starts fresh
// instead of being copied.
FDefaultPool::FDefaultPool(const FDefaultPool& other)
    : CmObject(), m_groups(other.m_groups), m_autoSavers(other.m_autoSavers),
      m_resetNames(other.m_resetNames), m_autoSaverAttributes(other.m_autoSaverAttributes),
      m_groupsOff(other.m_groupsOff), m_noLoading(other.m_noLoading)
{
}

FDefaultPool::~FDefaultPool() = default;

ResultCode FDefaultPool::answerPoolInterface(FDefaultPool* pool, const TUID iid, void** object)
{
  if (FUID::equals(iid, IDefaultPool::iid) || FUID::equals(iid, IDefaultPool2::iid) ||
      FUID::equals(iid, IDefaultPool3::iid)) {
    // One pointer type answers all three ids, so IDefaultPool3 has to go on extending the two
    // older interfaces. The caller owns the added reference.
    pool->addRef();
    *object = static_cast<IDefaultPool3*>(pool);
    return resultOk;
  }
  return resultNoInterface;
}

ResultCode FDefaultPool::queryInterface(const TUID iid, void** object)
{
  if (answerPoolInterface(this, iid, object) == resultOk)
    return resultOk;
  return CmObject::queryInterface(iid, object);
}

FDefaults* FDefaultPool::getGroup(const char* name, std::int32_t version, bool create)
{
  // With groups switched off, or without a name, every accessor built on this method fails.
  if (!name || !*name || m_groupsOff)
    return nullptr;
  const std::string key(name);
  auto found = m_groups.find(key);
  if (found != m_groups.end()) {
    if (found->second->version() == version)
      return found->second.get();
    // A version mismatch drops the held group, even when create is false. A group held at version
    // 1 and asked for at 2 is gone afterwards, and earlier pointers to it with it. This call does
    // not try the file but goes straight to creating.
    m_groups.erase(found);
  } else if (!m_noLoading && std::find(m_resetNames.begin(), m_resetNames.end(), key) == m_resetNames.end()) {
    // Reached only for a name not in memory, with loading on and no reset pending. A loaded group
    // of another version is discarded.
    IPtr<FDefaults> loaded = owned(loadGroup(name));
    if (loaded && loaded->version() == version) {
      m_groups[key] = loaded;
      return loaded.get();
    }
  }
  if (!create)
    return nullptr;
  IPtr<FDefaults> group = owned(new FDefaults(name, version));
  m_groups[key] = group;
  // The name is in memory again, so the reset mark has done its work.
  m_resetNames.erase(std::remove(m_resetNames.begin(), m_resetNames.end(), key), m_resetNames.end());
  return group.get();
}

// Dropping the group is not enough, since the next getGroup would load the old values back. The
// name is therefore marked, and stays marked until getGroup creates the group anew.
void FDefaultPool::resetGroup(const char* name)
{
  if (!name || !*name)
    return;
  m_groups.erase(name);
  if (std::find(m_resetNames.begin(), m_resetNames.end(), name) == m_resetNames.end())
    m_resetNames.emplace_back(name);
}

// The pool stores a plain pointer and adds no reference, so an object must be removed before it is
// destroyed; storeAttributes calls each one. Adding it twice has no effect.
void FDefaultPool::addAutoSaver(CmObject* object)
{
  if (object && std::find(m_autoSavers.begin(), m_autoSavers.end(), object) == m_autoSavers.end())
    m_autoSavers.push_back(object);
}

void FDefaultPool::removeAutoSaver(CmObject* object)
{
  m_autoSavers.erase(std::remove(m_autoSavers.begin(), m_autoSavers.end(), object), m_autoSavers.end());
}

bool FDefaultPool::setInt(const char* group, const char* key, std::int32_t value)
{
  // Like the other key accessors, this asks for version 0 with create set. Even a read can thus
  // leave an empty group behind, and a group held under another version is replaced.
  FDefaults* defaults = getGroup(group, 0, true);
  return defaults && defaults->setInt(key, value);
}

bool FDefaultPool::getInt(const char* group, const char* key, std::int32_t& value)
{
  FDefaults* defaults = getGroup(group, 0, true);
  return defaults && defaults->tryGetInt(key, value);
}

bool FDefaultPool::setFloat(const char* group, const char* key, double value)
{
  FDefaults* defaults = getGroup(group, 0, true);
  return defaults && defaults->setFloat(key, value);
}

bool FDefaultPool::getFloat(const char* group, const char* key, double& value)
{
  FDefaults* defaults = getGroup(group, 0, true);
  return defaults && defaults->tryGetFloat(key, value);
}

bool FDefaultPool::setString8(const char* group, const char* key, const char* text)
{
  FDefaults* defaults = getGroup(group, 0, true);
  return defaults && defaults->setString8(key, text);
}

const char* FDefaultPool::getString8(const char* group, const char* key)
{
  FDefaults* defaults = getGroup(group, 0, true);
  return defaults ? defaults->getString8(key) : nullptr;
}

bool FDefaultPool::setString16(const char* group, const char* key, const char16_t* text)
{
  FDefaults* defaults = getGroup(group, 0, true);
  return defaults && defaults->setString16(key, text);
}

const char16_t* FDefaultPool::getString16(const char* group, const char* key)
{
  FDefaults* defaults = getGroup(group, 0, true);
  return defaults ? defaults->getString16(key) : nullptr;
}

bool FDefaultPool::setString(const char* group, const char* key, const char16_t* text)
{
  return setString16(group, key, text);
}

const char16_t* FDefaultPool::getString(const char* group, const char* key)
{
  return getString16(group, key);
}

// Takes over the caller's reference: it is released if there is no group and otherwise passes to
// the stored value.
bool FDefaultPool::setObject(const char* group, const char* key, FUnknown* object)
{
  FDefaults* defaults = getGroup(group, 0, true);
  if (!defaults) {
    if (object)
      object->release();
    return false;
  }
  // A null object removes the key, and that counts as success even if the key was not there.
  if (!object) {
    defaults->values().remove(key);
    return true;
  }
  // unknownToObject returns a counted view. Objects based on CmObject are stored as such; others
  // are kept as plain unknowns, and the view's reference is dropped.
  FObject* view = FObject::unknownToObject(object);
  if (view && view->isKindOf(CmObject::kClassName)) {
    object->release(); // the view's reference stands for the caller's
    return AttributeHolder::setObject(defaults->values(), key, static_cast<CmObject*>(view), kOwned);
  }
  if (view)
    view->release();
  return AttributeHolder::setUnknown(defaults->values(), key, object, kOwned);
}

// The result is borrowed, with no reference added for the caller. An object known as a CmObject is
// returned through that view, anything else as the stored unknown.
FUnknown* FDefaultPool::getObject(const char* group, const char* key)
{
  FDefaults* defaults = getGroup(group, 0, true);
  FStringIDAttribute* value = defaults ? AttributeHolder::find(defaults->values(), key) : nullptr;
  if (!value)
    return nullptr;
  if (CmObject* object = value->object())
    return object;
  FUnknown* unknown = value->unknown();
  if (!unknown)
    return nullptr;
  FObject* view = FObject::unknownToObject(unknown);
  if (!view)
    return unknown;
  view->release(); // the value keeps its own reference
  return view->isKindOf(CmObject::kClassName) ? static_cast<FUnknown*>(view) : unknown;
}

bool FDefaultPool::storeAttributes(FAttributes& attributes)
{
  // Empty groups are left out, so those that came into being through a mere read do not reach the
  // file.
  for (auto& [name, group] : m_groups)
    if (!group->values().isEmpty()) {
      // The added reference goes with the queued entry; the pool keeps its own.
      group->addRef();
      attributes.queueObject(kEntries, group.get(), true);
    }

  IPtr<FAttributes> savers = owned(new FAttributes);
  for (CmObject* saver : m_autoSavers) {
    IPtr<FAttributes> tree = owned(new FAttributes);
    // Each saver writes into its own tree, filed under its class name. One that returns false
    // leaves no section.
    if (saver->storeAttributes(*tree))
      savers->setAttributes(saver->className(), tree.take(), true);
  }
  // Sections read from the file whose objects are not here this time are
  // written back as they were, so that saving does not lose them.
  if (m_autoSaverAttributes)
    for (std::int32_t i = 0; i < m_autoSaverAttributes->entryCount(); ++i) {
      FStringIDAttribute* entry = m_autoSaverAttributes->entryAt(i);
      CmObject* kept = entry->object();
      // A section written by a live object just now takes precedence over the one read earlier.
      if (kept && !savers->find(entry->name8())) {
        kept->addRef();
        savers->setObject(entry->name8(), kept, true, FAttributes::kAlwaysAppend);
      }
    }
  // Without any section the node is left out altogether.
  if (savers->entryCount() > 0)
    attributes.setAttributes(kAutoSavers, savers.take(), true);
  return true;
}

bool FDefaultPool::restoreAttributes(FAttributes& attributes)
{
  // Restoring replaces the groups instead of merging, so pointers obtained from getGroup before
  // this call are no longer valid.
  m_groups.clear();
  FStringIDAttribute* entries = attributes.find(kEntries);
  if (auto* list = FCast<FObjectList>(entries ? entries->object() : nullptr))
    for (std::int32_t i = 0; i < list->count(); ++i) {
      CmObject* item = list->at(i);
      IPtr<FDefaults> group;
      // Groups are written under the root class's name, so they come back
      // as stand-ins whose tree a new group reads.
      if (auto* live = FCast<FDefaults>(item)) {
        // A live group is cloned, so the pool does not share it with the tree being read.
        group = owned(static_cast<FDefaults*>(live->clone()));
      } else if (auto* placeholder = FCast<FXmlObject>(item); placeholder && placeholder->tree()) {
        group = owned(new FDefaults);
        placeholder->tree()->resetLists();
        group->restoreAttributes(*placeholder->tree());
      }
      // Groups without a name are dropped, and of two with the same name the later one stays.
      if (group && *group->name())
        m_groups[group->name()] = group;
    }
  // Kept for storeAttributes, which writes back the sections that no live object claims. This also
  // replaces what an earlier restore left.
  m_autoSaverAttributes = attributes.getAttributes(kAutoSavers);
  return true;
}

// Made on the first call, so static initialisers in other source files can use it whatever order
// they run in.
FGlobalDefaultPool& FGlobalDefaultPool::instance()
{
  static FGlobalDefaultPool pool;
  return pool;
}

ResultCode FGlobalDefaultPool::queryInterface(const TUID iid, void** object)
{
  return FDefaultPool::queryInterface(iid, object);
}

CmObject* FGlobalDefaultPool::clone() const
{
  // A copy is an ordinary pool: there is only one global pool.
  auto* copy = new FDefaultPool(*this);
  return copy;
}

// Hashing gives a fixed-length name without separators, whereas group names may contain
// backslashes. Each of the 16 bytes becomes two digits, high half first: 0xA7 gives "A7". With
// ".xml" that makes 36 characters.
std::u16string FGlobalDefaultPool::groupFileName(const char* name)
{
  String text(name ? name : "");
  std::uint8_t digest[16];
  MD5Digest(text, digest);
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string result;
  for (std::uint8_t byte : digest) {
    result += kDigits[byte >> 4];
    result += kDigits[byte & 15];
  }
  return result + u".xml";
}

FDefaults* FGlobalDefaultPool::loadGroup(const char* name)
{
  // File loading is a switch of its own; while it is off, getGroup finds nothing here and goes on
  // to create the group if asked.
  if (!m_fileLoading || !name)
    return nullptr;
  FNPath folder(FPath::kFolder);
  if (!DefaultsFile::specialFolder(1, u"Defaults", folder))
    return nullptr;
  FNPath file(groupFileName(name).c_str(), folder, FPath::kFile);
  char native[FNPath::kNativeLimit] = {};
  file.getNativePath(native);
  // Starts at version 0; getGroup compares the version only after the file has been read.
  IPtr<FDefaults> group = owned(new FDefaults(name, 0));
  if (!*native || !DefaultsFile::readFile(native, kGroupFileRoot, group.get()))
    return nullptr;
  // Passes the reference to the caller, and getGroup takes it over.
  return group.take();
}

ResultCode FPlugDefaults::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, IPlugDefaults::iid)) {
    addRef();
    *object = static_cast<IPlugDefaults*>(this);
    return resultOk;
  }
  return FDefaultPool::queryInterface(iid, object);
}

// An empty path fails before any file is touched.
bool FPlugDefaults::load(const char16_t* path, const char* rootName)
{
  const std::string native = utf8Of(path);
  return !native.empty() && DefaultsFile::readFile(native, rootName, this);
}

bool FPlugDefaults::save(const char16_t* path, const char* rootName)
{
  const std::string native = utf8Of(path);
  FMemoryStream document;
  // The document is built completely in memory, and the file is replaced only if that succeeded.
  // The order of the conditions matters: a failed write leaves the existing file as it was.
  return !native.empty() && FXmlArchive::writeDefaults(document, rootName, *this) &&
         DefaultsFile::replaceFile(native, document.getData(), static_cast<std::size_t>(document.getSize()),
                                   std::string());
}
