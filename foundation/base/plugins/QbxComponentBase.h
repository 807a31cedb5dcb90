#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/plugins/QbxInterfaces.h"

namespace Qbx {

// What the processing component and the edit controller of a plug-in share:
// the host context, the connection to the peer (the other half of the
// plug-in) and text messages between the two.
class ComponentBase : public FObject, public IPluginBase, public IConnectionPoint
{
public:
  ComponentBase();
  ~ComponentBase() override;

  // A text that the peer sent; the base accepts it.
  virtual ResultCode receiveText(const char* text) { return resultOk; }
  // resultFalse when a host context is already stored.
  ResultCode initialize(FUnknown* context) override;
  ResultCode terminate() override { return resultOk; }
  ResultCode connect(IConnectionPoint* other) override;
  ResultCode disconnect(IConnectionPoint* other) override;
  // Passes "TextMessage" messages to receiveText.
  ResultCode notify(IMessage* message) override;

  // A new message object from the host, or null.
  IPtr<IMessage> allocateMessage();

  FUnknown* hostContext() const { return m_hostContext.get(); }
  IConnectionPoint* peer() const { return m_peer.get(); }

  FOBJECT_CLASS_NAMED(FObject, "ComponentBase")
  FOBJECT_INTERFACES(FObject, IPluginBase, IConnectionPoint)

  static constexpr std::int32_t kTextSize = 256;

protected:
  // Drops the host context and the peer (telling it).
  void releaseHostAndPeer();

  IPtr<FUnknown> m_hostContext;
  IPtr<IConnectionPoint> m_peer;
};

} // namespace Qbx
