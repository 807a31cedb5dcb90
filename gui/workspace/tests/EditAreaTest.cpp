/*
 * Tests the edit area, which holds the tab groups of the open documents, along with the helpers
 * that size it, order its rows, remember its views and choose a tab group for a document. The
 * fixture builds the area with its window manager and dock factories but without a main window.
 * Tests then insert documents through the shared project and look at the tabs, the focus signal
 * and the stored layouts that result. Many steps call the area's slots directly in place of user
 * actions. Work that the area puts off until the event loop runs is forced with processEvents, and
 * pending deletions with sendPostedEvents.
 */
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileTabGroupOptions.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/FileTabGroupPrecedence.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/appkit/TWorkspace.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/transport/TransportBarPosition.h"
#include "gui/workspace/DockFactories.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TViewHistory.h"
#include "gui/workspace/TabGroupSearch.h"

#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The rows fit two rules. Up to 1920 x 1200 the minimum is half the screen, so 1366 x 768 gives
// 683 x 384. On a larger screen it is 40% of the width but at least 800, and 30% of the height but
// at least 600: 2560 x 1440 gives 1024 wide, and the 432 is raised to 600. The 1600 x 1601 row
// counts as large although its width is within the limit.
TEST(EditAreaSize, MinimumSizeFollowsTheScreen)
{
  const struct
  {
    QSize screen, minimum;
  } cases[] = {
      {{2560, 1440}, {1024, 600}},
      {{1600, 1000}, {800, 500}},
      {{1920, 1200}, {960, 600}},
      {{1921, 1201}, {800, 600}},
      {{3840, 2160}, {1536, 648}},
      {{1600, 1601}, {800, 600}},
      // Small screens: half of the screen, which leaves room for the tool windows.
      {{1280, 800}, {640, 400}},
      {{1366, 768}, {683, 384}},
      {{1024, 768}, {512, 384}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TEditArea::MinimumSizeForScreen(c.screen), c.minimum)
        << c.screen.width() << "x" << c.screen.height();
}

// Three codes have a meaning of their own: 2, 5 and -1. The others tried here, among them 0, -2
// and 1000, read as bottom, so a damaged setting still gives a visible bar.
TEST(TransportBarPosition, UnknownCodesReadAsBottom)
{
  EXPECT_EQ(TransportBarPositionFromCode(2), kTransportBarTop);
  EXPECT_EQ(TransportBarPositionFromCode(5), kTransportBarMiddle);
  EXPECT_EQ(TransportBarPositionFromCode(-1), kTransportBarHidden);
  for (int code : {0, 1, 4, 6, -2, 1000})
    EXPECT_EQ(TransportBarPositionFromCode(code), kTransportBarBottom) << code;
  using R = std::array<EEditAreaRow, 3>;
  EXPECT_EQ(EditAreaRows(kTransportBarTop), R({kRowTransportBar, kRowRibbon, kRowDocuments}));
  EXPECT_EQ(EditAreaRows(kTransportBarMiddle), R({kRowRibbon, kRowTransportBar, kRowDocuments}));
  EXPECT_EQ(EditAreaRows(kTransportBarBottom), R({kRowRibbon, kRowDocuments, kRowTransportBar}));
  // A hidden bar leaves kRowNone in the last place, so the array has three entries in every case
  // and readers have to skip that one.
  EXPECT_EQ(EditAreaRows(kTransportBarHidden), R({kRowRibbon, kRowDocuments, kRowNone}));
}

TEST(ViewHistory, EachViewOnceAtMostThirtyOneAndClosedOnesForgotten)
{
  TTextFactory factory;
  // Declared before the views, so the document outlives the views that refer to it.
  TTextDocument document(&factory);
  std::vector<std::unique_ptr<TView>> views;
  for (int i = 0; i < 40; ++i)
    views.push_back(std::make_unique<TView>(&document));
  TViewHistory history;
  history.Remember(views[0].get());
  history.Remember(views[1].get());
  // Remembering a view again moves it to the end and adds no second entry: 0, 1, 0 leaves the list
  // as 1, 0.
  history.Remember(views[0].get());
  ASSERT_EQ(history.Views().size(), 2);
  EXPECT_EQ(history.Views().last(), views[0].get());
  EXPECT_EQ(history.Previous(views[0].get()), views[1].get());
  // The view is destroyed while the history still knows it, so the history must not hand out the
  // old pointer afterwards.
  views[1].reset();
  EXPECT_EQ(history.Previous(views[0].get()), nullptr) << "a closed view is skipped";
  // The slot of the destroyed view is empty by now, so the loop also passes a null pointer to
  // Remember.
  for (auto& v : views)
    history.Remember(v.get());
  EXPECT_EQ(history.Views().size(), TViewHistory::kMaxViews);
  // The oldest views fall out first. With room for 31 of the 40, the list starts at index 40 - 31
  // = 9 and ends at 39.
  EXPECT_EQ(history.Views().first(), views[40 - TViewHistory::kMaxViews].get());
}

// Provides an edit area set up around the active file group, and two factories that differ in the
// document type they report. The factories are members, so they are still there when TearDown
// deletes the documents made from them.
class EditArea : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The dock factories are installed before Setup, and the tab groups of the active project are
    // made only after that. The command bar test, which has no fixture, keeps the same order for
    // the first two steps.
    InstallDockFactories(record, area.get(), nullptr);
    area->Setup();
    area->InstantiateActiveProjectTabGroups(nullptr, {}, false);
  }
  void TearDown() override
  {
    // The area goes before the documents and the project, so it does not react to their closing
    // while everything is taken down.
    area.reset();
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }
  // Opens a new document in the project as a visible file. The caller gets a plain pointer and may
  // delete the document to close it; what is left is deleted in TearDown.
  TTextDocument* Open(TTextFactory& factory)
  {
    auto* document = new TTextDocument(&factory);
    TProject::Instance().InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 0);
    return document;
  }

  // Declared before the area, so the window manager exists when the area is constructed.
  TWindowManager wm;
  TDockSystemFactory record;
  std::unique_ptr<TEditArea> area = std::make_unique<TEditArea>();
  TTextFactory waves;
  TTextFactory montages{"AudioMontage", kDocTypeAudioMontage, "200"};
};

// The signal carries the document losing the focus first and the one gaining it second. It must
// come once per real change, however often the same file item is activated.
TEST_F(EditArea, ActivationRunsOncePerChangeOfDocument)
{
  QSignalSpy focused(area.get(), &TEditArea::SignalNewFocusedDocument);
  area->OnActivatedFileItem(QUuid(), false);
  ASSERT_EQ(focused.size(), 1) << "the first activation runs in full, even without a document";
  EXPECT_EQ(focused[0][0].value<TDocument*>(), nullptr);
  // The same null key a second time changes nothing, so the count stays at one.
  area->OnActivatedFileItem(QUuid(), false);
  EXPECT_EQ(focused.size(), 1);

  TTextDocument* a = Open(waves);
  TTextDocument* b = Open(montages);
  const QUuid keyA = TProject::Instance().FindFirstFileItemReferringTo(a)->key;
  const QUuid keyB = TProject::Instance().FindFirstFileItemReferringTo(b)->key;
  // Puts the focus on b first, so that the change recorded after the clear is exactly the step
  // from b to a.
  area->_ActivatedFileItem(keyB, false);
  focused.clear();
  area->_ActivatedFileItem(keyA, false);
  area->_ActivatedFileItem(keyA, false);
  ASSERT_EQ(focused.size(), 1);
  EXPECT_EQ(focused[0][0].value<TDocument*>(), b);
  EXPECT_EQ(focused[0][1].value<TDocument*>(), a);
  EXPECT_EQ(area->CurrentDocType(), kDocTypeWave);
  area->_ActivatedFileItem(keyB, false);
  ASSERT_EQ(focused.size(), 2);
  EXPECT_EQ(focused[1][0].value<TDocument*>(), a);
  EXPECT_EQ(area->CurrentDocType(), kDocTypeAudioMontage);
  // The window manager is told the name of the kind, which here is the first argument of the
  // montages factory, and not the number of the type.
  EXPECT_EQ(wm.CurrentDocumentKind(), "AudioMontage");

  // The focused document closes: the other one gets the focus once the
  // closed one is gone, never from the document being destroyed.
  delete b;
  EXPECT_EQ(focused.size(), 2) << "nothing is activated while the document is destroyed";
  // The focus is handed over by a queued call that runs here, after the destructor has finished.
  QCoreApplication::processEvents();
  ASSERT_EQ(focused.size(), 3);
  // The closed document is reported as null, so receivers get no pointer to an object that is
  // already gone.
  EXPECT_EQ(focused[2][0].value<TDocument*>(), nullptr);
  EXPECT_EQ(focused[2][1].value<TDocument*>(), a);
}

TEST_F(EditArea, EveryOpenedFileGetsOneTab)
{
  TTextDocument* a = Open(waves);
  const QUuid key = TProject::Instance().FindFirstFileItemReferringTo(a)->key;
  TFileTabGroup* group = area->FindTabGroupOfFileItem(key);
  ASSERT_NE(group, nullptr);
  // The item already has its tab. Neither this catch-up nor the repeated insertion notice below
  // may give it a second one.
  area->InsertMissingFileItems();
  TFilePlacement placement = TFilePlacement::DefaultValid();
  area->_InsertedFileItem(key, placement, false);
  // Counted over all the tab groups, since a duplicate could also turn up in another group.
  int tabs = 0;
  for (TTabGroup* g : area->ActiveDockSpace()->TabGroups())
    tabs += g->count();
  EXPECT_EQ(tabs, 1);
  // Closing the file takes its tab away.
  delete a;
  // The closed tab is deleted with deleteLater. Sending the deferred deletions runs them now,
  // without waiting for an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(area->FindTabPanel(key.toByteArray()), nullptr);
}

TEST_F(EditArea, InsertingIntoAGroupNeverArrangedBuildsItsLayoutFirst)
{
  TFileGroup* second = TProject::Instance().CreateEmptyFileGroup("Second");
  second->layoutPreset = kLayoutPresetTwoTabGroupsVert;
  // The placement names only the file group, no tab group, so the area has to pick one from the
  // arrangement it has just built.
  TFilePlacement placement;
  placement.SetFileGroup(second->key);
  auto* document = new TTextDocument(&waves);
  TFileItem* item = TProject::Instance().InsertDoc(document, TDocManager::kVisible, placement, 0);
  ASSERT_NE(item, nullptr);
  TDockSite* site = area->FindDockSite(second->key);
  ASSERT_NE(site, nullptr);
  ASSERT_EQ(site->DockSpace()->TabGroups().size(), 2);
  // The preset's two groups exist before the tab is placed, and the tab goes into the first of
  // them.
  EXPECT_EQ(site->DockSpace()->TabGroups()[0]->TabIndexFromUuid(item->key), 0);
  // The preset is used up once it has been built. If it stayed set, it could be applied again over
  // the arrangement the user has made since.
  EXPECT_EQ(second->layoutPreset, 0);
  EXPECT_NE(site, area->CurrentDockSite()) << "the group's site is made, not shown";
}

TEST_F(EditArea, SavingALayoutCapturesTheGroupsOwnSite)
{
  TFileGroup* active = TProject::Instance().ActiveFileGroup();
  TFileGroup* never = TProject::Instance().CreateEmptyFileGroup("Never shown");
  // Null is accepted and does nothing.
  area->_SaveLayoutOf(nullptr);
  area->_SaveLayoutOf(never);
  EXPECT_TRUE(never->layout.isEmpty()) << "a group without a site gets nothing, not the visible one";
  area->_SaveLayout();
  // Without an argument the layout of the active file group is saved, taken from the site that is
  // visible now.
  EXPECT_EQ(active->layout, area->CurrentDockSite()->CaptureLayout());
}

// Describes a dock space's arrangement: H[..] and V[..] splitters, G groups.
QString Shape(QWidget* w)
{
  // Works down the tree from a splitter to its parts: two tab groups side by side give H[G,G], and
  // a group to the left of two stacked ones gives H[G,V[G,G]]. A widget of any other class shows
  // up as a question mark.
  if (auto* s = qobject_cast<QSplitter*>(w)) {
    QStringList parts;
    for (int i = 0; i < s->count(); ++i)
      parts << Shape(s->widget(i));
    return (s->orientation() == Qt::Horizontal ? "H[" : "V[") + parts.join(',') + "]";
  }
  return qobject_cast<TTabGroup*>(w) ? "G" : "?";
}

// The names of the presets do not follow the splitter's orientation: kLayoutPresetTwoTabGroupsHorz
// stacks its groups in a vertical splitter, and kLayoutPresetTwoTabGroupsVert sets them side by
// side. kLayoutPresetThreeTabGroupsVert, however, stacks three. Go by the shapes in the table.
TEST_F(EditArea, PresetLayouts)
{
  const struct
  {
    EDockSpaceLayoutPreset preset;
    const char* shape;
  } cases[] = {{kLayoutPresetNone, "G"},
               {kLayoutPresetSingleTabGroup, "G"},
               {kLayoutPresetTwoTabGroupsHorz, "V[G,G]"},
               {kLayoutPresetTwoTabGroupsVert, "H[G,G]"},
               {kLayoutPresetThreeTabGroupsHorz, "V[G,H[G,G]]"},
               {kLayoutPresetThreeTabGroupsVert, "V[G,G,G]"},
               {kLayoutPresetThreeTabGroupsExt, "H[G,V[G,G]]"}};
  for (const auto& c : cases) {
    // Each case gets a fresh owner, which deletes its dock space at the end of the round, so no
    // arrangement carries over to the next preset.
    QWidget owner;
    auto* space = new TDockSpace(&owner);
    area->BuildPresetLayoutIn(space, c.preset);
    // A dock space must have exactly one root widget, be it a group or a splitter. The ASSERT also
    // protects the call of first() on the next line.
    ASSERT_EQ(space->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    QWidget* root = space->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).first();
    EXPECT_EQ(Shape(root), c.shape) << c.preset;
  }
}

// The stored block holds two groups. One of them is removed, and restoring the block brings the
// number back from one to two.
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
  // A block that cannot be read is refused with false, and the existing arrangement stays as it
  // is.
  EXPECT_FALSE(area->RestoreContentState("damaged"));
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 2);
}

QByteArray Options(int mask)
{
  TFileTabGroupOptions options;
  // The mask is stored in the same bytes that a tab group takes as its second key, so tests can
  // create groups with a chosen precedence.
  options.precedence = mask;
  return options.ToByteArray();
}

TEST(FileTabGroupOptions, StoredUnderFlgAndReadBackWithDefaults)
{
  const QByteArray bytes = Options(3);
  EXPECT_EQ(TFileTabGroupOptions::FromByteArray(bytes).precedence, 3);
  EXPECT_TRUE(bytes.contains("FileTabGroupOptions"));
  EXPECT_TRUE(bytes.contains("flg"));
  // Empty bytes, unreadable bytes and a stored -1 all come out as no precedence, so a caller needs
  // no separate check for a failed read.
  for (const QByteArray& other : {QByteArray(), QByteArray("damaged"), Options(-1)})
    EXPECT_EQ(TFileTabGroupOptions::FromByteArray(other).precedence, TFileTabGroupOptions::kNoPrecedence);
  QWidget owner;
  auto* space = new TDockSpace(&owner);
  TFileTabGroup group(space, "id", Options(2));
  EXPECT_EQ(group.Precedence(), 2);
  group.SetPrecedence(32);
  // The group writes the new mask back into its second key. Changing only the value in memory
  // would lose it when the layout is saved.
  EXPECT_EQ(TFileTabGroupOptions::FromByteArray(group.SecondKey()).precedence, 32)
      << "layouts keep the change";
}

// The rows fit these levels: exact needs the mask to equal the type, shared needs a common bit in
// a mask other than -1, and any also accepts -1. So mask 3 with type 1 is shared but not exact,
// mask -1 qualifies only at the last level, and mask 0 at none.
TEST(FileTabGroupPrecedence, LevelsOfAMask)
{
  const struct
  {
    int mask, type;
    bool exact, shared, any;
  } cases[] = {{1, 1, true, true, true},    {3, 1, false, true, true},   {-1, 1, false, false, true},
               {-1, 2, false, false, true}, {2, 1, false, false, false}, {0, 1, false, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(QualifiesAtAffinity(c.mask, c.type, kAffinityExact), c.exact) << c.mask << " " << c.type;
    EXPECT_EQ(QualifiesAtAffinity(c.mask, c.type, kAffinityShared), c.shared) << c.mask << " " << c.type;
    EXPECT_EQ(QualifiesAtAffinity(c.mask, c.type, kAffinityAny), c.any) << c.mask << " " << c.type;
  }
}

// The edit area's visible site with groups of the given masks, side by side.
QList<TFileTabGroup*> GroupsWithMasks(TEditArea& area, const QList<int>& masks)
{
  TDockSpace* space = area.ActiveDockSpace();
  for (TTabGroup* g : space->TabGroups())
    space->RemoveTabGroup(g);
  QList<TFileTabGroup*> groups;
  // Each group is added at the right edge, so the list runs from left to right in the order of the
  // masks. A new unique id keeps the groups apart in searches by key.
  for (int mask : masks)
    groups << qobject_cast<TFileTabGroup*>(
        space->AddTabGroupAtEdge(TDockSpace::kRight, QUuid::createUuid().toByteArray(), Options(mask)));
  return groups;
}

// The masks are -1, 1 and 3. A wave, type 1, matches the second group exactly; a montage, type 2,
// shares a bit with the third; type 32 is left with the group that takes any kind. The level
// reached is returned along with the group.
TEST_F(EditArea, TheBestTabGroupOfADockSpaceByLevel)
{
  QList<TFileTabGroup*> g = GroupsWithMasks(*area, {-1, 1, 3});
  TDockSpace& space = *area->ActiveDockSpace();
  // Starts at a value that is none of the levels, so the checks show that the search really writes
  // it.
  int level = -5;
  EXPECT_EQ(FindBestTabGroupToHostDocument(space, kDocTypeWave, false, &level), g[1]);
  EXPECT_EQ(level, kAffinityExact);
  EXPECT_EQ(FindBestTabGroupToHostDocument(space, kDocTypeAudioMontage, false, &level), g[2]);
  EXPECT_EQ(level, kAffinityShared);
  EXPECT_EQ(FindBestTabGroupToHostDocument(space, 32, false, &level), g[0]);
  EXPECT_EQ(level, kAffinityAny);
  space.StampActiveTabGroup(g[0]);
  // Now two groups take any kind of document, and the one stamped as active is preferred.
  g[2]->SetPrecedence(-1);
  EXPECT_EQ(FindBestTabGroupToHostDocument(space, 32, false, &level), g[0]) << "the current group first";

  g = GroupsWithMasks(*area, {2, 4});
  space.StampActiveTabGroup(g[1]);
  // Masks 2 and 4 have no bit in common with a wave, so the search finds nothing unless it is
  // forced; then it returns the active group and reports the forced level.
  EXPECT_EQ(FindBestTabGroupToHostDocument(space, kDocTypeWave, false, &level), nullptr);
  EXPECT_EQ(FindBestTabGroupToHostDocument(space, kDocTypeWave, true, &level), g[1]);
  EXPECT_EQ(level, kAffinityForced);
}

TEST_F(EditArea, NewDocumentsGoToTheBestGroupOfEverySiteAndStoredLayout)
{
  TProject& project = TProject::Instance();
  const QUuid visibleKey = project.ActiveFileGroup()->key;
  QList<TFileTabGroup*> visible = GroupsWithMasks(*area, {-1, 3});

  // A group shown once (its own site, not visible) and one only stored.
  TFileGroup* shown = project.CreateEmptyFileGroup("Shown");
  // Creates the site without showing it, so the search has a live site besides the visible one.
  TDockSite* shownSite = area->FindOrCreateDockSite(shown);
  TTabGroup* shownWave =
      shownSite->DockSpace()->AddTabGroupAtEdge(TDockSpace::kFill, "shown-wave", Options(1));
  TFileGroup* stored = project.CreateEmptyFileGroup("Stored");
  {
    // A temporary site that only produces the stored layout. It is gone before the search, so this
    // file group can be judged only by its saved bytes.
    TDockSite site;
    site.DockSpace()->AddTabGroupAtEdge(TDockSpace::kFill, "stored-any", Options(-1));
    site.DockSpace()->AddTabGroupAtEdge(TDockSpace::kRight, "stored-podcast", Options(32));
    stored->layout = site.CaptureLayout();
  }

  QUuid key;
  EXPECT_EQ(area->FindTabGroupToHostDocument(kDocTypeWave, false, &key), shownWave->Key())
      << "level 1 in another site beats level 2 in the visible one";
  EXPECT_EQ(key, shown->key);
  // Mask 3 in the visible site shares the montage's bit, and no group in the three places has a
  // mask of exactly 2, so the shared match wins. The key of its file group is returned through the
  // last argument.
  EXPECT_EQ(area->FindTabGroupToHostDocument(kDocTypeAudioMontage, false, &key), visible[1]->Key());
  EXPECT_EQ(key, visibleKey);
  EXPECT_EQ(area->FindTabGroupToHostDocument(32, false, &key), "stored-podcast")
      << "a stored layout answers at the exact level";
  EXPECT_EQ(key, stored->key);

  // At level 3 the shown sites win; a stored layout answers only at its exact level.
  visible[0]->SetPrecedence(2);
  // With these masks the live groups take only type 2, so nothing on a live site matches type 4.
  visible[1]->SetPrecedence(2);
  qobject_cast<TFileTabGroup*>(shownWave)->SetPrecedence(2);
  EXPECT_EQ(area->FindTabGroupToHostDocument(4, false, &key), "stored-any");
  stored->layout.clear();
  // With the stored layout gone as well, an unforced search returns an empty id, and callers have
  // to allow for that.
  EXPECT_EQ(area->FindTabGroupToHostDocument(4, false, &key), QByteArray());
  EXPECT_EQ(area->FindTabGroupToHostDocument(4, true, &key),
            area->ActiveDockSpace()->CurrentTabGroup()->Key())
      << "forced: the visible site's current group";
  EXPECT_EQ(key, visibleKey);
}

// A placement names its tab group and a position there; a position past
// the tabs or a code puts the tab after the last one, and a tab group that
// is not there gives the first group the tab. Without a tab group named,
// the window's search puts a kind of document where its precedence is.
TEST_F(EditArea, ATabGoesWhereItsPlacementOrTheSearchForItsKindPutsIt)
{
  area->_SplitVertically(nullptr);
  const QList<TTabGroup*> groups = area->ActiveDockSpace()->TabGroups();
  ASSERT_EQ(groups.size(), 2);
  // Inserts a document at the given tab group and position of the active file group and returns
  // the key of its file item, or a null key if nothing was inserted.
  const auto insert = [](TTextFactory& factory, const QByteArray& tabGroup, int position) {
    TFilePlacement placement = TFilePlacement::DefaultValid();
    placement.SetFileGroup(TProject::Instance().ActiveFileGroupKey());
    placement.SetTabGroupId(tabGroup);
    placement.SetTabPosition(position);
    TFileItem* item =
        TProject::Instance().InsertDoc(new TTextDocument(&factory), TDocManager::kVisible, placement, 0);
    return item ? item->key : QUuid();
  };
  const QUuid last = insert(waves, groups[1]->Key(), kTabPosAfterLast);
  // Inserted at 0 in front of the tab already there, which moves to 1. The position 99 that
  // follows is past the end and becomes 2.
  const QUuid first = insert(waves, groups[1]->Key(), 0);
  const QUuid pastTheEnd = insert(waves, groups[1]->Key(), 99);
  // The group id is unknown, so the tab goes to the first tab group at the position asked for.
  const QUuid elsewhere = insert(waves, "no such tab group", 0);
  EXPECT_EQ(groups[1]->TabIndexFromUuid(first), 0);
  EXPECT_EQ(groups[1]->TabIndexFromUuid(last), 1);
  EXPECT_EQ(groups[1]->TabIndexFromUuid(pastTheEnd), 2);
  EXPECT_EQ(groups[0]->TabIndexFromUuid(elsewhere), 0);

  // The search is shared by the whole process and holds a plain pointer to this area. The
  // destructor removes it at the end of the test, before TearDown destroys the area.
  struct TSearchInstalled
  {
    explicit TSearchInstalled(TEditArea* area)
    {
      TFilePlacement::SetTabGroupSearch([area](QUuid* group, bool inGroup, int docType, bool force) {
        // If the file group is already settled, only its own site is searched. Otherwise all the
        // file groups are, and the group chosen is written back through the pointer.
        return inGroup ? area->BestTabGroupIdInSite(area->FindDockSite(*group), docType, force)
                       : area->FindTabGroupToHostDocument(docType, force, group);
      });
    }
    ~TSearchInstalled() { TFilePlacement::SetTabGroupSearch({}); }
  } search(area.get());
  // The masks are set only now, so the four insertions above were placed by their named tab group
  // alone.
  qobject_cast<TFileTabGroup*>(groups[0])->SetPrecedence(kDocTypeWave);
  qobject_cast<TFileTabGroup*>(groups[1])->SetPrecedence(kDocTypeAudioMontage);
  TTextDocument* montage = Open(montages);
  TTextDocument* wave = Open(waves);
  EXPECT_GE(groups[1]->TabIndexFromUuid(TProject::Instance().FindFirstFileItemReferringTo(montage)->key), 0);
  EXPECT_GE(groups[0]->TabIndexFromUuid(TProject::Instance().FindFirstFileItemReferringTo(wave)->key), 0);

  // A group never shown gets its preset's groups first, then the search chooses among them.
  TFileGroup* arranged = TProject::Instance().CreateEmptyFileGroup("Never shown");
  // The preset is only noted on the file group here; the three tab groups come into being when the
  // document is inserted.
  arranged->layoutPreset = kLayoutPresetThreeTabGroupsExt;
  TFilePlacement into;
  into.SetFileGroup(arranged->key);
  TFileItem* item = TProject::Instance().InsertDoc(new TTextDocument(&waves), TDocManager::kVisible, into, 0);
  ASSERT_TRUE(item);
  TDockSite* site = area->FindDockSite(arranged->key);
  ASSERT_TRUE(site);
  ASSERT_EQ(site->DockSpace()->TabGroups().size(), 3);
  EXPECT_EQ(site->DockSpace()->TabGroups()[2]->TabIndexFromUuid(item->key), 0)
      << "not in the audio files' group of the preset";
}

TEST_F(EditArea, AViewMovesToTheTabGroupItIsDroppedOn)
{
  QList<TFileTabGroup*> g = GroupsWithMasks(*area, {-1, -1});
  TTextDocument* document = Open(waves);
  const QUuid item = TProject::Instance().FindFirstFileItemReferringTo(document)->key;
  ASSERT_EQ(area->FindTabGroupOfFileItem(item), g[0]);
  TFilePlacement source = TFilePlacement::DefaultValid();
  source.SetFileGroup(TProject::Instance().ActiveFileGroup()->key);
  source.SetTabGroupId(g[0]->Key());
  // The target starts as a copy of the source, so the first move is a drop of the tab on its own
  // group.
  TFilePlacement target = source;
  area->MoveViewToPlacement(source, document->GetId(), target);
  EXPECT_EQ(area->FindTabGroupOfFileItem(item), g[0]) << "dropped on its own group: nothing moves";
  target.SetTabGroupId(g[1]->Key());
  area->MoveViewToPlacement(source, document->GetId(), target);
  EXPECT_EQ(area->FindTabGroupOfFileItem(item), g[1]);
  EXPECT_EQ(g[0]->count(), 0);
  // Deletes the old tab for real. A view that still belonged to it would be destroyed along with
  // it, which the next check would notice.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(document->GetViews().isEmpty()) << "the view survives the old tab";
  // Surviving is not enough: the view must now sit inside the tab of the second group.
  EXPECT_TRUE(g[1]->widget(0)->isAncestorOf(TView::Of(document->GetViews().first())));
  area->MoveViewToPlacement(source, QUuid::createUuid(), target); // a document that is gone: nothing
}

TEST_F(EditArea, NewFileGroupsAreShownWithTheirPresetArrangement)
{
  TProject& project = TProject::Instance();
  Open(waves);
  TFileGroup* first = project.ActiveFileGroup();
  // Creates a file group, makes it active and builds its preset, so the project's active group is
  // different afterwards.
  area->_NewTwoTabGroupsVert();
  TFileGroup* second = project.ActiveFileGroup();
  ASSERT_NE(second, first);
  EXPECT_EQ(area->CurrentDockSite()->FileGroupKey(), second->key);
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 2);
  EXPECT_EQ(second->layoutPreset, 0);
  EXPECT_FALSE(first->layout.isEmpty()) << "the group left keeps its arrangement";

  // Modelled on the active group: its arrangement, without its files.
  area->_NewAsActiveFileGroup();
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 2);
  QSet<QByteArray> ids;
  for (TDockSite* site : {area->FindDockSite(second->key), area->CurrentDockSite()})
    for (TTabGroup* g : site->DockSpace()->TabGroups()) {
      ids << g->Key();
      EXPECT_EQ(g->count(), 0);
    }
  // Two sites with two groups each must give four different ids. Taking over the ids along with
  // the arrangement would leave two, and a search by key could then reach the wrong site.
  EXPECT_EQ(ids.size(), 4) << "every tab group has its own id";

  project.SetActiveFileGroup(first->key);
  EXPECT_EQ(area->CurrentDockSite()->FileGroupKey(), first->key);
  // Going back shows the first file group's own site again, with its single tab group.
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 1);
}

// Records what the edit area asks of the backstage view, which it reports shown.
class TBackstageRecorder : public IWorkspaceBackstage
{
public:
  bool IsVisible() const override { return true; }
  void ConfigureForDocumentType(int docType) override { calls << QString("type %1").arg(docType); }
  void ConfigureForDocument(TDocument* document) override
  {
    calls << (document ? "document" : "no document");
  }
  void OpenPage(int page, int subPage) override { calls << QString("page %1 %2").arg(page).arg(subPage); }
  QStringList calls;
};

// New works without a document, while Open and Save As are skipped until one is active. When a
// document gets the focus, the backstage is told its type first and then the document itself.
TEST_F(EditArea, TheBackstageFollowsTheFocusAndOpensItsPages)
{
  TBackstageRecorder backstage;
  area->SetBackstage(&backstage);
  area->_OpenBackstageNewPage();
  area->_OpenBackstageOpenPage();
  area->_QuickSaveAs();
  EXPECT_EQ(backstage.calls, QStringList({"page 0 2"})) << "without an active document only New opens";
  backstage.calls.clear();
  TTextDocument* a = Open(montages);
  area->_ActivatedFileItem(TProject::Instance().FindFirstFileItemReferringTo(a)->key, false);
  EXPECT_EQ(backstage.calls, QStringList({"type 2", "document"}));
  backstage.calls.clear();
  area->_OpenBackstageNewPage();
  area->_OpenBackstageOpenPage();
  area->_QuickSaveAs();
  // With a montage, type 2, in focus, all three pages are opened at sub-page 2.
  EXPECT_EQ(backstage.calls, QStringList({"page 0 2", "page 1 2", "page 3 2"}));
  // The recorder is a local object and the area lives on until TearDown, so the area has to let go
  // of it here.
  area->SetBackstage(nullptr);
}

TEST_F(EditArea, TheLogoAndTheTabsFollowTheDocuments)
{
  waves.SetIconName(QStringLiteral("podcast 16"));
  waves.SetStyledTitle("<color1>AUDIO</color1><color2>EDITOR</color2>");
  TTextDocument* a = Open(waves);
  const QUuid key = TProject::Instance().FindFirstFileItemReferringTo(a)->key;
  area->_ActivatedFileItem(key, false);
  EXPECT_EQ(area->Ribbon()->LogoPixmap().size(), QSize(48, 48));
  // A value that is clearly not a title, so the check below shows that the call replaces it.
  QString name = "kept";
  EXPECT_FALSE(area->DocTypeIconAndName(&name).isNull());
  EXPECT_EQ(name, "<color1>AUDIO</color1><color2>EDITOR</color2>");
  waves.SetStyledTitle(QString());
  area->DocTypeIconAndName(&name);
  // With no styled title set, the kind's plain name is used, so the caller still gets something to
  // show.
  EXPECT_EQ(name, "Text File");

  a->SetFileName(TFileName(QStringLiteral("/music/renamed.wav")));
  TFileTabGroup* group = area->FindTabGroupOfFileItem(key);
  const int tab = group->TabIndexFromUuid(key);
  // The tab follows the view's caption at once, unsaved changes marked.
  EXPECT_EQ(group->TabBar()->tabText(tab), "renamed");
  a->SetChangedStatus(true);
  EXPECT_EQ(group->TabBar()->tabText(tab), "renamed*");
  a->SetChangedStatus(false);
  area->RefreshTabOfDocument(a);
  EXPECT_EQ(group->TabBar()->tabText(tab), "renamed");
  // Null is accepted, so callers need not check for an active document first.
  area->RefreshTabOfDocument(nullptr);
  EXPECT_EQ(area->FirstTabSelection(), QSet<QUuid>({key}));
}

// A main window that records the drops handed to it.
class TDropWorkspace : public TDocWorkspace
{
public:
  TDropWorkspace() : TDocWorkspace(nullptr, "Drops", "DropRegistry", 0, {}) {}
  // Records one line per drop: 1 or 0 for whether it goes to the active file group, then the tab
  // group id, the tab position and the dropped text.
  void OnDropEvent(QDropEvent* event, const TFilePlacement& placement) override
  {
    drops << QString("%1 %2 %3 %4")
                 .arg(placement.FileGroup() == TProject::Instance().ActiveFileGroupKey())
                 .arg(QString(placement.TabGroupId()))
                 .arg(placement.TabPosition())
                 .arg(QString(event->mimeData()->data("text/plain")));
  }
  QStringList drops;
};

TEST_F(EditArea, ADropIsHandledInItsSecondPass)
{
  TDropWorkspace window;
  area->SetMainWindow(&window, window.GetActionRegistry());
  auto data = std::make_unique<QMimeData>();
  data->setText("dropped");
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  // QWidget's own event() is protected, while QObject's is public, so the drop is delivered
  // through the base class. The call is direct and returns when the first pass is over.
  static_cast<QObject*>(area.get())->event(&drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(window.drops.isEmpty()) << "the first pass only accepts";
  data.reset(); // the source's data may go once the drop is accepted
  QCoreApplication::processEvents();
  // The drop is handed over from the event loop. The text arrives although the source's data has
  // been deleted, so the area must have taken its own copy during the first pass.
  EXPECT_EQ(window.drops, QStringList({"1 EditArea -97 dropped"}));
  area->SetMainWindow(nullptr, nullptr);
}

TEST(EditAreaCommandBar, RegisteredCommandsInTheirOrder)
{
  TWindowManager wm;
  TDockSystemFactory record;
  TActionRegistry registry("Bar");
  // These commands exist before the bar is built. QuickForwards in the list below matches the last
  // of them, while no key for going backwards appears.
  for (const char* key : {"ActSave", "ActUndo2", "ActRedo2", "ActNavigateForwards2"})
    registry.CreateAction(key);
  TEditArea area;
  InstallDockFactories(record, &area, nullptr);
  // The registry is handed over before Setup. There is no main window here, so the first argument
  // is null.
  area.SetMainWindow(nullptr, &registry);
  area.Setup();
  EXPECT_EQ(area.Ribbon()->QuickAccessKeys(),
            QList<QByteArray>({"QuickNew", "QuickOpen", "QuickSave", "QuickSaveAs", "QuickUndo", "QuickRedo",
                               "QuickForwards"}));
  EXPECT_EQ(registry.Find("ActSave")->whatsThis(), "Save active file.");
  EXPECT_EQ(area.Ribbon()->QuickAccessCustomizeAction()->toolTip(), "Customize Command Bar");
  // This test does not use the fixture, so it has to end the project that it shares with the
  // others itself.
  TProject::Instance().EndProject();
}

TEST_F(EditArea, TheFocusFollowsTheTabGroupTheUserWorksIn)
{
  QList<TFileTabGroup*> g = GroupsWithMasks(*area, {-1, -1});
  TTextDocument* a = Open(waves);
  TTextDocument* b = Open(waves);
  const QUuid keyB = TProject::Instance().FindFirstFileItemReferringTo(b)->key;
  TFilePlacement source = TFilePlacement::DefaultValid();
  source.SetFileGroup(TProject::Instance().ActiveFileGroupKey());
  source.SetTabGroupId(g[0]->Key());
  TFilePlacement target = source;
  target.SetTabGroupId(g[1]->Key());
  // Moves b into the second group, so that each group holds one document and a change of group is
  // also a change of document.
  area->MoveViewToPlacement(source, b->GetId(), target);
  area->_ActivatedFileItem(TProject::Instance().FindFirstFileItemReferringTo(a)->key, false);
  ASSERT_EQ(area->FindTabGroupOfFileItem(keyB), g[1]);
  // Created only after the preparations, so it counts nothing but the focus changes below.
  QSignalSpy focused(area.get(), &TEditArea::SignalNewFocusedDocument);
  // Stands for the keyboard focus moving into the second group's tab: the first argument is the
  // widget left, the second the one entered.
  area->_FocusChanged(nullptr, g[1]->widget(0));
  EXPECT_EQ(area->ActiveTabGroup(), g[1]);
  ASSERT_EQ(focused.size(), 1);
  EXPECT_EQ(focused[0][1].value<TDocument*>(), b);
  area->_FocusChanged(nullptr, g[1]->widget(0));
  EXPECT_EQ(focused.size(), 1) << "the same group again changes nothing";
}

TEST_F(EditArea, TheOptionsMenuOfATabGroupSplitsAndMaximizesIt)
{
  TTabGroup* group = area->ActiveDockSpace()->TabGroups().value(0);
  ASSERT_NE(group, nullptr);
  auto* button = group->findChild<QToolButton*>("FileTabGroupOptions");
  ASSERT_TRUE(button && button->menu());
  QMenu* menu = button->menu();
  // Entries are found by their data and not by their text, because the text of Maximize changes
  // with its state.
  const auto entry = [menu](const char* data) {
    for (QAction* action : menu->actions())
      if (action->data().toString() == data)
        return action;
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_TRUE(entry("Maximize") && entry("SplitVertically") && entry("SplitHorizontally"));
  // The entries are enabled or disabled just before the menu opens, so the signal is emitted by
  // hand before reading them, and again after the splits.
  emit menu->aboutToShow();
  EXPECT_TRUE(entry("SplitVertically")->isEnabled());
  EXPECT_FALSE(entry("Maximize")->isEnabled()) << "one group has nothing to hide";
  entry("SplitVertically")->trigger();
  entry("SplitHorizontally")->trigger();
  // Each split adds one tab group, so two splits turn one group into three.
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 3);
  emit menu->aboutToShow();
  EXPECT_TRUE(entry("Maximize")->isEnabled());
  entry("Maximize")->trigger();
  EXPECT_EQ(entry("Maximize")->text(), "Show Other File Tab Groups");
  entry("Maximize")->trigger();
  EXPECT_EQ(entry("Maximize")->text(), "Hide Other File Tab Groups");
  QAction outside;
  // The empty qOverload picks the slot without parameters, which the menu entries use as well.
  // This action belongs to no tab group, so the slot has nothing to split and the number stays at
  // three.
  QObject::connect(&outside, &QAction::triggered, area.get(), qOverload<>(&TEditArea::_SplitVertically));
  outside.trigger();
  EXPECT_EQ(area->ActiveDockSpace()->TabGroups().size(), 3) << "an entry of no tab group splits nothing";
}

} // namespace
