#pragma once

// The interfaces of the audio I/O bundle "quilo.bundle" and of the host
// services it asks for. They are interfaces of the base library: queried by
// 16-byte id, result 0 is success, 1 refusal, -1 an interface not offered.
// The slot order of every interface is a binary contract between the module
// and the program; the ids below are ours and fixed once here.
//
// Objects handed out by an operation whose name begins with "get" carry no
// added reference unless the comment says so; they live as long as their
// owner (a port as long as its device, a device until it is unloaded).

#include "foundation/base/FUnknown.h"

#include <cstdint>

namespace Vantorell::Quilo {

// Port directions.
enum : std::int32_t
{
  kInputPorts = 0,
  kOutputPorts = 1
};

// Stop modes of IDeviceManager::stop.
enum : std::int32_t
{
  kStopAfterProbe = 0, // after a block-size probe
  kStopFull = 1
};

// One channel of a device in one direction. Its sample buffer holds one
// device block of 32-bit float samples.
class IPort : public FUnknown
{
public:
  virtual bool isActive() = 0;
  virtual ResultCode setActive(bool state) = 0;
  // The port's name; valid as long as the port.
  virtual const char16_t* getName() = 0;
  // The handle of the port's sample buffer (a float array of the block size).
  virtual void* getBuffer() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0001};

protected:
  ~IPort() = default;
};

// An output port that the device plays back on its input port of the same
// number (a loopback): what goes out comes in again. The port answers it to
// queryInterface; a port that does not is heard only outside.
class IPortLoop : public FUnknown
{
public:
  virtual bool comesBack() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0012};

protected:
  ~IPortLoop() = default;
};

// The ports of a device; the device answers it to queryInterface.
class IPortList : public FUnknown
{
public:
  virtual std::int32_t countPorts(std::int32_t direction) = 0;
  virtual IPort* getPort(std::int32_t direction, std::int32_t index) = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0002};

protected:
  ~IPortList() = default;
};

class ITimeCodeInterpreter : public FUnknown
{
public:
  virtual void setValidity(bool valid) = 0;
  virtual void setValues(std::int64_t timeCodePosition, bool valid, std::int64_t secondTime,
                         std::int64_t devicePosition) = 0;
  virtual void reserved1() = 0;
  virtual void reserved2() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0003};

protected:
  ~ITimeCodeInterpreter() = default;
};

// Reads a device's time code into an interpreter; none stops the reading.
class ITimeCodeProvider : public FUnknown
{
public:
  virtual ResultCode setInterpreter(ITimeCodeInterpreter* interpreter) = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0004};

protected:
  ~ITimeCodeProvider() = default;
};

// A loaded device. It also answers IPortList.
class IDevice : public FUnknown
{
public:
  virtual std::int32_t countPorts(std::int32_t direction) = 0;
  virtual IPort* getPort(std::int32_t direction, std::int32_t index) = 0;
  // resultOk when a panel was shown; resultNotImplemented when the device has none.
  virtual ResultCode openControlPanel() = 0;
  // May be none.
  virtual ITimeCodeProvider* getTimeCodeProvider() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0005};

protected:
  ~IDevice() = default;
};

// The devices of one real-time call.
class IDeviceSet
{
public:
  virtual std::int32_t countDevices() = 0;
  virtual FUnknown* getDevice(std::int32_t index) = 0;

protected:
  ~IDeviceSet() = default;
};

// The host's processor, called once per device buffer on the bundle's
// real-time thread. Answers 0, or 1 when no device set is given.
class IProcessor : public FUnknown
{
public:
  virtual ResultCode process(std::int64_t secondTime, std::int64_t devicePosition, IDeviceSet* devices) = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0006};

protected:
  ~IProcessor() = default;
};

// A message: an id text and named attributes.
class IMessage2 : public FUnknown
{
public:
  virtual bool idEquals(const char* id) = 0;
  virtual const char* getId() = 0;
  virtual void setId(const char* id) = 0;
  virtual ResultCode setInt(const char* name, std::int64_t value) = 0;
  virtual ResultCode getInt(const char* name, std::int64_t* value) = 0;
  virtual ResultCode setFloat(const char* name, double value) = 0;
  virtual ResultCode getFloat(const char* name, double* value) = 0;
  virtual ResultCode setText8(const char* name, const char* text) = 0;
  // Valid until the next get of an 8-bit text of this message.
  virtual const char* getText8(const char* name) = 0;
  // The message keeps a reference to the object.
  virtual ResultCode setObject(const char* name, FUnknown* object) = 0;
  virtual FUnknown* getObject(const char* name) = 0;
  virtual ResultCode setText16(const char* name, const char16_t* text) = 0;
  // Valid until the next get of a 16-bit text of this message.
  virtual const char16_t* getText16(const char* name) = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0007};

protected:
  ~IMessage2() = default;
};

class IMessageReceiver : public FUnknown
{
public:
  virtual std::int32_t onMessage(IMessage2* message) = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0008};

protected:
  ~IMessageReceiver() = default;
};

// Delivers messages later, on the host's device thread.
class IMessenger : public FUnknown
{
public:
  // The queue takes over the caller's reference to the message.
  virtual ResultCode post(IMessageReceiver* receiver, IMessage2* message) = 0;
  virtual ResultCode withdraw(IMessageReceiver* receiver, IMessage2* message) = 0;
  virtual bool pending(IMessageReceiver* receiver) = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0009};

protected:
  ~IMessenger() = default;
};

// Work the bundle wants done on the host's device thread, about every 100 ms
// unless the handler paces its chances (IIdlePace).
class IIdleHandler : public FUnknown
{
public:
  virtual void onIdle() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C000A};

protected:
  ~IIdleHandler() = default;
};

// Answered by an idle handler that says when it needs its next chance, so
// that the host's device thread sleeps until then instead of waking every
// 100 ms. The host asks after every chance; messages posted to its
// messenger get a chance of their own.
class IIdlePace : public FUnknown
{
public:
  // Milliseconds until the next chance is needed; below 0: none.
  virtual std::int32_t getIdleDelay() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0013};

protected:
  ~IIdlePace() = default;
};

class IPlatform : public FUnknown
{
public:
  virtual bool doUpdates() = 0;
  virtual ResultCode addIdleHandler(IIdleHandler* handler) = 0;
  virtual ResultCode removeIdleHandler(IIdleHandler* handler) = 0;
  virtual void setWaitCursor(bool state) = 0;
  virtual bool isWaitCursor() = 0;
  virtual void reserved6() = 0;
  virtual ResultCode beginPlugModal() = 0;
  virtual ResultCode beginPlugModal2() = 0;
  virtual ResultCode endPlugModal() = 0;
  virtual bool isInModalMode() = 0;
  virtual void sleep(std::int32_t milliseconds) = 0;
  virtual std::uint32_t getMilliseconds() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C000B};

protected:
  ~IPlatform() = default;
};

// Modifier bits of IPlatform2::getModifiers.
enum : std::uint32_t
{
  kShiftKey = 1,
  kAltKey = 2,
  kControlKey = 4,
  kMetaKey = 8
};

class IPlatform2 : public IPlatform
{
public:
  virtual bool isApplicationActive() = 0;
  virtual bool hasActiveWindow() = 0;
  virtual bool isMainThread() = 0;
  virtual bool isApplicationQuitting() = 0;
  virtual std::uint32_t getModifiers() = 0;
  virtual ResultCode waitDoubleClick() = 0;
  virtual ResultCode waitDrag() = 0;
  virtual ResultCode reserved20() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C000C};

protected:
  ~IPlatform2() = default;
};

// The bundle's own factory, offered back to it by category.
class IComponentFactory : public FUnknown
{
public:
  virtual std::int32_t countClasses(const char* category) = 0;
  // Valid until the next call.
  virtual const char* getClassName(const char* category, std::int32_t index) = 0;
  // With one reference, or none.
  virtual FUnknown* createClassInstance(const char* category, const char* name) = 0;
  virtual void reserved4() = 0;
  virtual ResultCode reserved5() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C000D};

protected:
  ~IComponentFactory() = default;
};

// The host's classes for the bundle; the device manager gets it at set-up.
class IHostClasses : public FUnknown
{
public:
  // Creates one of the class ids below; the result carries one reference.
  virtual ResultCode createClassInstance(const TUID classId, FUnknown** result) = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C000E};

protected:
  ~IHostClasses() = default;
};

// Class ids of IHostClasses::createClassInstance.
inline const FUID kPlatformClass{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0101};
inline const FUID kComponentFactoryClass{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0102};
inline const FUID kMessengerClass{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0103};
inline const FUID kMessageClass{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0104};
inline const FUID kMessage2Class{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0105};

// The host application with 16-bit texts. Texts are copied into the
// caller's buffer of `size` units, cut to fit and ended with a zero.
class IHostApplicationW : public FUnknown
{
public:
  virtual ResultCode getName(char16_t* buffer, std::int32_t size) = 0;
  virtual ResultCode getVersion(char16_t* buffer, std::int32_t size) = 0;
  virtual ResultCode getCode(char16_t* buffer, std::int32_t size) = 0;
  virtual ResultCode getPath(char16_t* buffer, std::int32_t size) = 0;
  virtual ResultCode reserved5() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C000F};

protected:
  ~IHostApplicationW() = default;
};

// The host application with 8-bit texts, valid as long as the program runs.
class IHostApplicationA : public FUnknown
{
public:
  virtual const char* getName() = 0;
  virtual const char* getVersion() = 0;
  virtual const char* getCode() = 0;
  virtual ResultCode getPath(const char** path) = 0;
  // The native window id of the main window; resultFalse without one.
  virtual ResultCode getMainWindow(void** window) = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0010};

protected:
  ~IHostApplicationA() = default;
};

// The bundle's device manager.
class IDeviceManager : public FUnknown
{
public:
  // Set-up, called in this order once after creation.
  virtual ResultCode setMessageReceiver(IMessageReceiver* receiver) = 0;
  virtual ResultCode setOptions(std::int32_t options) = 0;
  virtual ResultCode initialize(FUnknown* hostContext) = 0;
  virtual ResultCode setProcessor(IProcessor* processor) = 0;

  virtual std::int32_t countRegisteredDevices() = 0;
  virtual ResultCode getDeviceName(std::int32_t index, char16_t* buffer, std::int32_t size) = 0;
  virtual ResultCode getDeviceId(std::int32_t index, char* buffer, std::int32_t size) = 0;
  // The device stays the manager's: it is valid until unloaded.
  virtual IDevice* loadDevice(const char* id, FUnknown* messageResult) = 0;
  virtual ResultCode restartDevice(IDevice* device) = 0;
  virtual ResultCode unloadDevice(IDevice* device) = 0;
  virtual ResultCode performPortActivations() = 0;
  virtual ResultCode start() = 0;
  virtual ResultCode stop(std::int32_t mode) = 0;
  virtual bool isStarted() = 0;
  virtual ResultCode suspend(bool state) = 0;
  // Frames per block, or 0 when unknown. Safe on the real-time thread.
  virtual std::int32_t getBlockSize() = 0;
  virtual double getSampleRate() = 0;
  virtual ResultCode setSampleRate(double rate) = 0;
  virtual bool isSampleRateSupported(double rate) = 0;
  virtual ResultCode terminate() = 0;

  static inline const FUID iid{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0011};

protected:
  ~IDeviceManager() = default;
};

// The factory class of the device manager.
inline constexpr const char* kDeviceManagerCategory = "Audio Device Manager";
inline constexpr const char* kDeviceManagerName = "Device Manager";
inline const FUID kDeviceManagerClass{0x5D1E0A10, 0x2B8B4B31, 0x9F3A8C11, 0x0A7C0201};

// The largest text a device name or id takes, with its ending zero.
inline constexpr std::int32_t kDeviceTextSize = 256;

} // namespace Vantorell::Quilo
