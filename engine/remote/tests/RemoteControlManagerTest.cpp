/*
 * Checks how incoming MIDI becomes parameter changes and how parameter values become MIDI again. A
 * packet delivered on a fake input port waits as a pending event until ProcessControlEvents runs;
 * the change then lands in one of the recorders, owner or host.document, depending on who carries
 * the parameter out. Feedback runs the other way, from the values set in those recorders through a
 * device's output to the fake output port. Because that output has to be waited for, several tests
 * send a marker word last and compare the whole list up to it, which also shows that nothing extra
 * went out.
 */
#include "engine/remote/tests/TRemoteFixture.h"

namespace {

// The empty subclass gives the suite its name. GoogleTest builds a new fixture for each test, so
// the ports, the manager and the recorders start afresh and no queued event or binding carries
// over.
class RemoteControlManager : public TRemoteFixture
{
};

// Control() makes a sender, which acts on its parameter but gets no feedback, so a test that reads
// the output port needs this flag as well. The germ is passed by value and the caller's own stays
// unchanged.
TMidiControlGerm Receiving(TMidiControlGerm germ)
{
  germ.isReceiver = true;
  return germ;
}

// Puts the middle of the parameter's range at 64, so the halves below and above it scale
// separately: 29 gives 0.5 * 29 / 64, about 0.227, 64 gives 0.5 and 127 gives 1.0. Feedback uses
// the same scale backwards.
TMidiControlGerm Fader(const char* name, int controller, const char* context, const char* parameter,
                       int index = 0)
{
  TMidiControlGerm germ = TRemoteFixture::Control(name, 0xB0, controller, context, parameter, index);
  germ.midi.valueEncoding = 1;
  germ.midi.midpoint = 64;
  return germ;
}

} // namespace

TEST_F(RemoteControlManager, ABurstWhileTheMainThreadIsBusyCoalescesIntoOneEvent)
{
  // With this encoding a relative control sends its distance from 64, so 65 is one step forward.
  // Steps add up where absolute values replace one another, and the test needs one control of each
  // kind.
  TMidiControlGerm relative = Fader("Jog", 16, "Global", "MoveCursor");
  relative.sendsRelativeValues = true;
  relative.midi.valueEncoding = 1;
  AddDevice("burst", "Knobs", {Fader("Fader", 7, "Global", "MasterSectionFader"), relative});
  for (int k = 0; k < 30; ++k)
    ASSERT_TRUE(fake->Deliver("Knobs In", Bytes({0xB0, 7, k})));
  // 25 steps of +1 from a relative-sending knob: the first 20 are kept.
  for (int k = 0; k < 25; ++k)
    ASSERT_TRUE(fake->Deliver("Knobs In", Bytes({0xB0, 16, 65})));
  // The 55 packets leave one event per control: the fader's holds the newest value, the knob's the
  // sum of its steps.
  EXPECT_EQ(manager->PendingEventCount(), 2);
  manager->ProcessControlEvents();
  ASSERT_EQ(owner.changes.size(), 1u);
  EXPECT_EQ(owner.changes[0].key, "GlobalMasterSectionFader");
  EXPECT_NEAR(owner.changes[0].value, 0.5 * 29 / 64, 1e-9) << "the last of the burst";
  // MoveCursor is carried out by the document, so it is missing from owner.changes. It arrives as
  // a single step change of 20, and the five steps above that limit are not kept for a later
  // round.
  EXPECT_EQ(host.document.changes, (std::vector<TChange>{{"GlobalMoveCursor", 0, true, 20}}));
  EXPECT_EQ(manager->PendingEventCount(), 0);
}

TEST_F(RemoteControlManager, AFullQueueDropsNewEventsAndNeverGrows)
{
  // The loop below wraps round these hundred notes with k % 100, so it can send more presses than
  // there are notes, whatever the size of the pool.
  QVector<TMidiControlGerm> buttons;
  for (int note = 0; note < 100; ++note)
    buttons.append(Control("Key", 0x90, note, "Global", "StartPlayback"));
  AddDevice("pads", "Knobs", buttons);
  // Presses are not coalesced: each is an event of its own.
  for (int k = 0; k < TRemoteControlManager::kEventPoolSize + 50; ++k)
    ASSERT_TRUE(fake->Deliver("Knobs In", Bytes({0x90, k % 100, 100})));
  // The last 50 presses find the queue full and are dropped. Deliver returns true for them all the
  // same, so its result does not tell whether an event was queued.
  EXPECT_EQ(manager->PendingEventCount(), TRemoteControlManager::kEventPoolSize);
  manager->ProcessControlEvents();
  EXPECT_EQ(owner.changes.size(), size_t(TRemoteControlManager::kEventPoolSize));
  // Processing has emptied the queue, so a new press is accepted again: a full queue loses events
  // but does not stay blocked.
  ASSERT_TRUE(fake->Deliver("Knobs In", Bytes({0x90, 1, 100})));
  EXPECT_EQ(manager->PendingEventCount(), 1);
}

TEST_F(RemoteControlManager, BindingsApplyInTheirContexts)
{
  // One control with three bindings: the same packet may change one parameter, two or another one
  // altogether, depending on the context and the studio EQ mode.
  TMidiControlGerm both = Fader("Both", 7, "Global", "MasterSectionFader");
  both.parameters.append({"AudioMontage", "TrackGain", 0});
  both.parameters.append({"StudioEqContext", "EQ1_ON", 0});
  AddDevice("contexts", "Knobs", {both});

  // The global binding acts in each context, even the empty one, and the montage binding joins it
  // in a montage. Studio EQ mode does not add to them but replaces both, as the last row shows.
  // The two lists are kept apart because the global and EQ parameters belong to owner and
  // TrackGain to the document.
  struct TCase
  {
    const char* context;
    bool studioEq;
    std::vector<QString> owners;
    std::vector<QString> documents;
  } const cases[] = {
      {"", false, {"GlobalMasterSectionFader"}, {}},
      {"Wave", false, {"GlobalMasterSectionFader"}, {}},
      {"AudioMontage", false, {"GlobalMasterSectionFader"}, {"AudioMontageTrackGain"}},
      {"AudioMontage", true, {"StudioEqContextEQ1_ON"}, {}},
  };
  for (const TCase& c : cases) {
    host.contextName = c.context;
    manager->SetStudioEqMode(c.studioEq);
    Play("Knobs", {Bytes({0xB0, 7, 100})});
    std::vector<QString> owners, documents;
    for (const TChange& change : owner.changes)
      owners.push_back(change.key);
    for (const TChange& change : host.document.changes)
      documents.push_back(change.key);
    EXPECT_EQ(owners, c.owners) << c.context << c.studioEq;
    EXPECT_EQ(documents, c.documents) << c.context << c.studioEq;
    // The recorders only append, so without clearing them the next row would also see the changes
    // of this one.
    owner.changes.clear();
    host.document.changes.clear();
  }
}

TEST_F(RemoteControlManager, FeedbackOfAControlPrefersItsGlobalBinding)
{
  // This light has two bindings whose values differ on purpose: the loop is on and the track is
  // not muted. Its 127 can therefore only come from the global binding, while the light on note 61
  // shows the mute state as 0.
  TMidiControlGerm led = Receiving(Control("Led", 0x90, 60, "Global", "LoopPlayback"));
  led.parameters.append({"AudioMontage", "MonMuteTrack", 0});
  TMidiControlGerm muteOnly = Receiving(Control("Mute", 0x90, 61, "AudioMontage", "MonMuteTrack"));
  TMidiControlDevice* device = AddDevice("leds", "Knobs", {led, muteOnly});
  owner.SetValue("GlobalLoopPlayback", 0, 1.0);
  host.document.SetValue("AudioMontageMonMuteTrack", 0, 0.0);
  host.contextName = "AudioMontage";
  manager->UpdateFeedbackForCurrentDocument();
  // The marker goes through the same output after the feedback, so its arrival means the feedback
  // is out too. Three messages are awaited: two lights and the marker.
  const std::uint32_t marker = MidiWord::Make(0xBF, 127, 127);
  device->OutputHandler()->Send(&marker, 1);
  ASSERT_TRUE(fake->WaitForSent("Knobs Out", 3));
  EXPECT_EQ(fake->Sent("Knobs Out"),
            (std::vector<QByteArray>{Bytes({0x90, 60, 127}), Bytes({0x90, 61, 0}), Bytes({0xBF, 127, 127})}));
}

// The user turns from document to document: each time the devices show the
// values of the one now in front, in the order of their controls, a value
// going out only when the control does not show it already.
TEST_F(RemoteControlManager, TurningToAnotherDocumentShowsItsValues)
{
  TMidiControlGerm fader = Receiving(Fader("Track level", 7, "AudioMontage", "TrackGain"));
  TMidiControlGerm mute = Receiving(Control("Mute", 0x90, 70, "AudioMontage", "MonMuteTrack"));
  TMidiControlGerm loop = Receiving(Control("Loop", 0x90, 60, "Global", "LoopPlayback"));
  TMidiControlDevice* device = AddDevice("documents", "Knobs", {fader, mute, loop});
  owner.SetValue("GlobalLoopPlayback", 0, 0.0);

  // The steps build on one another, since what goes out depends on what each control already
  // shows. The loop light, for instance, is sent as 0 in the first step and never again, because
  // its value does not change.
  struct TStep
  {
    const char* what;
    const char* context;
    double gain, muted;
    std::vector<QByteArray> sent;
    QByteArray moved = {}; // what the user does on the controller first
  } const steps[] = {
      {"a montage",
       "AudioMontage",
       0.5,
       1,
       {Bytes({0xB0, 7, 64}), Bytes({0x90, 70, 127}), Bytes({0x90, 60, 0})}},
      {"another montage", "AudioMontage", 1, 0, {Bytes({0xB0, 7, 127}), Bytes({0x90, 70, 0})}},
      // The fader the user moved no longer shows what was sent to it last.
      {"a third, at the level sent before the fader moved",
       "AudioMontage",
       1,
       1,
       {Bytes({0xB0, 7, 127}), Bytes({0x90, 70, 127})},
       Bytes({0xB0, 7, 100})},
      // A fader keeps its place where nothing is bound; a light goes out.
      {"an audio file", "Wave", -1, -1, {Bytes({0x90, 70, 0})}},
      {"no document", "", -1, -1, {}},
      {"the first montage again", "AudioMontage", 0.5, 1, {Bytes({0xB0, 7, 64}), Bytes({0x90, 70, 127})}},
  };
  for (const TStep& step : steps) {
    // The move is played before the context and the values change, so it still belongs to the
    // previous document. It leaves the fader at 100, which is why 127 is sent again although it
    // was also the last value sent.
    if (!step.moved.isEmpty())
      Play("Knobs", {step.moved});
    // Clears what earlier steps sent, including their marker, so that the list holds the feedback
    // of this step alone.
    fake->ClearSent("Knobs Out");
    host.contextName = step.context;
    host.document.SetValue("AudioMontageTrackGain", 0, step.gain);
    host.document.SetValue("AudioMontageMonMuteTrack", 0, step.muted);
    manager->UpdateFeedbackForCurrentDocument();
    const std::uint32_t marker = MidiWord::Make(0xBF, 127, 127);
    device->OutputHandler()->Send(&marker, 1);
    std::vector<QByteArray> expected = step.sent;
    // The marker makes even the step without feedback testable: its list must hold the marker and
    // nothing else.
    expected.push_back(Bytes({0xBF, 127, 127}));
    ASSERT_TRUE(fake->WaitForSent("Knobs Out", int(expected.size()))) << step.what;
    EXPECT_EQ(fake->Sent("Knobs Out"), expected) << step.what;
  }
}

// The studio EQ mode takes the controls bound to its band switches while it
// is on; off again, they show the document's values.
TEST_F(RemoteControlManager, TheStudioEqModeShowsItsSwitchesAndGivesTheControlsBack)
{
  TMidiControlGerm mode = Receiving(Control("EQ", 0x90, 50, "Global", "StudioEqMode"));
  TMidiControlGerm band = Receiving(Control("Band", 0x90, 51, "AudioMontage", "MonMuteTrack"));
  // The band switch has a binding for each mode, with opposite values: the mute is 0 in the
  // document and EQ1_ON is 1 in owner. The light therefore tells which binding it shows.
  band.parameters.append({"StudioEqContext", "EQ1_ON", 0});
  TMidiControlDevice* device = AddDevice("studio eq", "Knobs", {mode, band});
  host.contextName = "AudioMontage";
  host.document.SetValue("AudioMontageMonMuteTrack", 0, 0.0);
  owner.SetValue("StudioEqContextEQ1_ON", 0, 1.0);
  TControllableParameter* toggle = manager->FindParameter({"Global", "StudioEqMode", 0});
  ASSERT_TRUE(toggle);

  // Each change to 1 flips the mode, so the second call switches it off rather than setting it
  // again. The parameter is called directly, so no event has to be processed in between.
  toggle->OnAbsoluteChange(1);
  EXPECT_TRUE(manager->StudioEqMode());
  toggle->OnAbsoluteChange(1);
  EXPECT_FALSE(manager->StudioEqMode());
  const std::uint32_t marker = MidiWord::Make(0xBF, 127, 127);
  device->OutputHandler()->Send(&marker, 1);
  // Two lights for switching on, two for switching off, then the marker. In both rounds the mode's
  // own light comes first, following the order of the controls.
  ASSERT_TRUE(fake->WaitForSent("Knobs Out", 5));
  EXPECT_EQ(fake->Sent("Knobs Out"),
            (std::vector<QByteArray>{Bytes({0x90, 50, 127}), Bytes({0x90, 51, 127}), Bytes({0x90, 50, 0}),
                                     Bytes({0x90, 51, 0}), Bytes({0xBF, 127, 127})}));
}

TEST_F(RemoteControlManager, AMotorisedFaderIsNotEchoedWhileAnotherDeviceFollows)
{
  // Both devices bind the same fader to the same parameter, so the one change has a control that
  // caused it and another that must follow.
  TMidiControlGerm fader = Receiving(Fader("Fader", 7, "Global", "MasterSectionFader"));
  TMidiControlDevice* moved = AddDevice("moved", "Knobs", {fader});
  TMidiControlDevice* follower = AddDevice("follower", "Faders", {fader});
  ASSERT_TRUE(moved && follower);
  // The parameter tells its devices of its new value while it is changed.
  struct TEchoingOwner : TRecordingProxy
  {
    TRemoteControlManager* manager = nullptr;
    void AbsoluteChange(TControllableParameter& parameter, double value) override
    {
      TRecordingProxy::AbsoluteChange(parameter, value);
      manager->SendParameterValue(parameter, value);
    }
  } echoing;
  echoing.manager = manager.get();
  // Replaces the fixture's recorder as the owner of this one parameter, so that feedback is sent
  // from inside the change, while the manager is still carrying out the event.
  manager->FindParameter({"Global", "MasterSectionFader", 0})->SetOwner(&echoing);
  Play("Knobs", {Bytes({0xB0, 7, 127})});
  ASSERT_EQ(echoing.changes.size(), 1u);
  ASSERT_TRUE(fake->WaitForSent("Faders Out", 1));
  EXPECT_EQ(fake->Sent("Faders Out"), std::vector<QByteArray>{Bytes({0xB0, 7, 127})});
  const std::uint32_t marker = MidiWord::Make(0xBF, 127, 127);
  // An echo would have gone out ahead of this marker, so finding the marker alone on the port
  // shows that the moved fader got nothing back.
  moved->OutputHandler()->Send(&marker, 1);
  ASSERT_TRUE(fake->WaitForSent("Knobs Out", 1));
  EXPECT_EQ(fake->Sent("Knobs Out"), std::vector<QByteArray>{Bytes({0xBF, 127, 127})});
}

TEST_F(RemoteControlManager, AFaderThatFollowsTheMovedOneOnTheSameDeviceIsTold)
{
  // The two faders differ in controller number and in parameter index, 0 and 1, so the manager can
  // tell them apart although they share a device and a port.
  TMidiControlGerm left = Receiving(Fader("Left", 7, "Global", "MasterSectionFader"));
  TMidiControlGerm right = Receiving(Fader("Right", 8, "Global", "MasterSectionFader", 1));
  ASSERT_TRUE(AddDevice("desk", "Knobs", {left, right}));
  // The left fader's parameter moves the right one as a linked pair does.
  struct TLinkedOwner : TRecordingProxy
  {
    TRemoteControlManager* manager = nullptr;
    void AbsoluteChange(TControllableParameter& parameter, double value) override
    {
      // Channel 0 is notified first, so an echo to the left fader would stand before the right
      // one's message and break the comparison below. That is why this test needs no marker.
      for (int channel : {0, 1})
        manager->NotifyParameterValue("Global", "MasterSectionFader", channel, value);
    }
  } linked;
  linked.manager = manager.get();
  manager->FindParameter({"Global", "MasterSectionFader", 0})->SetOwner(&linked);
  Play("Knobs", {Bytes({0xB0, 7, 127})});
  ASSERT_TRUE(fake->WaitForSent("Knobs Out", 1));
  EXPECT_EQ(fake->Sent("Knobs Out"), std::vector<QByteArray>{Bytes({0xB0, 8, 127})})
      << "the right fader follows, the left one is not echoed";
}

TEST_F(RemoteControlManager, ShiftHeldOrAFootSwitchSelectTheControlsConditionedOnShift)
{
  TMidiControlGerm foot = Control("Foot switch", 0x90, 64, "Global", "SimulShift");
  TMidiControlGerm play = Control("Play", 0x90, 60, "Global", "StartPlayback");
  // Same note as the plain control, but conditioned on Shift. When the condition holds, the
  // conditioned control wins over the unconditioned one.
  TMidiControlGerm range = Control("Play", 0x90, 60, "Global", "PlayRange");
  range.conditions = 1u << Remote::kShiftBit;
  AddDevice("shift", "Knobs", {foot, play, range});

  // Returns the key of the last change the press caused, or an empty string if there was none, and
  // clears the recorder for the next press.
  auto pressed = [&] {
    Play("Knobs", {Bytes({0x90, 60, 100})});
    const QString key = owner.changes.empty() ? QString() : owner.changes.back().key;
    owner.changes.clear();
    return key;
  };
  EXPECT_EQ(pressed(), "GlobalStartPlayback");
  manager->UpdateEffectiveModifiers(1u << Remote::kShiftBit);
  EXPECT_EQ(pressed(), "GlobalPlayRange");
  manager->UpdateEffectiveModifiers(0);
  EXPECT_EQ(pressed(), "GlobalStartPlayback");
  Play("Knobs", {Bytes({0x90, 64, 127})});
  EXPECT_EQ(manager->EffectiveModifiers(), 1u << Remote::kShiftBit);
  EXPECT_EQ(pressed(), "GlobalPlayRange");
  // The foot switch's release lets Shift go.
  Play("Knobs", {Bytes({0x80, 64, 0})});
  EXPECT_EQ(manager->EffectiveModifiers(), 0u);
  EXPECT_EQ(pressed(), "GlobalStartPlayback");
  // Shift alone makes steps fine, Alt alone coarse.
  manager->UpdateEffectiveModifiers(1u << Remote::kAltBit);
  EXPECT_EQ(manager->ParameterChangeModifier(), EChangeModifier::kCoarse);
  // Alt now comes from the host as a true key and Shift as a simulated one. Together they cancel
  // out and the normal step applies.
  host.keys = 1u << Remote::kAltBit;
  manager->SetSimulatedModifier(Remote::kShiftBit, true);
  EXPECT_EQ(manager->ParameterChangeModifier(), EChangeModifier::kNormal) << "Shift and Alt";
}

TEST_F(RemoteControlManager, OptionsOfAGroupExcludeEachOtherAndCondition)
{
  QVector<TMidiControlGerm> controls;
  for (int k = 0; k < 8; ++k)
    controls.append(Receiving(Control("Option", 0x90, 20 + k, "Global", "Option1", k)));
  controls.append(Control("Option B", 0x90, 30, "Global", "Option2", 0));
  TMidiControlGerm conditioned = Control("Knob", 0x90, 60, "Global", "PlayRange");
  // Bit kFirstOptionGroup1Bit + 2 stands for index 2, the third option, which is set by note 22.
  conditioned.conditions = 1u << (Remote::kFirstOptionGroup1Bit + 2);
  controls.append(conditioned);
  controls.append(Control("Knob", 0x90, 60, "Global", "StartPlayback"));
  TMidiControlDevice* device = AddDevice("options", "Knobs", controls);

  Play("Knobs", {Bytes({0x90, 24, 100}), Bytes({0x90, 30, 100})});
  // Note 24 is index 4 of the first group and sets bit 14; note 30 is index 0 of the second and
  // sets bit 18. Options exclude each other within a group, not across groups.
  EXPECT_EQ(device->OptionState(), (1u << 14) | (1u << 18));
  Play("Knobs", {Bytes({0x90, 22, 100})});
  EXPECT_EQ(device->OptionState(), (1u << 12) | (1u << 18)) << "option 5 cleared, option 3 set, group 2 kept";
  // Pressing an option that is already on switches it off, so a group may have no option set.
  Play("Knobs", {Bytes({0x90, 30, 100})});
  EXPECT_EQ(device->OptionState(), 1u << 12);
  Play("Knobs", {Bytes({0x90, 60, 100})});
  EXPECT_EQ(owner.changes.back().key, "GlobalPlayRange") << "the option selects the conditioned control";
  Play("Knobs", {Bytes({0x90, 22, 100})});
  EXPECT_EQ(device->OptionState(), 0u);
  Play("Knobs", {Bytes({0x90, 60, 100})});
  EXPECT_EQ(owner.changes.back().key, "GlobalStartPlayback");

  // The lights of the group follow, each sent only when it changes.
  const std::uint32_t marker = MidiWord::Make(0xBF, 127, 127);
  device->OutputHandler()->Send(&marker, 1);
  // Eight lights for the first press, as none had been sent yet, then two for the change from note
  // 24 to 22, one for switching 22 off, and the marker. The second group's button is not a
  // receiver and adds nothing.
  ASSERT_TRUE(fake->WaitForSent("Knobs Out", 12));
  std::vector<QByteArray> expected;
  for (int k = 0; k < 8; ++k)
    expected.push_back(Bytes({0x90, 20 + k, k == 4 ? 127 : 0}));
  for (auto light :
       {Bytes({0x90, 22, 127}), Bytes({0x90, 24, 0}), Bytes({0x90, 22, 0}), Bytes({0xBF, 127, 127})})
    expected.push_back(light);
  EXPECT_EQ(fake->Sent("Knobs Out"), expected);
}

TEST_F(RemoteControlManager, AddingDevicesSharesPortsAndRemovingUnbinds)
{
  TMidiControlGerm play = Control("Play", 0x90, 60, "Global", "StartPlayback");
  EXPECT_FALSE(manager->AddDevice(Entry("nothing", "Knobs In", ""), false, false))
      << "an empty device is not added";
  EXPECT_FALSE(manager->AddDevice(Entry("gone", "Missing In", ""), true, false))
      << "a port that is not there";
  TMidiControlDevice* first = AddDevice("first", "Knobs", {play});
  TMidiControlDevice* second = AddDevice("second", "Knobs", {play});
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(manager->AddDevice(Entry("first", "Knobs In", ""), true, false)) << "one device per key";
  // Both devices get the same handler for the shared port, so one open input serves the two of
  // them.
  EXPECT_EQ(first->InputHandler(), second->InputHandler());
  EXPECT_EQ(ports->OpenInputCount(), 1);
  TControllableParameter* parameter = manager->FindParameter({"Global", "StartPlayback", 0});
  EXPECT_EQ(parameter->BoundControls().size(), 2);
  // Removing a device takes its controls off the parameter, but the port must stay open for the
  // second device.
  manager->RemoveDeviceObject(first);
  EXPECT_EQ(parameter->BoundControls().size(), 1);
  EXPECT_TRUE(fake->IsInputOpen("Knobs In"));
  manager->RemoveDeviceObject(second);
  EXPECT_TRUE(parameter->BoundControls().isEmpty());
  EXPECT_FALSE(fake->IsInputOpen("Knobs In")) << "the port closes with its last device";
}

TEST_F(RemoteControlManager, SuspendedRoutingHandsWordsToTheListener)
{
  AddDevice("suspended", "Knobs", {Control("Play", 0x90, 60, "Global", "StartPlayback")});
  manager->SetRoutingSuspended(true);
  ASSERT_TRUE(fake->Deliver("Knobs In", Bytes({0x90, 60, 100})));
  // A word that arrives during suspension is not held back for later: after routing resumes, the
  // next press makes the count 1, not 2.
  EXPECT_EQ(manager->PendingEventCount(), 0);
  manager->SetRoutingSuspended(false);
  ASSERT_TRUE(fake->Deliver("Knobs In", Bytes({0x90, 60, 100})));
  EXPECT_EQ(manager->PendingEventCount(), 1);
}
