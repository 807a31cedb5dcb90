// The ribbon's Envelope and View tabs on a montage as a user reaches them:
// the envelope selector chooses what the clips show and the Level panel's
// command edits the focused clip's envelope in one undo step; the pan law
// box changes the clip's law; the View tab's scroll mode and clip colours act
// on the montage. Both tabs are photographed.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TRibbonGallery.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TEnvelope.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/document/TWave.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QRadioButton>

using namespace TRunningProgram;

namespace {

template <typename TWidget> TWidget* ShownOnRibbon(const char* name)
{
  for (TWidget* widget : MainWindow().findChildren<TWidget*>(QLatin1String(name)))
    if (widget->isVisible())
      return widget;
  ADD_FAILURE() << "no " << name << " shown on the ribbon";
  return nullptr;
}

qint32 SelectedFunction(TClip& clip)
{
  const TEnvelope* selected = FindSelectedEnvelope(clip.Envelopes());
  return selected ? EnvelopeFunctionForBothChannels(selected->GetFunction()) : 0;
}

void SaveRibbon(const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  TRibbonControl* ribbon = TRibbonControl::MainRibbon();
  ASSERT_TRUE(ribbon);
  EXPECT_TRUE(ribbon->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

} // namespace

TEST(MontageRibbonTabs, TheEnvelopeAndViewTabsActOnTheFocusedClipOfTheMontage)
{
  ShowMainWindowAt(QSize(1500, 900));
  const QString folder = NewFolder("montage-ribbon-tabs");
  ASSERT_TRUE(MakeToneFile(folder + "/a.wav", 2, "-b 16 -e signed-integer", 6.0));
  TWave* wave = OpenFiles({folder + "/a.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  TChannelSet channels;
  channels.SetChannelCount(2);
  TClip* clip = montage->CreateClip(0, TMediaReference(&wave->Media(), nullptr), QStringLiteral("One"),
                                    channels, TFrameRange(0, 4 * second - 1), 0, true, true);
  ASSERT_TRUE(clip);
  if (!ClipFades::HasEnvelope(*clip, kEnvelopePan))
    ClipFades::AddEnvelope(*clip, kEnvelopePan);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  view->GetTrackArea()->ShowWhole(true);
  montage->SetFocusedTrack(0);
  montage->SetCursor(2 * second, false, true);
  montage->SetActiveClip(clip, false);
  SettleEvents();
  ASSERT_EQ(montage->GetFocusedClip(false), clip);
  // A point in the middle of the volume envelope, for the reset to take away.
  TEnvelope* volume = FindVolumeEnvelope(clip->Envelopes(), true);
  ASSERT_TRUE(volume);
  ASSERT_TRUE(volume->InsertPoint(double(2 * second), 0, 0.5f));
  volume->Recompute();
  const int points = volume->PointCount();

  // The Envelope tab: its controls are there for the clip.
  ShowRibbonTab("Envelope");
  SettleEvents();
  TRibbonControl* ribbon = TRibbonControl::MainRibbon();
  ASSERT_TRUE(ribbon);
  ASSERT_TRUE(ribbon->SectionOfKey(kKeyMontageEnvelope)->isVisible());
  auto* selector = ShownOnRibbon<QComboBox>("EnvelopeSelector");
  ASSERT_TRUE(selector);
  EXPECT_TRUE(selector->isEnabled());
  EXPECT_EQ(selector->count(), 3) << "Hide All, Volume/Fades, Pan";

  // Pan: every audio clip shows its pan envelope, and the law box is offered.
  selector->setCurrentIndex(selector->findData(kEnvelopePan));
  SettleEvents();
  EXPECT_EQ(SelectedFunction(*clip), kEnvelopePan);
  EXPECT_EQ(montage->GetOptions().shownEnvelope, kEnvelopePan);
  auto* panLaw = ShownOnRibbon<QComboBox>("PanLaw");
  ASSERT_TRUE(panLaw);
  EXPECT_TRUE(panLaw->isEnabled());
  const int stepsBeforeLaw = montage->GetNumUndoableOperations();
  panLaw->setCurrentIndex(panLaw->findData(3));
  SettleEvents();
  EXPECT_EQ(clip->GetPanMode(), 3);
  EXPECT_EQ(montage->GetNumUndoableOperations(), stepsBeforeLaw + 1);

  // Volume/Fades, then Reset All on the Level panel: the envelope loses its
  // point in one step, which undo gives back.
  selector->setCurrentIndex(selector->findData(kEnvelopeVolumeBoth));
  SettleEvents();
  EXPECT_EQ(SelectedFunction(*clip), kEnvelopeVolumeBoth);
  EXPECT_FALSE(panLaw->isEnabled());
  QAbstractButton* reset = RibbonButton("ActEnvResetAll", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(reset);
  EXPECT_TRUE(reset->isEnabled());
  SaveRibbon("wiring-montage-envelope-tab.png");
  const int steps = montage->GetNumUndoableOperations();
  reset->click();
  SettleEvents();
  volume = FindVolumeEnvelope(clip->Envelopes(), true);
  ASSERT_TRUE(volume);
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1) << "one undo step";
  EXPECT_LT(volume->PointCount(), points);
  Commands().TriggerAction("ActUndo");
  SettleEvents();
  volume = FindVolumeEnvelope(clip->Envelopes(), true);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->PointCount(), points) << "undo gives the point back";

  // Hide All: no clip shows an envelope.
  selector->setCurrentIndex(selector->findData(-100));
  SettleEvents();
  EXPECT_EQ(SelectedFunction(*clip), 0);

  // The View tab: "Scroll View" is the montage editor's mode now (the
  // program warns once what it costs), and a colour item colours the clip.
  ShowRibbonTab("View");
  SettleEvents();
  ASSERT_TRUE(ribbon->SectionOfKey(kKeyMontageView)->isVisible());
  TScriptedModalRunner runner;
  QStringList told;
  runner.onDialog = [&told](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      told << box->text();
    dialog.accept();
  };
  // (The Playback panel may be folded for want of room: its buttons are
  // the section's all the same.)
  TRibbonSection* viewSection = ribbon->SectionOfKey(kKeyMontageView);
  auto* scroll = viewSection->findChild<QRadioButton*>(QStringLiteral("ActScrollAudioAlways"));
  ASSERT_TRUE(scroll);
  scroll->click();
  SettleEvents();
  EXPECT_EQ(MontageSettings().scrollOnPlay, 3);
  EXPECT_TRUE(scroll->isChecked());
  EXPECT_LE(told.size(), 1) << "at most the one warning: " << told.join(" / ").toStdString();
  auto* follow = viewSection->findChild<QRadioButton*>(QStringLiteral("ActViewFollowsCursor"));
  ASSERT_TRUE(follow);
  follow->click();
  SettleEvents();
  EXPECT_EQ(MontageSettings().scrollOnPlay, 1);
  EXPECT_TRUE(follow->isChecked());
  EXPECT_FALSE(scroll->isChecked());

  auto* color = MainWindow().findChild<QAction*>(QStringLiteral("ClipColor"));
  ASSERT_TRUE(color);
  EXPECT_TRUE(color->isEnabled()) << "the montage has a focused clip";
  TRibbonGallery* gallery = MainWindow().findChild<TRibbonGallery*>(QStringLiteral("ClipColorGallery"));
  ASSERT_TRUE(gallery);
  gallery->ClickItem(4);
  SettleEvents();
  EXPECT_EQ(clip->GetColor(), 5);
  SaveRibbon("wiring-montage-view-tab.png");
  Commands().TriggerAction("ActClipColor0");
  SettleEvents();
  EXPECT_EQ(clip->GetColor(), 0);
  CloseAllDocuments();
}
