/*
 * Checks that the host's plug-in object disconnects the same connection points it connected, using
 * a component whose audio processor is a second object. Both halves note a disconnect in
 * g_disconnected, and the component leaves the two addresses in static fields, so they can still
 * be compared once the plug-in is gone.
 */
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/plugins/qbx3/gain/TGainController.h"
#include "engine/plugins/qbx3/tests/GainControlledFactory.h"
#include "foundation/base/plugins/QbxAudioEffect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The objects told to disconnect, in order.
std::vector<const void*> g_disconnected;

class TProcessorHalf : public Qbx::AudioEffect
{
public:
  ResultCode setBusArrangements(SpeakerArrangement*, std::int32_t, SpeakerArrangement*, std::int32_t) override
  {
    return resultOk;
  }
  ResultCode setupProcessing(Qbx::ProcessSetup&) override { return resultOk; }
  ResultCode process(Qbx::ProcessData&) override { return resultOk; }
  ResultCode disconnect(IConnectionPoint* other) override
  {
    // Noted before the base acts, so the call is on record whatever the base answers.
    g_disconnected.push_back(this);
    return AudioEffect::disconnect(other);
  }
};

// A component whose audio processor is another object, with a connection
// point of its own.
class TSplitComponent : public TProcessorHalf
{
public:
  TSplitComponent() : m_processor(new TProcessorHalf)
  {
    setControllerClass(Gain::kControllerClassId);
    // Kept for comparing addresses only: nothing may be read through them once the component is
    // released.
    s_component = this;
    s_processor = m_processor;
  }
  ~TSplitComponent() override { m_processor->release(); }

  ResultCode queryInterface(const TUID iid, void** object) override
  {
    // Without this branch the base would answer for the component itself, and both interfaces
    // would lead to one object.
    if (FUID(iid) == FUID(Qbx::IAudioProcessor::iid)) {
      m_processor->addRef();
      *object = static_cast<Qbx::IAudioProcessor*>(m_processor);
      return resultOk;
    }
    return TProcessorHalf::queryInterface(iid, object);
  }

  static FUnknown* Create(void*) { return static_cast<Qbx::IAudioProcessor*>(new TSplitComponent); }
  static inline const void* s_component = nullptr;
  static inline const void* s_processor = nullptr;

  TProcessorHalf* m_processor;
};

const FUID kSplitId{0x0A0B0C0D, 0x01020304, 0x05060708, 0x090A0B0C};

QByteArray RegistryId(const FUID& id)
{
  char text[40] = {};
  id.toRegistryString(text);
  return QByteArray(text);
}

} // namespace

TEST(ComponentConnection, TheVeryPointsConnectedAreDisconnected)
{
  CPluginFactory* factory = GainControlledFactory(kSplitId, "Split", &TSplitComponent::Create);
  g_disconnected.clear();
  {
    // The inner scope destroys the plug-in, which brings about the disconnect, before the list is
    // compared and the factory released.
    TQbx3Plugin plugin(factory,
                       TPluginRef::Create(QStringLiteral("Split"), kPluginTypeQbx3, RegistryId(kSplitId)));
    ASSERT_TRUE(plugin.HasComponent());
    ASSERT_TRUE(plugin.EnsureController());
    // Creating and connecting must not disconnect anything by themselves.
    EXPECT_TRUE(g_disconnected.empty());
  }
  // The component's point was connected to the controller, so it alone is
  // disconnected; the separate processor was never connected.
  EXPECT_NE(TSplitComponent::s_component, TSplitComponent::s_processor);
  EXPECT_EQ(g_disconnected, std::vector<const void*>{TSplitComponent::s_component});
  factory->release();
}
