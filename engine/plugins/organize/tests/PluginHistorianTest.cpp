/*
 * Checks how plug-in uses are recorded per context and in a common list, kept in a text file
 * between runs and turned into the recent part of a menu. A use passes through AddPlugin into the
 * list of its context and the list of kAny, newest first. GetRecentPlugins then reads one of these
 * lists and drops keys that the registry does not know or the context does not allow. The tests
 * that look at the file let the historian go out of scope first.
 */
#include "engine/plugins/organize/PluginTreeBuilder.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "engine/plugins/organize/tests/OrganizeFixture.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QFileInfo>
#include <QSignalSpy>

namespace {

using TPluginHistorianTest = TOrganizeFixture;

QString HistoryFile(const char* name)
{
  return TTestEnvironment::NewFolder(name) + "/Cache/lru_plugins.txt";
}

TEST_F(TPluginHistorianTest, AUseGoesToTheFrontOfItsContextAndOfTheCommonList)
{
  TPluginHistorian historian(HistoryFile("lru-front"));
  QSignalSpy spy(&historian, &TPluginHistorian::SignalAddedPlugin);
  historian.AddPlugin("a", EPluginContext::kMasterSection);
  historian.AddPlugin("b", EPluginContext::kMontageClip);
  historian.AddPlugin("a", EPluginContext::kMontageClip);
  EXPECT_EQ(historian.GetList(EPluginContext::kMasterSection), (QList<QByteArray>{"a"}));
  EXPECT_EQ(historian.GetList(EPluginContext::kMontageClip), (QList<QByteArray>{"a", "b"}));
  EXPECT_EQ(historian.GetList(EPluginContext::kAny), (QList<QByteArray>{"a", "b"}));
  // Three uses in specific contexts signal twice each, 3 x 2 = 6. Signals 4 and 5 therefore belong
  // to the third use, with its own context announced before the common list.
  EXPECT_EQ(spy.count(), 6);
  EXPECT_EQ(spy.at(4).at(1).value<EPluginContext>(), EPluginContext::kMontageClip);
  EXPECT_EQ(spy.at(5).at(1).value<EPluginContext>(), EPluginContext::kAny);

  // A use in context 0 is recorded and announced once.
  spy.clear();
  historian.AddPlugin("c", EPluginContext::kAny);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(historian.GetList(EPluginContext::kAny).first(), "c");
}

TEST_F(TPluginHistorianTest, ListsKeepTheHundredLatest)
{
  TPluginHistorian historian(HistoryFile("lru-cap"));
  // The uses run from p0 to p100, one more than fits, so p0, the oldest, falls out and p1 becomes
  // the last.
  for (int i = 0; i < 101; ++i)
    historian.AddPlugin("p" + QByteArray::number(i), EPluginContext::kBatch);
  for (EPluginContext context : {EPluginContext::kBatch, EPluginContext::kAny}) {
    const QList<QByteArray>& list = historian.GetList(context);
    // An assertion that ends the test here, since first() and last() must not be called on an
    // empty list.
    ASSERT_EQ(list.size(), TPluginHistorian::kMaxEntries);
    EXPECT_EQ(list.first(), "p100");
    EXPECT_EQ(list.last(), "p1");
  }
}

TEST_F(TPluginHistorianTest, TheFileRoundTripsAndIsWrittenOnlyAfterAChange)
{
  const QString file = HistoryFile("lru-file");
  {
    TPluginHistorian historian(file);
    // These keys hold brackets and a slash, characters that the file also uses for its section
    // headers and its "id/0" entries, so they must survive the round trip unchanged.
    historian.AddPlugin("{AB-12}", EPluginContext::kPostMaster);
    historian.AddPlugin("[eq/7]", EPluginContext::kMontageOutput);
  }
  ASSERT_TRUE(QFileInfo::exists(file));
  const QByteArray written = TTestEnvironment::ReadFile(file);
  EXPECT_TRUE(written.contains("[lru.PostMaster]")) << written.constData();
  // The section name on disk differs from the enumerator kMontageOutput. It is part of the file
  // format, so renaming it would orphan lists already saved.
  EXPECT_TRUE(written.contains("[lru.MasterOutput]")) << written.constData();
  {
    TPluginHistorian historian(file);
    EXPECT_FALSE(historian.IsDirty());
    EXPECT_EQ(historian.GetList(EPluginContext::kPostMaster), (QList<QByteArray>{"{AB-12}"}));
    EXPECT_EQ(historian.GetList(EPluginContext::kMontageOutput), (QList<QByteArray>{"[eq/7]"}));
    EXPECT_EQ(historian.GetList(EPluginContext::kAny), (QList<QByteArray>{"[eq/7]", "{AB-12}"}));
    // Removed while the historian is still alive: if its end wrote the file regardless of changes,
    // the file would be back after this block.
    ASSERT_TRUE(QFile::remove(file));
  }
  EXPECT_FALSE(QFileInfo::exists(file)) << "a run without a use does not rewrite the file";
}

TEST_F(TPluginHistorianTest, ReadingASectionStopsAtTheFirstMissingIndex)
{
  const QString file = HistoryFile("lru-gap");
  // Index 2 is missing, so reading ends after "two" and id/3 is not reached.
  ASSERT_TRUE(TTestEnvironment::WriteFile(file, "[lru.Batch]\nid/0=one\nid/1=two\nid/3=four\n"));
  TPluginHistorian historian(file);
  EXPECT_EQ(historian.GetList(EPluginContext::kBatch), (QList<QByteArray>{"one", "two"}));
}

TEST_F(TPluginHistorianTest, TheRecentPartListsRegisteredAllowedPluginsUpToItsSize)
{
  TPluginHistorian historian(HistoryFile("lru-recent"));
  const TPluginRef reverb = Add("Reverb", kPluginTypeQbx3);
  const TPluginRef offline = Add("Offline Fix", 8);
  const TPluginRef builtIn = Add("Meter", kPluginTypeBuiltIn);
  const TPluginRef delay = Add("Delay", kPluginTypeQbx3);
  historian.AddPlugin(delay.GetKey(), EPluginContext::kMasterSection);
  historian.AddPlugin(builtIn.GetKey(), EPluginContext::kMasterSection);
  historian.AddPlugin("gone", EPluginContext::kMontageClip);
  historian.AddPlugin(offline.GetKey(), EPluginContext::kBatch);
  // Newest first, the common list now reads reverb, offline, "gone", built-in, delay, and the clip
  // list reads reverb, "gone".
  historian.AddPlugin(reverb.GetKey(), EPluginContext::kMontageClip);

  TPluginMenuOptions options;
  options.recentSize = 2;
  // The options are captured by reference, so the changes made to them below take effect at the
  // next call.
  const auto names = [&](EPluginContext context) {
    QStringList shown;
    for (const TPluginRef& ref : GetRecentPlugins(historian, context, options))
      shown << ref.GetName();
    return shown;
  };
  // The size would allow two, but the clip context's other key, "gone", is not registered.
  EXPECT_EQ(names(EPluginContext::kMontageClip), QStringList{"Reverb"});
  EXPECT_EQ(names(EPluginContext::kBatch), QStringList{"Offline Fix"});
  options.recentPerContext = false;
  // All contexts' uses, filtered for the clip chain: the offline plug-in,
  // the unknown key and the built-in are skipped without counting.
  EXPECT_EQ(names(EPluginContext::kMontageClip), (QStringList{"Reverb", "Delay"}));
  options.recentSize = 0;
  EXPECT_TRUE(names(EPluginContext::kMontageClip).isEmpty());
  // There is room for five here, so the empty result comes from the submenu switch alone.
  options.recentSize = 5;
  options.useRecentSubmenu = false;
  EXPECT_TRUE(names(EPluginContext::kAny).isEmpty());
}

} // namespace
