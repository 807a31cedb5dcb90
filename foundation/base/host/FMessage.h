#pragma once

#include "foundation/base/FString.h"
#include "foundation/base/files/AttributeHolder.h"
#include "foundation/base/host/IMessage.h"
#include "foundation/base/objects/CmObject.h"

// Object values of a message, for code of the older object family.
class IObjectMessage
{
public:
  virtual ~IObjectMessage() = default;
  virtual CmObject* getObject(const char* name) = 0;
  // Ownership code: 1 owned, 2 shared, other values borrowed.
  virtual bool setObject(const char* name, CmObject* object, std::int32_t ownership) = 0;
};

// A message: an 8-bit id and a sorted list of named values.
class FMessage : public CmObject, public IMessage2, public IObjectMessage
{
  CM_CLASS(FMessage, CmObject)

public:
  FMessage() = default;
  explicit FMessage(const char* id);
  FMessage(const FMessage& other);

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return CmObject::addRef(); }
  std::uint32_t release() override { return CmObject::release(); }
  bool readArchive(FArchive& archive) override;
  bool writeArchive(FArchive& archive) override;
  CmObject* clone() const override { return new FMessage(*this); }

  bool setObject(const char* name, CmObject* object, std::int32_t ownership) override;
  CmObject* getObject(const char* name) override;
  ResultCode setString8(const char* name, const char* text) override;
  const char* getString8(const char* name) override;
  ResultCode setString16(const char* name, const char16_t* text) override;
  const char16_t* getString16(const char* name) override;
  ResultCode setUnknown(const char* name, FUnknown* unknown) override;
  FUnknown* getUnknown(const char* name) override;
  bool isMessage(const char* id) override;
  const char* getMessageID() override;
  ResultCode setMessageID(const char* id) override;
  ResultCode setInt(const char* name, std::int64_t value) override;
  ResultCode getInt(const char* name, std::int64_t* value) override;
  ResultCode setFloat(const char* name, double value) override;
  ResultCode getFloat(const char* name, double* value) override;
  ResultCode setString(const char* name, const char16_t* text) override { return setString16(name, text); }
  const char16_t* getString(const char* name) override { return getString16(name); }

  std::int64_t getIntAttribute(const char* name);
  bool setIntAttribute(const char* name, std::int64_t value);
  AttributeHolder& attributes() { return m_attributes; }

private:
  FString m_id;
  AttributeHolder m_attributes;
};
