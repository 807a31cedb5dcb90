/*
 * Gives the bundle the application's texts in two forms: the W class copies UTF-16 into the
 * caller's buffer, the A class hands out pointers to narrow text. Both choose the text by a
 * pointer to member and look up the running identity at each call.
 */
#include "engine/devices/THostApplication.h"

#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/TSonmiraIdentity.h"

#include <algorithm>

namespace {

const TSonmiraIdentity::THostText* HostText(TSonmiraIdentity::THostText TSonmiraIdentity::*text)
{
  const TSonmiraIdentity* identity = TSonmiraIdentity::Running();
  return identity ? &(identity->*text) : nullptr;
}

// The size counts char16_t units including the terminator. With size 5, a text of 7 units is cut
// to 4 and buffer[4] gets the 0; the cut is not reported. Without an identity the caller gets an
// empty text and resultOk.
ResultCode CopyWide(TSonmiraIdentity::THostText TSonmiraIdentity::*text, char16_t* buffer, std::int32_t size)
{
  if (!buffer || size < 1)
    return resultInvalidArgument;
  const TSonmiraIdentity::THostText* host = HostText(text);
  const QString wide = host ? host->wide : QString();
  const int count = std::min<int>(wide.size(), size - 1);
  std::copy_n(reinterpret_cast<const char16_t*>(wide.utf16()), count, buffer);
  buffer[count] = 0;
  return resultOk;
}

// The pointer leads into the identity's own data, so it must not be used after the identity goes
// or changes that text.
const char* Narrow(TSonmiraIdentity::THostText TSonmiraIdentity::*text)
{
  const TSonmiraIdentity::THostText* host = HostText(text);
  return host ? host->narrow.constData() : "";
}

} // namespace

ResultCode THostApplicationW::getName(char16_t* buffer, std::int32_t size)
{
  return CopyWide(&TSonmiraIdentity::hostName, buffer, size);
}

ResultCode THostApplicationW::getVersion(char16_t* buffer, std::int32_t size)
{
  return CopyWide(&TSonmiraIdentity::hostVersion, buffer, size);
}

ResultCode THostApplicationW::getCode(char16_t* buffer, std::int32_t size)
{
  return CopyWide(&TSonmiraIdentity::hostCode, buffer, size);
}

ResultCode THostApplicationW::getPath(char16_t* buffer, std::int32_t size)
{
  return CopyWide(&TSonmiraIdentity::hostPath, buffer, size);
}

const char* THostApplicationA::getName()
{
  return Narrow(&TSonmiraIdentity::hostName);
}

const char* THostApplicationA::getVersion()
{
  return Narrow(&TSonmiraIdentity::hostVersion);
}

const char* THostApplicationA::getCode()
{
  return Narrow(&TSonmiraIdentity::hostCode);
}

ResultCode THostApplicationA::getPath(const char** path)
{
  if (path)
    *path = Narrow(&TSonmiraIdentity::hostPath);
  return resultOk;
}

ResultCode THostApplicationA::getMainWindow(void** window)
{
  void* handle = reinterpret_cast<void*>(TAppRunState::MainWindowNativeId());
  // Written before the handle is tested, so a caller that gets resultFalse finds null there and
  // not an old value.
  if (window)
    *window = handle;
  if (!handle)
    return resultFalse;
  qCInfo(LogAudioStreaming, "THostApplicationA::getMainWindow -> %p", handle);
  return resultOk;
}
