/*
 * Checks the remembered browser states, one for each flag: how they are created on lookup, which
 * folder they suggest, and how they pass through the tagged settings stream. The states sit in one
 * global map, so the fixture empties it before and after each test. The stream tests write into a
 * binary stream in memory and read its bytes back, without a settings file.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocFactory.h"
#include "gui/filebrowser/TFileBrowserMemento.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class FileBrowserStatesTest : public ::testing::Test
{
protected:
  void SetUp() override { g_fileBrowserStates.Clear(); }
  void TearDown() override { g_fileBrowserStates.Clear(); }
};

TEST_F(FileBrowserStatesTest, LookingUpAFlagMakesOneDefaultStateAndFindsItAgain)
{
  // The lookup itself creates the entry, so the result is not null even with an empty map.
  TFileBrowserMemento* state = FindFileBrowserState(32);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->Flag(), 32);
  EXPECT_TRUE(state->FilterText().isEmpty());
  EXPECT_TRUE(state->Folder().IsEmpty());
  EXPECT_FALSE(state->IsAutoPlay());
  EXPECT_EQ(FindFileBrowserState(32), state);
  // This lookup adds a second entry for flag 2, which is why the count below is 2.
  EXPECT_NE(FindFileBrowserState(2), state);
  EXPECT_EQ(g_fileBrowserStates.Count(), 2);
}

TEST_F(FileBrowserStatesTest, TheRelatedPathIsTheFactorysOpenPathOrTheStatesFolderOrTheDocuments)
{
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The Documents folder may not exist on a test machine, and the fallback checked below needs a
  // real folder.
  QDir().mkpath(documents);
  const QString own = TTestEnvironment::NewFolder("own");
  const QString opened = TTestEnvironment::NewFolder("opened");
  TDocFactory factory("Wave", 1, "wave-id");
  factory.SetOpenPath(opened);

  TFileBrowserMemento* audio = FindFileBrowserState(1);
  // The factory was made with the same number 1 as this state's flag, so the path set on the state
  // arrives in the factory. The next lines show the other direction: a path opened through the
  // factory is what the state returns.
  audio->SetRelatedPath(TFileName(own));
  EXPECT_EQ(factory.GetOpenPath(), own);
  factory.SetOpenPath(opened);
  EXPECT_EQ(audio->RelatedPath().qString(), opened);

  // No factory in this test carries 0, so this state relies on its own folder, and on Documents
  // while it has none.
  TFileBrowserMemento* all = FindFileBrowserState(0);
  EXPECT_EQ(all->RelatedPath().qString(), documents);
  all->SetRelatedPath(TFileName(own));
  EXPECT_EQ(all->RelatedPath().qString(), own);
  // The state still remembers the folder, but it no longer exists, so the answer falls back to
  // Documents.
  QDir(own).removeRecursively();
  EXPECT_EQ(all->RelatedPath().qString(), documents);
}

TEST_F(FileBrowserStatesTest, TheSettingsGroupGivesBackEveryStateByFlag)
{
  // Each flag gets its own text and folder, and only flag 2 has auto-play, so mixed-up states
  // would be noticed.
  for (int flag : {1, 2, 0}) {
    TFileBrowserMemento* state = FindFileBrowserState(flag);
    state->SetFilterText(QString("filter %1").arg(flag));
    state->SetRelatedPath(TFileName(QString("/music/%1").arg(flag)));
    state->SetAutoPlay(flag == 2);
  }
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "General");
  WriteFileBrowserStates(out);
  // Emptied so that whatever is found later can only come from the stream.
  g_fileBrowserStates.Clear();

  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadFileBrowserStates(in);
  EXPECT_EQ(g_fileBrowserStates.Count(), 3);
  for (int flag : {1, 2, 0}) {
    // FindEqual only searches. FindFileBrowserState would create a default state here and hide a
    // lost one.
    const TFileBrowserMemento* state = g_fileBrowserStates.FindEqual(TFileBrowserMemento(flag));
    ASSERT_NE(state, nullptr) << flag;
    EXPECT_EQ(state->FilterText(), QString("filter %1").arg(flag));
    EXPECT_EQ(state->Folder().qString(), QString("/music/%1").arg(flag));
    EXPECT_EQ(state->IsAutoPlay(), flag == 2);
  }
}

TEST_F(FileBrowserStatesTest, AMissingTagKeepsTheFieldAndAMissingSectionChangesNothing)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "General");
  {
    // The scope closes the section at the end of the block, before the bytes are taken from the
    // stream.
    TTaggedSectionScope section(out, "E", 0);
    out.SetValue(QString("Wave"), "fil");
    out.SetValue(1, "flt");
  }
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // Flag 7 differs from the stored 1, so the change proves that the flag is read. Folder and
  // auto-play have no tag in the section and must survive.
  TFileBrowserMemento state(7);
  state.SetAutoPlay(true);
  state.SetRelatedPath(TFileName("/kept"));
  EXPECT_TRUE(state.RestoreState(in, nullptr, "E", 0));
  EXPECT_TRUE(state.IsAutoPlay());
  EXPECT_EQ(state.Folder().qString(), "/kept");
  EXPECT_EQ(state.FilterText(), "Wave");
  EXPECT_EQ(state.Flag(), 1);
  // Only section E with index 0 was written. Asking for index 1 returns false and leaves the
  // fields as the first call set them.
  EXPECT_FALSE(state.RestoreState(in, nullptr, "E", 1));
  EXPECT_EQ(state.FilterText(), "Wave");

  // No group at all: the map stays as it was.
  FindFileBrowserState(5);
  TTaggedInputStream empty(TTaggedStream::kBinaryMode,
                           TTaggedOutputStream(TTaggedStream::kBinaryMode, "General").GetAsByteArray());
  ReadFileBrowserStates(empty);
  // The one state left is the one made for flag 5. Reading a stream without the group neither
  // clears the map nor adds to it.
  EXPECT_EQ(g_fileBrowserStates.Count(), 1);
}

} // namespace
