// A MIDI controller in the running program: a control learned on the
// remote devices page moves its parameter once the page is closed, and a
// controller's record button starts and stops the record window's take.
// The computer's MIDI ports are a scripted pair (this machine has no
// sequencer), standing where the ALSA sequencer's would.

#include "app/wiring/tests/MasterSectionSupport.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TLoopbackDevice.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "engine/remote/AlsaMidiBackend.h"
#include "engine/remote/DeviceMapFile.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteControlAnswers.h"
#include "engine/remote/TFakeMidiBackend.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteBindingModel.h"
#include "engine/remote/TRemoteControlManager.h"
#include "engine/remote/tests/MotorisedFader.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/masterwindow/TChannel.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TSlider.h"
#include "gui/masterwindow/TSlot.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/montage/TMontageView.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/remote/TRemoteControlDevicesDialog.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/LevelMath.h"
#include "model/montage/MontageNudge.h"
#include "model/montage/MontageRemote.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cmath>

using namespace TRunningProgram;

namespace {

constexpr const char* kEntry = "midiControlDevice1";

QByteArray Packet(std::initializer_list<int> bytes)
{
  QByteArray packet;
  for (int byte : bytes)
    packet.append(char(byte));
  return packet;
}

TMidiControlGerm Button(const char* name, int note, const char* context, const char* parameter)
{
  TMidiControlGerm button;
  button.name = name;
  button.isSender = true;
  button.midi = {0x90, 0, 0, 0, note, 0, 0, 127, 0};
  button.parameters = {{context, parameter, 0}};
  return button;
}

// A button whose light the program switches.
TMidiControlGerm LitButton(const char* name, int note, const char* context, const char* parameter)
{
  TMidiControlGerm button = Button(name, note, context, parameter);
  button.isReceiver = true;
  return button;
}

// A motorised fader on the level of the montage's focused track.
TMidiControlGerm TrackFader()
{
  return MotorisedFader("Track level", 7, "AudioMontage", "TrackGain");
}

// The controller "Desk" on the computer's ports for a scenario; its slot,
// its map and the real ports come back when the scenario ends.
class TScriptedController
{
public:
  TScriptedController()
  {
    m_saved = *MidiDeviceEntries::FindMidiDeviceEntry(kEntry);
    auto backend =
        std::make_unique<TFakeMidiBackend>(QStringList{"Other", "Desk"}, QStringList{"Other", "Desk"});
    fake = backend.get();
    MidiPorts().SetBackend(std::move(backend));
  }
  ~TScriptedController()
  {
    TMidiDeviceEntry* entry = MidiDeviceEntries::FindMidiDeviceEntry(kEntry);
    if (TMidiControlDevice* device = Manager().FindDevice(kEntry)) {
      QFile::remove(device->UserMapPath());
      Manager().RemoveDeviceObject(device);
    }
    *entry = m_saved;
    MidiPorts().SetBackend(MakeAlsaMidiBackend());
  }
  static TRemoteControlManager& Manager() { return *RemoteControlManager(); }
  // The first slot on the controller, with its map.
  bool ConnectWithMap(const QVector<TMidiControlGerm>& controls) const
  {
    TMidiDeviceEntry& entry = *MidiDeviceEntries::FindMidiDeviceEntry(kEntry);
    entry.active = true;
    entry.inputPort = entry.outputPort = "Desk";
    TMidiControlDevice probe(Manager(), entry);
    return DeviceMapFile::WriteDeviceMapFile(probe.UserMapPath(), {"Desk", controls}) &&
           Manager().AddDevice(entry, false, true);
  }
  // The controller's message on its way to the program.
  void Send(std::initializer_list<int> bytes) const { ASSERT_TRUE(fake->Deliver("Desk", Packet(bytes))); }
  // Waits until the last message the program sent the controller is this one.
  bool LastSent(std::initializer_list<int> bytes) const
  {
    const QByteArray packet = Packet(bytes);
    return RunUntil([&] {
      const std::vector<QByteArray> sent = fake->Sent("Desk");
      return !sent.empty() && sent.back() == packet;
    });
  }

  TFakeMidiBackend* fake = nullptr;

private:
  TMidiDeviceEntry m_saved;
};

TRemoteControlDevicesDialog* OpenRemoteDevicesPage()
{
  if (!Commands().TriggerAction("ActRemoteControlDevices"))
    return nullptr;
  TRemoteControlDevicesDialog* dialog = nullptr;
  RunUntil([&] {
    TSonmiraBackstageView* view = MainWindow().OwnBackstage().View();
    auto* page = view ? static_cast<TBackstageOptionsPage*>(view->Page(kBackstagePreferences)) : nullptr;
    dialog = page && page->isVisible() && page->Adapter()
                 ? qobject_cast<TRemoteControlDevicesDialog*>(page->Adapter()->Dialog())
                 : nullptr;
    return dialog && dialog->isVisible();
  });
  return dialog;
}

template <class T> T* Child(QWidget* dialog, const char* name)
{
  T* child = dialog->findChild<T*>(name);
  EXPECT_TRUE(child) << name;
  return child;
}

void ClickBox(QCheckBox* box)
{
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

// The user switches the first slot on, picks the controller's port, goes
// into edit mode, clicks "Loop mode" in the tree, presses a key on the
// controller, names the control and saves it. With the page closed, the
// key switches the transport's loop.
TEST(RemoteControl, AControlLearnedOnTheDevicesPageMovesItsParameter)
{
  ShowMainWindowAt({1280, 800});
  TScriptedController controller;
  TRemoteControlDevicesDialog* dialog = OpenRemoteDevicesPage();
  ASSERT_TRUE(dialog);
  auto* active = Child<QCheckBox>(dialog, "m_active");
  if (!active->isChecked())
    ClickBox(active);
  auto* in = Child<QComboBox>(dialog, "m_midiIn");
  ASSERT_EQ(in->itemText(1), "Desk");
  in->setFocus();
  QTest::keyClick(in, Qt::Key_End);
  ASSERT_EQ(in->currentText(), "Desk");
  ASSERT_TRUE(controller.Manager().FindDevice(kEntry)) << "the slot's device listens on the port";

  QTest::mouseClick(Child<QPushButton>(dialog, "m_editButton"), Qt::LeftButton);
  ClickBox(Child<QCheckBox>(dialog, "m_onlyShowAssignments"));
  auto* tree = Child<QTreeView>(dialog, "m_treeView");
  auto* model = qobject_cast<TRemoteBindingModel*>(tree->model());
  TControllableParameter* loop = controller.Manager().FindParameter({"Global", "LoopPlayback", 0});
  ASSERT_TRUE(model && loop);
  const QModelIndex row = model->IndexOf(*loop);
  ASSERT_TRUE(row.isValid());
  tree->scrollTo(row);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
  ASSERT_TRUE(Child<QWidget>(dialog, "m_paramControls")->isEnabled());

  controller.Send({0x90, 62, 100});
  auto* message = Child<QLineEdit>(dialog, "m_midiMess");
  ASSERT_TRUE(RunUntil([&] { return !message->text().isEmpty(); })) << "the key is learned";
  EXPECT_EQ(message->text(), "Ch 1 Note 62");
  QTest::keyClicks(Child<QLineEdit>(dialog, "m_controlName"), "Loop key");
  QTest::mouseClick(Child<QPushButton>(dialog, "m_save"), Qt::LeftButton);
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-remote-control-editor.png"));
  QTest::keyClick(MainWindow().OwnBackstage().View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !MainWindow().OwnBackstage().View()->isVisible(); }));
  EXPECT_TRUE(QFile::exists(controller.Manager().FindDevice(kEntry)->UserMapPath())) << "the map is kept";

  TAction* loopCommand = Commands().Find("ActLoop");
  ASSERT_TRUE(loopCommand);
  const auto loopIsOn = [&] {
    Commands().UpdateActions({"ActLoop"});
    return loopCommand->isChecked();
  };
  const bool before = loopIsOn();
  controller.Send({0x90, 62, 100});
  ASSERT_TRUE(RunUntil([&] { return loopIsOn() != before; })) << "the learned key switches the loop";
  controller.Send({0x90, 62, 100});
  ASSERT_TRUE(RunUntil([&] { return loopIsOn() == before; }));
}

// A controller's record button, bound in its map, starts the take in the
// open record window, lights while it records, and stops it.
TEST(RemoteControl, AControllersRecordButtonStartsAndStopsTheTake)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice audio;
  TScriptedController controller;
  const TMidiControlGerm record = LitButton("Record", 64, "Global", "RecordButton");
  ASSERT_TRUE(controller.ConnectWithMap({record}));

  TRecordDialog* dialog = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(dialog);
  const auto closeWindow = qScopeGuard([dialog] {
    dialog->StopRecording();
    dialog->close();
    SettleEvents();
    CloseAllDocuments();
  });
  controller.fake->ClearSent("Desk");
  controller.Send({0x90, 64, 127});
  ASSERT_TRUE(RunUntil([&] { return dialog->IsRealRecording(); })) << "the button starts the take";
  ASSERT_TRUE(controller.fake->WaitForSent("Desk", 1)) << "the button's light is told";
  EXPECT_EQ(controller.fake->Sent("Desk").back(), Packet({0x90, 64, 127}));
  ASSERT_TRUE(RunUntil([&] { return dialog->Recorder().GetWrittenFrames() > 4410; }));
  controller.Send({0x90, 64, 127});
  ASSERT_TRUE(RunUntil([&] { return !dialog->IsRealRecording(); })) << "and stops it";
  EXPECT_TRUE(RunUntil([&] { return dialog->LastTake() != nullptr; })) << "the take opens";
}

// A controller's infinite knob zooms the active audio file's view in and
// out, and a button bypasses the master section's effects and brings them
// back.
TEST(RemoteControl, AKnobZoomsTheViewAndAButtonBypassesTheMasterSection)
{
  ShowMainWindowAt({1280, 800});
  const QString path = NewFolder("remote-view") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 4.0));
  ASSERT_TRUE(OpenFiles({path}));
  TScriptedController controller;
  TMidiControlGerm knob;
  knob.name = "Zoom";
  knob.isSender = knob.sendsRelativeValues = true;
  knob.midi = {0xB0, 3, 0, 0, 16, 0, 64, 127, 0};
  knob.parameters = {{"Wave|AudioMontage", "ZoomTimeLine", 0}};
  const TMidiControlGerm bypass = LitButton("Bypass", 65, "Global", "MasterSectionBypass");
  ASSERT_TRUE(controller.ConnectWithMap({knob, bypass}));
  auto* view = qobject_cast<TWaveControl*>(GetFocusedWaveControl());
  ASSERT_TRUE(view);
  SettleEvents();

  const frame_t whole = view->PixelsToSamples(1000);
  // Three steps back of the knob, then three on.
  controller.Send({0xB0, 16, 64 + 3});
  ASSERT_TRUE(RunUntil([&] { return view->PixelsToSamples(1000) != whole; }))
      << "three steps of the knob zoom";
  const frame_t zoomed = view->PixelsToSamples(1000);
  controller.Send({0xB0, 16, 3});
  ASSERT_TRUE(RunUntil([&] { return view->PixelsToSamples(1000) != zoomed; }));
  EXPECT_EQ(view->PixelsToSamples(1000) > zoomed, zoomed < whole) << "the other way, the other zoom";

  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  const TSlotEmptier emptySlot = EmptyFirstSlotAfterwards(master);
  ASSERT_TRUE(FillFromRowMenu(window, window->Frame()->SlotRow(0), QStringLiteral("GainFixture.qbx")));
  const bool bypassed = master->AreAllEffectsBypassed();
  const auto lit = [&](bool on) { return controller.LastSent({0x90, 65, on ? 127 : 0}); };
  controller.Send({0x90, 65, 127});
  ASSERT_TRUE(RunUntil([&] { return master->AreAllEffectsBypassed() != bypassed; })) << "the button bypasses";
  EXPECT_TRUE(RunUntil([&] { return MasterSection::TWindow::IsBypassAllChecked() != bypassed; }))
      << "the window shows it";
  EXPECT_TRUE(lit(!bypassed)) << "and so does the button's light";
  controller.Send({0x90, 65, 127});
  ASSERT_TRUE(RunUntil([&] { return master->AreAllEffectsBypassed() == bypassed; })) << "and brings back";
  EXPECT_TRUE(lit(bypassed));
  // The window's own button: the light follows it too.
  QTest::mouseClick(window->Frame()->Button("m_ActMsBypassAll"), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return master->AreAllEffectsBypassed() != bypassed; }));
  EXPECT_TRUE(lit(!bypassed)) << "the window's button lights the controller's";
  QTest::mouseClick(window->Frame()->Button("m_ActMsBypassAll"), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return master->AreAllEffectsBypassed() == bypassed; }));
  CloseMasterSectionWindow();
}

// Two motorised faders on the first two master faders: the controller's
// left fader moves both linked master faders and its right fader follows;
// the user's key on the window's fader moves both of the controller's.
TEST(RemoteControl, TheControllersFadersMoveTheMasterFadersAndFollowThem)
{
  ShowMainWindowAt({1280, 800});
  TScriptedController controller;
  ASSERT_TRUE(controller.ConnectWithMap({MotorisedFader("Left", 7, "Global", "MasterSectionFader", 0),
                                         MotorisedFader("Right", 8, "Global", "MasterSectionFader", 1)}));
  MasterSection::TWindow* window = ShowMasterSectionWindow();
  ASSERT_TRUE(window);
  TMasterSection* master = TMasterSection::Global();
  const auto resetGains = qScopeGuard([master] {
    master->ResetChannelGains();
    CloseMasterSectionWindow();
  });
  const auto db = [master](int channel) { return GainToDb(master->ChannelGain(channel), -200); };
  const auto sent = [&](std::initializer_list<int> bytes) {
    const QByteArray packet = Packet(bytes);
    return RunUntil([&] {
      const std::vector<QByteArray> all = controller.fake->Sent("Desk");
      return std::find(all.begin(), all.end(), packet) != all.end();
    });
  };

  controller.Send({0xB0, 7, 32});
  ASSERT_TRUE(RunUntil([&] { return std::abs(db(0) + 24) < 0.01; })) << "a quarter of the travel is -24 dB";
  EXPECT_NEAR(db(1), -24, 0.01) << "the linked master fader follows";
  EXPECT_EQ(window->Frame()->Channel(0)->Fader()->value(), 3809);
  EXPECT_TRUE(sent({0xB0, 8, 32})) << "the controller's right fader follows";

  MasterSection::TSlider* left = window->Frame()->Channel(0)->Fader();
  left->setFocus();
  QTest::keyClick(left, Qt::Key_Home);
  ASSERT_TRUE(RunUntil([&] { return left->value() == 0; }));
  EXPECT_TRUE(sent({0xB0, 7, 0})) << "the controller's left fader follows the window's";
  EXPECT_TRUE(sent({0xB0, 8, 0})) << "and its right one the linked master fader";
}

// A controller's knob bound to the montage's nudge moves its nudge target,
// here the cursor, by the steps it sends.
TEST(RemoteControl, AKnobNudgesTheMontagesTarget)
{
  ShowMainWindowAt({1280, 800});
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TScriptedController controller;
  TMidiControlGerm knob;
  knob.name = "Nudge";
  knob.isSender = knob.sendsRelativeValues = true;
  knob.midi = {0xB0, 3, 0, 0, 17, 0, 64, 127, 0};
  knob.parameters = {{"AudioMontage", "Nudge", 0}};
  ASSERT_TRUE(controller.ConnectWithMap({knob}));
  // The montage goes at the end, with its options.
  montage->Options().nudgeTarget = qint32(ENudgeTarget::kCursor);
  montage->SetCursor(44100, true, true);
  controller.Send({0xB0, 17, 2});
  ASSERT_TRUE(RunUntil([&] { return montage->GetCursor() > 44100; })) << "two steps on";
  controller.Send({0xB0, 17, 64 + 2});
  ASSERT_TRUE(RunUntil([&] { return montage->GetCursor() == 44100; })) << "and two back";
  CloseAllDocuments();
}

// A controller's fader sets the gain of the montage's focused track and
// follows it back when the user undoes the change; its buttons mute and
// solo the track and light while on.
TEST(RemoteControl, AControllerSetsTheMontagesTrackGainAndMutesAndSolosTheTrack)
{
  ShowMainWindowAt({1280, 800});
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const auto closeMontage = qScopeGuard([] { CloseAllDocuments(); });
  // A solo silences the other tracks: there is one more.
  ASSERT_TRUE(Commands().TriggerAction("ActAddStereoTrack"));
  ASSERT_TRUE(RunUntil([montage] { return montage->GetTrackCount() == 2; }));
  TScriptedController controller;
  const TMidiControlGerm mute = LitButton("Mute", 70, "AudioMontage", "MonMuteTrack");
  const TMidiControlGerm solo = LitButton("Solo", 71, "AudioMontage", "MonSoloTrack");
  ASSERT_TRUE(controller.ConnectWithMap({TrackFader(), mute, solo}));
  const TAudioTrack* track = GetFocusedTrackRecord(*montage);
  ASSERT_TRUE(track);
  const auto trackDb = [track] { return GainToDb(track->GetGain(), -144); };
  ASSERT_NEAR(trackDb(), 0, 0.01);

  controller.Send({0xB0, 7, 127});
  ASSERT_TRUE(RunUntil([&] { return std::abs(trackDb() - MontageFaderRange().maxDb) < 0.01; }))
      << "the fader at its top gives the top of the range";
  controller.fake->ClearSent("Desk");
  PressMontageKeys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  ASSERT_TRUE(RunUntil([&] { return std::abs(trackDb()) < 0.01; })) << "the change is undone";
  ASSERT_TRUE(controller.fake->WaitForSent("Desk", 1)) << "the fader is told";
  EXPECT_EQ(controller.fake->Sent("Desk").back(), Packet({0xB0, 7, 64})) << "unity at the middle";

  controller.fake->ClearSent("Desk");
  controller.Send({0x90, 70, 127});
  ASSERT_TRUE(RunUntil([&] { return track->IsMuted(); })) << "the mute button";
  ASSERT_TRUE(controller.fake->WaitForSent("Desk", 1)) << "its light is told";
  EXPECT_EQ(controller.fake->Sent("Desk").back(), Packet({0x90, 70, 127}));
  controller.Send({0x90, 70, 127});
  ASSERT_TRUE(RunUntil([&] { return !track->IsMuted(); })) << "and again";

  controller.fake->ClearSent("Desk");
  controller.Send({0x90, 71, 127});
  ASSERT_TRUE(RunUntil([&] { return track->IsSolo(); })) << "the solo button";
  EXPECT_TRUE(montage->GetTrack(montage->GetTrack(0) == track ? 1 : 0)->IsMuted()) << "the other track";
  const auto soloLit = [&] {
    const std::vector<QByteArray> sent = controller.fake->Sent("Desk");
    return std::find(sent.begin(), sent.end(), Packet({0x90, 71, 127})) != sent.end();
  };
  EXPECT_TRUE(RunUntil(soloLit)) << "its light is told";
}

// Two montages open, with different levels on their focused tracks: the
// controller's motorised fader and its mute light show the montage whose
// tab the user clicks, and the other track's level when the user focuses
// another track.
TEST(RemoteControl, TheControllerShowsTheMontageTheUserTurnsTo)
{
  ShowMainWindowAt({1280, 800});
  TScriptedController controller;
  const TMidiControlGerm mute = LitButton("Mute", 70, "AudioMontage", "MonMuteTrack");
  ASSERT_TRUE(controller.ConnectWithMap({TrackFader(), mute}));
  const auto closeMontages = qScopeGuard([] { CloseAllDocuments(); });
  const auto shows = [&](std::initializer_list<QByteArray> packets) {
    return RunUntil([&] {
      const std::vector<QByteArray> sent = controller.fake->Sent("Desk");
      return std::all_of(packets.begin(), packets.end(), [&](const QByteArray& packet) {
        return std::find(sent.begin(), sent.end(), packet) != sent.end();
      });
    });
  };

  TMontage* first = NewMontage();
  ASSERT_TRUE(first);
  const TAudioTrack* firstTrack = GetFocusedTrackRecord(*first);
  ASSERT_TRUE(firstTrack);
  // The user pushes the fader to its top and mutes the track.
  controller.Send({0xB0, 7, 127});
  ASSERT_TRUE(RunUntil(
      [&] { return std::abs(GainToDb(firstTrack->GetGain(), -144) - MontageFaderRange().maxDb) < 0.01; }));
  controller.Send({0x90, 70, 127});
  ASSERT_TRUE(RunUntil([&] { return firstTrack->IsMuted(); }));
  const QString firstTitle = first->GetTitle();

  controller.fake->ClearSent("Desk");
  TMontage* second = NewMontage();
  ASSERT_TRUE(second && second != first);
  EXPECT_TRUE(shows({Packet({0xB0, 7, 64}), Packet({0x90, 70, 0})}))
      << "the new montage's track, at unity and not muted";

  controller.fake->ClearSent("Desk");
  ASSERT_TRUE(ClickFileTab(firstTitle));
  ASSERT_TRUE(RunUntil([&] { return ActiveMontageView() && ActiveMontageView()->GetMontage() == first; }));
  EXPECT_TRUE(shows({Packet({0xB0, 7, 127}), Packet({0x90, 70, 127})})) << "the first montage's track again";

  controller.fake->ClearSent("Desk");
  ASSERT_TRUE(ClickFileTab(second->GetTitle()));
  ASSERT_TRUE(RunUntil([&] { return ActiveMontageView() && ActiveMontageView()->GetMontage() == second; }));
  EXPECT_TRUE(shows({Packet({0xB0, 7, 64}), Packet({0x90, 70, 0})})) << "and the second's";

  // The second montage gets another track; the user pulls the focused one
  // down and focuses the other.
  ASSERT_TRUE(Commands().TriggerAction("ActAddStereoTrack"));
  ASSERT_TRUE(RunUntil([second] { return second->GetTrackCount() == 2; }));
  const TAudioTrack* pulled = GetFocusedTrackRecord(*second);
  controller.Send({0xB0, 7, 0});
  ASSERT_TRUE(RunUntil([&] {
    return std::abs(GainToDb(pulled->GetGain(), -144) - MontageFaderRange().minDb) < 0.01;
  })) << "the fader at its bottom gives the bottom of the range";
  controller.fake->ClearSent("Desk");
  const bool last = second->GetFocusedTrack() == second->GetTrackCount() - 1;
  ASSERT_TRUE(Commands().TriggerAction(last ? "ActFocusOnPrevTrack" : "ActFocusOnNextTrack"));
  ASSERT_TRUE(RunUntil([&] { return GetFocusedTrackRecord(*second) != pulled; }));
  EXPECT_TRUE(shows({Packet({0xB0, 7, 64})})) << "the other track's level";
}

// A controller's studio EQ key switches the mode and lights while it is on.
TEST(RemoteControl, TheStudioEqKeySwitchesTheModeAndLights)
{
  ShowMainWindowAt({1280, 800});
  TScriptedController controller;
  const TMidiControlGerm key = LitButton("Studio EQ", 67, "Global", "StudioEqMode");
  ASSERT_TRUE(controller.ConnectWithMap({key}));
  const auto modeOff = qScopeGuard([&] {
    if (controller.Manager().StudioEqMode())
      controller.Manager().SetStudioEqMode(false);
  });
  ASSERT_FALSE(controller.Manager().StudioEqMode());
  controller.Send({0x90, 67, 127});
  ASSERT_TRUE(RunUntil([&] { return controller.Manager().StudioEqMode(); }))
      << "the key switches the mode on";
  EXPECT_TRUE(controller.LastSent({0x90, 67, 127}));
  controller.Send({0x90, 67, 127});
  ASSERT_TRUE(RunUntil([&] { return !controller.Manager().StudioEqMode(); })) << "and off";
  EXPECT_TRUE(controller.LastSent({0x90, 67, 0}));
}

// "Lock Parameter Under Mouse" locks the AI knob onto what is under the
// mouse and lights the controller's lock key; again over the same place it
// lets go and the light goes out.
TEST(RemoteControl, TheLockCommandLightsTheControllersLockKey)
{
  ShowMainWindowAt({1280, 800});
  TScriptedController controller;
  const TMidiControlGerm light = LitButton("Lock", 66, "Global", "LockParamAtMouse");
  ASSERT_TRUE(controller.ConnectWithMap({light}));
  QCursor::setPos(MainWindow().mapToGlobal(MainWindow().rect().center()));
  ASSERT_TRUE(Commands().TriggerAction("ActLockParamAtMouse"));
  EXPECT_TRUE(controller.LastSent({0x90, 66, 127})) << "locked";
  ASSERT_TRUE(Commands().TriggerAction("ActLockParamAtMouse"));
  EXPECT_TRUE(controller.LastSent({0x90, 66, 0})) << "free again";
}
