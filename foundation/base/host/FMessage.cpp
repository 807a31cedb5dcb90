#include "foundation/base/host/FMessage.h"

#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/FStringIDAttribute.h"

MetaClass FMessage::metaClassRecord(
    "FMessage", [] { return static_cast<FObject*>(new FMessage); }, nullptr, &CmObject::metaClassRecord);

namespace {
MetaClass s_messageById(
    nullptr, [] { return static_cast<FObject*>(new FMessage); }, IMessage::iid);
MetaClass s_message2ById(
    nullptr, [] { return static_cast<FObject*>(new FMessage); }, IMessage2::iid);
} // namespace

FMessage::FMessage(const char* id)
{
  m_id.assign(id ? id : "");
}

FMessage::FMessage(const FMessage& other) : CmObject(), IMessage2(), IObjectMessage(), m_id(other.m_id)
{
  AttributeHolder::assign(m_attributes, other.m_attributes);
}

ResultCode FMessage::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, IMessage::iid) || FUID::equals(iid, IMessage2::iid)) {
    addRef();
    *object = static_cast<IMessage2*>(this);
    return resultOk;
  }
  return CmObject::queryInterface(iid, object);
}

bool FMessage::isMessage(const char* id)
{
  return m_id.compare(ConstString(id ? id : "")) == 0;
}

const char* FMessage::getMessageID()
{
  return m_id.text8();
}

ResultCode FMessage::setMessageID(const char* id)
{
  m_id.assign(id ? id : "");
  return resultOk;
}

ResultCode FMessage::setInt(const char* name, std::int64_t value)
{
  AttributeHolder::setInt(m_attributes, name, value);
  return resultOk;
}

ResultCode FMessage::getInt(const char* name, std::int64_t* value)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_attributes, name);
  if (value)
    *value = attribute ? attribute->getInt() : 0;
  return attribute ? resultOk : resultFalse;
}

ResultCode FMessage::setFloat(const char* name, double value)
{
  AttributeHolder::setFloat(m_attributes, name, value);
  return resultOk;
}

ResultCode FMessage::getFloat(const char* name, double* value)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_attributes, name);
  if (value)
    *value = attribute ? attribute->getFloat() : 0;
  return attribute ? resultOk : resultFalse;
}

ResultCode FMessage::setString8(const char* name, const char* text)
{
  AttributeHolder::setString8(m_attributes, name, text);
  return resultOk;
}

const char* FMessage::getString8(const char* name)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_attributes, name);
  return attribute ? attribute->getString8() : nullptr;
}

ResultCode FMessage::setString16(const char* name, const char16_t* text)
{
  AttributeHolder::setString16(m_attributes, name, text);
  return resultOk;
}

const char16_t* FMessage::getString16(const char* name)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_attributes, name);
  return attribute ? attribute->getString16() : nullptr;
}

ResultCode FMessage::setUnknown(const char* name, FUnknown* unknown)
{
  AttributeHolder::setUnknown(m_attributes, name, unknown, 2);
  return resultOk;
}

FUnknown* FMessage::getUnknown(const char* name)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_attributes, name);
  if (!attribute)
    return nullptr;
  if (CmObject* object = attribute->object())
    return static_cast<FObject*>(object);
  return attribute->unknown();
}

bool FMessage::setObject(const char* name, CmObject* object, std::int32_t ownership)
{
  return AttributeHolder::setObject(m_attributes, name, object, ownership);
}

CmObject* FMessage::getObject(const char* name)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_attributes, name);
  return attribute ? attribute->resolvedObject() : nullptr;
}

std::int64_t FMessage::getIntAttribute(const char* name)
{
  std::int64_t value = 0;
  getInt(name, &value);
  return value;
}

bool FMessage::setIntAttribute(const char* name, std::int64_t value)
{
  setInt(name, value);
  return true;
}

// Stored form: the id as an archive string, then the attribute list.
bool FMessage::writeArchive(FArchive& archive)
{
  return FSimpleArchive::writeString(m_id, archive) && AttributeHolder::write(m_attributes, archive);
}

bool FMessage::readArchive(FArchive& archive)
{
  String id;
  if (!FSimpleArchive::readString(id, archive))
    return false;
  id.makeNarrow(0);
  m_id.assign(id.text8() ? id.text8() : "");
  return AttributeHolder::read(m_attributes, archive);
}
