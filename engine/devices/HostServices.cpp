/*
 * Builds the shared host objects and answers the bundle's requests for interfaces and class
 * instances. Each accessor holds a function-local static, so an object is constructed on its first
 * use and the same one is returned afterwards. THostClasses matches ids against these objects:
 * queryInterface hands out the two application objects, createClassInstance the platform, factory
 * and messenger, and a new object for messages.
 */
#include "engine/devices/HostServices.h"

#include "engine/devices/TComponentFactory.h"
#include "engine/devices/THostApplication.h"
#include "engine/devices/THostClasses.h"
#include "engine/devices/TMessage2.h"
#include "engine/devices/TMessenger.h"
#include "engine/devices/TPlatform2.h"
#include "framework/shell/AppLogging.h"

using namespace Vantorell::Quilo;

THostApplicationW& HostApplicationW()
{
  static THostApplicationW object;
  return object;
}

THostApplicationA& HostApplicationA()
{
  static THostApplicationA object;
  return object;
}

THostClasses& HostClasses()
{
  static THostClasses object;
  return object;
}

TPlatform2& HostPlatform()
{
  static TPlatform2 object;
  return object;
}

TComponentFactory& HostComponentFactory()
{
  static TComponentFactory object;
  return object;
}

TMessenger& HostMessenger()
{
  static TMessenger object;
  return object;
}

ResultCode THostClasses::queryInterface(const TUID iid, void** object)
{
  // The cast comes before the conversion to void*, so the stored address is that of the interface
  // asked for.
  if (SameId(iid, IHostApplicationW::iid)) {
    *object = static_cast<IHostApplicationW*>(&HostApplicationW());
    return resultOk;
  }
  if (SameId(iid, IHostApplicationA::iid)) {
    *object = static_cast<IHostApplicationA*>(&HostApplicationA());
    return resultOk;
  }
  // Other ids fall to the base class; a refusal is logged only while the audio streaming
  // diagnostics are on.
  const ResultCode result = TUncounted::queryInterface(iid, object);
  if (result != resultOk && DiagnosticsSwitches().audioStreaming) {
    char text[33];
    FUID(iid).toString(text);
    qCInfo(LogAudioStreaming, "THostClasses::queryInterface unknown %s", text);
  }
  return result;
}

// The platform, factory and messenger are shared by all callers, while each message request
// allocates its own TMessage2, whichever of the two message ids was used.
ResultCode THostClasses::createClassInstance(const TUID classId, FUnknown** result)
{
  // After this check the result is cleared, so an unknown class id leaves the caller with null and
  // resultFalse.
  if (!result)
    return resultInvalidArgument;
  *result = nullptr;
  if (SameId(classId, kPlatformClass))
    *result = static_cast<IPlatform2*>(&HostPlatform());
  else if (SameId(classId, kComponentFactoryClass))
    *result = &HostComponentFactory();
  else if (SameId(classId, kMessengerClass))
    *result = &HostMessenger();
  else if (SameId(classId, kMessageClass) || SameId(classId, kMessage2Class))
    *result = new TMessage2;
  if (*result)
    return resultOk;
  if (DiagnosticsSwitches().audioStreaming) {
    const QByteArray name = HostComponentFactory().ClassNameOf(classId);
    qCWarning(LogAudioStreaming, "THostClasses::createClassInstance FAILED -> %s",
              name.isEmpty() ? "??? unknown class id" : name.constData());
  }
  return resultFalse;
}
