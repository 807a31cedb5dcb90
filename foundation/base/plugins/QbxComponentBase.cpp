/*
 * Manages the links of a plug-in half to its host and to its peer, and turns text messages into
 * narrow strings for receiveText. The host context set by initialize is also what allocateMessage
 * needs to obtain new messages.
 */
#include "foundation/base/plugins/QbxComponentBase.h"

#include "foundation/base/String.h"
#include "foundation/base/TextCodec.h"

#include <cstring>

namespace Qbx {

ComponentBase::ComponentBase() = default;

ComponentBase::~ComponentBase() = default;

ResultCode ComponentBase::initialize(FUnknown* context)
{
  if (m_hostContext)
    return resultFalse;
  m_hostContext = context;
  return resultOk;
}

ResultCode ComponentBase::connect(IConnectionPoint* other)
{
  if (!other)
    return resultInvalidArgument;
  if (m_peer)
    return resultFalse;
  m_peer = other;
  return resultOk;
}

// Only the connected peer can be detached; a null or different pointer changes nothing.
ResultCode ComponentBase::disconnect(IConnectionPoint* other)
{
  if (!m_peer || other != m_peer.get())
    return resultFalse;
  m_peer = nullptr;
  return resultOk;
}

ResultCode ComponentBase::notify(IMessage* message)
{
  if (!message)
    return resultInvalidArgument;
  const char* id = message->getMessageID();
  if (!id || std::strcmp(id, "TextMessage") != 0)
    return resultFalse;
  IAttributeList* attributes = message->getAttributes();
  TChar wide[kTextSize] = {};
  if (!attributes || attributes->getString("Text", wide, kTextSize) != resultOk)
    return resultFalse;
  // Forces a terminator whatever getString wrote, since String reads up to the first zero.
  wide[kTextSize - 1] = 0;
  String text(wide);
  text.makeNarrow(TextCodec::kCodePageASCII);
  char narrow[kTextSize] = {};
  // Copies at most 255 characters, so the last byte of the zeroed buffer remains the terminator.
  text.copyTo8(narrow, 0, kTextSize - 1);
  return receiveText(narrow);
}

IPtr<IMessage> ComponentBase::allocateMessage()
{
  if (!m_hostContext)
    return {};
  void* answer = nullptr;
  if (m_hostContext->queryInterface(IHostApplication::iid, &answer) != resultOk || !answer)
    return {};
  // adopt takes over the reference that queryInterface added, so it is released when application
  // leaves scope.
  auto application = IPtr<IHostApplication>::adopt(static_cast<IHostApplication*>(answer));
  void* message = nullptr;
  if (application->createInstance(IMessage::iid, IMessage::iid, &message) != resultOk || !message)
    return {};
  return IPtr<IMessage>::adopt(static_cast<IMessage*>(message));
}

void ComponentBase::releaseHostAndPeer()
{
  m_hostContext = nullptr;
  // The peer moves to a local first: it stays alive during the call, and if it calls disconnect
  // back on this object, m_peer is already empty and the exchange stops there.
  if (IPtr<IConnectionPoint> peer = std::move(m_peer))
    peer->disconnect(this);
}

} // namespace Qbx
