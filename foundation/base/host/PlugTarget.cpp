#include "foundation/base/host/PlugTarget.h"

#include "foundation/base/host/BoundValue.h"
#include "foundation/base/host/FMessage.h"

#include <cstring>

namespace Binding {

ResultCode UPlugTarget::queryInterface(const TUID iid, void** object)
{
  // The plug object answers first, so a value's partner sees its interfaces.
  if (m_plug && m_plug->queryInterface(iid, object) == resultOk)
    return resultOk;
  if (answerInterfaces<IMessageReceiver>(this, iid, object))
    return resultOk;
  return CmObject::queryInterface(iid, object);
}

void UPlugTarget::objectChanged(CmObject* changed, std::int32_t)
{
  Value* value = FCast<Value>(changed);
  if (value && m_plug)
    m_plug->valuePerformed(value, value->getTag());
}

std::intptr_t UPlugTarget::handleMessage(FMessage* message)
{
  if (!message || !m_plug)
    return 0;
  const bool begin = message->isMessage("BeginEdit");
  if (!begin && !message->isMessage("EndEdit"))
    return 0;
  Value* value = FCast<Value>(message->getObject("Value"));
  if (!value)
    return 0;
  void* answer = nullptr;
  if (m_plug->queryInterface(IPlugEditHandler::iid, &answer) == resultOk && answer) {
    auto* handler = static_cast<IPlugEditHandler*>(answer);
    if (begin)
      handler->beginEdit(value);
    else
      handler->endEdit(value);
    handler->release();
  }
  return 1;
}

ResultCode UPlugTarget::receiveMessage(IMessage2* message)
{
  return message && message->isMessage("IsPlugTarget") ? resultOk : resultFalse;
}

} // namespace Binding
