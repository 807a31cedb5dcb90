#pragma once

#include "foundation/base/plugins/QbxInterfaces.h"

#include <cstdint>

// Further interfaces of version 3 of the plug-in standard that only hosts
// and plug-ins with editors or program lists use. As with QbxInterfaces.h,
// the ids, the slot order and the record layouts are binary contracts.
namespace Qbx {

// The host's platform services; the host answers the first operations only.
class IPlatform : public FUnknown
{
public:
  virtual bool doUpdates() = 0;
  virtual ResultCode addIdleHandler(void* handler) = 0;
  virtual ResultCode removeIdleHandler(void* handler) = 0;
  virtual void reserved1() = 0;
  virtual void* reserved2() = 0;
  virtual void reserved3() = 0;
  virtual ResultCode beginPlugModal() = 0;
  virtual ResultCode beginPlugModal2(void* window) = 0;
  virtual ResultCode endPlugModal() = 0;
  virtual bool isInModalMode() = 0;

  static inline const FUID iid{0x2E6A54C1, 0x7B0D4F31, 0x93B2C4A8, 0x0F1D6E55};

protected:
  ~IPlatform() = default;
};

class IPlatform2 : public IPlatform
{
public:
  virtual void reserved4() = 0;
  virtual ResultCode reserved5() = 0;
  virtual ResultCode reserved6() = 0;
  virtual ResultCode reserved7() = 0;
  virtual ResultCode reserved8() = 0;
  virtual ResultCode reserved9() = 0;
  virtual ResultCode reserved10() = 0;
  virtual ResultCode reserved11() = 0;
  virtual ResultCode reserved12() = 0;

  static inline const FUID iid{0x6B5E1A93, 0x44D24C07, 0xA8E9B61C, 0x73F20D42};

protected:
  ~IPlatform2() = default;
};

struct ProgramListInfo
{
  std::int32_t id;
  String128 name;
  std::int32_t programCount;
};

// A controller's lists of programs.
class IProgramLists : public FUnknown
{
public:
  virtual std::int32_t getUnitCount() = 0;
  virtual ResultCode getUnitInfo(std::int32_t index, void* info) = 0;
  virtual std::int32_t getProgramListCount() = 0;
  virtual ResultCode getProgramListInfo(std::int32_t index, ProgramListInfo& info) = 0;
  virtual ResultCode getProgramName(std::int32_t listId, std::int32_t programIndex, String128 name) = 0;

  static inline const FUID iid{0x3D4BF6B0, 0x2AC846EB, 0xAF2B6E5D, 0x8E6A7B19};

protected:
  ~IProgramLists() = default;
};

// A view that can tell which parameter lies under a point.
class IParameterFinder : public FUnknown
{
public:
  virtual ResultCode findParameter(std::int32_t x, std::int32_t y, ParamID& id) = 0;

  static inline const FUID iid{0x0F618302, 0x215D4587, 0xA512073C, 0x77B9D383};

protected:
  ~IParameterFinder() = default;
};

} // namespace Qbx
