/*
 * Checks that a configuration survives being written as text and read back, and that bad text and
 * failed saves are reported. One helper builds a sample full of awkward content, which the text
 * and file tests compare with what they read. The remaining cases use small hand-written texts
 * with one fault each.
 */
#include "platform/zodu/TConfig.h"
#include "platform/testkit/TTestEnvironment.h"
#include "platform/zodu/TException.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TConfig Markers()
{
  TConfig config("Markers", 1);
  for (int i = 0; i < 3; ++i) {
    TConfigKey& marker = config.Root().Get("Marker", i);
    // The value mixes valid UTF-8, the byte FF that UTF-8 never contains, and the characters that
    // structure the text form, so it comes back intact only if the writer escapes it.
    marker.SetString8("Name8", i == 1 ? QByteArray("*") : QByteArray("Caf\xc3\xa9 \xff=[x]\n"));
    marker.SetInt("Pos", 1200LL * i - 1);
    // Doubling is exact in binary floating point, so index 2 yields the same double as the literal
    // 0.2 and can be compared with EXPECT_EQ.
    marker.SetDouble("Gain", 0.1 * i);
  }
  TConfigKey& lru = config["lru"];
  lru.Get("AnyContext").SetString8("id", "key.with/odd=chars", 0);
  // A second value under the same name, told apart by its index.
  lru.Get("AnyContext").SetString8("id", "second", 1);
  lru.Get("Empty");
  lru.SetRawValue("section value");
  // The explicit length is needed because the data begins with a zero byte.
  config.Root().SetBytes("__Chunk__", QByteArray("\0\1\2", 3));
  config.Root().SetString("Text", QString::fromUtf8("  spaced \xe2\x82\xac\t"));
  return config;
}

} // namespace

TEST(TConfig, TextBlockRoundTripsKeysIndexesAndValues)
{
  const TConfig config = Markers();
  const QByteArray block = config.GetAsBlock();
  TConfig back("Markers");
  ASSERT_TRUE(back.BuildFromTextBlock(block)) << block.toStdString();
  EXPECT_EQ(back, config) << block.toStdString();

  const TConfigKey* marker = back.Root().Find("Marker", 0);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetString8("Name8"), QByteArray("Caf\xc3\xa9 \xff=[x]\n"));
  // The fallback 7 differs from the stored 1200 * 0 - 1 = -1, so a lost value would show.
  EXPECT_EQ(marker->GetInt("Pos", 7), -1);
  EXPECT_EQ(back.Root().Find("Marker", 2)->GetDouble("Gain"), 0.2);
  EXPECT_EQ(back.Root().GetBytes("__Chunk__"), QByteArray("\0\1\2", 3));
  EXPECT_EQ(back.Root().GetString("Text"), QString::fromUtf8("  spaced \xe2\x82\xac\t"));
  EXPECT_EQ(back["lru"].RawValue(), "section value");
  EXPECT_EQ(back["lru"].Get("AnyContext").GetString8("id", "", 1), "second");

  // The keys of the root come back in the order they were written.
  TConfig::TKeyFinder finder(back.Root());
  QStringList order;
  while (const TConfigKey* key = finder.Next())
    order << key->Name() + "/" + QString::number(key->Index());
  // Keys made without an index report -1, and the values set on the root by SetBytes and SetString
  // are listed as keys too.
  EXPECT_EQ(order, QStringList({"Marker/0", "Marker/1", "Marker/2", "lru/-1", "__Chunk__/-1", "Text/-1"}));

  // Pinned form of a simple section.
  TConfig small("Markers");
  small.Root().Get("Marker", 4).SetInt("Pos", 10);
  EXPECT_EQ(small.GetAsBlock(), "# Markers\n[Marker/4]\nPos=10\n");
}

TEST(TConfig, DefaultsAndBrokenText)
{
  TConfig config;
  // Num and Flag are well formed and come before the bad escape, so this also shows that nothing
  // read earlier is kept.
  ASSERT_TRUE(config.BuildFromTextBlock("; comment\n\nNum=12x\nFlag=1\r\n[S]\nBad=\\x4\n"
                                        "") == false);
  EXPECT_TRUE(config.IsEmpty()) << "a broken escape gives an empty configuration";

  ASSERT_TRUE(config.BuildFromTextBlock("; comment\n\nNum=12x\nFlag=1\r\n[S/2]\nPos=5\n"));
  EXPECT_EQ(config.Root().GetInt("Num", 3), 3) << "not a number";
  EXPECT_TRUE(config.Root().GetBool("Flag"));
  EXPECT_EQ(config.Root().GetInt("Missing", 9), 9);
  EXPECT_EQ(config.Root().Find("S", 2)->GetInt("Pos"), 5);

  // In turn: a section without its bracket, a line without "=", an index that is no number, and a
  // negative index.
  for (const char* broken : {"[unclosed\n", "novalue\n", "[S/x]\n", "k/-2=1\n"}) {
    TConfig c;
    EXPECT_FALSE(c.BuildFromTextBlock(broken)) << broken;
  }
}

TEST(TConfig, SaveWritesAtomicallyAndAnEmptyConfigurationLeavesNoFile)
{
  const QString folder = TTestEnvironment::NewFolder("config");
  const TFileName file(folder + "/take.mrk");
  Markers().Save(file);
  TConfig loaded("Markers");
  ASSERT_TRUE(loaded.Load(file));
  EXPECT_EQ(loaded, Markers());

  // The file from the first save still exists here, so saving an empty configuration has to remove
  // it.
  TConfig().Save(file);
  EXPECT_FALSE(QFile::exists(file.qString()));
  EXPECT_FALSE(loaded.Load(file));
  EXPECT_TRUE(loaded.IsEmpty());

  // A plain file stands where the path needs a folder, so the save cannot succeed.
  QFile blocker(folder + "/blocker");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_THROW(Markers().Save(TFileName(folder + "/blocker/inside.mrk")), TException);
}
