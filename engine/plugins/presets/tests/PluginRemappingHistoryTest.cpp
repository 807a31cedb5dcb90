/*
 * Checks the stored pairs of a missing plug-in's key and its replacement's key, first as bytes
 * with a made-up registry test, then through the real file and an audio engine. Reading is where
 * pairs are filtered: one whose replacement is not registered is dropped. The file test works on
 * the shared history and engine, and restores both before it ends.
 */
#include "engine/plugins/presets/PluginRemappingHistory.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace PluginRemappingHistory;

namespace {

// Stands in for the registry: "[ok/5/x]" counts as installed, "[gone/5/y]" does not.
bool Registered(const QByteArray& key)
{
  return key.startsWith("[ok");
}

// Builds the stream by hand, with the pair's position as the index of "key" and "val", so that a
// test can make gaps and foreign headers.
QByteArray Stream(const QString& header, const QList<QPair<QByteArray, QByteArray>>& pairs)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, header);
  stream.MoveDown("sta");
  for (int i = 0; i < pairs.size(); ++i) {
    stream.SetValue(pairs[i].first, "key", i);
    stream.SetValue(pairs[i].second, "val", i);
  }
  return stream.GetAsByteArray();
}

} // namespace

TEST(PluginRemappingHistory, PairsReadBackAndOnlyRegisteredReplacementsAreKept)
{
  const THistory history{{"[a/7/1]", "[ok/5/x]"}, {"[b/7/2]", "[ok/7/3]"}, {"[c/5/3]", "[gone/5/y]"}};
  const THistory back = FromBytes(ToBytes(history), &Registered);
  EXPECT_EQ(back, (THistory{{"[a/7/1]", "[ok/5/x]"}, {"[b/7/2]", "[ok/7/3]"}}));
  EXPECT_EQ(ToBytes(history), ToBytes(history));

  // Reading stops at the first empty key; another header is not read.
  const QByteArray gap = Stream(QStringLiteral("PluginsRemappingHistory"),
                                {{"[a/7/1]", "[ok/1]"}, {"", "[ok/2]"}, {"[c/7/1]", "[ok/3]"}});
  // The third pair has a registered replacement and is still lost, because the empty key at index
  // 1 ends the reading.
  EXPECT_EQ(FromBytes(gap, &Registered), (THistory{{"[a/7/1]", "[ok/1]"}}));
  EXPECT_TRUE(FromBytes(Stream(QStringLiteral("Other"), {{"[a/7/1]", "[ok/1]"}}), &Registered).isEmpty());
  EXPECT_TRUE(FromBytes("garbage", &Registered).isEmpty());
}

TEST(PluginRemappingHistory, TheFileLivesInThePreferencesAndIsLoadedAgainstTheRegistry)
{
  EXPECT_TRUE(FileName().endsWith(QStringLiteral("/Preferences/PluginRemappingHistory.dat")));
  TAudioEngine engine;
  TAudioEngine* previous = SetAudioEngine(&engine);
  const TPluginRef installed = TPluginRef::Create(QStringLiteral("Verb"), kPluginTypeQbx2, "9");
  engine.AddExternalPlugIn(installed, QString(), QStringLiteral("Acme"), QString(), QString(), false, false);
  History() = {{"[missing/7/1]", installed.GetKey()}, {"[other/7/2]", "[not installed]"}};
  ASSERT_TRUE(Save());
  // Emptied so that what Load brings back can only come from the file.
  History().clear();
  Load();
  EXPECT_EQ(History(), (THistory{{"[missing/7/1]", installed.GetKey()}}));
  // The engine is a local object, so the previous one must be set again before this one goes out
  // of scope.
  SetAudioEngine(previous);
  History().clear();
  QFile::remove(FileName());
}
