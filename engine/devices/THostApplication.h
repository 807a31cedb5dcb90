#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"

// The host application as the bundle sees it: the application's name,
// version text, the text "1002" and its path, from the application
// object's identity (empty while there is none).
class THostApplicationW final : public Vantorell::Quilo::TUncounted<Vantorell::Quilo::IHostApplicationW>
{
public:
  ResultCode getName(char16_t* buffer, std::int32_t size) override;
  ResultCode getVersion(char16_t* buffer, std::int32_t size) override;
  ResultCode getCode(char16_t* buffer, std::int32_t size) override;
  ResultCode getPath(char16_t* buffer, std::int32_t size) override;
  ResultCode reserved5() override { return resultOk; }
};

class THostApplicationA final : public Vantorell::Quilo::TUncounted<Vantorell::Quilo::IHostApplicationA>
{
public:
  const char* getName() override;
  const char* getVersion() override;
  const char* getCode() override;
  ResultCode getPath(const char** path) override;
  // Any thread: the main window's native id when it has one.
  ResultCode getMainWindow(void** window) override;
};
