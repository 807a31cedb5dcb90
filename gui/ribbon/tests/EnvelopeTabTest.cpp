#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/tests/RibbonFixtures.h"

#include <QComboBox>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class EnvelopeTab : public RibbonFixture
{
protected:
  void SetUp() override
  {
    RibbonFixture::SetUp();
    montageSide.active = &montage;
    ribbon->ConfigureForDocument(&montage);
    focused = montage.AddClip();
    other = montage.AddClip();
    montage.focused = focused;
  }
  TClipEnvelopeRibbonState& State() { return ribbon->EnvelopeState(); }
  QStringList Entries()
  {
    QStringList entries;
    for (int i = 0; i < State().selector->count(); ++i)
      entries << QStringLiteral("%1=%2")
                     .arg(State().selector->itemText(i))
                     .arg(uint(State().selector->itemData(i).toInt()), 0, 16);
    return entries;
  }
  void Choose(int itemData)
  {
    ComboBox::SelectFromInt(State().selector, itemData); // runs the choice
  }
  QList<int> SentCodes(IRibbonClip* clip) const
  {
    QList<int> codes;
    for (const auto& [code, target] : montage.sent)
      if (target == clip)
        codes << code;
    return codes;
  }

  TFakeMontageHook montageSide;
  TScopedHook<decltype(g_ribbonMontageHook)> hook{g_ribbonMontageHook, &montageSide};
  TFakeMontage montage{&montages};
  TFakeClip* focused = nullptr;
  TFakeClip* other = nullptr;
};

TEST_F(EnvelopeTab, TheSelectorListsTheEffectsWithALevelEnvelope)
{
  focused->effects = {{"k1", "Alpha", 1}, {"k2", "Beta", 0}, {"", "", 1}, {"k4", "Delta", 2}};
  ASSERT_TRUE(ribbon->ActivateSectionByKey(kKeyMontageEnvelope, false, false));
  EXPECT_EQ(Entries(), QStringList({"Hide All=ffffff9c", "Volume/Fades=20002", "Pan=10001",
                                    "Effect (Alpha)=30003", "Effect (Delta)=60006"}));
  EXPECT_EQ(State().selector->currentText(), "Hide All");
  State().FillEnvelopeSelector(nullptr);
  EXPECT_EQ(Entries().size(), 3);
  EXPECT_EQ(ComboBox::GetSelectedInt(State().selector, 0), -100);
}

TEST_F(EnvelopeTab, ChoosingPanSelectsItOnEveryAudioClipAndOffersThePanLaw)
{
  focused->envelopes << kEnvelopePan;
  TFakeClip* cd = montage.AddClip();
  cd->type = 1;
  State().FillEnvelopeSelector(focused);
  montage.sent.clear();
  Choose(kEnvelopePan);
  EXPECT_EQ(focused->selected, kEnvelopePan);
  EXPECT_EQ(other->selected, 0) << "it has no pan envelope";
  EXPECT_EQ(SentCodes(focused), QList<int>({80}));
  EXPECT_EQ(SentCodes(other), QList<int>({80}));
  EXPECT_TRUE(SentCodes(cd).isEmpty()) << "not an audio clip";
  EXPECT_EQ(montage.editedFunction, kEnvelopePan);
  EXPECT_EQ(montage.editedSubIndex, 0);
  EXPECT_TRUE(State().panLawAction->isEnabled());
  EXPECT_TRUE(State().zoomPanel->isEnabled());
  Choose(kEnvelopeVolumeBoth);
  EXPECT_FALSE(State().panLawAction->isEnabled());
  EXPECT_EQ(focused->selected, kEnvelopeVolumeBoth);
}

TEST_F(EnvelopeTab, HideAllDeselectsAndNotifiesOnlyTheClipsThatHadASelection)
{
  focused->selected = kEnvelopeVolumeBoth;
  State().FillEnvelopeSelector(focused);
  montage.sent.clear();
  Choose(TClipEnvelopeRibbonState::kHideAll);
  EXPECT_EQ(focused->selected, 0);
  EXPECT_EQ(SentCodes(focused), QList<int>({80}));
  EXPECT_TRUE(SentCodes(other).isEmpty());
  EXPECT_EQ(montage.editedFunction, 0);
  EXPECT_EQ(montage.editedSubIndex, -1);
  EXPECT_FALSE(State().zoomPanel->isEnabled());
  EXPECT_FALSE(State().levelPanel->isEnabled());
}

TEST_F(EnvelopeTab, ASelectedEnvelopeTheListLacksIsDeselected)
{
  focused->selected = 0x60006; // the level envelope of a removed effect
  montage.sent.clear();
  State().FillEnvelopeSelector(focused);
  EXPECT_EQ(ComboBox::GetSelectedInt(State().selector, 0), -100);
  EXPECT_EQ(focused->selected, 0);
  EXPECT_EQ(SentCodes(focused), QList<int>({80}));
  focused->selected = 2; // the first channel's volume reads as both channels
  State().FillEnvelopeSelector(focused);
  EXPECT_EQ(ComboBox::GetSelectedInt(State().selector, 0), kEnvelopeVolumeBoth);
}

TEST_F(EnvelopeTab, ThePanLawBoxShowsTheFocusedClipsLaw)
{
  focused->envelopes << kEnvelopePan;
  focused->panLaw = 3;
  State().FillEnvelopeSelector(focused);
  Choose(kEnvelopePan);
  EXPECT_EQ(ComboBox::GetSelectedInt(State().panLaw, -1), 3);
  EXPECT_TRUE(montage.panChanges.isEmpty()) << "showing the law changes nothing";
  EXPECT_EQ(State().panLaw->itemText(0), "Channel Damp | 0 dB");
  EXPECT_EQ(State().panLaw->itemText(2), "Channel Boost | +4.5 dB");
  ComboBox::SelectFromInt(State().panLaw, 1);
  ASSERT_EQ(montage.panChanges.size(), 1);
  EXPECT_EQ(montage.panChanges[0], qMakePair(static_cast<IRibbonClip*>(focused), 1));
}

TEST_F(EnvelopeTab, NotificationsReachTheSectionUntilTheMontageLosesTheFocus)
{
  montage.publisher.SendNotification(kMontageClipFadeChanged, 0, 0, other);
  EXPECT_EQ(montageSide.fadeShapeUpdates, QList<IRibbonClip*>({other}));
  ribbon->ConfigureForDocument(&montage); // subscribes once only
  montage.publisher.SendNotification(kMontageClipFadeChanged, 0, 0, other);
  EXPECT_EQ(montageSide.fadeShapeUpdates.size(), 2);
  ribbon->DisconnectFromDocument(&montage);
  montage.publisher.SendNotification(kMontageClipFadeChanged, 0, 0, other);
  EXPECT_EQ(montageSide.fadeShapeUpdates.size(), 2);
  TTextDocument wave(&waves);
  ribbon->DisconnectFromDocument(&wave); // not a montage: nothing
}

TEST_F(EnvelopeTab, EditRequestsSwitchBetweenTheFadeAndEnvelopeTabs)
{
  TAction* fadeIn = Registry().CreateAction("ActEditFadeIn");
  TAction* fadeOut = Registry().CreateAction("ActEditFadeOut");
  fadeIn->setCheckable(true);
  fadeOut->setCheckable(true);
  fadeOut->setChecked(true);
  ribbon->SetFadeEditCommands(fadeIn, fadeOut);
  TRibbonSection* fade = ribbon->SectionOfKey(kKeyMontageFade);
  TRibbonSection* envelope = ribbon->SectionOfKey(kKeyMontageEnvelope);
  ribbon->ActivateTab(kTabRender, true);
  ribbon->_EditEnvelope(focused, kEnvelopeVolumeBoth, 0, 0, 0);
  EXPECT_FALSE(ribbon->IsCurrentSection(fade)) << "nothing while the Render tab is current";
  ribbon->ActivateTab(kTabEnvelope, true);
  ribbon->_EditEnvelope(focused, kEnvelopeVolumeBoth, 0, 0, 0);
  EXPECT_TRUE(ribbon->IsCurrentSection(fade));
  EXPECT_TRUE(ribbon->IsEditingFadeIn());
  EXPECT_FALSE(ribbon->IsEditingFadeOut());
  ribbon->_EditEnvelope(focused, kEnvelopeVolumeBoth, 0, 1, 0);
  EXPECT_TRUE(ribbon->IsEditingFadeOut());
  ribbon->_EditEnvelope(focused, kEnvelopeVolumeBoth, 0, 2, 0);
  EXPECT_TRUE(ribbon->IsCurrentSection(envelope));
}

TEST_F(EnvelopeTab, SavingAPresetCapturesTheFocusedClipsCurve)
{
  TRibbonClipEnvelopeCapture capture;
  TAudioClipEnvelopeConfig& fadeInPreset = State().fadeIn.preset;
  EXPECT_EQ(fadeInPreset.Folder(), "Presets/Audio Clip Fade-ins");
  EXPECT_EQ(State().fadeOut.preset.Folder(), "Presets/Audio Clip Fade-outs");
  EXPECT_EQ(State().envelopePreset.kind, TAudioClipEnvelopeConfig::kEnvelope);
  EXPECT_FALSE(capture.CapturePreset(fadeInPreset)) << "the clip has no fade: nothing captured";
  montageSide.captured.Points() = {{0, 0.0f, 6}, {11025, 1.0f, 6}};
  montageSide.captureLength = 250;
  ASSERT_TRUE(capture.CapturePreset(fadeInPreset));
  EXPECT_EQ(montageSide.commands, QList<QByteArray>({"ActSaveFadeInPreset", "ActSaveFadeInPreset"}));
  EXPECT_EQ(fadeInPreset.fadeTime, 250.0f);
  EXPECT_EQ(fadeInPreset.envelope.PointCount(), 2);
  TAudioClipEnvelopeConfig read(fadeInPreset.Folder());
  ASSERT_TRUE(read.FromBytes(fadeInPreset.ToBytes()));
  EXPECT_EQ(read.fadeTime, 250.0f);
  EXPECT_TRUE(read.envelope.Equals(fadeInPreset.envelope));
  TAudioClipEnvelopeConfig unknown;
  EXPECT_FALSE(capture.CapturePreset(unknown)) << "a preset of no kind";
  montageSide.active = nullptr;
  EXPECT_FALSE(capture.CapturePreset(State().envelopePreset));
}

} // namespace

namespace {

TEST_F(EnvelopeTab, AnActiveClipChangeConfiguresForTheActiveMontage)
{
  TRibbonSection* envelope = ribbon->SectionOfKey(kKeyMontageEnvelope);
  focused->effects = {{"k1", "Alpha", 1}};
  ASSERT_TRUE(ribbon->ActivateSectionByKey(kKeyMontageEnvelope, false, false));
  focused->effects.clear();
  ribbon->_ActiveClipChange();
  EXPECT_FALSE(envelope->isHidden());
  EXPECT_EQ(State().selector->count(), 3) << "refilled for the focused clip";
  montageSide.active = nullptr;
  ribbon->_ActiveClipChange();
  EXPECT_TRUE(envelope->isHidden());
}

} // namespace
