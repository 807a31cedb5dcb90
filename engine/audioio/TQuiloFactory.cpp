/*
 * Tells a host what the bundle offers and makes it on request. The host reads the factory info,
 * asks for a class info by index and hands the class id found there to createInstance, which
 * answers a new device manager. The three class info calls describe the same class, index 0, in
 * different layouts. The one state kept between calls is the host context.
 */
#include "engine/audioio/TQuiloFactory.h"

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/TQuiloDeviceManager.h"

#include <cstring>

namespace Vantorell::Quilo {

namespace {

// Cuts text that is too long and ends it with a zero; size must be at least 1, or size - 1 wraps
// around.
void CopyText(char* field, size_t size, const char* text)
{
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

void CopyText(char16_t* field, size_t count, const char* text)
{
  std::memset(field, 0, count * sizeof(char16_t));
  // The cast through unsigned char keeps a byte above 127 from being sign-extended: 0xE9 becomes
  // 0x00E9, not 0xFFE9.
  for (size_t i = 0; i + 1 < count && text[i]; ++i)
    field[i] = char16_t(static_cast<unsigned char>(text[i]));
}

} // namespace

TQuiloFactory::~TQuiloFactory()
{
  if (m_hostContext)
    m_hostContext->release();
}

ResultCode TQuiloFactory::queryInterface(const TUID iid, void** object)
{
  if (SameId(iid, Qbx::IPluginFactory::iid) || SameId(iid, Qbx::IPluginFactory2::iid)) {
    addRef();
    *object = static_cast<Qbx::IPluginFactory3*>(this);
    return resultOk;
  }
  return TCounted::queryInterface(iid, object);
}

ResultCode TQuiloFactory::getFactoryInfo(Qbx::FactoryInfo* info)
{
  if (!info)
    return resultInvalidArgument;
  std::memset(info, 0, sizeof *info);
  CopyText(info->vendor, sizeof info->vendor, "Vantorell");
  info->flags = Qbx::FactoryInfo::kUnicode;
  return resultOk;
}

ResultCode TQuiloFactory::getClassInfo(std::int32_t index, Qbx::ClassInfo* info)
{
  if (index != 0 || !info)
    return resultInvalidArgument;
  std::memset(info, 0, sizeof *info);
  std::memcpy(info->classId, kDeviceManagerClass.data(), 16);
  info->cardinality = Qbx::kManyInstances;
  CopyText(info->category, sizeof info->category, kDeviceManagerCategory);
  CopyText(info->name, sizeof info->name, kDeviceManagerName);
  return resultOk;
}

ResultCode TQuiloFactory::getClassInfo2(std::int32_t index, Qbx::ClassInfo2* info)
{
  if (index != 0 || !info)
    return resultInvalidArgument;
  std::memset(info, 0, sizeof *info);
  std::memcpy(info->classId, kDeviceManagerClass.data(), 16);
  info->cardinality = Qbx::kManyInstances;
  CopyText(info->category, sizeof info->category, kDeviceManagerCategory);
  CopyText(info->name, sizeof info->name, kDeviceManagerName);
  CopyText(info->vendor, sizeof info->vendor, "Vantorell");
  return resultOk;
}

ResultCode TQuiloFactory::getClassInfoUnicode(std::int32_t index, Qbx::ClassInfoUnicode* info)
{
  if (index != 0 || !info)
    return resultInvalidArgument;
  std::memset(info, 0, sizeof *info);
  std::memcpy(info->classId, kDeviceManagerClass.data(), 16);
  info->cardinality = Qbx::kManyInstances;
  CopyText(info->category, sizeof info->category, kDeviceManagerCategory);
  // 64 counts characters: sizeof would give the bytes of a char16_t field, twice as many, and the
  // copy would run past its end.
  CopyText(info->name, 64, kDeviceManagerName);
  CopyText(info->vendor, 64, "Vantorell");
  return resultOk;
}

ResultCode TQuiloFactory::createInstance(const TUID classId, const TUID interfaceId, void** object)
{
  if (!object)
    return resultInvalidArgument;
  *object = nullptr;
  if (!classId || !SameId(classId, kDeviceManagerClass))
    return resultFalse;
  auto* manager = new TQuiloDeviceManager;
  const ResultCode result = manager->queryInterface(interfaceId, object);
  // The manager starts with one reference and queryInterface adds the caller's. Dropping the first
  // leaves the caller as owner, or destroys the manager if the interface was refused.
  manager->release();
  return result;
}

ResultCode TQuiloFactory::setHostContext(FUnknown* context)
{
  // Adding before releasing keeps the context alive when the same one is set again.
  if (context)
    context->addRef();
  if (m_hostContext)
    m_hostContext->release();
  m_hostContext = context;
  return resultOk;
}

} // namespace Vantorell::Quilo
