/*
 * Opens editors through TPluginEditorHost::OpenEditorWindow and checks who owns and deletes what
 * when a window is reused, closed or left by its editor. TRecordingHost notes how its view is
 * built and how it is destroyed; hosts and windows are watched through QPointers because both may
 * delete themselves. The context in the parameters selects the behaviour: a montage window goes on
 * closing, a master section window is hidden. The fixture removes all plug-in windows after each
 * test, since several tests count or search the top-level widgets of the whole application.
 */
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "engine/processing/TPlugin.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginViewWidget.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/tests/EditorHostTestKit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <thread>

namespace {

// A host that records how it is closed and what its view does.
class TRecordingHost : public TPluginEditorHost
{
public:
  explicit TRecordingHost(const char* key = "Recorder", bool refuse = false)
      : TPluginEditorHost(TPluginRef::Create(QLatin1String(key), 1), kResizableView, false), m_refuse(refuse)
  {
  }
  // Refusing here makes OpenEditorWindow return false before any view is built.
  bool PrepareView(int*, bool*) override { return !m_refuse; }
  void BuildPluginView(void*, QSize* size, void**, void**, bool, const QPoint&) override
  {
    ++built;
    if (size)
      *size = builtSize;
  }
  QSize GetViewSize() override { return QSize(321, 123); }
  QObject* DestroyEditor(bool canSaveParams, bool canDeletePluginWindow) override
  {
    // Copied out before the base class runs, because the host may be gone by the time a test looks
    // at the result.
    destroyedWith = {int(canSaveParams), int(canDeletePluginWindow)};
    if (record)
      *record = destroyedWith;
    return TPluginEditorHost::DestroyEditor(canSaveParams, canDeletePluginWindow);
  }
  void _OnChannelChange() override { ++channelChanges; }

  // An invalid size unless a test sets one, which makes the window fall back to GetViewSize, 321
  // by 123.
  QSize builtSize{-1, -1};
  int built = 0;
  std::pair<int, int> destroyedWith{-1, -1};
  std::pair<int, int>* record = nullptr; // outlives the host
  int channelChanges = 0;

private:
  bool m_refuse;
};

TPluginUiOpenParams Params(int context)
{
  TPluginUiOpenParams params;
  params.context = context;
  return params;
}

// Hidden windows are counted too, as topLevelWidgets lists them as well; each match adds one.
int CountPluginWindows()
{
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    count += qobject_cast<TPluginWindow*>(widget) != nullptr;
  return count;
}

void DeleteAllPluginWindows()
{
  // Pending deletions are carried out first, so the loop meets only windows that are still meant
  // to live.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TPluginWindow*>(widget)) {
      // The host goes before its window; an empty frame has none.
      if (TPluginEditorHost* host = window->GetPluginUi())
        delete host;
      delete window;
    }
}

class TPluginEditorHostTest : public ::testing::Test
{
protected:
  void TearDown() override { DeleteAllPluginWindows(); }
};

TEST_F(TPluginEditorHostTest, AReusedWindowClosesItsOldEditorAndStays)
{
  for (const bool discardPrevious : {false, true}) {
    QPointer<TRecordingHost> first = new TRecordingHost;
    first->builtSize = QSize(200, 100);
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, first, nullptr, Params(2), false));
    QPointer<TPluginWindow> window = first->GetWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetPluginUi(), first.data());
    EXPECT_EQ(window->size(), WithBars(window.data(), QSize(200, 100)));

    auto* second = new TRecordingHost;
    second->builtSize = QSize(300, 150);
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, second, window, Params(2), discardPrevious));
    // Opening the second editor in the same window deletes the first host during the call, without
    // any event processing.
    EXPECT_TRUE(first.isNull()) << "the old host is deleted";
    ASSERT_TRUE(window) << "the window stays";
    EXPECT_EQ(window->GetPluginUi(), second);
    EXPECT_EQ(second->GetWindow(), window.data());
    EXPECT_EQ(window->size(), WithBars(window.data(), QSize(300, 150)));
    // The window's queued clean-up after the old editor leaves the new one alone.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetPluginUi(), second);
    EXPECT_NE(window->GetPluginView(), nullptr);
    // Clears up inside the loop so that the second pass starts without windows.
    DeleteAllPluginWindows();
  }
}

TEST_F(TPluginEditorHostTest, TheOldEditorIsClosedWithSavingUnlessDiscardedAndNeverDeletesTheWindow)
{
  for (const bool discardPrevious : {false, true}) {
    auto* first = new TRecordingHost;
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, first, nullptr, Params(3), false));
    TPluginWindow* window = first->GetWindow();
    std::pair<int, int> closedWith{-1, -1};
    // Points to a local pair, since the first host is deleted while the second one opens.
    first->record = &closedWith;
    auto* second = new TRecordingHost;
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, second, window, Params(3), discardPrevious));
    // Without discarding, the old editor is closed with (1, 0), saving allowed; with discarding it
    // is (0, 0). The second number stays 0 because the window is to be reused.
    EXPECT_EQ(closedWith, std::make_pair(int(!discardPrevious), 0));
    DeleteAllPluginWindows();
  }
}

TEST_F(TPluginEditorHostTest, WithoutAHostTheWindowIsAnEmptyFrameOfFiftyPixels)
{
  TPluginUiOpenParams params = Params(2);
  // There is no host to ask for the window afterwards, so it is looked up through PluginWindows.
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, nullptr, nullptr, params, false));
  ASSERT_EQ(CountPluginWindows(), 1);
  TPluginWindow* window = PluginWindows::FindPluginWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->size(), WithBars(window, QSize(50, 50)));
  EXPECT_EQ(window->GetPluginUi(), nullptr);
}

TEST_F(TPluginEditorHostTest, AViewWithoutASizeTakesTheHostsViewSize)
{
  auto* host = new TRecordingHost;
  // builtSize is left invalid, so the size comes from GetViewSize although the view has been
  // built.
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(2), false));
  EXPECT_EQ(host->built, 1);
  EXPECT_EQ(host->GetWindow()->size(), WithBars(host->GetWindow(), QSize(321, 123)));
}

TEST_F(TPluginEditorHostTest, ARefusedViewTouchesNoWindow)
{
  // Can live on the stack because a refused host is neither attached to a window nor deleted.
  TRecordingHost host("Refuser", true);
  EXPECT_FALSE(TPluginEditorHost::OpenEditorWindow(nullptr, &host, nullptr, Params(2), false));
  EXPECT_EQ(CountPluginWindows(), 0);
  EXPECT_EQ(host.built, 0);
}

TEST_F(TPluginEditorHostTest, ClosingAMontageWindowDeletesItAndItsEditor)
{
  QPointer<TRecordingHost> host = new TRecordingHost;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(4), false));
  QPointer<TPluginWindow> window = host->GetWindow();
  window->show();
  window->close();
  // Closing only schedules the deletion of the window; this carries it out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(host.isNull());
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(CountPluginWindows(), 0);
}

TEST_F(TPluginEditorHostTest, ClosingAMasterSectionWindowPerPluginOnlyHidesIt)
{
  QPointer<TRecordingHost> host = new TRecordingHost;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(1), false));
  QPointer<TPluginWindow> window = host->GetWindow();
  host->ShowWindow();
  EXPECT_TRUE(host->IsWindowVisible());
  window->close();
  // Would carry out a scheduled deletion, so a window that survives it was really only hidden.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(window);
  ASSERT_TRUE(host);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->GetPluginUi(), host.data());
}

TEST_F(TPluginEditorHostTest, AnEditorLeavingAWindowThatStaysLeavesAnEmptyFrameOfferingPlugins)
{
  QPointer<TRecordingHost> host = new TRecordingHost;
  host->builtSize = QSize(400, 200);
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(2), false));
  QPointer<TPluginWindow> window = host->GetWindow();
  // With false as the second argument the window stays; the call without arguments in the next
  // test takes the window along.
  host->_DestroyUi(true, false);
  EXPECT_TRUE(host.isNull());
  ASSERT_TRUE(window);
  // The window cleans up after its editor in a queued step, so the empty frame is checked only
  // after the event loop has run.
  QCoreApplication::processEvents();
  EXPECT_EQ(window->GetPluginUi(), nullptr);
  EXPECT_EQ(window->GetPluginView(), nullptr);
  EXPECT_EQ(window->size(), WithBars(window.data(), QSize(50, 50)));
  QSignalSpy menu(window.data(), &TPluginWindow::SignalPluginMenuRequested);
  QWidget* frame = window->centralWidget();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->maximumHeight(), 50);
  // Emitted directly in place of a right click; the frame passes it on as the window's request for
  // the plug-in menu.
  emit frame->customContextMenuRequested(QPoint(10, 10));
  EXPECT_EQ(menu.count(), 1);
}

TEST_F(TPluginEditorHostTest, TheElementsCloseDeletesTheEditorAndItsWindow)
{
  QPointer<TRecordingHost> host = new TRecordingHost;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(2), false));
  QPointer<TPluginWindow> window = host->GetWindow();
  EXPECT_EQ(host->_DestroyUi(), nullptr) << "the window is gone";
  EXPECT_TRUE(host.isNull());
  EXPECT_TRUE(window.isNull());
}

TEST_F(TPluginEditorHostTest, TheEditorOfAPluginIsFoundByCursorThenActivity)
{
  // Three windows of one plug-in side by side, and one of another.
  std::vector<TRecordingHost*> hosts;
  for (int i = 0; i < 3; ++i) {
    auto* host = new TRecordingHost("Studio");
    host->builtSize = QSize(100, 100);
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(2), false));
    // The windows are 100 pixels wide and 300 apart, so the cursor can be over at most one of
    // them.
    host->GetWindow()->move(i * 300, 100);
    host->ShowWindow();
    hosts.push_back(host);
  }
  auto* other = new TRecordingHost("Other");
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, other, nullptr, Params(2), false));
  other->ShowWindow();
  QCoreApplication::processEvents();
  auto inside = [](TRecordingHost* host) { return host->GetWindow()->frameGeometry().center(); };

  // No cursor over any, none active: the last inactive one.
  QCursor::setPos(QPoint(1500, 900));
  // Activating the window of the other plug-in leaves all three searched ones inactive.
  QApplication::setActiveWindow(other->GetWindow());
  EXPECT_EQ(PluginWindows::FindEditorOfPlugin("[Studio/2/]"), nullptr) << "the key must match exactly";
  const QByteArray key = hosts[0]->GetPluginRef().GetKey();
  // All three rank equally here, and the one opened last is found.
  EXPECT_EQ(PluginWindows::FindEditorOfPlugin(key), hosts[2]);
  // An active one wins over inactive ones.
  QApplication::setActiveWindow(hosts[0]->GetWindow());
  EXPECT_EQ(PluginWindows::FindEditorOfPlugin(key), hosts[0]);
  // The cursor wins over activity.
  QCursor::setPos(inside(hosts[1]));
  EXPECT_EQ(PluginWindows::FindEditorOfPlugin(key), hosts[1]);
  // Cursor and activity together win over everything.
  QApplication::setActiveWindow(hosts[1]->GetWindow());
  EXPECT_EQ(PluginWindows::FindEditorOfPlugin(key), hosts[1]);
  // Hidden windows do not count.
  hosts[1]->HideWindow();
  QApplication::setActiveWindow(other->GetWindow());
  EXPECT_EQ(PluginWindows::FindEditorOfPlugin(key), hosts[2]);
  EXPECT_EQ(PluginWindows::FindEditorOfPlugin(other->GetPluginRef().GetKey()), other);
}

TEST_F(TPluginEditorHostTest, OnlyAChangedChannelCountRunsTheChannelChange)
{
  TRecordingHost host;
  // The host starts out with two channels, so only the rate differs.
  host.SetStreamFormat(48000, 2, 16);
  EXPECT_EQ(host.channelChanges, 0) << "same channel count, another rate";
  EXPECT_EQ(host.GetSampleRate(), 48000);
  host.SetStreamFormat(48000, 6, 20);
  EXPECT_EQ(host.channelChanges, 1);
  EXPECT_EQ(host.GetChannelLayout(), 20);
  // From another thread the change is queued to the host's thread.
  std::thread audio([&host] { host.SetStreamFormat(48000, 1, 1); });
  // The thread has finished, but the count is still 1: the change waits in the event queue of the
  // host's thread until processEvents runs it.
  audio.join();
  EXPECT_EQ(host.channelChanges, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(host.channelChanges, 2);
  // One channel again, so the new rate alone queues nothing and the count stays at 2.
  std::thread same([&host] { host.SetStreamFormat(96000, 1, 1); });
  same.join();
  QCoreApplication::processEvents();
  EXPECT_EQ(host.channelChanges, 2);
}

TEST_F(TPluginEditorHostTest, TheViewWidgetRegistryFollowsTheWidgets)
{
  // Compared with a starting size, so the check does not rely on the registry being empty.
  const size_t before = TPluginViewWidget::Registry().size();
  auto* first = new TPluginViewWidget(nullptr, nullptr, false, 1, false);
  auto* second = new TPluginViewWidget(nullptr, nullptr, false, 2, false);
  ASSERT_EQ(TPluginViewWidget::Registry().size(), before + 2);
  EXPECT_EQ(TPluginViewWidget::Registry()[before], first);
  EXPECT_EQ(first->sizeHint(), first->QWidget::sizeHint()) << "no view size yet";
  second->SetViewSize(QSize(2000, 1500));
  EXPECT_EQ(second->sizeHint(), QSize(2000, 1500));
  // Deleting the widget takes its entry out of the registry and leaves the second one as the last.
  delete first;
  EXPECT_EQ(TPluginViewWidget::Registry().back(), second);
  delete second;
  EXPECT_EQ(TPluginViewWidget::Registry().size(), before);
}

TEST_F(TPluginEditorHostTest, AGeneratedEditorSitsInAScrollArea)
{
  class TGenerated : public TRecordingHost
  {
  public:
    // The base constructor passes kResizableView, so the mode is changed afterwards, before the
    // editor is opened.
    TGenerated() { m_resizeMode = kGeneratedEditor; }
  };
  auto* host = new TGenerated;
  host->builtSize = QSize(900, 700);
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(2), false));
  TPluginWindow* window = host->GetWindow();
  ASSERT_NE(window->GetScrollArea(), nullptr);
  EXPECT_EQ(window->centralWidget(), window->GetScrollArea());
  // Two levels up, because a scroll area keeps its content inside its viewport widget.
  EXPECT_EQ(window->GetPluginView()->parentWidget()->parentWidget(), window->GetScrollArea());
  EXPECT_EQ(window->GetPluginView()->sizeHint(), QSize(900, 700));
}

} // namespace

#include "gui/pluginwindow/IPluginWindowNeighbours.h"

namespace {

// Answers only the two questions that matter for closing; the rest is left to the defaults of the
// interface.
class TChainMaster : public IPluginWindowNeighbours
{
public:
  bool MasterSectionInChainMode() const override { return true; }
  bool MasterSectionHoldsPlugins() const override { return holdsPlugins; }
  bool holdsPlugins = true;
};

TEST_F(TPluginEditorHostTest, TheMasterChainWindowGoesOnlyWithTheLastPlugin)
{
  // Declared before the scope that refers to it, so it outlives the registration.
  TChainMaster master;
  TScopedPluginWindowNeighbours scope(master);
  QPointer<TRecordingHost> host = new TRecordingHost;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(1), false));
  QPointer<TPluginWindow> window = host->GetWindow();
  // In chain mode the window just opened is the one found as the master section's window.
  EXPECT_EQ(PluginWindows::GetMasterSectionPluginWindow(false), window.data());
  window->show();
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(window) << "hidden while the master section holds plug-ins";
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(host);

  // The same window is closed a second time, now with nothing left in the master section, and this
  // time it is not kept.
  master.holdsPlugins = false;
  window->show();
  window->close();
  // No deletions are flushed in between, so the editor must be gone by the time close returns.
  EXPECT_TRUE(host.isNull());
  // A window scheduled for deletion is never answered.
  EXPECT_EQ(PluginWindows::GetMasterSectionPluginWindow(true), nullptr);
  EXPECT_TRUE(window.isNull());
}

} // namespace
