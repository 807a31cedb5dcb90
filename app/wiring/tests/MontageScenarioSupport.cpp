/*
 * Puts the running program into a known montage state and works it as a user does: pages, dialogs,
 * commands and synthetic mouse, drag and key events go to the live main window. The program
 * answers through its event loop, so steps are followed by a bounded RunUntil or by SettleEvents
 * before the next one relies on them. Scripted modal runners answer dialogs and menus only while
 * they are in scope, hence they are set up before the action that opens one. Setup helpers hand
 * back null on failure, which the caller has to check, while the void ones record a test failure
 * themselves.
 */
#include "app/wiring/tests/MontageScenarioSupport.h"

#include "app/wiring/tests/TRunningProgram.h"
#include "engine/montage/MontageStreamClips.h"
#include "engine/montage/TMontageStreamer.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TMontageFromWave.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace TRunningProgram {

// Enter, move and drop are delivered synchronously at the same point, as a real drag would send
// them. The events only point to the data, so the caller keeps it alive until this returns.
void DropOnTrackArea(TTrackArea& area, QMimeData& data, QPoint at)
{
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&area, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&area, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&area, &drop);
  SettleEvents();
}

// Null when no view is active or the active one is not a montage's; the waits for opening and
// closing below rest on that.
TMontageView* ActiveMontageView()
{
  return dynamic_cast<TMontageView*>(TDocManager::Instance().ActiveView());
}

// The keys go to whatever holds the focus, so the track area must take it first. A failed
// assertion leaves only this function, and the calling test runs on.
void PressMontageKeys(QKeySequence keys)
{
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  ASSERT_TRUE(FocusForTyping(*view->GetTrackArea()));
  TypeIntoFocus(keys);
}

TClipListControl* ShownCdWindow()
{
  auto* window = MainWindow().findChild<TClipListControl*>();
  if (!window || !window->isVisible()) {
    Command("ActShowClipList")->trigger();
    // The window is looked up afresh on each turn, since it may not have existed before the
    // command ran.
    RunUntil([&window] {
      window = MainWindow().findChild<TClipListControl*>();
      return window && window->isVisible();
    });
  }
  return window && window->isVisible() ? window : nullptr;
}

TMontage* NewMontage()
{
  MainWindow().OpenBackstagePage(kBackstageNew, kSubPageNone);
  TSonmiraBackstageView* backstage = nullptr;
  if (!RunUntil([&backstage] {
        backstage = MainWindow().OwnBackstage().ExistingView();
        return backstage && backstage->NewPage() && backstage->NewPage()->isVisible();
      }))
    return nullptr;
  TBackstageNewPage* page = backstage->NewPage();
  if (!page->Navigator()->TriggerParentAndChild("AudioMontage", int(TBackstageNewPage::kMontageCustom)))
    return nullptr;
  if (!RunUntil([page] { return page->m_customMontage->isVisible() && page->m_customMontage->isEnabled(); }))
    return nullptr;
  page->m_customMontage->click();
  // Any active montage view ends this wait, so no montage may be active when the function is
  // called, or the older one could be returned.
  if (!RunUntil([] { return ActiveMontageView() != nullptr; }))
    return nullptr;
  backstage->_Hide();
  // The montage's view shows once the backstage is gone.
  EXPECT_TRUE(RunUntil([backstage] { return !backstage->isVisible() && ActiveMontageView()->isVisible(); }));
  return qobject_cast<TMontage*>(ActiveMontageView()->GetMontage());
}

TMontage* MontageOfAToneFile(const QString& folderName)
{
  ShowMainWindowAt({1600, 1000});
  const QString tone = NewFolder(folderName) + "/tone.wav";
  if (!MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0) || !OpenFiles({tone}))
    return nullptr;
  // The tone's own document is active at first; the cast gives null for it, so the wait ends only
  // once a montage has taken its place.
  const auto active = [] { return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc()); };
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    if (auto* fromWave = qobject_cast<TMontageFromWave*>(&dialog))
      fromWave->m_buttonBox->button(QDialogButtonBox::Ok)->click();
  };
  if (!Commands().TriggerAction("ActCreateAudioMontageFromWave") ||
      !RunUntil([&] { return active() != nullptr; }))
    return nullptr;
  return active();
}

// Each step runs only if the one before gave a result, so a caller that finds the clip set knows
// the wave and the montage are set too. A failure is recorded here and an empty result returned.
TToneClipMontage NewMontageWithToneClip(const QString& folderName, const QString& fileName, double seconds,
                                        QSize windowSize)
{
  ShowMainWindowAt(windowSize);
  const QString path = NewFolder(folderName) + "/" + fileName;
  TToneClipMontage made;
  if (!MakeToneFile(path, 2, "-b 16 -e signed-integer", seconds)) {
    ADD_FAILURE() << "the tone " << path.toStdString() << " cannot be made";
    return {};
  }
  made.wave = OpenFiles({path});
  made.montage = made.wave ? NewMontage() : nullptr;
  made.clip = made.montage ? AddWholeFile(*made.montage, *made.wave, 0) : nullptr;
  if (!made.clip) {
    ADD_FAILURE() << "no montage with a clip of " << path.toStdString();
    return {};
  }
  return made;
}

bool CloseActiveMontageWithoutSaving()
{
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      for (QAbstractButton* button : box->buttons())
        if (button->text().remove('&') == "Don't Save")
          button->click();
  };
  return Commands().TriggerAction("ActClose") && RunUntil([] { return ActiveMontageView() == nullptr; });
}

void CloseMontageWithoutSaving()
{
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}

// The samples come back interleaved: frame f of channel c lies at f * channels + c, so frame 100
// of a stereo montage begins at index 200. The length is that of the montage with its tails.
std::vector<float> StreamOf(TMontage& montage)
{
  TMontageStreamOptions options;
  options.rendering = true;
  std::unique_ptr<TMontageStreamer> streamer;
  frame_t end = 0;
  {
    // The end is measured and the streamer built under one lock, so no edit can fall between them.
    // The mark range includes its last frame, hence end - 1.
    QMutexLocker lock(montage.GetMutex());
    end = GetEndWithTails(montage);
    options.markRange = TFrameRange(0, end - 1);
    streamer = std::make_unique<TMontageStreamer>(montage, options);
  }
  {
    TSampleRangeList& ranges = streamer->GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    ranges.AddRange(0, end);
    ranges.Seek(0, true, true);
  }
  streamer->Prepare();
  const int channels = streamer->GetOutputChannelCount();
  std::vector<std::vector<float>> buffers(size_t(channels), std::vector<float>(2048));
  std::vector<float*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());
  std::vector<float> samples;
  while (frame_t(samples.size()) < end * channels) {
    const int got = streamer->Read(pointers.data(), 0, 2048, nullptr, {});
    // A stream that gives nothing more would otherwise keep the loop running for ever.
    if (got <= 0)
      break;
    for (int i = 0; i < got; ++i)
      for (int c = 0; c < channels; ++c)
        samples.push_back(buffers[size_t(c)][size_t(i)]);
  }
  // Whole blocks overshoot the end: with 5000 frames, three full reads give 6144 and the last 1144
  // are cut. A stream that stopped early is filled up with zeros instead, so the size alone does
  // not show it.
  samples.resize(size_t(end * channels));
  return samples;
}

// The source range includes its last frame: a file of 88200 frames gives 0 to 88199. The clip
// refers to the wave's own media, so the wave has to outlive it.
TClip* AddWholeFile(TMontage& montage, TWave& wave, frame_t start)
{
  TChannelSet channels;
  channels.SetChannelCount(wave.GetChannelCount());
  return montage.CreateClip(start, TMediaReference(&wave.Media(), nullptr), QString(), channels,
                            TFrameRange(0, wave.GetLength() - 1), 0, false, true);
}

// Takes the clip's middle frame and a height three quarters down its track's row: a row at 100
// that is 80 high gives y = 160. The clip's middle must be scrolled into view, as x is not checked
// against the area.
QPoint PointOnClip(TMontageView& view, const TClip& clip)
{
  const frame_t middle = (clip.GetClipStart() + clip.GetClipEnd()) / 2;
  const auto& rows = view.GetTrackLayout().rows;
  for (const auto& row : rows)
    if (row.track == clip.GetTrackIndex())
      return QPoint(int(view.GetTrackArea()->FrameToX(middle)), row.rect.top() + row.rect.height() * 3 / 4);
  ADD_FAILURE() << "the clip's track has no row";
  return QPoint();
}

void ChooseFromClipMenu(TMontageView& view, const TClip& clip, const QString& entry, QStringList* seen,
                        const QString& picture)
{
  TTrackArea& area = *view.GetTrackArea();
  const QPoint point = PointOnClip(view, clip);
  ASSERT_FALSE(point.isNull());
  TScriptedModalRunner runner;
  // Called while the menu is open, the only time it can be photographed; the returned text is the
  // entry to choose.
  runner.onMenu = [&](const QStringList&) {
    if (auto* menu = area.findChild<QMenu*>(QStringLiteral("ClipMenu")); menu && !picture.isEmpty()) {
      menu->adjustSize();
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      SettleEvents();
      EXPECT_TRUE(menu->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + picture))
          << picture.toStdString();
    }
    return entry;
  };
  QTest::mousePress(&area, Qt::RightButton, Qt::NoModifier, point);
  QTest::mouseRelease(&area, Qt::RightButton, Qt::NoModifier, point);
  SettleEvents();
  ASSERT_EQ(runner.menus.size(), 1) << "the clip menu opened";
  EXPECT_TRUE(runner.menus[0].contains(entry)) << runner.menus[0].join(", ").toStdString();
  if (seen)
    *seen = runner.menus[0];
}

// Matches the beginning of the tab's text, so "take" also finds "take 2"; the first match in a
// visible group wins. Events are not settled here, so the caller waits for the switch.
bool ClickFileTab(const QString& title)
{
  for (TFileTabGroup* group : MainWindow().findChildren<TFileTabGroup*>()) {
    QTabBar* bar = group->TabBar();
    if (!group->isVisible() || !bar)
      continue;
    for (int i = 0; i < bar->count(); ++i)
      if (bar->tabText(i).startsWith(title)) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        return true;
      }
  }
  return false;
}

void ClickToolBarCommand(TMontageToolBars& bars, const QByteArray& key)
{
  // Brings the buttons' enabled state up to date first, as a disabled one would swallow the click
  // and is reported as a failure below.
  bars.UpdateCommands();
  for (QAction* action : bars.CommandBar()->actions())
    if (auto* command = qobject_cast<TAction*>(action); command && command->Key() == key) {
      auto* button = qobject_cast<QToolButton*>(bars.CommandBar()->widgetForAction(action));
      ASSERT_TRUE(button && button->isEnabled()) << key.constData();
      QTest::mouseClick(button, Qt::LeftButton);
      SettleEvents();
      return;
    }
  ADD_FAILURE() << "no button for " << key.constData();
}

} // namespace TRunningProgram
