/*
 * Tests the ribbon's Fade section: when its panels are made, which half of them shows, and how
 * times, crossfade modes and curve shapes reach the controls. The section holds panels for the
 * fade-in and the fade-out, and the checked state of ActEditFadeIn decides which are allowed to
 * show. Values live in settings shared by the program or in the clip's volume envelope, and the
 * ribbon reads them again on a signal. Tests that change a value directly therefore send that
 * signal themselves. The ribbon must also be set as the main one, since the fade commands ask it
 * which fade is edited.
 */
#include "gui/montage/MontageFadeSection.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TRibbonGallery.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/TEnvelope.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontageFactory.h"
#include "model/montage/TMontageSignaler.h"

#include <QComboBox>

namespace {

// The ribbon of a main window whose commands the montage view serves.
class MontageFadeSection : public ::testing::Test
{
protected:
  // The builder is registered before the ribbon is made, and the section gets its panels only when
  // the ribbon is configured for a montage. The actions are updated last, when the panels, the
  // view and the main ribbon are all in place.
  void SetUp() override
  {
    RegisterShellActionSeeds();
    RegisterShellMenuSeeds();
    RegisterRibbonSectionBuilder("MontageFade", BuildMontageFadeSection);
    f = std::make_unique<TMontageFixture>();
    f->AddTracks(2);
    clip = f->AddClip(f->AddWave(44100 * 4), 0, 44100 * 4, 0, 4410, 4410);
    view = ShowView(f->montage);
    TActionRegistry& registry = *window.GetActionRegistry();
    registry.SetTargetLookup([this](const TAction& action, const QVariant&) -> QObject* {
      return view ? view->CommandReceiver(action.Key()) : nullptr;
    });
    RegisterMontageActions(registry);
    ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
    // The fade commands ask the main ribbon which fade is edited.
    TRibbonControl::SetMainRibbon(ribbon.get());
    TMontageSignaler::Instance().SetActiveView(view.get());
    // A montage shows the section, which makes its panels.
    ribbon->ConfigureForDocument(&f->montage);
    registry.UpdateAllActions();
  }
  // The signaler and the main ribbon pointer are cleared before the objects they point to are
  // destroyed. The fade settings outlive the fixture, so they go back to their defaults; the time
  // test relies on starting from 20.
  void TearDown() override
  {
    TMontageSignaler::Instance().SetActiveView(nullptr);
    TRibbonControl::SetMainRibbon(nullptr);
    ribbon.reset();
    view.reset();
    f.reset();
    RemoveRibbonSectionBuilder("MontageFade");
    FadeEditorSettings() = TFadeEditorSettings();
  }
  TRibbonSection* Section() const { return ribbon->SectionOfKey(kKeyMontageFade); }
  // Looks a panel up by one of its commands, because the titles don't tell the fade-in's panels
  // from the fade-out's. Gives null if no panel has the key.
  TRibbonPanel* PanelWith(const QByteArray& key) const
  {
    for (TRibbonPanel* panel : Section()->findChildren<TRibbonPanel*>())
      if (panel->ControlKeys().contains(key))
        return panel;
    return nullptr;
  }
  // Asks for the section's own decision and not for Qt's visibility, since the window is never
  // shown.
  QStringList AllowedTitles() const
  {
    QStringList titles;
    for (TRibbonPanel* panel : Section()->findChildren<TRibbonPanel*>())
      if (panel->IsAllowedVisible())
        titles << panel->Title();
    return titles;
  }

  TMontageFactory factory; // before the montage, whose kind it gives
  std::unique_ptr<TMontageFixture> f;
  TClip* clip = nullptr;
  std::unique_ptr<TMontageView> view;
  TMainWindow window{nullptr, "Main", "MontageFadeRegistry", 0, {}};
  std::unique_ptr<TRibbonControl> ribbon;
};

} // namespace

TEST_F(MontageFadeSection, MakesItsPanelsWhenAMontageFirstShowsItWithItsCommandsThereBefore)
{
  // A window and registry of its own, because the fixture's ribbon has already been configured for
  // a montage and has its panels.
  TMainWindow other{nullptr, "Other", "MontageFadeLaterRegistry", 0, {}};
  RegisterMontageActions(*other.GetActionRegistry());
  TRibbonControl later(nullptr, &other);
  TRibbonSection* section = later.SectionOfKey(kKeyMontageFade);
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->findChildren<TRibbonPanel*>().isEmpty());
  for (const char* key :
       {"ActEditFadeIn", "ActEditFadeOut", "ActZoomClipFadeIn", "ActZoomClipFadeOut", "ActSetFadeInTime",
        "ActSetFadeOutTime", "ActNoAutoXFading", "ActNoXFadingFreeOverlap", "ActAutoCreateFades"})
    EXPECT_NE(other.GetActionRegistry()->Find(key), nullptr) << key;
  TAction* editFadeIn = other.GetActionRegistry()->Find("ActEditFadeIn");
  ASSERT_NE(editFadeIn, nullptr);
  EXPECT_TRUE(editFadeIn->isCheckable() && editFadeIn->isChecked());
  // Switched to the fade-out before the panels exist, they come with it.
  editFadeIn->setChecked(false);
  // No document, so still no panels; only a montage brings them.
  later.ConfigureForDocument(nullptr);
  EXPECT_TRUE(section->findChildren<TRibbonPanel*>().isEmpty());
  later.ConfigureForDocument(&f->montage);
  EXPECT_FALSE(section->isHidden());
  EXPECT_NE(section->findChild<TTimeEditControl*>("FadeInTime"), nullptr);
  EXPECT_NE(section->findChild<QComboBox*>("CrossfadeModes"), nullptr);
  // The action was switched before there were panels to hear of it, so they have to read its state
  // when they are made.
  for (TRibbonPanel* panel : section->findChildren<TRibbonPanel*>()) {
    if (panel->ControlKeys().contains("ActZoomClipFadeIn")) {
      EXPECT_FALSE(panel->IsAllowedVisible());
    }
    if (panel->ControlKeys().contains("ActZoomClipFadeOut")) {
      EXPECT_TRUE(panel->IsAllowedVisible());
    }
  }
  const int panels = section->findChildren<TRibbonPanel*>().size();
  // Configuring for the same montage again must not add a second set of panels.
  later.ConfigureForDocument(&f->montage);
  EXPECT_EQ(section->findChildren<TRibbonPanel*>().size(), panels) << "made once";
}

TEST_F(MontageFadeSection, ShowsTheFadeInOrTheFadeOutPanelsAsEditFadeInSays)
{
  ASSERT_NE(Section(), nullptr);
  QStringList allowed = AllowedTitles();
  // Sorted, so the check covers which panels are allowed and not their order. Each title appears
  // once, because the other half's panels are held back.
  allowed.sort();
  EXPECT_EQ(allowed, (QStringList{"Edit", "Options", "Shape", "Time", "Zoom"}));
  ASSERT_TRUE(PanelWith("ActZoomClipFadeIn") && PanelWith("ActZoomClipFadeOut"));
  EXPECT_TRUE(PanelWith("ActZoomClipFadeIn")->IsAllowedVisible());
  EXPECT_FALSE(PanelWith("ActZoomClipFadeOut")->IsAllowedVisible());
  TAction* editFadeIn = window.GetActionRegistry()->CreateAction("ActEditFadeIn");
  // Changing the checked state is enough to swap the panels; the command isn't triggered.
  editFadeIn->setChecked(false);
  EXPECT_FALSE(PanelWith("ActZoomClipFadeIn")->IsAllowedVisible());
  EXPECT_TRUE(PanelWith("ActZoomClipFadeOut")->IsAllowedVisible());
  EXPECT_TRUE(PanelWith("ActSetFadeOutTime")->IsAllowedVisible());
  EXPECT_FALSE(PanelWith("ActSetFadeInTime")->IsAllowedVisible());
  auto* outShapes = Section()->findChild<TRibbonGallery*>("FadeOutShapes");
  ASSERT_TRUE(outShapes && outShapes->GalleryGroup());
  EXPECT_EQ(outShapes->GalleryGroup()->ItemCount(), 7);
}

TEST_F(MontageFadeSection, IsShownForMontagesWithItsFadePanelsEnabledOnlyWithAnActiveClip)
{
  ribbon->ConfigureForDocument(&f->montage);
  EXPECT_FALSE(Section()->isHidden());
  f->montage.SetActiveClip(nullptr, false);
  // The panels are enabled again on this signal, so it is sent by hand after the active clip is
  // changed.
  emit TMontageSignaler::Instance().SignalClipSelectionChanged();
  EXPECT_FALSE(PanelWith("ActZoomClipFadeIn")->isEnabled());
  EXPECT_FALSE(PanelWith("ActEditFadeIn")->isEnabled());
  EXPECT_TRUE(PanelWith("ActAutoCreateFades")->isEnabled()) << "Options always";
  f->montage.SetActiveClip(clip, false);
  emit TMontageSignaler::Instance().SignalClipSelectionChanged();
  EXPECT_TRUE(PanelWith("ActZoomClipFadeIn")->isEnabled());
  ribbon->ConfigureForDocument(nullptr);
  EXPECT_TRUE(Section()->isHidden());
}

TEST_F(MontageFadeSection, TheTimeStaysBetweenOneMillisecondAndTenSecondsAndIsStored)
{
  auto* time = Section()->findChild<TTimeEditControl*>("FadeInTime");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->GetMs(), 20);
  // Pairs of typed and stored milliseconds: 0 is raised to 1, 20000 is lowered to 10000, and 350
  // lies within the range and stays.
  for (const auto& [typed, kept] : {std::pair{0, 1}, std::pair{20000, 10000}, std::pair{350, 350}}) {
    time->SetMs(typed);
    // Sent by hand, as an edit by the user would send it; the section stores the time in response.
    emit time->SignalValueChanged(time->Value());
    EXPECT_EQ(FadeEditorSettings().fadeInTime, kept) << typed;
  }
  EXPECT_EQ(FadeEditorSettings().fadeOutTime, 20) << "the other half keeps its own";
}

TEST_F(MontageFadeSection, TheCrossfadeBoxShowsTheModeAndAModeWithoutAnItemShowsNone)
{
  auto* modes = Section()->findChild<QComboBox*>("CrossfadeModes");
  ASSERT_TRUE(modes);
  // This setting is shared by the program and TearDown doesn't restore it, so the test keeps the
  // old mode and puts it back at the end.
  const int saved = MontageSettings().autoCrossfadeMode;
  // Mode 5 has no item in the box. The box then has no current item and its data is empty, which
  // compares equal to the empty name.
  for (const auto& [mode, shown] :
       {std::pair{3, "ActNoXFadingFreeOverlap"}, std::pair{0, "ActNoAutoXFading"}, std::pair{5, ""}}) {
    MontageSettings().autoCrossfadeMode = mode;
    window.GetActionRegistry()->UpdateActions({"ActNoAutoXFading", "ActNoXFadingFreeOverlap"});
    // Sent by hand, so the box is refreshed even if the update left this action's state as it was.
    emit window.GetActionRegistry()->CreateAction("ActNoAutoXFading")->changed();
    EXPECT_EQ(modes->currentData().toByteArray(), QByteArray(shown)) << mode;
  }
  // Choosing an item runs its command.
  MontageSettings().autoCrossfadeMode = 0;
  modes->setCurrentIndex(modes->findData(QByteArray("ActNoXFadingFreeOverlap")));
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it to run the command.
  emit modes->activated(modes->currentIndex());
  EXPECT_EQ(MontageSettings().autoCrossfadeMode, 3);
  MontageSettings().autoCrossfadeMode = saved;
}

TEST_F(MontageFadeSection, TheShapeIconsShowTheFocusedClipsCurveOption)
{
  TEnvelope* volume = FindVolumeEnvelope(clip->Envelopes(), true);
  ASSERT_TRUE(volume);
  const TClipFadeRibbonData& fadeIn = ribbon->EnvelopeState().fadeIn;
  const TClipFadeRibbonData& fadeOut = ribbon->EnvelopeState().fadeOut;
  // Counts how often the fade-in gallery is drawn anew; the signal is sent once for each refill.
  int refills = 0;
  QObject::connect(fadeIn.shapeGallery, &TRibbonGalleryGroup::SignalChanged, [&refills] { ++refills; });
  f->montage.SetActiveClip(clip, false);
  // The curve option takes the two bits of 0xC0000 within the shape number. They are cleared and
  // then set to 0x40000, so the rest of the shape is kept.
  volume->SetFadeInShape((volume->GetFadeInShape() & ~0xC0000) | 0x40000);
  // The envelope was changed directly, which the ribbon doesn't notice; this signal makes it read
  // the clip's options again.
  emit TMontageSignaler::Instance().SignalActiveClip(&f->montage);
  EXPECT_EQ(fadeIn.curveOption, 0x40000);
  EXPECT_EQ(fadeOut.curveOption, volume->GetFadeOutShape() & 0xC0000);
  EXPECT_EQ(refills, 1);
  emit TMontageSignaler::Instance().SignalActiveClip(&f->montage);
  EXPECT_EQ(refills, 1) << "the same option draws nothing again";
  // Clearing both bits gives option 0, which differs from 0x40000 and so causes the second refill.
  volume->SetFadeInShape(volume->GetFadeInShape() & ~0xC0000);
  emit TMontageSignaler::Instance().SignalActiveClip(&f->montage);
  EXPECT_EQ(fadeIn.curveOption, 0);
  EXPECT_EQ(refills, 2);
}

TEST_F(MontageFadeSection, ANewLookDrawsBothGalleriesAgainWithTheOptionTheyShow)
{
  TEnvelope* volume = FindVolumeEnvelope(clip->Envelopes(), true);
  ASSERT_TRUE(volume);
  f->montage.SetActiveClip(clip, false);
  volume->SetFadeOutShape((volume->GetFadeOutShape() & ~0xC0000) | 0x80000);
  // Sent before the counter is connected, so the drawing for the new option 0x80000 isn't counted.
  emit TMontageSignaler::Instance().SignalActiveClip(&f->montage);
  const TClipFadeRibbonData& fadeIn = ribbon->EnvelopeState().fadeIn;
  const TClipFadeRibbonData& fadeOut = ribbon->EnvelopeState().fadeOut;
  int refills = 0;
  for (const TClipFadeRibbonData* half : {&fadeIn, &fadeOut})
    QObject::connect(half->shapeGallery, &TRibbonGalleryGroup::SignalChanged, [&refills] { ++refills; });
  TGuiApplication::CallFunctionsOnUpdatedTheme();
  // One refill for each gallery, though no option changed: a new look has to redraw even what an
  // unchanged option would skip.
  EXPECT_EQ(refills, 2);
  EXPECT_EQ(fadeOut.curveOption, 0x80000) << "of the option shown";
  // A ribbon that is gone is not drawn.
  ribbon.reset();
  TRibbonControl::SetMainRibbon(nullptr);
  // Must run without reaching the destroyed ribbon, so a ribbon has to give up its theme callback
  // when it goes. The two references taken from it above are no longer valid here.
  TGuiApplication::CallFunctionsOnUpdatedTheme();
}
