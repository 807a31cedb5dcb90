/*
 * Tests the edit area with a real window manager, project and text documents, but without a main
 * window. The first tests need no edit area: they check size and row calculations and the view
 * history. The EditArea fixture then sets up an area with its tab groups, and its tests open files
 * through the project and look at the signals, tabs and dock sites that result. Layouts are
 * compared as short strings made by Shape().
 */
#include "platform/zid/TDocManager.h"
#include "platform/zid/TDockSite.h"
#include "platform/zid/TDockSpace.h"
#include "platform/zid/TFileTabGroup.h"
#include "platform/zid/TProject.h"
#include "platform/zid/TWindowManager.h"
#include "platform/zid/tests/DocumentFixtures.h"
#include "ui/workspace/DockFactories.h"
#include "ui/workspace/TEditArea.h"
#include "ui/workspace/TViewHistory.h"
#include "ui/workspace/TransportBarPosition.h"

#include <QSignalSpy>
#include <QSplitter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The expected sizes fit half the screen up to 1920x1200 and 40 by 30 percent of it beyond that,
// never below 800x600. For 2560x1440 that is 1024 by 432, raised to 600; for 3840x2160 it is 1536
// by 648.
TEST(EditAreaSize, MinimumSizeFollowsTheScreen)
{
  const struct
  {
    // 1920x1200 and 1921x1201 stand on both sides of the limit: 960 is half of 1920, while 40
    // percent of 1921 is about 768 and is raised to 800. In 1600x1601 the height alone exceeds it,
    // since half the height would have given 800.
    QSize screen, minimum;
  } cases[] = {
      {{2560, 1440}, {1024, 600}}, {{1280, 800}, {800, 600}},   {{1920, 1200}, {960, 600}},
      {{1921, 1201}, {800, 600}},  {{3840, 2160}, {1536, 648}}, {{1600, 1601}, {800, 600}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TEditArea::MinimumSizeForScreen(c.screen), c.minimum)
        << c.screen.width() << "x" << c.screen.height();
}

TEST(TransportBarPosition, UnknownCodesReadAsBottom)
{
  EXPECT_EQ(TransportBarPositionFromCode(2), kTransportBarTop);
  EXPECT_EQ(TransportBarPositionFromCode(5), kTransportBarMiddle);
  EXPECT_EQ(TransportBarPositionFromCode(-1), kTransportBarHidden);
  // The codes between and beside the valid ones are tried, as is -2, so that no negative number
  // but -1 hides the bar.
  for (int code : {0, 1, 4, 6, -2, 1000})
    EXPECT_EQ(TransportBarPositionFromCode(code), kTransportBarBottom) << code;
  using R = std::array<EEditAreaRow, 3>;
  EXPECT_EQ(EditAreaRows(kTransportBarTop), R({kRowTransportBar, kRowRibbon, kRowDocuments}));
  EXPECT_EQ(EditAreaRows(kTransportBarMiddle), R({kRowRibbon, kRowTransportBar, kRowDocuments}));
  EXPECT_EQ(EditAreaRows(kTransportBarBottom), R({kRowRibbon, kRowDocuments, kRowTransportBar}));
  // A hidden bar leaves its row as kRowNone at the end, so the array has three entries in every
  // position.
  EXPECT_EQ(EditAreaRows(kTransportBarHidden), R({kRowRibbon, kRowDocuments, kRowNone}));
}

TEST(ViewHistory, EachViewOnceAtMostThirtyOneAndClosedOnesForgotten)
{
  TTextFactory factory;
  TTextDocument document(&factory);
  std::vector<std::unique_ptr<TView>> views;
  for (int i = 0; i < 40; ++i)
    views.push_back(std::make_unique<TView>(&document));
  TViewHistory history;
  history.Remember(views[0].get());
  history.Remember(views[1].get());
  // Remembering view 0 again moves it to the end, so the list is view 1, view 0 and not three
  // entries long.
  history.Remember(views[0].get());
  ASSERT_EQ(history.Views().size(), 2);
  EXPECT_EQ(history.Views().last(), views[0].get());
  EXPECT_EQ(history.Previous(views[0].get()), views[1].get());
  // Destroys the view while the history still knows it; Previous() must then find nothing before
  // view 0.
  views[1].reset();
  EXPECT_EQ(history.Previous(views[0].get()), nullptr) << "a closed view is skipped";
  // views[1] is empty by now, so this loop also hands a null to Remember().
  for (auto& v : views)
    history.Remember(v.get());
  EXPECT_EQ(history.Views().size(), TViewHistory::kMaxViews);
  // With the limit of thirty-one, 40 - 31 = 9: views 9 to 39 remain and the oldest are dropped.
  EXPECT_EQ(history.Views().first(), views[40 - TViewHistory::kMaxViews].get());
}

// Members are built in the order of declaration, so the window manager exists before the edit
// area. The factories come last and would be destroyed first, which is why TearDown() removes the
// area and the documents while they still live.
class EditArea : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallDockFactories(record, area.get(), nullptr);
    area->Setup();
    area->InstantiateActiveProjectTabGroups(nullptr, {}, false);
  }
  void TearDown() override
  {
    // The area goes first, so that it does not react to the documents and the project being taken
    // down.
    area.reset();
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }
  // The caller does not own the returned document: it is left to TearDown(), unless a test deletes
  // it to act out the closing of a file.
  TTextDocument* Open(TTextFactory& factory)
  {
    auto* document = new TTextDocument(&factory);
    TProject::Instance().InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 0);
    return document;
  }

  TWindowManager wm;
  TDockSystemFactory record;
  std::unique_ptr<TEditArea> area = std::make_unique<TEditArea>();
  TTextFactory waves;
  TTextFactory montages{"AudioMontage", kDocTypeAudioMontage, "200"};
};

// Argument 0 of the signal is the document that loses the focus and argument 1 the one that gets
// it.
TEST_F(EditArea, ActivationRunsOncePerChangeOfDocument)
{
  QSignalSpy focused(area.get(), &TEditArea::SignalNewFocusedDocument);
  area->OnActivatedFileItem(QUuid(), false);
  ASSERT_EQ(focused.size(), 1) << "the first activation runs in full, even without a document";
  EXPECT_EQ(focused[0][0].value<TDocument*>(), nullptr);
  area->OnActivatedFileItem(QUuid(), false);
  EXPECT_EQ(focused.size(), 1);

  TTextDocument* a = Open(waves);
  TTextDocument* b = Open(montages);
  const QUuid keyA = TProject::Instance().FindFirstFileItemReferringTo(a)->key;
  const QUuid keyB = TProject::Instance().FindFirstFileItemReferringTo(b)->key;
  // Starts from a known state with b focused, then forgets the signals that opening the two files
  // caused.
  area->_ActivatedFileItem(keyB, false);
  focused.clear();
  area->_ActivatedFileItem(keyA, false);
  // The repeated activation of the same file must not send a second signal.
  area->_ActivatedFileItem(keyA, false);
  ASSERT_EQ(focused.size(), 1);
  EXPECT_EQ(focused[0][0].value<TDocument*>(), b);
  EXPECT_EQ(focused[0][1].value<TDocument*>(), a);
  EXPECT_EQ(area->CurrentDocType(), kDocTypeWave);
  area->_ActivatedFileItem(keyB, false);
  ASSERT_EQ(focused.size(), 2);
  EXPECT_EQ(focused[1][0].value<TDocument*>(), a);
  EXPECT_EQ(area->CurrentDocType(), kDocTypeAudioMontage);
  EXPECT_EQ(wm.CurrentDocumentKind(), "AudioMontage");

  // The focused document closes: the project activates the other one.
  delete b;
  ASSERT_EQ(focused.size(), 3);
  EXPECT_EQ(focused[2][1].value<TDocument*>(), a);
}

// Opening a file already makes its tab, so the two further insertions of the same item must find
// it and add nothing.
TEST_F(EditArea, EveryOpenedFileGetsOneTab)
{
  TTextDocument* a = Open(waves);
  const QUuid key = TProject::Instance().FindFirstFileItemReferringTo(a)->key;
  TFileTabGroup* group = area->FindTabGroupOfFileItem(key);
  ASSERT_NE(group, nullptr);
  area->InsertMissingFileItems();
  TFilePlacement placement = TFilePlacement::DefaultValid();
  area->_InsertedFileItem(key, placement, false);
  int tabs = 0;
  for (TTabGroup* g : area->ActiveDockSpace()->TabGroups())
    tabs += g->count();
  EXPECT_EQ(tabs, 1);
  // Closing the file takes its tab away.
  delete a;
  // No event loop runs in the test, so deletions put off with deleteLater() have to be carried out
  // by hand before the tab is looked for.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(area->FindTabPanel(key.toByteArray()), nullptr);
}

// Preset 4 is two groups side by side, as in PresetLayouts below. Inserting the file must build
// both, place the tab first in the first group, and set the preset back to 0 so that it is not
// applied again.
TEST_F(EditArea, InsertingIntoAGroupNeverArrangedBuildsItsLayoutFirst)
{
  TFileGroup* second = TProject::Instance().CreateEmptyFileGroup("Second");
  second->layoutPreset = 4;
  TFilePlacement placement;
  placement.SetFileGroup(second->key);
  auto* document = new TTextDocument(&waves);
  TFileItem* item = TProject::Instance().InsertDoc(document, TDocManager::kVisible, placement, 0);
  ASSERT_NE(item, nullptr);
  TDockSite* site = area->FindDockSite(second->key);
  ASSERT_NE(site, nullptr);
  ASSERT_EQ(site->DockSpace()->TabGroups().size(), 2);
  EXPECT_EQ(site->DockSpace()->TabGroups()[0]->TabIndexFromUuid(item->key), 0);
  EXPECT_EQ(second->layoutPreset, 0);
  EXPECT_NE(site, area->CurrentDockSite()) << "the group's site is made, not shown";
}

TEST_F(EditArea, SavingALayoutCapturesTheGroupsOwnSite)
{
  TFileGroup* active = TProject::Instance().ActiveFileGroup();
  TFileGroup* never = TProject::Instance().CreateEmptyFileGroup("Never shown");
  // Neither a null group nor one without a site may stop the call or store a layout.
  area->_SaveLayoutOf(nullptr);
  area->_SaveLayoutOf(never);
  EXPECT_TRUE(never->layout.isEmpty()) << "a group without a site gets nothing, not the visible one";
  area->_SaveLayout();
  EXPECT_EQ(active->layout, area->CurrentDockSite()->CaptureLayout());
}

// Describes a dock space's arrangement: H[..] and V[..] splitters, G groups.
QString Shape(QWidget* w)
{
  if (auto* s = qobject_cast<QSplitter*>(w)) {
    QStringList parts;
    for (int i = 0; i < s->count(); ++i)
      parts << Shape(s->widget(i));
    return (s->orientation() == Qt::Horizontal ? "H[" : "V[") + parts.join(',') + "]";
  }
  return qobject_cast<TTabGroup*>(w) ? "G" : "?";
}

// Presets 0 and 2 both give a single group. Each case gets a fresh owner, which deletes its dock
// space at the end of the round.
TEST_F(EditArea, PresetLayouts)
{
  const struct
  {
    int preset;
    const char* shape;
  } cases[] = {{0, "G"},           {2, "G"},        {3, "V[G,G]"},     {4, "H[G,G]"},
               {5, "V[G,H[G,G]]"}, {6, "V[G,G,G]"}, {7, "H[G,V[G,G]]"}};
  for (const auto& c : cases) {
    QWidget owner;
    auto* space = new TDockSpace(&owner);
    area->BuildPresetLayoutIn(space, c.preset);
    // The layout must hang under exactly one root widget, since Shape() describes only the first.
    ASSERT_EQ(space->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    QWidget* root = space->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).first();
    EXPECT_EQ(Shape(root), c.shape) << c.preset;
  }
}

// The block is taken with two groups, one group is then removed, and restoring must bring the
// second back.
TEST_F(EditArea, TheCentreBlockRestoresTheTabGroups)
{
  area->_SplitVertically(nullptr);
  const QByteArray block = area->ContentState();
  ASSERT_FALSE(block.isEmpty());
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 2);
  area->RemoveTabGroupIfEmpty(qobject_cast<TFileTabGroup*>(area->ActiveDockSpace()->TabGroups()[1]));
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 1);
  EXPECT_TRUE(area->RestoreContentState(block));
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 2);
  // A block that can't be read is refused and leaves the present arrangement as it was.
  EXPECT_FALSE(area->RestoreContentState("damaged"));
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 2);
}

} // namespace
