/*
 * Tests how the host's plug-in object deals with its surroundings: built-in entries, the list of
 * known plug-ins, the editor and the remote control. StartedGain brings a plug-in to the
 * processing state, TReportingGain produces output parameter changes, and TRecordingUi and
 * TRecordingRemote note what reaches them. A plug-in object is destroyed in an inner scope before
 * its factory is released.
 */
#include "engine/plugins/qbx3/QbxRemoteControlHooks.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/plugins/qbx3/gain/TGainController.h"
#include "engine/plugins/qbx3/gain/TGainProcessor.h"
#include "engine/plugins/qbx3/tests/GainControlledFactory.h"
#include "engine/plugins/scan/ListedQbx3Plugins.h"
#include "engine/processing/TPluginUi.h"
#include "engine/processors/builtin/TQbxZizuzi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

QByteArray RegistryId(const FUID& id)
{
  char text[40] = {};
  id.toRegistryString(text);
  return QByteArray(text);
}

// The gain, reporting a value of its "Gain" parameter back after every
// block, as a plug-in that moves its own parameters does.
class TReportingGain : public Gain::TGainProcessor
{
public:
  static FUnknown* Create(void*) { return static_cast<Qbx::IAudioProcessor*>(new TReportingGain); }

protected:
  // The gain is applied first; then one point of 0.25 at offset 0 goes to the host's output
  // changes. A block that carries no such list is processed without a report.
  void processAudio(Qbx::ProcessData& data) override
  {
    TGainProcessor::processAudio(data);
    if (!data.outputParameterChanges)
      return;
    std::int32_t index = 0;
    if (Qbx::IParamValueQueue* queue =
            data.outputParameterChanges->addParameterData(Gain::kGainParameterId, index))
      // The fixture's queue has room for the one point.
      (void)queue->addPoint(0, 0.25, index);
  }
};

const FUID kReportingId{0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};

// Keeps the updates in order, so a test can see their number as well as their values.
class TRecordingUi : public TPluginUi
{
public:
  std::vector<std::pair<int, double>> updates;
  void OnUpdatedParameter(int id, double value) override { updates.emplace_back(id, value); }
};

// Takes the plug-in whose id equals studioEq for the studio EQ, so a test can change a running
// plug-in's role by setting that field.
struct TRecordingRemote : IQbxRemoteControl
{
  QByteArray studioEq;
  std::vector<std::pair<std::uint32_t, QString>> edits;
  int stateChanges = 0;
  bool IsStudioEqPlugin(const QByteArray& id) override { return id == studioEq; }
  void OnStudioEqParameterEdited(const QByteArray&, std::uint32_t id, const QString& title) override
  {
    edits.emplace_back(id, title);
  }
  void OnPluginStateChanged(const TPluginRef&) override { ++stateChanges; }
};

// Takes a plug-in through buses, processing setup, controller and activation to processing, in
// that order. It uses EXPECT and not ASSERT because a fatal assertion can only stand in a function
// that returns void; a failed step is therefore reported and the next one still runs.
std::unique_ptr<TQbx3Plugin> StartedGain(Qbx::IPluginFactory* factory, const FUID& id)
{
  auto plugin = std::make_unique<TQbx3Plugin>(
      factory, TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, RegistryId(id)));
  EXPECT_TRUE(plugin->HasComponent());
  SpeakerArrangement out = 0;
  bool temp = false;
  EXPECT_TRUE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  EXPECT_TRUE(plugin->SetupProcessing(44100, 64, 0));
  EXPECT_TRUE(plugin->EnsureController());
  EXPECT_TRUE(plugin->SetActive(true));
  EXPECT_TRUE(plugin->SetProcessing(true));
  return plugin;
}

} // namespace

TEST(Qbx3HostHooks, TheDuckersPseudoPathGivesItsEntry)
{
  TQbxModuleRef module;
  ASSERT_TRUE(module.Load(QStringLiteral("Qbx2InternalPlugin/Zizuzi")));
  // The path yields the address of a function of the program itself, and no factory comes with it.
  EXPECT_EQ(module.GetQbx2Entry(), &QbxZizuziMain);
  EXPECT_EQ(module.GetFactory(), nullptr);
}

TEST(Qbx3HostHooks, TheOwnGainIsListedAndToldOfSilenceAsAWhole)
{
  EXPECT_TRUE(IsListedQbx3Plugin(
      TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, RegistryId(Gain::kProcessorClassId))));
  // The id decides: the test's own id is not on the list, and neither is an empty reference.
  EXPECT_FALSE(IsListedQbx3Plugin(
      TPluginRef::Create(QStringLiteral("Other"), kPluginTypeQbx3, RegistryId(kReportingId))));
  EXPECT_FALSE(IsListedQbx3Plugin(TPluginRef()));
  Qbx::IPluginFactory* factory = Gain::GetGainPluginFactory();
  {
    TQbx3Plugin plugin(factory, TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3,
                                                   RegistryId(Gain::kProcessorClassId)));
    EXPECT_EQ(plugin.SilenceMode(), 2);
  }
  factory->release();
}

TEST(Qbx3HostHooks, ValuesThePluginReportsReachControllerAndEditor)
{
  CPluginFactory* factory = GainControlledFactory(kReportingId, "Reporting Gain", &TReportingGain::Create);
  {
    auto plugin = StartedGain(factory, kReportingId);
    std::vector<float> a(64, 1.0f), b(64, 1.0f);
    float* channels[] = {a.data(), b.data()};
    std::vector<float> x(64), y(64);
    float* outputs[] = {x.data(), y.data()};
    // Processing only collects the reported 0.25; the editor and the controller get it in the
    // delivery below.
    ASSERT_TRUE(plugin->Process(channels, outputs, 64));
    TRecordingUi ui;
    plugin->DeliverOutputParameterChanges(&ui);
    // Fatal on purpose, since the lines below read the first element.
    ASSERT_EQ(ui.updates.size(), 1u);
    EXPECT_EQ(ui.updates[0].first, int(Gain::kGainParameterId));
    EXPECT_EQ(ui.updates[0].second, 0.25);
    EXPECT_EQ(plugin->GetParameterValue("0"), 0.25);
    // Delivered once: the ring is empty afterwards.
    plugin->DeliverOutputParameterChanges(&ui);
    EXPECT_EQ(ui.updates.size(), 1u);
    // Clean-up of a plug-in whose checks are made already.
    (void)plugin->SetProcessing(false);
    (void)plugin->SetActive(false);
  }
  factory->release();
}

TEST(Qbx3HostHooks, RemoteControlHearsOfStudioEqEditsAndStateChanges)
{
  TRecordingRemote remote;
  // Declared after remote and so destroyed before it: the hook does not outlive the object it
  // points to.
  TScopedHook<THook<IQbxRemoteControl>> hook(g_qbxRemoteControlHook, &remote);
  Qbx::IPluginFactory* factory = Gain::GetGainPluginFactory();
  {
    auto plugin = StartedGain(factory, Gain::kProcessorClassId);
    // Not the studio EQ: edits are not reported.
    plugin->SetParameterValue("0", 0.5);
    EXPECT_TRUE(remote.edits.empty());
    // From here on the same running plug-in counts as the studio EQ, so the next edit must be
    // reported, with the parameter's id and title.
    remote.studioEq = RegistryId(Gain::kProcessorClassId);
    plugin->SetParameterValue("0", 0.75);
    ASSERT_EQ(remote.edits.size(), 1u);
    EXPECT_EQ(remote.edits[0].first, Gain::kGainParameterId);
    EXPECT_EQ(remote.edits[0].second, QStringLiteral("Gain"));

    // Every state set, an empty controller state included.
    const int before = remote.stateChanges;
    EXPECT_TRUE(plugin->SetState(QByteArray(), true));
    EXPECT_EQ(remote.stateChanges, before + 1);
    // The plug-in's own state is given back to it, a state it is sure to accept.
    EXPECT_TRUE(plugin->SetState(plugin->GetState(false), false));
    EXPECT_EQ(remote.stateChanges, before + 2);
    // A state the plug-in refuses changes nothing to tell.
    EXPECT_FALSE(plugin->SetState(QByteArray("x"), false));
    EXPECT_EQ(remote.stateChanges, before + 2);
    // Clean-up of a plug-in whose checks are made already.
    (void)plugin->SetProcessing(false);
    (void)plugin->SetActive(false);
  }
  factory->release();
}
