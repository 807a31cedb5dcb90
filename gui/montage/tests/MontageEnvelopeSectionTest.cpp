/*
 * Tests the ribbon's Envelope section: its selector, the pan law box and the capture of envelope
 * presets. Choosing an entry sets the shown envelope in the montage's options and selects that
 * envelope on the clips, so the tests compare three places: the combo box, the options and the
 * clips' envelope sets. Filling the selector also works the other way and can clear a clip's
 * selection. Entries are identified by the function code in their item data, not by their row.
 */
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/ClipEnvelopePresets.h"
#include "gui/montage/tests/MontageRibbonFixture.h"
#include "gui/montage/tests/RegisteredMontagePlugins.h"
#include "model/audio/TAudioClipEnvelopeConfig.h"
#include "model/audio/TEnvelope.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/ClipFades.h"
#include "model/montage/TClip.h"
#include "model/montage/TPluginSlot.h"

#include <QAction>
#include <QComboBox>

#include <algorithm>

namespace {

class MontageEnvelopeSection : public MontageRibbonFixture
{
protected:
  void SetUp() override
  {
    MontageRibbonFixture::SetUp();
    // Two clips on different tracks: one has the focus and feeds the selector, the other shows
    // whether a choice reaches clips without the focus. Focus is set last, when both exist.
    focused = AddClip(0, 0);
    other = AddClip(TMontageFixture::kRate * 2, 1);
    Focus(*focused);
  }
  // Writes each entry as text=code in hexadecimal. The cast to uint lets the negative code of Hide
  // All print as ffffff9c, which is -100.
  QStringList Entries() const
  {
    QStringList entries;
    for (int i = 0; i < State().selector->count(); ++i)
      entries << QStringLiteral("%1=%2")
                     .arg(State().selector->itemText(i))
                     .arg(uint(State().selector->itemData(i).toInt()), 0, 16);
    return entries;
  }
  int Chosen() const { return ComboBox::GetSelectedInt(State().selector, 0); }
  // Chooses the entry as the user does: the choice runs.
  void Choose(int itemData) { ComboBox::SelectFromInt(State().selector, itemData); }
  // The function is turned into its code for both channels, so it can be compared with the
  // selector's codes; 0 means that no envelope is selected.
  static qint32 Selected(TClip& clip)
  {
    const TEnvelope* selected = FindSelectedEnvelope(clip.Envelopes());
    return selected ? EnvelopeFunctionForBothChannels(selected->GetFunction()) : 0;
  }
  static void AddEnvelope(TClip& clip, qint32 function) { ClipFades::AddEnvelope(clip, function); }
  static void EnsurePanEnvelope(TClip& clip)
  {
    if (!ClipFades::HasEnvelope(clip, kEnvelopePan))
      AddEnvelope(clip, kEnvelopePan);
  }
  // Removes every pan envelope, however many the set holds: remove_if moves the kept ones to the
  // front and erase cuts off the rest.
  static void RemovePanEnvelopes(TClip& clip)
  {
    TEnvelopeSet& set = clip.Envelopes();
    set.erase(
        std::remove_if(set.begin(), set.end(),
                       [](const TEnvelope& envelope) { return envelope.GetFunction() == kEnvelopePan; }),
        set.end());
  }
  // A slot holding the plug-in with the mix mode (0: an insert, without a
  // level envelope), appended to the clip's chain.
  void AddEffect(TClip& clip, const char* name, int mixMode)
  {
    TPluginSlot slot;
    slot.SetPlugin(f->montage, plugins.Add(name), clip.GetPluginContext());
    slot.SetMixMode(mixMode);
    clip.SetSlot(slot, -1, false);
  }

  TRegisteredPlugins plugins;
  TClip* focused = nullptr;
  TClip* other = nullptr;
};

TEST_F(MontageEnvelopeSection, IsShownForMontagesWithTheSelectorAndTheLevelCommands)
{
  TRibbonSection* section = Section(kKeyMontageEnvelope);
  ASSERT_TRUE(section);
  EXPECT_FALSE(section->isHidden());
  QStringList titles;
  for (TRibbonPanel* panel : section->Panels())
    titles << panel->Title();
  EXPECT_EQ(titles, QStringList({"Selector", "Zoom", "Level"}));
  EXPECT_EQ(section->FindPanel("Level")->ControlKeys(),
            QList<QByteArray>({"ActEnvResetAll", "ActEnvSustain0"}));
  EXPECT_EQ(State().envelopePreset.kind, TAudioClipEnvelopeConfig::kEnvelope);
  ribbon->ConfigureForDocument(nullptr);
  EXPECT_TRUE(section->isHidden());
}

// Slots whose plug-ins have no level envelope (inserts) keep their
// positions: the next entry carries the code of its own slot.
TEST_F(MontageEnvelopeSection, TheSelectorListsTheFocusedClipsEffectsWithALevelEnvelope)
{
  // Alpha and Delta have a mix mode and get an entry; Beta and Gamma are inserts and get none. The
  // code is 0x30003 plus 0x10001 for each slot before it, so Alpha in slot 0 has 30003 and Delta
  // in slot 3 has 60006. Counting only listed effects would wrongly give Delta 40004.
  AddEffect(*focused, "Alpha", 1);
  AddEffect(*focused, "Beta", 0);
  AddEffect(*focused, "Gamma", 0);
  AddEffect(*focused, "Delta", 2);
  ASSERT_TRUE(ribbon->ActivateSectionByKey(kKeyMontageEnvelope, false, false));
  EXPECT_EQ(Entries(), QStringList({"Hide All=ffffff9c", "Volume/Fades=20002", "Pan=10001",
                                    "Effect (Alpha)=30003", "Effect (Delta)=60006"}));
  // Without a clip the three fixed entries remain, and Hide All is the chosen one.
  FillEnvelopeSelector(State(), nullptr);
  EXPECT_EQ(Entries().size(), 3);
  EXPECT_EQ(Chosen(), TClipEnvelopeRibbonState::kHideAll);
}

TEST_F(MontageEnvelopeSection, ChoosingPanSelectsItOnEveryAudioClipAndOffersThePanLaw)
{
  // The clips start out different: the focused one has a pan envelope and the other has none, so
  // the choice has to select in one and create in the other.
  EnsurePanEnvelope(*focused);
  RemovePanEnvelopes(*other);
  ASSERT_TRUE(ribbon->ActivateSectionByKey(kKeyMontageEnvelope, false, false));
  Choose(kEnvelopePan);
  EXPECT_EQ(Selected(*focused), kEnvelopePan);
  EXPECT_EQ(Selected(*other), kEnvelopePan) << "a clip without one gets a flat pan envelope to edit";
  EXPECT_EQ(f->montage.GetOptions().shownEnvelope, kEnvelopePan);
  EXPECT_EQ(f->montage.GetOptions().shownEnvelopePart, 0);
  EXPECT_TRUE(State().panLawAction->isEnabled());
  EXPECT_TRUE(State().zoomPanel->isEnabled());
  // The pan law belongs to the pan envelope, so its action is disabled as soon as the volume is
  // chosen.
  Choose(kEnvelopeVolumeBoth);
  EXPECT_FALSE(State().panLawAction->isEnabled());
  EXPECT_EQ(Selected(*focused), kEnvelopeVolumeBoth);
  EXPECT_EQ(Selected(*other), kEnvelopeVolumeBoth);

  // Hide All deselects on both clips and marks the part as -1, where a shown envelope had part 0.
  // With nothing to zoom or reset, both panels are disabled.
  Choose(TClipEnvelopeRibbonState::kHideAll);
  EXPECT_EQ(Selected(*focused), 0);
  EXPECT_EQ(Selected(*other), 0);
  EXPECT_EQ(f->montage.GetOptions().shownEnvelope, kEnvelopeNone);
  EXPECT_EQ(f->montage.GetOptions().shownEnvelopePart, -1);
  EXPECT_FALSE(State().zoomPanel->isEnabled());
  EXPECT_FALSE(State().levelPanel->isEnabled());
}

TEST_F(MontageEnvelopeSection, ASelectedEnvelopeTheListLacksIsDeselected)
{
  const qint32 removedEffect = 0x80008; // the level envelope of slot 5, which holds nothing
  ASSERT_TRUE(focused->SelectEnvelope(removedEffect, 0, 0)); // made flat where missing
  ASSERT_EQ(Selected(*focused), removedEffect);
  // The clip's selected code has no entry, so the selector falls back to Hide All and deselects
  // the envelope on the clip too; otherwise the box and the clip would disagree.
  FillEnvelopeSelector(State(), focused);
  EXPECT_EQ(Chosen(), TClipEnvelopeRibbonState::kHideAll);
  EXPECT_EQ(Selected(*focused), 0);
  ASSERT_TRUE(focused->SelectEnvelope(kEnvelopeVolumeBoth, 0, 0));
  FillEnvelopeSelector(State(), focused);
  EXPECT_EQ(Chosen(), kEnvelopeVolumeBoth);
  EXPECT_EQ(Selected(*focused), kEnvelopeVolumeBoth) << "a listed envelope stays selected";
}

// The box shows the focused clip's law; choosing another is one undo step,
// and undoing it shows the clip's law again.
TEST_F(MontageEnvelopeSection, ThePanLawBoxShowsTheClipsLawAndChoosingOneIsOneUndoStep)
{
  EnsurePanEnvelope(*focused);
  // Set before the section is activated, so the box has to read the law from the clip and can't
  // just show its first entry.
  focused->SetPanMode(3);
  ASSERT_TRUE(ribbon->ActivateSectionByKey(kKeyMontageEnvelope, false, false));
  Choose(kEnvelopePan);
  EXPECT_EQ(ComboBox::GetSelectedInt(State().panLaw, -1), 3);
  EXPECT_EQ(State().panLaw->itemText(0), "Channel Damp | 0 dB");
  EXPECT_EQ(State().panLaw->itemText(2), "Channel Boost | +4.5 dB");
  // Counted after pan is chosen, so the difference of one comes from the law alone.
  const int steps = f->montage.GetNumUndoableOperations();
  ComboBox::SelectFromInt(State().panLaw, 1);
  EXPECT_EQ(focused->GetPanMode(), 1);
  EXPECT_EQ(f->montage.GetNumUndoableOperations(), steps + 1);
  f->montage.UndoOperation();
  EXPECT_EQ(focused->GetPanMode(), 3);
  EXPECT_EQ(ComboBox::GetSelectedInt(State().panLaw, -1), 3) << "the montage's update refreshed the box";
}

// The Fade tab coming to the front, and a new active clip while it is
// current, show the volume envelopes, which carry the fades.
TEST_F(MontageEnvelopeSection, TheFadeTabShowsTheVolumeEnvelopes)
{
  ASSERT_TRUE(ribbon->ActivateSectionByKey(kKeyMontageFade, false, false));
  EXPECT_EQ(Chosen(), kEnvelopeVolumeBoth);
  EXPECT_EQ(Selected(*focused), kEnvelopeVolumeBoth);
  EXPECT_EQ(Selected(*other), kEnvelopeVolumeBoth);
  // Hides the envelopes while the Fade tab stays current. The volume envelopes seen afterwards can
  // then only come from the change of the active clip.
  SelectEnvelopeFunction(State(), TClipEnvelopeRibbonState::kHideAll);
  ASSERT_EQ(Selected(*other), 0);
  f->montage.SetActiveClip(other, false);
  EXPECT_EQ(Chosen(), kEnvelopeVolumeBoth);
  EXPECT_EQ(Selected(*focused), kEnvelopeVolumeBoth);
  EXPECT_EQ(Selected(*other), kEnvelopeVolumeBoth);
  EXPECT_EQ(f->montage.GetOptions().shownEnvelope, kEnvelopeVolumeBoth);
}

TEST_F(MontageEnvelopeSection, SavingAPresetCapturesTheFocusedClipsCurveAndFadeTime)
{
  SelectEnvelopeFunction(State(), kEnvelopeVolumeBoth); // as the Fade tab shows it
  // A copy, so the capture fills this preset and leaves the ribbon's own as it is.
  TAudioClipEnvelopeConfig fadeIn = State().fadeIn.preset;
  EXPECT_EQ(fadeIn.Folder(), "Presets/Audio Clip Fade-ins");
  EXPECT_EQ(State().fadeOut.preset.Folder(), "Presets/Audio Clip Fade-outs");
  ASSERT_TRUE(CaptureClipEnvelopePreset(fadeIn));
  EXPECT_FLOAT_EQ(fadeIn.fadeTime, 250.0f) << "a 250 ms fade-in";
  EXPECT_TRUE(fadeIn.envelope.Equals(*FindVolumeEnvelope(focused->Envelopes(), true)));
  // Sends the preset through its bytes into a new object of the same folder, to show that the fade
  // time is stored along with the curve.
  TAudioClipEnvelopeConfig read(fadeIn.Folder());
  ASSERT_TRUE(read.FromBytes(fadeIn.ToBytes()));
  EXPECT_FLOAT_EQ(read.fadeTime, 250.0f);

  // The same call with another kind of preset: the kind decides what is captured, and a plain
  // envelope leaves the time at 0.
  TAudioClipEnvelopeConfig envelope = State().envelopePreset;
  ASSERT_TRUE(CaptureClipEnvelopePreset(envelope));
  EXPECT_FLOAT_EQ(envelope.fadeTime, 0.0f) << "an envelope has no fade time";
  TAudioClipEnvelopeConfig unknown;
  EXPECT_FALSE(CaptureClipEnvelopePreset(unknown)) << "a preset of no kind";
  // This preset was captured without trouble above, so the failure now comes from the missing
  // active view alone.
  TMontageSignaler::Instance().SetActiveView(nullptr);
  EXPECT_FALSE(CaptureClipEnvelopePreset(fadeIn)) << "no active montage";
}

} // namespace
