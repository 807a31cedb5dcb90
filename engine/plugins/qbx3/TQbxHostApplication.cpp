/*
 * Gives plug-ins a single host object that they ask for interfaces, the host's name and new
 * message objects. It lives in a function static and holds one reference to its platform object
 * from construction to destruction. Requests are matched by id, and an unmatched one sets the
 * caller's pointer to null.
 */
#include "engine/plugins/qbx3/TQbxHostApplication.h"

#include "engine/plugins/qbx3/Platform2.h"
#include "engine/plugins/qbx3/TQbxMessage.h"
#include "framework/shell/TSonmiraIdentity.h"

#include <algorithm>

TQbxHostApplication& TQbxHostApplication::Instance()
{
  static TQbxHostApplication application;
  return application;
}

TQbxHostApplication::TQbxHostApplication() : m_platform(new Vantorell::Platform2) {}

TQbxHostApplication::~TQbxHostApplication()
{
  m_platform->release();
}

ResultCode TQbxHostApplication::queryInterface(const TUID iid, void** object)
{
  if (!object)
    return resultInvalidArgument;
  if (FUID::equals(iid, FUnknown::iid) || FUID::equals(iid, Qbx::IHostApplication::iid)) {
    *object = static_cast<Qbx::IHostApplication*>(this);
    return resultOk;
  }
  if (FUID::equals(iid, Qbx::IPlatform::iid) || FUID::equals(iid, Qbx::IPlatform2::iid)) {
    if (!m_platform) {
      *object = nullptr;
      return resultNoInterface;
    }
    // The platform object is counted, so the caller gets a reference of its own to release; the
    // host object above needs none.
    m_platform->addRef();
    *object = m_platform;
    return resultOk;
  }
  *object = nullptr;
  return resultFalse;
}

ResultCode TQbxHostApplication::getName(Qbx::String128 name)
{
  static const QString text = [] {
    const TSonmiraIdentity identity = MakeSonmiraIdentity();
    return identity.displayName + QLatin1Char(' ') + QString::number(identity.versionMajor);
  }();
  // At most 127 units are copied, which leaves room for the terminating zero in the 128; a longer
  // name is cut.
  const int units = std::min<int>(text.size(), 127);
  std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), units, name);
  name[units] = 0;
  return resultOk;
}

ResultCode TQbxHostApplication::createInstance(const TUID classId, const TUID interfaceId, void** object)
{
  if (!object)
    return resultInvalidArgument;
  if (FUID::equals(classId, Qbx::IMessage::iid) && FUID::equals(interfaceId, Qbx::IMessage::iid)) {
    *object = static_cast<Qbx::IMessage*>(new TQbxMessage);
    return resultOk;
  }
  *object = nullptr;
  return resultFalse;
}
