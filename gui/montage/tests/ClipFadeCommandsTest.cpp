/*
 * Runs the fade and envelope commands by key through ExecuteClipFadeCommand and checks fade
 * lengths, shape bits, stored defaults and undo steps. The commands work on the focused clip, or
 * on the selected ones for the multi paste, and a time selection over the clip sets the length of
 * a new fade. Where a command talks to the user, a scripted message object must exist and know the
 * expected message before the command runs. The return value tells only whether the key is known:
 * a command refused with a message still returns true.
 */
#include "gui/montage/ClipFadeCommands.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "model/montage/ClipFades.h"

#include <gtest/gtest.h>

namespace {

// A clip of two seconds at one second, focused (the cursor on it), with a
// volume envelope for both channels and no fades.
struct TFadeCommands : TMontageFixture
{
  TClip* clip = nullptr;
  // The order matters: Volume() looks in the envelopes of clip and dereferences what it finds, so
  // the clip and its volume envelope must exist before the flags are changed.
  TFadeCommands()
  {
    clip = AddClip(AddWave(3 * kRate), kRate, 2 * kRate, 0);
    clip->ResetVolumeEnvelope(false, false);
    Volume().SetFlags(Volume().GetFlags() | kEnvelopeShown);
    Focus(*clip);
  }
  // Puts the cursor ten frames into the clip, clear of its edge, on the clip's own track. Clips on
  // other tracks may cover the same time, so the track has to be set as well.
  void Focus(TClip& c)
  {
    montage.SetFocusedTrack(c.GetTrackIndex());
    montage.SetCursor(c.GetClipStart() + 10, false, true);
    (void)montage.GetFocusedClip(true);
  }
  // Follows the member clip and not the focused one: after Focus(*other) it still gives the
  // envelope of the first clip. The flag true asks for the first channel's envelope, which is also
  // the one serving both channels.
  TEnvelope& Volume() { return *FindVolumeEnvelope(clip->Envelopes(), true); }
  int Steps() const { return montage.GetNumUndoableOperations(); }
};

} // namespace

TEST(ClipFadeCommands, AShapeOnAClipWithoutFadeTakesTheSelectionOrTheFadeTime)
{
  TFadeCommands f;
  // The time selection covers the clip's first second.
  f.montage.SetSelection(0, 2 * TFadeCommands::kRate - 1, false);
  ASSERT_TRUE(ExecuteClipFadeCommand("ActClipFadeInSinus", f.montage));
  // The selection runs from 0 to 2 s with its last frame included, and the clip starts at 1 s. The
  // overlap is one second, kRate frames; the part before the clip does not count.
  EXPECT_EQ(ClipFades::GetFadeInLength(*f.clip), TFadeCommands::kRate);
  // The mask keeps bits 20 to 24, so the other bits of the shape word cannot make the check fail.
  EXPECT_EQ(f.Volume().GetFadeInShape() & 0x1F00000, 0x100000);
  EXPECT_EQ(f.montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Modify envelope"));
  // Without a selection: the fade time of 20 ms, and the user is told.
  f.montage.ClearSelection();
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kAutoCloseInfo, QStringLiteral("Fade created with a time of"));
  ASSERT_TRUE(ExecuteClipFadeCommand("ActClipFadeOutExp", f.montage));
  EXPECT_EQ(messages->PendingSteps(), 0);
  // A fiftieth of a second is the 20 ms.
  EXPECT_EQ(ClipFades::GetFadeOutLength(*f.clip), TFadeCommands::kRate / 50);
  EXPECT_EQ(f.Volume().GetFadeOutShape() & 0x1F00000, 0x400000);
  ASSERT_TRUE(f.montage.UndoOperation());
  // The fade-out was a step of its own, and undoing it leaves length 0 rather than a shorter fade.
  EXPECT_EQ(ClipFades::GetFadeOutLength(*f.clip), 0);
}

TEST(ClipFadeCommands, PastingAShapeNeedsAFadeAndLocksAreNoUndoSteps)
{
  TFadeCommands f;
  f.montage.SetSelection(0, 2 * TFadeCommands::kRate - 1, false);
  ASSERT_TRUE(ExecuteClipFadeCommand("ActClipFadeInLog", f.montage));
  ASSERT_TRUE(ExecuteClipFadeCommand("ActCopyFadeIn", f.montage));
  // Lies from 4 s to 6 s, clear of the first clip, which ends at 3 s. It has a volume envelope but
  // no fade, the case that pasting only a shape refuses.
  TClip* other =
      f.AddClip(f.AddWave(3 * TFadeCommands::kRate), 4 * TFadeCommands::kRate, 2 * TFadeCommands::kRate, 0);
  other->ResetVolumeEnvelope(false, false);
  f.Focus(*other);
  // Taken after the setup, so that only the commands run from here on are counted.
  const int steps = f.Steps();
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop, QStringLiteral("requires that the target clip contains a fade-in"));
    ASSERT_TRUE(ExecuteClipFadeCommand("ActPasteFadeInShape", f.montage));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(f.Steps(), steps);
  // Unlike the shape alone, the whole fade can go to a clip without one, because it brings its
  // length with it.
  ASSERT_TRUE(ExecuteClipFadeCommand("ActPasteFadeIn", f.montage));
  EXPECT_EQ(ClipFades::GetFadeInLength(*other), TFadeCommands::kRate) << "the copied length comes along";
  EXPECT_EQ(f.Steps(), steps + 1);
  ASSERT_TRUE(ExecuteClipFadeCommand("ActLockFadeIn", f.montage));
  // Looks the envelope up on other, the focused clip, since Volume() would read the first clip.
  EXPECT_TRUE(FindVolumeEnvelope(other->Envelopes(), true)->GetFlags() & 0x4);
  EXPECT_EQ(f.Steps(), steps + 1) << "locking records nothing";
  // An unknown key is the case that returns false, so a caller can offer it to another handler.
  EXPECT_FALSE(ExecuteClipFadeCommand("ActNoSuchCommand", f.montage));
}

TEST(ClipFadeCommands, PastingAFadeToThreeSelectedClipsIsOneUndoStep)
{
  TFadeCommands f;
  f.montage.SetSelection(0, 2 * TFadeCommands::kRate - 1, false);
  ASSERT_TRUE(ExecuteClipFadeCommand("ActClipFadeInSinus", f.montage));
  ASSERT_TRUE(ExecuteClipFadeCommand("ActCopyFadeIn", f.montage));
  std::vector<TClip*> clips;
  for (int i = 0; i < 3; ++i) {
    // The clips start at 4, 7 and 10 s and last two seconds, which leaves a second between
    // neighbours, so none overlap.
    TClip* clip = f.AddClip(f.AddWave(2 * TFadeCommands::kRate), (4 + 3 * i) * TFadeCommands::kRate,
                            2 * TFadeCommands::kRate, 0);
    clip->ResetVolumeEnvelope(false, false);
    clip->SetSelected(true);
    clips.push_back(clip);
  }
  // Adding and selecting the clips is done by now; the difference below is the paste alone.
  const int steps = f.Steps();
  ASSERT_TRUE(ExecuteClipFadeCommand("ActPasteFadeInMulti", f.montage));
  EXPECT_EQ(f.Steps(), steps + 1);
  EXPECT_EQ(f.montage.FirstUndoableOperation()->GetShortDescription(),
            QStringLiteral("Paste fade-in to selected clips"));
  for (const TClip* clip : clips)
    EXPECT_EQ(ClipFades::GetFadeInLength(*clip), TFadeCommands::kRate);
  // A single undo must clear all three fades, which shows that the one step holds every clip's
  // change.
  ASSERT_TRUE(f.montage.UndoOperation());
  for (const TClip* clip : clips)
    EXPECT_EQ(ClipFades::GetFadeInLength(*clip), 0);
}

TEST(ClipFadeCommands, StoringADefaultFadeAsksFirstAndNeedsAFade)
{
  TFadeCommands f;
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop, QStringLiteral("The clip has no fade!"));
    ASSERT_TRUE(ExecuteClipFadeCommand("ActStoreFadeInDefault", f.montage));
  }
  // Ends at 1.5 s, and the clip starts at 1 s, so the fade gets kRate / 2 frames. That is the 500
  // ms expected as the stored default below.
  f.montage.SetSelection(0, TFadeCommands::kRate + TFadeCommands::kRate / 2 - 1, false);
  ASSERT_TRUE(ExecuteClipFadeCommand("ActClipFadeInSinus", f.montage)); // half a second
  const qint32 before = f.montage.GetOptions().defaultFadeInMs;
  {
    TScopedScriptedMessages messages;
    // The script answers the question with Cancel; the same command is run again below with OK.
    messages->Expect(EMessageKind::kOkCancel, QStringLiteral("Please confirm"), kMessageCancel);
    ASSERT_TRUE(ExecuteClipFadeCommand("ActStoreFadeInDefault", f.montage));
  }
  EXPECT_EQ(f.montage.GetOptions().defaultFadeInMs, before) << "Cancel changes nothing";
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, QStringLiteral("Please confirm"), kMessageOk);
    ASSERT_TRUE(ExecuteClipFadeCommand("ActStoreFadeInDefault", f.montage));
  }
  EXPECT_EQ(f.montage.GetOptions().defaultFadeInMs, 500);
  // The shape is stored along with the length: the bits are those the sinus command gave the
  // clip's fade.
  EXPECT_EQ(f.montage.DefaultFade(0).GetFadeInShape() & 0x1F00000, 0x100000);
}

TEST(ClipFadeCommands, AnEnvelopeForBothChannelsSplitsIntoOnePerChannelAndBackInUndoSteps)
{
  TFadeCommands f;
  ASSERT_EQ(f.Volume().GetFunction(), kEnvelopeVolumeBoth);
  // The counts below are relative to this, so other envelopes the clip may have do not matter.
  const size_t envelopes = f.clip->Envelopes().size();
  ASSERT_TRUE(ExecuteClipFadeCommand("ActEnvToStereo", f.montage));
  // One more and not two: the envelope for both channels gives way to one for each channel.
  ASSERT_EQ(f.clip->Envelopes().size(), envelopes + 1);
  EXPECT_EQ(FindVolumeEnvelope(f.clip->Envelopes(), true)->GetFunction(), kEnvelopeVolume);
  EXPECT_EQ(FindVolumeEnvelope(f.clip->Envelopes(), false)->GetFunction(), kEnvelopeVolumeSecond);
  EXPECT_EQ(f.montage.FirstUndoableOperation()->GetShortDescription(),
            QStringLiteral("Change envelope mono/stereo mode"));
  ASSERT_TRUE(ExecuteClipFadeCommand("ActEnvToMono", f.montage));
  ASSERT_EQ(f.clip->Envelopes().size(), envelopes);
  EXPECT_EQ(f.clip->Envelopes()[0].GetFunction(), kEnvelopeVolumeBoth);
  // Takes back only the change to mono, so the clip has an envelope per channel again.
  ASSERT_TRUE(f.montage.UndoOperation());
  EXPECT_EQ(f.clip->Envelopes().size(), envelopes + 1);
}
