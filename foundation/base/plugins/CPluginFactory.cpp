/*
 * Keeps a table of plug-in classes and serves it to the host by index, and by class id when an
 * instance is wanted. registerClass stores each description twice, as given and widened to 16-bit
 * text, so the later queries are plain copies. createInstance walks the same table and calls the
 * stored create function with its context. The factory's lifetime follows its reference count,
 * while s_current tracks the newest factory without owning it.
 */
#include "foundation/base/plugins/CPluginFactory.h"

#include "foundation/base/Atomic.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<CPluginFactory*> s_current{nullptr};

// One code unit per byte, at most `units`, zero-terminated when shorter.
template <std::size_t units, std::size_t bytes> void widen(Qbx::TChar (&to)[units], const char (&from)[bytes])
{
  static_assert(units <= bytes);
  std::size_t i = 0;
  for (; i < units && from[i]; ++i)
    to[i] = static_cast<unsigned char>(from[i]);
  for (; i < units; ++i)
    to[i] = 0;
}

Qbx::ClassInfoUnicode widened(const Qbx::ClassInfo2& info)
{
  Qbx::ClassInfoUnicode result{};
  std::memcpy(result.classId, info.classId, sizeof(result.classId));
  result.cardinality = info.cardinality;
  std::memcpy(result.category, info.category, sizeof(result.category));
  widen(result.name, info.name);
  result.classFlags = info.classFlags;
  std::memcpy(result.subCategories, info.subCategories, sizeof(result.subCategories));
  widen(result.vendor, info.vendor);
  widen(result.version, info.version);
  widen(result.standardVersion, info.standardVersion);
  return result;
}

} // namespace

CPluginFactory::CPluginFactory(const Qbx::FactoryInfo& info) : m_info(info)
{
  s_current.store(this);
}

CPluginFactory::~CPluginFactory()
{
  CPluginFactory* self = this;
  // Clears the pointer only if it still names this factory, so destroying an older factory leaves
  // a newer one current.
  s_current.compare_exchange_strong(self, nullptr);
}

CPluginFactory* CPluginFactory::current()
{
  return s_current.load();
}

bool CPluginFactory::registerClass(const Qbx::ClassInfo2* info, CreateFunction create, void* context)
{
  if (!info || !create)
    return false;
  TClassEntry entry;
  entry.info8 = *info;
  entry.info16 = widened(*info);
  entry.create = create;
  entry.context = context;
  return m_classes.add(entry);
}

ResultCode CPluginFactory::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, Qbx::IPluginFactory::iid) || FUID::equals(iid, Qbx::IPluginFactory2::iid) ||
      FUID::equals(iid, Qbx::IPluginFactory3::iid) || FUID::equals(iid, FUnknown::iid)) {
    // The reference belongs to the caller, who has to release it.
    addRef();
    *object = this;
    return resultOk;
  }
  *object = nullptr;
  return resultNoInterface;
}

std::uint32_t CPluginFactory::addRef()
{
  return static_cast<std::uint32_t>(AtomicAdd32(&m_refCount, 1));
}

std::uint32_t CPluginFactory::release()
{
  // The count starts at 1 for the creator, so one addRef gives 2 and two releases give 1, then 0.
  // The result is kept in a local because m_refCount is gone after the delete.
  std::int32_t count = AtomicAdd32(&m_refCount, -1);
  if (count == 0)
    delete this;
  return static_cast<std::uint32_t>(count);
}

ResultCode CPluginFactory::getFactoryInfo(Qbx::FactoryInfo* info)
{
  if (info)
    *info = m_info;
  return resultOk;
}

std::int32_t CPluginFactory::countClasses()
{
  return m_classes.count();
}

// Null for a negative index or one equal to the count or above; otherwise a pointer to the stored
// entry itself, not to a copy.
const CPluginFactory::TClassEntry* CPluginFactory::entry(std::int32_t index)
{
  return index >= 0 && index < m_classes.count() ? &m_classes.at(index) : nullptr;
}

// Both 8-bit forms: the record is the first bytes of the entry's ClassInfo2.
template <class Info> ResultCode CPluginFactory::copyClassInfo(std::int32_t index, Info* info)
{
  static_assert(sizeof(Info) <= sizeof(Qbx::ClassInfo2));
  const TClassEntry* found = entry(index);
  if (!found || !info)
    return resultInvalidArgument;
  if (found->unicodeOnly) {
    std::memset(info, 0, sizeof(*info));
    return resultFalse;
  }
  std::memcpy(info, &found->info8, sizeof(*info));
  return resultOk;
}

ResultCode CPluginFactory::getClassInfo(std::int32_t index, Qbx::ClassInfo* info)
{
  return copyClassInfo(index, info);
}

ResultCode CPluginFactory::getClassInfo2(std::int32_t index, Qbx::ClassInfo2* info)
{
  return copyClassInfo(index, info);
}

ResultCode CPluginFactory::getClassInfoUnicode(std::int32_t index, Qbx::ClassInfoUnicode* info)
{
  const TClassEntry* found = entry(index);
  if (!found || !info)
    return resultInvalidArgument;
  *info = found->info16;
  return resultOk;
}

ResultCode CPluginFactory::createInstance(const TUID classId, const TUID interfaceId, void** object)
{
  *object = nullptr;
  for (std::int32_t i = 0; i < m_classes.count(); ++i) {
    const TClassEntry& candidate = m_classes.at(i);
    if (!FUID::equals(candidate.info8.classId, classId))
      continue;
    // The new instance arrives with one reference. A successful queryInterface adds the caller's,
    // making 2, and the release below drops the first, leaving 1. If the interface is refused,
    // that same release gives up the only reference. The first entry with a matching id decides
    // the outcome; later ones are not tried.
    FUnknown* instance = candidate.create(candidate.context);
    if (!instance)
      return resultNoInterface;
    ResultCode result = instance->queryInterface(interfaceId, object);
    instance->release();
    if (result != resultOk) {
      *object = nullptr;
      return resultNoInterface;
    }
    return resultOk;
  }
  return resultNoInterface;
}

ResultCode CPluginFactory::setHostContext(FUnknown*)
{
  return resultNotImplemented;
}
