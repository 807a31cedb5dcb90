// Every command the program serves is within a user's reach: an entry of a
// menu bar, a ribbon button or its menu, a context menu, or a key. A command
// that is served and shown nowhere is work the user can never use.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TRibbon.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackHeaders.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/widgets/FadeShapeIcons.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using namespace TRunningProgram;

namespace {

// Served commands that have no entry of their own, each with the reason.
const QSet<QByteArray> kWithoutEntry = {
    // Layout commands whose slots do nothing: the Layouts menu holds the
    // layouts that exist.
    "ActLayoutCd",
    "ActLayoutAudioEditing",
    "ActLayoutAudioAnalysis",
    "ActLayoutRadioWorks",
    "ActLayoutHugeSceen",
    "ActLayout2Screens",
    "ActLayout3Screens",
    // The fade shapes one by one: the ribbon's fade shape menus choose the
    // shape and run Fade In or Fade Out; these keys are for shortcuts.
    "ActFadeInExp",
    "ActFadeInExpPlus",
    "ActFadeInLinear",
    "ActFadeInLog",
    "ActFadeInSinus",
    "ActFadeInSinusoid",
    "ActFadeInSquareRoot",
    "ActFadeOutExp",
    "ActFadeOutExpPlus",
    "ActFadeOutLinear",
    "ActFadeOutLog",
    "ActFadeOutSinus",
    "ActFadeOutSinusoid",
    "ActFadeOutSquareRoot",
    // The Developer menu, added to the menu bar only with the developer
    // user interface.
    "ActInternalPixmaps",
    "ActExternalPixmaps",
    "ActEditExternalPixmapsPath",
    // Openers of the backstage's preference pages and of its Tools page:
    // the backstage's sidebar leads to the same pages; the commands give
    // them keys.
    "ActAudioPluginSettings",
    "ActAudioStreamingSettings",
    "ActEditGlobalPreferences",
    "ActEditShortcuts",
    "ActFolderPref",
    "ActRemoteControlDevices",
    "ActTools",
    "ActVariablesAndSnippets",
    // Transport commands for keys and remote controllers: the transport
    // bar's buttons and preset box do the same through their own handlers,
    // and Start and Stop Playback run the global pair from the event loop.
    "ActApplyTransportPreset",
    "ActApplyTransportPreset>%factory%/Loop Selection.dat",
    "ActApplyTransportPreset>%factory%/Play Selection.dat",
    "ActApplyTransportPreset>%factory%/Skip Selection.dat",
    "ActApplyTransportPreset>%factory%/Standard.dat",
    "ActApplyTransportPreset>0",
    "ActApplyTransportPreset>1",
    "ActApplyTransportPreset>2",
    "ActApplyTransportPreset>4",
    "ActGlobalPlayStart",
    "ActGlobalPlayStop",
    "ActLockParamAtMouse",
    "ActLoopPlayback",
    "ActPlayFrom",
    "ActPlayRange",
    "ActPlayTo",
    "ActRecordButton",
    "ActSwitchToControlWindow",
    "ActSwitchToMontageWorkspace",
    "ActSwitchToWaveWorkspace",
    // Commands that no menu, panel or page lists: they are for keys.
    "ActApplySpecificCorrection2",
    "ActEasyFade",
    "ActImportSpecialAudioFile",
    "ActNavigateBackwards3",
    "ActSaveLeftChannel",
    "ActSaveRightChannel",
    "ActSaveSelection",
    "ActShowHideMasterSection",
    "ActSplitHorizontally", // the tab group's options menu splits through entries of its own
    "ActSplitVertically",
    "ActToggleCursorChannel",
    // The document kinds' commands that open one given file: the shortcut
    // editor binds them to files.
    "ActOpenSpecifiedMontage",
    "ActOpenSpecifiedPodcast",
    "ActOpenSpecifiedWave",
    // A montage's second binding of Copy, hidden unless a key is bound to it.
    "ActCopyInMontage0",
    // Envelope point commands whose state the montage view reports; running
    // them does nothing (the mouse adds, deletes and resets points).
    "ActEnvDeletePoint",
    "ActEnvNewPoint",
    "ActEnvResetPoint",
    // Placeholders that do nothing when run.
    "ActLoudnessDistribution",
    "ActPitchQuantize",
    "ActWaveToolSpectrumSelection",
};

// Served commands that this check found without an entry a user meets, and
// whose entries are still to be given. The check fails once one of them is
// reached, so that the list only shrinks.
const QSet<QByteArray> kEntryStillMissing = {
    // Montage commands served with a clip selected that no menu of the
    // montage's windows, ribbon or pop-ups lists yet: the clip window's menu
    // bar ("MenuBarClips": Select, Functions, Options) and the CD tracks
    // window's menu bar ("MenuBarCd") are still to be built.
    "ActAddToMontage",          "ActApplyDefaultFadeIn", "ActApplyDefaultFadeOut", "ActAutoFadeInChanges",
    "ActAutoFadeOutChanges",    "ActEditDefSource",      "ActImportIsrc",          "ActLockClip",
    "ActRemoveFadeIn",          "ActRemoveFadeOut",      "ActReplaceClipSource",   "ActSelectClipsAtCursorEx",
    "ActSplitSelectedAtCursor", "ActTimeLockClip",
};

QByteArray KeyOf(const QAction* action)
{
  if (const auto* command = qobject_cast<const TAction*>(action))
    return command->Key();
  // A button with a menu carries an action of its own that stands for the command.
  const QByteArray own = action->property("_zid_CommandKey").toByteArray();
  if (!own.isEmpty())
    return own;
  // An action that runs what a command runs shows that command's key.
  return action->property("_zid_RelatedActionForShortcut").toByteArray();
}

// What a user can reach: the commands of every menu, button and context
// menu met so far.
class TReach
{
public:
  // The menu's entries and those of its sub-menus, filled as they are when they open.
  void AddMenu(QMenu* menu)
  {
    if (!menu || m_menus.contains(menu))
      return;
    m_menus.insert(menu);
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
      m_keys.insert(KeyOf(action));
      AddMenu(action->menu());
    }
  }
  // Every menu bar and tool button of the program's windows.
  void AddWindows()
  {
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* bar = qobject_cast<QMenuBar*>(widget))
        for (QAction* action : bar->actions()) {
          m_keys.insert(KeyOf(action));
          AddMenu(action->menu());
        }
      if (auto* ribbon = qobject_cast<TRibbon*>(widget))
        for (const TRibbonSection* section : ribbon->TabSections())
          m_keys.insert(section->ActivationCommand()); // a click on its tab
      if (auto* push = qobject_cast<QPushButton*>(widget))
        AddMenu(push->menu());
      // Any widget that runs a command on a click says which, a gallery
      // which its items run; a combo box's items carry theirs.
      m_keys.insert(widget->property("_zid_CommandKey").toByteArray());
      for (const QString& key : widget->property("_zid_CommandKeys").toStringList())
        m_keys.insert(key.toLatin1());
      if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int row = 0; row < combo->count(); ++row)
          m_keys.insert(combo->itemData(row).toByteArray());
      // A ribbon's check box or radio button runs the command it is named after.
      if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        m_keys.insert(widget->objectName().toLatin1());
      if (auto* button = qobject_cast<QToolButton*>(widget)) {
        if (button->defaultAction()) {
          m_keys.insert(KeyOf(button->defaultAction()));
          AddMenu(button->defaultAction()->menu());
        }
        AddMenu(button->menu());
      }
    }
  }
  // The menus that the gesture opens, whether shown by the program's
  // runner of menus or at once.
  void AddPopupsOf(const std::function<void()>& gesture)
  {
    TCollectingRunner runner(*this);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        m_popups += 1;
        AddMenu(menu);
        menu->close();
      }
    });
    // The menu of the gesture before closes late on a slow machine: until
    // it has, it would stand for this gesture's menu.
    RunUntil([] { return QApplication::activePopupWidget() == nullptr; }, 3);
    watch.start(20);
    const int before = m_popups;
    gesture();
    // A slow machine (or the thread sanitizer) shows the menu late.
    RunUntil([&] { return m_popups > before; }, 3);
  }
  // The entries of the widget's lists that run the command they carry.
  void AddCommandLists(const QWidget& widget)
  {
    for (const QListWidget* list : widget.findChildren<QListWidget*>())
      for (int row = 0; row < list->count(); ++row)
        m_keys.insert(list->item(row)->data(Qt::UserRole).toByteArray());
  }
  bool Reaches(const QByteArray& key) const { return m_keys.contains(key); }
  int Popups() const { return m_popups; }

private:
  class TCollectingRunner : public IModalRunner
  {
  public:
    explicit TCollectingRunner(TReach& reach) : m_reach(reach) {}
    QAction* RunMenu(QMenu& menu, const QPoint&) override
    {
      m_reach.m_popups += 1;
      m_reach.AddMenu(&menu);
      return nullptr;
    }

  private:
    TReach& m_reach;
    TScopedHook<THook<IModalRunner>> m_installed{g_modalRunner, this};
  };

  QSet<QByteArray> m_keys;
  QSet<const QMenu*> m_menus;
  int m_popups = 0;
};

void RightClick(QWidget* widget, QPoint at)
{
  QCursor::setPos(widget->mapToGlobal(at));
  SettleEvents();
  QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, at);
}

// A key works wherever the focus is in the main window once the command
// belongs to a widget of it.
bool HasLiveKey(const QAction& action)
{
  if (action.shortcuts().isEmpty())
    return false;
  for (const QWidget* widget : action.associatedWidgets())
    if (widget->window() == &MainWindow())
      return true;
  return false;
}

// The commands that a receiver serves and that are enabled now.
void AddServedAndEnabled(QSet<QByteArray>& served)
{
  TActionRegistry& registry = Commands();
  registry.UpdateAllActions();
  for (const QByteArray& key : registry.Keys())
    if (registry.TargetOf(key) && registry.Find(key)->isEnabled())
      served.insert(key);
}

// The tool windows of a montage, whose command bars carry its commands.
const char* const kMontageToolWindows[] = {"ActShowClipList", "ActShowMontageEffects", "ActShowMarkerControl",
                                           "ActShowGroups",   "ActShowHistory",        "ActShowMontageFiles",
                                           "ActShowCdTracks", "ActShowClipEditor"};

void ShowToolWindow(const char* key)
{
  Command(key)->trigger();
  SettleEvents();
}

// The middle of a clip on the first track, below its name bar: a click there
// selects it, a right click opens its menu.
QPoint ClipBody(TMontageView& view, const TClip& clip)
{
  const QRect row = view.GetTrackLayout().rows[0].rect;
  const frame_t middle = (clip.GetClipStart() + clip.GetClipEnd()) / 2;
  return QPoint(int(view.GetTrackArea()->FrameToX(middle)), row.top() + row.height() * 3 / 4);
}

// The windows the walk showed go again, so that no later scenario finds them.
void HideToolWindows()
{
  if (TDockSite* site = MainWindow().DockSite())
    site->CloseAllPanels();
  SettleEvents();
}

} // namespace

// Every command that is enabled, with no file or with a file whose part is
// selected, has an entry a user meets or a key.
TEST(CommandReach, EveryServedCommandHasAnEntryOrAKey)
{
#if defined(__SANITIZE_THREAD__)
  // Which command a user reaches is no matter of threads, and the
  // AddressSanitizer run checks it; under the thread sanitizer the overview
  // ruler's menu opens too late for the walk's gestures to be told apart.
  GTEST_SKIP() << "checked in the AddressSanitizer run";
#endif
  ShowMainWindowAt({1600, 1000});
  QSet<QByteArray> served;
  AddServedAndEnabled(served);

  const QString path = NewFolder("command-reach") + "/reach.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 4.0));
  ASSERT_TRUE(OpenFiles({path}));
  TWaveScene& scene = *ActiveWaveView()->GetMainScene();
  const TWaveLayout& layout = scene.GetLayout();
  DragAcross(&scene, QPoint(100, layout.top + 20), QPoint(300, layout.top + 20));
  AddServedAndEnabled(served);

  TReach reach;
  reach.AddWindows();
  // The backstage's pages, each as its entry in the sidebar shows it.
  MainWindow().OpenBackstagePage(kBackstageInfo, 0);
  SettleEvents();
  TSonmiraBackstageView* backstage = MainWindow().OwnBackstage().View();
  ASSERT_TRUE(backstage && backstage->isVisible());
  for (TBackstagePage* page : backstage->Pages()) {
    backstage->PageAction(page)->trigger();
    SettleEvents();
    reach.AddWindows();
  }
  // The New page's copies of the current file, listed under "From Current File".
  if (auto* newPage = backstage->findChild<TBackstageNewPage*>()) {
    backstage->PageAction(newPage)->trigger();
    newPage->Navigator()->TriggerFolderAction("Wave", false);
    if (QAction* fromCurrent = newPage->Navigator()->ChildAction(int(TBackstageNewPage::kWaveFromCurrent)))
      fromCurrent->trigger();
    SettleEvents();
    reach.AddCommandLists(*newPage);
    // The montage list's "From Current Audio File" row makes a montage of it.
    newPage->Navigator()->TriggerFolderAction("AudioMontage", false);
    if (QAction* fromCurrent = newPage->Navigator()->ChildAction(int(TBackstageNewPage::kMontageFromCurrent)))
      fromCurrent->trigger();
    SettleEvents();
    reach.AddCommandLists(*newPage);
  }
  backstage->_Hide();
  SettleEvents();
  reach.AddPopupsOf([&] { RightClick(&scene, QPoint(scene.width() / 2, layout.top + 20)); });
  reach.AddPopupsOf([&] {
    RightClick(&scene, QPoint(scene.width() / 2, (layout.rulerRowHeight + layout.rulerHeight) / 2));
  });
  for (TWaveControl* control : {ActiveWaveView()->GetMainControl(), ActiveWaveView()->GetSecondaryControl()})
    if (auto* ruler = control ? control->findChild<TLevelRuler*>() : nullptr)
      reach.AddPopupsOf([&] { RightClick(ruler, ruler->rect().center()); });
  if (TWaveScene* overview = ActiveWaveView()->GetSecondaryScene()) {
    const TWaveLayout& top = overview->GetLayout();
    reach.AddPopupsOf([&] {
      RightClick(overview, QPoint(overview->width() / 2, (top.rulerRowHeight + top.rulerHeight) / 2));
    });
  }
  for (TFileTabGroup* group : MainWindow().findChildren<TFileTabGroup*>())
    if (group->isVisible() && group->count() > 0) {
      QTabBar* bar = group->TabBar();
      const QPoint at = bar->tabRect(0).center();
      reach.AddPopupsOf([&] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &click);
      });
    }
  // A montage with a selected clip in front: its ribbon tabs, its tool
  // windows' command bars, and the menus of its time ruler, clip and track
  // header.
  TWave* wave = ActiveWave();
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TClip* clip = AddWholeFile(*montage, *wave, 0);
  ASSERT_TRUE(clip);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  for (const char* window : kMontageToolWindows)
    ShowToolWindow(window);
  // Where the clip is once the tool windows took their room.
  TTrackArea& area = *view->GetTrackArea();
  const QRect row = view->GetTrackLayout().rows[0].rect;
  const QPoint onClip = ClipBody(*view, *clip);
  QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, onClip);
  SettleEvents();
  AddServedAndEnabled(served);
  // Each ribbon tab as its click shows it: some build their panels then.
  for (TRibbon* ribbon : MainWindow().findChildren<TRibbon*>())
    for (const TRibbonSection* section : ribbon->TabSections()) {
      Commands().TriggerAction(section->ActivationCommand());
      SettleEvents();
      reach.AddWindows();
    }
  EXPECT_GE(reach.Popups(), 6) << "a context menu of the audio file did not open";
  const struct
  {
    const char* what;
    QWidget* widget;
    QPoint at;
  } montageMenus[] = {
      {"time ruler", &area, QPoint(area.width() / 2, area.MarkerBandHeight() + area.RulerHeight() / 2)},
      {"clip", &area, onClip},
      {"track header", view->GetTrackHeaders(),
       QPoint(view->GetTrackHeaders()->width() / 2, row.center().y())}};
  for (const auto& menu : montageMenus) {
    const int before = reach.Popups();
    reach.AddPopupsOf([&] { RightClick(menu.widget, menu.at); });
    EXPECT_GT(reach.Popups(), before) << "the montage's " << menu.what << " menu did not open";
  }
  HideToolWindows();
  CloseMontageWithoutSaving();

  QStringList unreached, reachedNow, listedWithout;
  for (const QByteArray& key : served) {
    const TAction* action = Commands().Find(key);
    const bool reached = reach.Reaches(key) || HasLiveKey(*action);
    if (!reached && !kWithoutEntry.contains(key) && !kEntryStillMissing.contains(key))
      unreached << QString::fromLatin1(key) + " \"" + action->text() + "\"";
    if (reached && kWithoutEntry.contains(key))
      listedWithout << QString::fromLatin1(key);
    if (reached && kEntryStillMissing.contains(key))
      reachedNow << QString::fromLatin1(key);
  }
  unreached.sort();
  reachedNow.sort();
  listedWithout.sort();
  EXPECT_TRUE(unreached.isEmpty()) << served.size() << " served commands, " << unreached.size()
                                   << " reached by nothing:\n"
                                   << unreached.join("\n").toStdString();
  EXPECT_TRUE(reachedNow.isEmpty()) << "reached now, to be taken off the list of missing entries: "
                                    << reachedNow.join(", ").toStdString();
  EXPECT_TRUE(listedWithout.isEmpty())
      << "reached, though listed as having no entry: " << listedWithout.join(", ").toStdString();
  CloseAllDocuments();
}

// The CD window's Select menu deletes what is selected: with a clip
// selected, its Delete Selection entry takes the clip away, as one undo step.
TEST(CommandReach, TheCdWindowsSelectMenuDeletesTheSelection)
{
  const TToneClipMontage made =
      NewMontageWithToneClip("delete-selection", "tone.wav", 2.0, QSize(1600, 1000));
  ASSERT_TRUE(made.clip);
  TMontage* montage = made.montage;
  TClip* clip = made.clip;
  TClipListControl* cd = ShownCdWindow();
  ASSERT_TRUE(cd);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  const QPoint onClip = ClipBody(*view, *clip);
  QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, onClip);
  SettleEvents();
  ASSERT_EQ(montage->Clips().Count(), 1);

  QAction* entry = nullptr;
  for (QAction* bar : cd->Bars().MenuBar()->actions())
    if (QMenu* menu = bar->menu(); menu && menu->title() == QStringLiteral("Select")) {
      emit menu->aboutToShow();
      for (QAction* action : menu->actions())
        if (KeyOf(action) == "ActMontageDeleteSelection")
          entry = action;
    }
  ASSERT_TRUE(entry) << "the Select menu has no Delete Selection entry";
  EXPECT_EQ(entry->text(), QStringLiteral("Delete Selection"));
  ASSERT_TRUE(entry->isEnabled());
  const int steps = montage->GetNumUndoableOperations();
  entry->trigger();
  SettleEvents();
  EXPECT_EQ(montage->Clips().Count(), 0) << "the selected clip stays";
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  HideToolWindows();
  CloseMontageWithoutSaving();
}

// The command bar's New and Open buttons drop the main window's New File and
// Open File menus down at once, so that their commands are a click away.
TEST(CommandReach, TheCommandBarsNewAndOpenButtonsDropDownTheFileMenus)
{
  ShowMainWindowAt({1600, 1000});
  TAbstractRibbon* ribbon = MainWindow().GetRibbon();
  ASSERT_TRUE(ribbon);
  QToolBar* bar = ribbon->QuickAccessBar();
  const struct
  {
    QMenu* menu;
    QList<QByteArray> keys;
  } drops[] = {{MainWindow().NewFileMenu(), {"ActNewWave", "ActNewMontage"}},
               {MainWindow().OpenFileMenu(), {"ActOpenWave", "ActOpenMontage", "ActOpenPodcast"}}};
  int shots = 0;
  for (const auto& drop : drops) {
    QToolButton* button = nullptr;
    for (QAction* action : bar->actions())
      if (action->menu() == drop.menu)
        button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_TRUE(button) << "no button of the command bar drops the menu down";
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    QList<QByteArray> shown;
    TWhenShown answer("the menu the button drops down", TWhenShown::OpenPopupMenu, [&](QWidget& popup) {
      auto* menu = static_cast<QMenu*>(&popup);
      for (QAction* action : menu->actions())
        shown << KeyOf(action);
      const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath("../../screenshots");
      QDir().mkpath(folder);
      menu->grab().save(folder + "/wiring-command-bar-" + QString::number(shots++) + ".png");
      menu->close();
    });
    // A popup closes when its window loses the activation: the window
    // manager's hand-over from a window closed before must be over first.
    ASSERT_TRUE(ActivateWindowOf(*button));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(answer.Wait());
    SettleEvents();
    for (const QByteArray& key : drop.keys)
      EXPECT_TRUE(shown.contains(key)) << key.constData() << " is not in the menu the button drops down";
  }
}

// The start leaves the commands' first pass to the command line: the first
// file's focus pays it, and without a file the command line's processing
// does. A state left from before the pass is gone after it either way.
TEST(CommandReach, TheCommandLinePaysThePassTheStartLeftWithOrWithoutAFile)
{
  const QString path = QDir(NewFolder("owed-pass")).filePath("tone.wav");
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  const char* const keys[] = {"ActSave", "ActSaveAsBk", "ActClose", "ActCopyPath"};
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "a file" : "no file");
    CloseAllDocuments();
    Commands().UpdateAllActions();
    for (const char* key : keys) {
      ASSERT_FALSE(Command(key)->isEnabled()) << key << " is offered without a document";
      Command(key)->setDisabled(false); // a state from before the start's pass
    }
    Commands().OweFullUpdate();
    if (withFile) {
      ASSERT_NE(OpenFiles({path}), nullptr);
    } else {
      QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::DirectConnection);
    }
    EXPECT_FALSE(Commands().IsFullUpdateOwed());
    for (const char* key : keys)
      EXPECT_EQ(Command(key)->isEnabled(), withFile) << key;
  }
  CloseAllDocuments();
}

// The Process tab's fade menus show every shape with its curve, as the
// program draws it, fade in or fade out as their button, every time they
// are shown.
TEST(CommandReach, TheFadeMenusOfTheProcessTabShowEachShapesCurve)
{
  auto* ribbon = dynamic_cast<TRibbonControl*>(MainWindow().GetRibbon());
  ASSERT_NE(ribbon, nullptr);
  TRibbonSection* section = ribbon->SectionOfKey(kKeyWaveProcess);
  TRibbonPanel* fading = section ? section->FindPanel("Fading") : nullptr;
  ASSERT_NE(fading, nullptr);
  for (int fadeOut : {0, 1}) {
    SCOPED_TRACE(fadeOut);
    auto* button = qobject_cast<QToolButton*>(fading->Controls().value(fadeOut));
    ASSERT_TRUE(button && button->menu());
    QMenu* menu = button->menu();
    for (int shown = 0; shown < 2; ++shown) {
      emit menu->aboutToShow();
      const QList<QAction*> shapes = menu->actions();
      ASSERT_EQ(shapes.size(), 7);
      for (QAction* shape : shapes) {
        const QImage expected =
            FadeShapeIcon(unsigned(shape->data().toInt()), fadeOut, 32, 0).pixmap(32).toImage();
        ASSERT_FALSE(expected.isNull()) << "the program draws no curve";
        EXPECT_EQ(shape->icon().pixmap(32).toImage(), expected) << shape->text().toStdString();
      }
    }
  }
}

// Every command's small picture is read only when first drawn; whenever that
// is, it must be the picture of the command's image name, in each mode a
// menu or bar draws, and a command whose name has no image has none.
TEST(CommandReach, EveryCommandShowsThePictureOfItsImageNameWheneverFirstDrawn)
{
  const auto drawn = [](const QIcon& icon, QIcon::Mode mode) {
    QImage image(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(2, 2, 16, 16), Qt::AlignCenter, mode);
    painter.end();
    return image;
  };
  TActionRegistry* registries[] = {&Commands(), MasterSection::TWindow::GetActionRegistry()};
  int withPicture = 0;
  for (TActionRegistry* registry : registries) {
    ASSERT_NE(registry, nullptr);
    for (const QByteArray& key : registry->Keys()) {
      TAction* command = registry->Find(key);
      if (!command || command->IconName().isEmpty())
        continue;
      const QIcon expected = Icon(command->IconName() + QStringLiteral(" 16"));
      ASSERT_EQ(command->icon().isNull(), expected.isNull()) << key.constData();
      if (expected.isNull())
        continue;
      ++withPicture;
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
        EXPECT_EQ(drawn(command->icon(), mode), drawn(expected, mode)) << key.constData() << " mode " << mode;
      EXPECT_EQ(command->icon().actualSize(QSize(32, 32)), expected.actualSize(QSize(32, 32)))
          << key.constData();
    }
  }
  EXPECT_GT(withPicture, 100) << "the program's commands carry pictures";
}
