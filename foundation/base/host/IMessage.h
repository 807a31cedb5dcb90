#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// A message as other modules see it: an id and named values.
class IMessage : public FUnknown
{
public:
  static inline const FUID iid{0x9B3554AA, 0x04E94449, 0x9034D05B, 0x61F454F0};

protected:
  ~IMessage() = default;
};

// The slot order is a binary contract. Names and ids are 8-bit texts;
// every setter answers resultOk.
class IMessage2 : public IMessage
{
public:
  virtual bool isMessage(const char* id) = 0;
  virtual const char* getMessageID() = 0;
  virtual ResultCode setMessageID(const char* id) = 0;
  virtual ResultCode setInt(const char* name, std::int64_t value) = 0;
  // resultOk when the attribute exists, resultFalse (and 0) when not.
  virtual ResultCode getInt(const char* name, std::int64_t* value) = 0;
  virtual ResultCode setFloat(const char* name, double value) = 0;
  virtual ResultCode getFloat(const char* name, double* value) = 0;
  virtual ResultCode setString8(const char* name, const char* text) = 0;
  virtual const char* getString8(const char* name) = 0;
  // Stored shared; null removes the attribute.
  virtual ResultCode setUnknown(const char* name, FUnknown* unknown) = 0;
  virtual FUnknown* getUnknown(const char* name) = 0;
  virtual ResultCode setString16(const char* name, const char16_t* text) = 0;
  virtual const char16_t* getString16(const char* name) = 0;
  virtual ResultCode setString(const char* name, const char16_t* text) = 0;
  virtual const char16_t* getString(const char* name) = 0;

  static inline const FUID iid{0xBA8586DE, 0xFC4A4737, 0x9BAD0542, 0xC8E6B953};

protected:
  ~IMessage2() = default;
};

// Receives messages that the messenger delivers.
class IMessageReceiver : public FUnknown
{
public:
  virtual ResultCode receiveMessage(IMessage2* message) = 0;

  static inline const FUID iid{0x47082185, 0x6D5D4217, 0x928DE11D, 0xB041A803};

protected:
  ~IMessageReceiver() = default;
};

// Queues messages for receivers; the slot order is a binary contract.
class IMessenger : public FUnknown
{
public:
  // Takes over the caller's reference of a message of this library.
  virtual ResultCode post(FUnknown* receiver, IMessage* message) = 0;
  virtual ResultCode cancel(FUnknown* receiver, IMessage* message) = 0;
  virtual bool hasMessages(FUnknown* receiver) = 0;

  static inline const FUID iid{0xC3BB1A7E, 0x4A0042AB, 0x95143F8E, 0x6042499D};

protected:
  ~IMessenger() = default;
};
