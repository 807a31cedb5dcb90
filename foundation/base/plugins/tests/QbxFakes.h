#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <map>
#include <string>
#include <vector>

// Host-side stand-ins for the tests of the plug-in base classes.
namespace QbxFakes {

class TAttributes : public FObject, public Qbx::IAttributeList
{
public:
  ResultCode setInt(AttrID, std::int64_t) override { return resultNotImplemented; }
  ResultCode getInt(AttrID, std::int64_t&) override { return resultNotImplemented; }
  ResultCode setFloat(AttrID, double) override { return resultNotImplemented; }
  ResultCode getFloat(AttrID, double&) override { return resultNotImplemented; }
  ResultCode setString(AttrID id, const Qbx::TChar* text) override
  {
    m_strings[id] = text;
    return resultOk;
  }
  ResultCode getString(AttrID id, Qbx::TChar* text, std::uint32_t size) override
  {
    auto found = m_strings.find(id);
    if (found == m_strings.end())
      return resultFalse;
    std::u16string value = found->second.substr(0, size - 1);
    std::copy(value.begin(), value.end(), text);
    text[value.size()] = 0;
    return resultOk;
  }
  ResultCode setBinary(AttrID, const void*, std::uint32_t) override { return resultNotImplemented; }
  ResultCode getBinary(AttrID, const void*&, std::uint32_t&) override { return resultNotImplemented; }

  FOBJECT_INTERFACES(FObject, Qbx::IAttributeList)

private:
  std::map<std::string, std::u16string> m_strings;
};

class TMessage : public FObject, public Qbx::IMessage
{
public:
  const char* getMessageID() override { return m_id.c_str(); }
  void setMessageID(const char* id) override { m_id = id ? id : ""; }
  Qbx::IAttributeList* getAttributes() override { return m_attributes.get(); }

  FOBJECT_INTERFACES(FObject, Qbx::IMessage)

private:
  std::string m_id;
  IPtr<TAttributes> m_attributes = owned(new TAttributes);
};

class THostApplication : public FObject, public Qbx::IHostApplication
{
public:
  ResultCode getName(Qbx::String128 name) override
  {
    name[0] = 0;
    return resultOk;
  }
  ResultCode createInstance(const TUID classId, const TUID interfaceId, void** object) override
  {
    *object = nullptr;
    if (!FUID::equals(classId, Qbx::IMessage::iid) || !FUID::equals(interfaceId, Qbx::IMessage::iid))
      return resultFalse;
    *object = static_cast<Qbx::IMessage*>(new TMessage);
    return resultOk;
  }

  FOBJECT_INTERFACES(FObject, Qbx::IHostApplication)
};

class TConnectionPoint : public FObject, public Qbx::IConnectionPoint
{
public:
  ResultCode connect(Qbx::IConnectionPoint*) override { return resultOk; }
  ResultCode disconnect(Qbx::IConnectionPoint* other) override
  {
    disconnectedFrom.push_back(other);
    return resultOk;
  }
  ResultCode notify(Qbx::IMessage*) override { return resultOk; }

  std::vector<Qbx::IConnectionPoint*> disconnectedFrom;

  FOBJECT_INTERFACES(FObject, Qbx::IConnectionPoint)
};

} // namespace QbxFakes
