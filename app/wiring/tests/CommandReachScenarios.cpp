// Every command the program serves is within a user's reach: an entry of a
// menu bar, a ribbon button or its menu, a context menu, or a key. A command
// that is served and shown nowhere is work the user can never use.
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TAction.h"
#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TBackstagePage.h"
#include "framework/appkit/TFileTabGroup.h"
#include "framework/appkit/TRibbon.h"
#include "framework/appkit/TRibbonSection.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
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
};

// Served commands that this check found without an entry a user meets, and
// whose entries are still to be given. The check fails once one of them is
// reached, so that the list only shrinks.
const QSet<QByteArray> kEntryStillMissing = {
    "ActApplySpecificCorrection2",
    "ActApplyTransportPreset",
    "ActApplyTransportPreset>%factory%/Loop Selection.dat", // Loop Selection
    "ActApplyTransportPreset>%factory%/Play Selection.dat", // Play Selection
    "ActApplyTransportPreset>%factory%/Skip Selection.dat", // Skip Selection
    "ActApplyTransportPreset>%factory%/Standard.dat",       // Standard
    "ActApplyTransportPreset>0",                            // Standard
    "ActApplyTransportPreset>1",                            // Skip Selection
    "ActApplyTransportPreset>2",                            // Loop Selection
    "ActApplyTransportPreset>4",                            // Play Selection
    "ActAudioPluginSettings",                               // Plug-ins...
    "ActAudioStreamingSettings",                            // Audio Connections...
    "ActCreateAudioMontageFromWave",                        // Insert Audio File in New Montage
    "ActCreatePodcastFromWave",                             // Create Podcast from Active File...
    "ActEasyFade",                                          // Easy Fade
    "ActEditGlobalPreferences",                             // Global Preferences...
    "ActEditShortcuts",                                     // Customize Commands...
    "ActFolderPref",                                        // Folders...
    "ActGlobalPlayStart",
    "ActGlobalPlayStop",
    "ActImmobileView",           // Immobile View
    "ActImportSpecialAudioFile", // Unknown Audio File...
    "ActLockParamAtMouse",       // Lock Parameter Under Mouse
    "ActLoopPlayback",
    "ActLoudnessDistribution", // Loudness distribution...
    "ActMontagePrefs",         // Audio Montage Editing...
    "ActNavigateBackwards3",   // Navigate Backwards
    "ActNewMontage",           // Audio Montage
    "ActNewWave",              // Audio File
    "ActOpenMontage",          // Audio Montage...
    "ActOpenPodcast",          // Podcast...
    "ActOpenSpecifiedMontage", // Open Audio Montage
    "ActOpenSpecifiedPodcast", // Open Podcast
    "ActOpenSpecifiedWave",    // Open Audio File
    "ActOpenWave",             // Audio File...
    "ActPitchQuantize",
    "ActPlayFrom",
    "ActPlayRange",
    "ActPlayThoughMasterSection", // Bypass Master Section
    "ActPlayTo",
    "ActRecordButton",
    "ActRemoteControlDevices",  // Remote Devices...
    "ActSaveLeftChannel",       // Left Channel...
    "ActSaveRightChannel",      // Right Channel...
    "ActSaveSelection",         // Selected Time Range...
    "ActScrollAudioAlways",     // Audio Scrolls Under Fixed Cursor
    "ActShowHideMasterSection", // Show/Hide Master Section
    "ActShowPlaybackAnchor",    // Show Playback Anchor
    "ActShowPlaybackRange",     // Show Playback Range
    "ActShowPlaybackRollTimes", // Show Pre-Roll and Post-Roll
    "ActSnapToUserMagnets",     // Snap to Magnets
    "ActSnapToZeroCrossing",    // Snap to Zero Crossings
    "ActSplitHorizontally",     // Create a Tab Group (Split Horizontally)
    "ActSplitVertically",       // Create a Tab Group (Split Vertically)
    "ActStartRender",           // Render
    "ActSwitchToControlWindow",
    "ActSwitchToMontageWorkspace",
    "ActSwitchToWaveWorkspace",
    "ActToggleBackstageView",       // Backstage View
    "ActToggleCursorChannel",       // Toggle cursor's channel
    "ActToggleTransportExtension",  // Show/Hide Extension
    "ActTools",                     // Tools...
    "ActUploadToSoundCloud",        // Upload to SoundCloud
    "ActVariablesAndSnippets",      // Variables and Text Snippets...
    "ActViewFollowsCursor",         // View Follows Playback Cursor
    "ActWaveEmptyCopy",             // Empty (With Same Properties)
    "ActWaveLeftChannelCopy",       // Left Channel
    "ActWaveToolSpectrumSelection", // Spectrum Selection
};

QByteArray KeyOf(const QAction* action)
{
  if (const auto* command = qobject_cast<const TAction*>(action))
    return command->Key();
  // A button with a menu carries an action of its own that stands for the command.
  return action->property("_zid_CommandKey").toByteArray();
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
      if (auto* button = qobject_cast<QToolButton*>(widget)) {
        m_keys.insert(button->property("_zid_CommandKey").toByteArray());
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
    watch.start(20);
    gesture();
    RunFor(100);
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
  RunFor(20);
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

} // namespace

// Every command that is enabled, with no file or with a file whose part is
// selected, has an entry a user meets or a key.
TEST(CommandReach, EveryServedCommandHasAnEntryOrAKey)
{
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
  RunFor(200);
  TSonmiraBackstageView* backstage = MainWindow().OwnBackstage().View();
  ASSERT_TRUE(backstage && backstage->isVisible());
  for (TBackstagePage* page : backstage->Pages()) {
    backstage->PageAction(page)->trigger();
    RunFor(100);
    reach.AddWindows();
  }
  backstage->_Hide();
  RunFor(100);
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
  EXPECT_GE(reach.Popups(), 6) << "a context menu did not open";

  QStringList unreached, reachedNow;
  for (const QByteArray& key : served) {
    const TAction* action = Commands().Find(key);
    const bool reached = reach.Reaches(key) || HasLiveKey(*action);
    if (!reached && !kWithoutEntry.contains(key) && !kEntryStillMissing.contains(key))
      unreached << QString::fromLatin1(key) + " \"" + action->text() + "\"";
    if (reached && kEntryStillMissing.contains(key))
      reachedNow << QString::fromLatin1(key);
  }
  unreached.sort();
  reachedNow.sort();
  EXPECT_TRUE(unreached.isEmpty()) << served.size() << " served commands, " << unreached.size()
                                   << " reached by nothing:\n"
                                   << unreached.join("\n").toStdString();
  EXPECT_TRUE(reachedNow.isEmpty()) << "reached now, to be taken off the list of missing entries: "
                                    << reachedNow.join(", ").toStdString();
  CloseAllDocuments();
}
