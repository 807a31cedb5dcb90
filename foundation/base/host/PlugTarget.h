#pragma once

#include "foundation/base/host/IMessage.h"
#include "foundation/base/objects/CmObject.h"

class IValue2;

#include <cstdint>

namespace Binding {

class Value;

// An outside object plugged onto a bound value: it hears when the value
// performs, and, when it also answers IPlugEditHandler, when edits begin
// and end.
class IPlugObject : public FUnknown
{
public:
  virtual void plugAttached() = 0;
  virtual void valuePerformed(IValue2* value, std::int32_t tag) = 0;

protected:
  ~IPlugObject() = default;
};

class IPlugEditHandler : public FUnknown
{
public:
  virtual void beginEdit(IValue2* value) = 0;
  virtual void endEdit(IValue2* value) = 0;

  static inline const FUID iid{0xFD4E5827, 0xC8984306, 0xB49DF0B7, 0x8A80AF22};

protected:
  ~IPlugEditHandler() = default;
};

// The controller that connects a bound value to a plug object. The plug
// object is borrowed: whoever plugs it keeps it alive while plugged.
class UPlugTarget : public CmObject, public IMessageReceiver
{
  FOBJECT_CLASS_NAMED(CmObject, "UPlugTarget")

public:
  explicit UPlugTarget(IPlugObject* plug) : m_plug(plug) {}

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return CmObject::addRef(); }
  std::uint32_t release() override { return CmObject::release(); }
  CmObject* clone() const override { return new UPlugTarget(m_plug); }

  void objectChanged(CmObject* changed, std::int32_t message) override;
  // "BeginEdit" and "EndEdit" with the value as the object attribute "Value".
  std::intptr_t handleMessage(FMessage* message) override;
  // resultOk (yes) for "IsPlugTarget", resultFalse for every other message.
  ResultCode receiveMessage(IMessage2* message) override;

  IPlugObject* plug() const { return m_plug; }

private:
  IPlugObject* m_plug;
};

} // namespace Binding
