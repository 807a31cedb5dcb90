// The montage commands as a user reaches them: the keys over the montage
// view and the buttons of the ribbon's Edit tab split, mute and select
// clips, switch the ripple mode and snapping, zoom and move the cursor; the
// numbered shortcuts mute, solo and select tracks; each montage tab of the
// ribbon is photographed.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/workspace/NumericShortcuts.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace TRunningProgram;

namespace {

template <typename TWidget> TWidget* OnRibbon(const char* name)
{
  for (TWidget* widget : MainWindow().findChildren<TWidget*>(QLatin1String(name)))
    if (widget->isVisible())
      return widget;
  ADD_FAILURE() << "no " << name << " on the ribbon";
  return nullptr;
}

QList<TFileTabGroup*> FileTabGroups()
{
  QList<TFileTabGroup*> groups;
  TDockSite* site = MainWindow().EditArea()->CurrentDockSite();
  if (TDockSpace* space = site ? site->DockSpace() : nullptr)
    for (TTabGroup* group : space->TabGroups())
      if (auto* file = qobject_cast<TFileTabGroup*>(group))
        groups << file;
  return groups;
}

QAction* MenuEntry(const QStringList& path)
{
  QList<QAction*> actions = MainWindow().menuBar()->actions();
  QAction* found = nullptr;
  for (const QString& text : path) {
    found = nullptr;
    for (QAction* action : actions)
      if (action->text().remove('&') == text)
        found = action;
    if (!found)
      break;
    if (QMenu* menu = found->menu()) {
      emit menu->aboutToShow();
      actions = menu->actions();
    }
  }
  EXPECT_TRUE(found) << "no menu entry " << path.join(" > ").toStdString();
  return found;
}

QString LastUndoText(TMontage& montage)
{
  const TOperation* step = montage.FirstUndoableOperation();
  return step ? step->GetTemplate().GetUserText() : QString();
}

} // namespace

TEST(MontageCommands, KeysAndEditTabButtonsSplitMuteSelectAndSwitchTheEditingModes)
{
  ShowMainWindowAt(QSize(1500, 900));
  const QString folder = NewFolder("montage-commands");
  ASSERT_TRUE(MakeToneFile(folder + "/a.wav", 2, "-b 16 -e signed-integer", 10.0));
  TWave* wave = OpenFiles({folder + "/a.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  montage->CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true);
  const frame_t second = montage->GetSampleRate();
  TChannelSet channels;
  channels.SetChannelCount(2);
  TClip* first = montage->CreateClip(0, TMediaReference(&wave->Media(), nullptr), QStringLiteral("One"),
                                     channels, TFrameRange(0, 4 * second - 1), 0, true, true);
  TClip* second_ =
      montage->CreateClip(5 * second, TMediaReference(&wave->Media(), nullptr), QStringLiteral("Two"),
                          channels, TFrameRange(0, 3 * second - 1), 1, true, true);
  ASSERT_TRUE(first && second_);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  view->GetTrackArea()->ShowWhole(true);
  SettleEvents();

  // The cursor in the first clip on the focused track: S splits it.
  montage->SetFocusedTrack(0);
  montage->SetCursor(2 * second, false, true);
  SettleEvents();
  ASSERT_EQ(montage->GetFocusedClip(false), first) << "the clip under the cursor is the focused clip";
  PressMontageKeys(QKeySequence(Qt::Key_S));
  EXPECT_EQ(montage->Clips().Count(), 3);
  EXPECT_EQ(LastUndoText(*montage), QStringLiteral("Split clip"));
  Commands().TriggerAction("ActUndo");
  SettleEvents();
  EXPECT_EQ(montage->Clips().Count(), 2);

  // The Edit tab shows the montage's section; its Split button does the same.
  ShowRibbonTab("Edit");
  SettleEvents();
  TRibbonControl* ribbon = TRibbonControl::MainRibbon();
  ASSERT_TRUE(ribbon);
  EXPECT_TRUE(ribbon->SectionOfKey(kKeyEditMontage)->isVisible());
  montage->SetCursor(second, false, true);
  SettleEvents();
  if (QAbstractButton* split = RibbonButton("ActSplitAtCursor", EButtonPlace::kOnScreenOrFolded))
    split->click();
  SettleEvents();
  EXPECT_EQ(montage->Clips().Count(), 3);

  // Ctrl+A selects every clip, the Mute box mutes them, Shift+Esc deselects.
  PressMontageKeys(QKeySequence(QStringLiteral("Ctrl+A")));
  EXPECT_EQ(montage->Selection().GetSelectionCount(-1), 3);
  if (auto* mute = OnRibbon<QCheckBox>("ActMuteClip")) {
    EXPECT_TRUE(mute->isEnabled());
    mute->click();
    SettleEvents();
  }
  for (const TClip* clip : montage->Clips())
    EXPECT_TRUE(clip->HasFlag(TClip::kMuted));
  EXPECT_EQ(LastUndoText(*montage), QStringLiteral("Mute clip"));
  PressMontageKeys(QKeySequence(QStringLiteral("Shift+Esc")));
  EXPECT_EQ(montage->Selection().GetSelectionCount(-1), 0);

  // Ctrl+U selects the clip under the cursor on the focused track (a key
  // that several commands shared would run none of them).
  montage->SetFocusedTrack(0);
  montage->SetCursor(second / 2, false, true);
  SettleEvents();
  PressMontageKeys(QKeySequence(QStringLiteral("Ctrl+U")));
  EXPECT_EQ(montage->Selection().GetSelectionCount(-1), 1) << "Ctrl+U selects the clip at the cursor";
  ASSERT_TRUE(montage->GetFocusedClip(false));
  EXPECT_TRUE(montage->GetFocusedClip(false)->IsSelected());
  PressMontageKeys(QKeySequence(QStringLiteral("Shift+Esc")));

  // Ripple: the key and the radio buttons choose the same mode.
  PressMontageKeys(QKeySequence(QStringLiteral("Shift+T")));
  EXPECT_EQ(montage->GetRippleMode(), ERippleMode::kAllTracks);
  if (auto* global = OnRibbon<QRadioButton>("ActAutoGlobalShifting")) {
    EXPECT_TRUE(global->isChecked());
  }
  if (auto* none = OnRibbon<QRadioButton>("ActNoAutoShifting")) {
    none->click();
    SettleEvents();
  }
  EXPECT_EQ(montage->GetRippleMode(), ERippleMode::kOff);

  // N switches snapping off, and the Magnets button with it.
  montage->Options().snapping = true;
  Commands().UpdateAction("ActGlobalSnap");
  PressMontageKeys(QKeySequence(Qt::Key_N));
  EXPECT_FALSE(montage->GetOptions().snapping);
  if (auto* snap = OnRibbon<QCheckBox>("ActGlobalSnap")) {
    EXPECT_FALSE(snap->isChecked());
  }
  for (QMenu* magnets : MainWindow().findChildren<QMenu*>(QStringLiteral("Magnets")))
    EXPECT_FALSE(magnets->menuAction()->isEnabled());

  // Ctrl+PgDown steps the cursor from clip edge to clip edge, L zooms to the
  // selected clips and Ctrl+L shows one track fewer.
  montage->SetCursor(0, false, true);
  PressMontageKeys(QKeySequence(QStringLiteral("Ctrl+PgDown")));
  EXPECT_EQ(montage->GetCursor(), second);
  second_->SetSelected(true);
  emit montage->SignalClipSelection();
  PressMontageKeys(QKeySequence(Qt::Key_L));
  EXPECT_GE(view->GetTrackArea()->FirstVisibleFrame(), 4 * second) << "the selected clip fills the view";
  PressMontageKeys(QKeySequence(QStringLiteral("Ctrl+L")));
  EXPECT_EQ(view->GetTrackLayout().count, 1);
  // Tab and Shift+Tab over the track area focus the next and previous
  // track; the right arrow moves the cursor.
  montage->SetFocusedTrack(0);
  PressMontageKeys(QKeySequence(Qt::Key_Tab));
  EXPECT_EQ(montage->GetFocusedTrack(), 1);
  EXPECT_GE(view->GetTrackLayout().RowOfTrack(1), 0);
  PressMontageKeys(QKeySequence(QStringLiteral("Shift+Tab")));
  EXPECT_EQ(montage->GetFocusedTrack(), 0);
  const frame_t before = montage->GetCursor();
  PressMontageKeys(QKeySequence(Qt::Key_Right));
  EXPECT_GT(montage->GetCursor(), before);

  // The numbered shortcuts: mute and solo track 2, then select track 1,
  // which comes into view.
  PressMontageKeys(NumericKeySequence(2, Qt::Key_U, 99));
  EXPECT_TRUE(montage->GetTrack(1)->IsMuted());
  PressMontageKeys(NumericKeySequence(2, Qt::Key_U, 99));
  EXPECT_FALSE(montage->GetTrack(1)->IsMuted()) << "given twice, the track is as it was";
  PressMontageKeys(NumericKeySequence(2, Qt::Key_O, 99));
  EXPECT_TRUE(montage->GetTrack(1)->IsSolo());
  view->GetTrackLayout().SetVisibleTracks(1, 1, 1);
  PressMontageKeys(NumericKeySequence(1, Qt::Key_T, 25));
  EXPECT_EQ(montage->GetFocusedTrack(), 0);
  EXPECT_GE(view->GetTrackLayout().RowOfTrack(0), 0);

  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  for (const char* tab : {"View", "Edit", "Insert", "Process", "Fade", "Envelope", "Render"}) {
    ShowRibbonTab(QLatin1String(tab));
    SettleEvents();
    EXPECT_TRUE(ribbon->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-ribbon-" +
                                    QString::fromLatin1(tab).toLower() + ".png"));
  }
  CloseAllDocuments();
}

// In a file group of three tab groups, a new montage goes into the group
// that montages take precedence in, an audio file into the audio files' one.
TEST(MontageCommands, AMontageOpensInTheFileGroupsTabGroupForMontages)
{
  ShowMainWindowAt({1280, 800});
  TProject& project = TProject::Instance();
  const QUuid first = project.ActiveFileGroupKey();
  QAction* preset = MenuEntry({"Windows", "New File Group", "Three Tab Groups (Mix)"});
  ASSERT_TRUE(preset && preset->isEnabled());
  preset->trigger();
  ASSERT_TRUE(RunUntil([&] { return project.ActiveFileGroupKey() != first && FileTabGroups().size() == 3; }));
  const QUuid made = project.ActiveFileGroupKey();
  SettleEvents();
  ASSERT_TRUE(NewMontage());
  SettleEvents();
  const QList<TFileTabGroup*> groups = FileTabGroups();
  ASSERT_EQ(groups.size(), 3);
  EXPECT_EQ(groups[1]->Precedence(), 2);
  EXPECT_EQ(groups[1]->count(), 1) << "the montage went elsewhere than the montages' group";
  EXPECT_EQ(groups[2]->count(), 0);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-file-group.png"));
  CloseAllDocuments();
  if (TFileGroup* group = project.FileGroupOfKey(made)) {
    EXPECT_TRUE(project.OnUserRequestToCloseFileGroup(group));
  }
  EXPECT_TRUE(RunUntil([&] { return project.ActiveFileGroupKey() == first; }, 5));
}
