/*
 * Tests the ribbon's Edit section for montages together with the dialog for a clip's end offset. A
 * click on a ribbon button runs an action of the window's registry, the registry's target lookup
 * hands it to the view's command receiver, the montage's options change, and the updated action
 * sets the button again. Tests that write to the options directly go round this path and have to
 * ask for the update themselves. The offset tests run without the ribbon's buttons and answer the
 * dialog through a scripted runner.
 */
#include "gui/montage/MontageEditSection.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/TEndCuePointOffset.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontageFactory.h"
#include "model/montage/TMontageSignaler.h"

#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The ribbon of a main window whose commands the montage view serves.
class MontageEditSection : public ::testing::Test
{
protected:
  // The order matters: command seeds and section builders are registered before the ribbon that
  // uses them is made, and the view exists before it becomes the active one. The update of the
  // actions comes last, when there is a view to report their state.
  void SetUp() override
  {
    RegisterShellActionSeeds();
    RegisterShellMenuSeeds();
    RegisterRibbonSectionBuilder("EditMontage", BuildMontageEditSection);
    RegisterRibbonSectionBuilder("MontageProcess", BuildMontageProcessSection);
    f = std::make_unique<TMontageFixture>();
    f->AddTracks(2);
    clip = f->AddClip(f->AddWave(44100 * 4), 0, 44100 * 4, 0);
    view = ShowView(f->montage);
    TActionRegistry& registry = *window.GetActionRegistry();
    // The lambda reads the view member at each lookup, so once the view is gone the commands get
    // no receiver instead of a dangling one.
    registry.SetTargetLookup([this](const TAction& action, const QVariant&) -> QObject* {
      return view ? view->CommandReceiver(action.Key()) : nullptr;
    });
    RegisterMontageActions(registry);
    ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
    TMontageSignaler::Instance().SetActiveView(view.get());
    registry.UpdateAllActions();
  }
  // Takes things down from the user to the used: the signaler lets go of the view, then the
  // ribbon, the view and the montage go. The builders are registered for the whole program, so
  // they are removed for the tests that follow.
  void TearDown() override
  {
    TMontageSignaler::Instance().SetActiveView(nullptr);
    ribbon.reset();
    view.reset();
    f.reset();
    RemoveRibbonSectionBuilder("EditMontage");
    RemoveRibbonSectionBuilder("MontageProcess");
  }
  TRibbonSection* Section() const { return ribbon->SectionOfKey(kKeyEditMontage); }
  TRibbonPanel* Panel(const char* title) const { return Section()->FindPanel(title); }

  TMontageFactory factory; // before the montage, whose kind it gives
  std::unique_ptr<TMontageFixture> f;
  TClip* clip = nullptr;
  std::unique_ptr<TMontageView> view;
  // Declared before the ribbon, which is built on it, so the window is destroyed after the ribbon.
  TMainWindow window{nullptr, "Main", "MontageRibbonRegistry", 0, {}};
  std::unique_ptr<TRibbonControl> ribbon;
};

} // namespace

TEST_F(MontageEditSection, HasItsPanelsInOrderAndShowsForMontagesOnly)
{
  ASSERT_NE(Section(), nullptr);
  QStringList titles;
  for (TRibbonPanel* panel : Section()->findChildren<TRibbonPanel*>(QString(), Qt::FindDirectChildrenOnly))
    titles << panel->Title();
  EXPECT_EQ(titles, (QStringList{"Source", "Clipboard", "Split", "Removal", "Loudness", "Ripple", "Snapping",
                                 "Clip"}));
  EXPECT_EQ(Panel("Clipboard")->ControlKeys(),
            (QList<QByteArray>{"ActCutInMontage", "ActCopyInMontage", "ActPasteInMontage"}));
  EXPECT_EQ(Panel("Split")->ControlKeys(), (QList<QByteArray>{"ActSplitAtCursor", "|", "ActAutoSplitClip"}));

  ribbon->ConfigureForDocument(&f->montage);
  // The window is never shown, so isVisible() would be false either way; isVisibleTo() asks
  // whether the section would show if the ribbon did.
  EXPECT_TRUE(Section()->isVisibleTo(ribbon.get()));
  EXPECT_FALSE(ribbon->SectionOfKey(kKeyMontageProcess)->isVisibleTo(ribbon.get())) << "never shown";
  ribbon->ConfigureForDocument(nullptr);
  EXPECT_FALSE(Section()->isVisibleTo(ribbon.get()));

  // Without a sequencer the source menu holds the two commands.
  QMenu* source = Section()->findChild<QMenu*>(QStringLiteral("SourceMenu"));
  ASSERT_NE(source, nullptr);
  QStringList entries;
  for (QAction* action : source->actions())
    entries << action->objectName();
  EXPECT_EQ(entries, (QStringList{"ActEditClipSource", "ActEditSequencerProjectFromClip"}));
}

TEST_F(MontageEditSection, TheRippleButtonsAndTheirKeysRunTheSameCommands)
{
  auto* track = Section()->findChild<QRadioButton*>(QStringLiteral("ActAutoTrackShifting"));
  auto* global = Section()->findChild<QRadioButton*>(QStringLiteral("ActAutoGlobalShifting"));
  ASSERT_TRUE(track && global);
  f->montage.Options().rippleMode = ERippleMode::kOff;
  // The mode was written straight to the options, so the buttons learn of it only through this
  // update.
  window.GetActionRegistry()->UpdateAllActions();
  global->click();
  EXPECT_EQ(f->montage.GetRippleMode(), ERippleMode::kAllTracks);
  EXPECT_TRUE(global->isChecked());
  EXPECT_FALSE(track->isChecked());
  // The key runs the command the button shows.
  TAction* command = window.GetActionRegistry()->Find("ActAutoTrackShifting");
  EXPECT_EQ(command->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_R));
  // Triggering the action stands for pressing its key; the button has to follow although it wasn't
  // clicked.
  command->trigger();
  EXPECT_EQ(f->montage.GetRippleMode(), ERippleMode::kTrack);
  EXPECT_TRUE(track->isChecked()) << "the button follows the command";
}

TEST_F(MontageEditSection, TheMagnetsButtonFollowsSnapping)
{
  auto* snap = Section()->findChild<QCheckBox*>(QStringLiteral("ActGlobalSnap"));
  auto* magnets = Section()->findChild<QMenu*>(QStringLiteral("Magnets"));
  ASSERT_TRUE(snap && magnets);
  f->montage.Options().snapping = true;
  window.GetActionRegistry()->UpdateAction("ActGlobalSnap");
  EXPECT_TRUE(magnets->menuAction()->isEnabled());
  // Snapping was on, so the click turns it off and the magnets menu is disabled with it.
  snap->click();
  EXPECT_FALSE(f->montage.GetOptions().snapping);
  EXPECT_FALSE(magnets->menuAction()->isEnabled());
  EXPECT_EQ(magnets->actions().size(), 8);
}

TEST(EndCuePointOffset, ConvertsMillisecondsAndSamplesAtTheRate)
{
  // 1500 ms * 44100 / 1000 = 66150 samples. Back again, 44101 samples are 1000.02 ms and give
  // 1000, while 44099 are 999.98 ms and give 999, so the fraction is cut off and not rounded.
  EXPECT_EQ(EndCueMillisecondsToSamples(1500, 44100), 66150);
  EXPECT_EQ(EndCueSamplesToMilliseconds(44101, 44100), 1000) << "truncated toward zero";
  EXPECT_EQ(EndCueSamplesToMilliseconds(44099, 44100), 999);
  TEndCuePointOffset dialog(nullptr, 66150, 44100);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("End Cue Point Offset"));
  EXPECT_EQ(dialog.OffsetSamples(), 66150);
}

TEST_F(MontageEditSection, EndOffsetAsksForTheTargetClipsOffsetAndStoresIt)
{
  // The clip stores milliseconds and the dialog works in samples, so 1500 has to appear there as
  // 66150.
  clip->SetEndExtension(1500);
  clip->Select();
  TScriptedModalRunner runner;
  qint64 shown = -1;
  // Runs in place of the user while EditEndCueOffset has its dialog open. The offset is read
  // before it is overwritten, so it is the one the dialog opened with.
  runner.onDialog = [&](QDialog& dialog) {
    auto& offset = static_cast<TEndCuePointOffset&>(dialog);
    shown = offset.OffsetSamples();
    offset.OffsetControl()->SetInitValueInt64(44101);
    dialog.accept();
  };
  EditEndCueOffset(*view);
  EXPECT_EQ(shown, 66150);
  EXPECT_EQ(clip->GetEndExtension(), 1000);
  // The second dialog is rejected, so the 1000 ms stored from 44101 samples must stay.
  runner.onDialog = [](QDialog& dialog) { dialog.reject(); };
  EditEndCueOffset(*view);
  EXPECT_EQ(clip->GetEndExtension(), 1000) << "Cancel changes nothing";
}
