// The master-section faders driven by a MIDI controller through the real
// manager over a scripted backend: the controller moves the faders, and the
// faders' moves and a preset's load are sent back to it.

#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/remote/DeviceMapFile.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteParameterTables.h"
#include "engine/remote/TFakeMidiBackend.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteControlManager.h"
#include "engine/remote/tests/MotorisedFader.h"
#include "framework/shell/AppHooks.h"
#include "gui/master/TPresetBox.h"
#include "gui/masterwindow/TChannel.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TLevelSliderHost.h"
#include "gui/masterwindow/TMasterSectionFaderParameter.h"
#include "gui/masterwindow/TSlider.h"
#include "gui/masterwindow/TWindow.h"
#include "model/audio/LevelMath.h"

#include <QFile>
#include <QTest>

using namespace MasterSection;

namespace {

QByteArray Packet(std::initializer_list<int> bytes)
{
  QByteArray packet;
  for (int byte : bytes)
    packet.append(char(byte));
  return packet;
}

TMidiControlGerm MasterFader(const char* name, int address, int channel)
{
  return MotorisedFader(name, address, "Global", "MasterSectionFader", channel);
}

// What the master window tells remote control reaches the test's manager.
class TForwardingRemoteServices : public IShellRemoteServices
{
public:
  explicit TForwardingRemoteServices(TRemoteControlManager& manager) : m_manager(manager) {}
  void NotifyParameterChanged(const QString& prefix, const QString& name, int index) override
  {
    m_manager.NotifyParameterChanged(prefix, name, index);
  }
  void NotifyParameterValue(const QString& prefix, const QString& name, int index, double value) override
  {
    m_manager.NotifyParameterValue(prefix, name, index, value);
  }

private:
  TRemoteControlManager& m_manager;
};

// The application object's bypass of all the master section's effects, as
// the program answers it.
class TBypassHost : public IRemoteControlHost, public IControllableParameterProxy
{
public:
  IControllableParameterProxy* Application() override { return this; }
  double CurrentValue(const TControllableParameter&) const override
  {
    return TMasterSection::Global()->AreAllEffectsBypassed() ? 1.0 : 0.0;
  }
};

} // namespace

// The master window with the controller "Desk", whose faders "Left" (CC 7)
// and "Right" (CC 8) are bound to the first two master faders and whose
// lit button (note 65) to the bypass of all effects.
class RemoteMasterFader : public MasterSectionFixture
{
protected:
  RemoteMasterFader()
  {
    auto backend = std::make_unique<TFakeMidiBackend>(QStringList{"Desk"}, QStringList{"Desk"});
    fake = backend.get();
    ports = std::make_unique<TMidiPorts>(std::move(backend));
    manager = std::make_unique<TRemoteControlManager>(*ports);
    RegisterBuiltInParameters(*manager);
    AttachRemoteMasterSectionFaders(*manager);
    services = std::make_unique<TForwardingRemoteServices>(*manager);
    servicesAnswer =
        std::make_unique<TScopedHook<THook<IShellRemoteServices>>>(g_shellRemoteServices, services.get());
    TMidiDeviceEntry entry = TMidiDeviceEntry::Default(1);
    entry.active = true;
    entry.inputPort = entry.outputPort = "Desk";
    TMidiControlDevice probe(*manager, entry);
    mapFile = probe.UserMapPath();
    TMidiControlGerm bypass;
    bypass.name = "Bypass";
    bypass.isSender = bypass.isReceiver = true;
    bypass.midi = {0x90, 0, 0, 0, 65, 0, 0, 127, 0};
    bypass.parameters = {{"Global", "MasterSectionBypass", 0}};
    EXPECT_TRUE(DeviceMapFile::WriteDeviceMapFile(
        mapFile, {"Desk", {MasterFader("Left", 7, 0), MasterFader("Right", 8, 1), bypass}}));
    EXPECT_TRUE(manager->AddDevice(entry, false, false));
    window = new TWindow;
    window->resize(320, 760);
    window->show();
    Pump();
  }
  ~RemoteMasterFader() override
  {
    delete window;
    servicesAnswer.reset();
    manager.reset();
    QFile::remove(mapFile);
  }
  void Send(std::initializer_list<int> bytes)
  {
    ASSERT_TRUE(fake->Deliver("Desk", Packet(bytes)));
    manager->ProcessControlEvents();
    Pump();
  }
  TSlider* FaderOf(int channel) const { return window->Frame()->Channel(channel)->Fader(); }
  double Db(int channel) const { return GainToDb(master->ChannelGain(channel), -200); }
  // The desk's output runs on its own thread: waits for the packet.
  bool WasSent(std::initializer_list<int> bytes) const
  {
    const QByteArray packet = Packet(bytes);
    return QTest::qWaitFor([&] {
      const std::vector<QByteArray> sent = fake->Sent("Desk");
      return std::find(sent.begin(), sent.end(), packet) != sent.end();
    });
  }
  // The first packets sent to the desk, once that many arrived.
  std::vector<QByteArray> FirstSent(size_t count) const
  {
    EXPECT_TRUE(fake->WaitForSent("Desk", count));
    std::vector<QByteArray> sent = fake->Sent("Desk");
    sent.resize(std::min(sent.size(), count));
    return sent;
  }

  TBypassHost host;
  TScopedHook<THook<IRemoteControlHost>> hostAnswer{g_remoteControlHost, &host};
  TFakeMidiBackend* fake = nullptr;
  std::unique_ptr<TMidiPorts> ports;
  std::unique_ptr<TRemoteControlManager> manager;
  std::unique_ptr<TForwardingRemoteServices> services;
  std::unique_ptr<TScopedHook<THook<IShellRemoteServices>>> servicesAnswer;
  QString mapFile;
  TWindow* window = nullptr;
};

TEST_F(RemoteMasterFader, AControlMovesItsFaderAndTheLinkedOneWithoutAnEcho)
{
  fake->ClearSent("Desk");
  Send({0xB0, 7, 32});
  EXPECT_EQ(FaderOf(0)->value(), 3809) << "a quarter of the travel is -24 dB";
  EXPECT_NEAR(Db(0), -24.0, 0.01);
  EXPECT_EQ(FaderOf(1)->value(), 3809) << "the linked fader follows";
  EXPECT_NEAR(Db(1), -24.0, 0.01);
  EXPECT_EQ(FirstSent(1), std::vector<QByteArray>{Packet({0xB0, 8, 32})})
      << "the desk's other fader follows, the one that moved is not sent its own move";

  // Unlinked, the other fader stays.
  FaderOf(0)->_Link(true);
  FaderOf(1)->_Link(true);
  Send({0xB0, 8, 64});
  EXPECT_EQ(FaderOf(1)->value(), FaderPositionOfGain(1.0f));
  EXPECT_NEAR(Db(1), 0.0, 0.01);
  EXPECT_NEAR(Db(0), -24.0, 0.01);
  master->ResetChannelGains();
}

TEST_F(RemoteMasterFader, MovingTheFaderInTheWindowSendsBothLinkedValues)
{
  Send({0xB0, 7, 64});
  fake->ClearSent("Desk");
  QTest::keyClick(FaderOf(0), Qt::Key_Home);
  Pump();
  ASSERT_EQ(FaderOf(0)->value(), 0);
  EXPECT_TRUE(WasSent({0xB0, 7, 0})) << "the desk's fader follows the window's";
  EXPECT_TRUE(WasSent({0xB0, 8, 0})) << "and so does the linked one";
  fake->ClearSent("Desk");
  master->ResetChannelGains();
  Pump();
  EXPECT_TRUE(WasSent({0xB0, 7, 64})) << "a reset of the gains is sent too";
}

TEST_F(RemoteMasterFader, WithoutTheWindowAControlMovesNothing)
{
  delete window;
  window = nullptr;
  Pump();
  TControllableParameter* left = manager->FindParameter({"Global", "MasterSectionFader", 0});
  ASSERT_TRUE(left);
  EXPECT_EQ(left->GetValue(), -1) << "no value without the faders";
  Send({0xB0, 7, 0});
  EXPECT_NEAR(Db(0), 0.0, 0.01) << "the gain stays";
}

// A preset that empties the slots and resets the gains: the desk's bypass
// light and its faders get their new values once each, bypass first, as
// the load announces its changes, and none of the steps between.
TEST_F(RemoteMasterFader, APresetLoadSendsTheBypassThenEachFaderOnce)
{
  const TPluginRef half = RegisterGain("Half", 0.5f);
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  master->BypassAllEffects(true);
  Send({0xB0, 7, 32});
  ASSERT_TRUE(WasSent({0x90, 65, 127})) << "the light is on";
  ASSERT_TRUE(WasSent({0xB0, 8, 32}));
  ASSERT_NEAR(Db(1), -24.0, 0.01);
  fake->ClearSent("Desk");

  MasterSection::TPresetBox* box = window->Frame()->PresetBox();
  box->ResetPreset();
  box->_PresetUpdated(TAbstractPreset::kUntitled, 0);
  Pump();
  ASSERT_FALSE(master->GetSlotElement(0)) << "the preset emptied the slot";
  EXPECT_EQ(FirstSent(3),
            (std::vector<QByteArray>{Packet({0x90, 65, 0}), Packet({0xB0, 7, 64}), Packet({0xB0, 8, 64})}));
  EXPECT_EQ(fake->Sent("Desk").size(), 3u) << "nothing more, nothing twice";
}
