/*
 * Checks the text form of a configuration by writing trees of keys to a block, reading them back
 * and comparing the two, and by feeding in texts written by hand. Markers() supplies a tree with
 * awkward bytes, indexes and nested sections for the round trip and the file tests. A failed read
 * or load returns false and leaves the configuration empty, while a save that cannot write throws.
 */
#include "foundation/core/TConfig.h"
#include "foundation/core/TException.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TConfig Markers()
{
  TConfig config("Markers", 1);
  for (int i = 0; i < 3; ++i) {
    TConfigKey& marker = config.Root().Get("Marker", i);
    // The byte 0xff is not valid UTF-8, and the equals sign, brackets and line end have a meaning
    // in the text form, so the value comes back whole only if it is escaped.
    marker.SetString8("Name8", i == 1 ? QByteArray("*") : QByteArray("Caf\xc3\xa9 \xff=[x]\n"));
    marker.SetInt("Pos", 1200LL * i - 1);
    marker.SetDouble("Gain", 0.1 * i);
  }
  TConfigKey& lru = config["lru"];
  lru.Get("AnyContext").SetString8("id", "key.with/odd=chars", 0);
  lru.Get("AnyContext").SetString8("id", "second", 1);
  lru.Get("Empty");
  lru.SetRawValue("section value");
  // The length is passed because the data starts with a NUL, at which a plain C string would end.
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
  EXPECT_EQ(marker->GetInt("Pos", 7), -1);
  // 0.1 * 2 is exactly the double 0.2, so the text must keep full precision for this to match.
  EXPECT_EQ(back.Root().Find("Marker", 2)->GetDouble("Gain"), 0.2);
  EXPECT_EQ(back.Root().GetBytes("__Chunk__"), QByteArray("\0\1\2", 3));
  EXPECT_EQ(back.Root().GetString("Text"), QString::fromUtf8("  spaced \xe2\x82\xac\t"));
  EXPECT_EQ(back["lru"].RawValue(), "section value");
  EXPECT_EQ(back["lru"].Get("AnyContext").GetString8("id", "", 1), "second");

  // The keys of the root come back in the order they were written.
  TConfig::TKeyFinder finder(back.Root());
  // Values are keys too, so __Chunk__ and Text are listed beside the sections, and -1 is the index
  // of a key made without one.
  QStringList order;
  while (const TConfigKey* key = finder.Next())
    order << key->Name() + "/" + QString::number(key->Index());
  EXPECT_EQ(order, QStringList({"Marker/0", "Marker/1", "Marker/2", "lru/-1", "__Chunk__/-1", "Text/-1"}));

  // Pinned form of a simple section.
  TConfig small("Markers");
  small.Root().Get("Marker", 4).SetInt("Pos", 10);
  EXPECT_EQ(small.GetAsBlock(), "# Markers\n[Marker/4]\nPos=10\n");
}

TEST(TConfig, DefaultsAndBrokenText)
{
  TConfig config;
  // Num and Flag stand before the broken line and are dropped with it: a read gives all or
  // nothing.
  ASSERT_TRUE(config.BuildFromTextBlock("; comment\n\nNum=12x\nFlag=1\r\n[S]\nBad=\\x4\n"
                                        "") == false);
  EXPECT_TRUE(config.IsEmpty()) << "a broken escape gives an empty configuration";

  ASSERT_TRUE(config.BuildFromTextBlock("; comment\n\nNum=12x\nFlag=1\r\n[S/2]\nPos=5\n"));
  EXPECT_EQ(config.Root().GetInt("Num", 3), 3) << "not a number";
  EXPECT_TRUE(config.Root().GetBool("Flag"));
  EXPECT_EQ(config.Root().GetInt("Missing", 9), 9);
  EXPECT_EQ(config.Root().Find("S", 2)->GetInt("Pos"), 5);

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

  // Saving an empty configuration over the existing file removes it, and the load that then fails
  // must also clear the markers loaded before.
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

// Names that need escapes, in sections and keys, read back; so do lines
// ended by CR LF, blank lines of white space and a last line without its
// end, and a NUL byte ends a name as the end of the line would.
TEST(TConfig, EscapedNamesAndLineEndsReadAsWritten)
{
  TConfig config("Escapes");
  // Equals sign, dot, brackets and slash shape headers and key lines: a dot steps into a
  // sub-section and a slash starts the index. Left bare in a name, they would be read as syntax.
  TConfigKey& section = config.Root().Get("a=b.c", 3).Get("[x]/y");
  section.SetString("k;#\\", "v\\x");
  section.SetString8("plain", "1", 7);
  TConfig back;
  ASSERT_TRUE(back.BuildFromTextBlock(config.GetAsBlock())) << config.GetAsBlock().toStdString();
  EXPECT_EQ(back, config) << config.GetAsBlock().toStdString();

  ASSERT_TRUE(back.BuildFromTextBlock("[S]\r\n  \t\r\nk=1\r\n\nlast=x\\ty"));
  EXPECT_EQ(back["S"].GetString8("k"), "1");
  EXPECT_EQ(back["S"].GetString8("last"), "x\ty");
  // The NUL cuts the line to a bare k, which has no equals sign. In a value, as in the next text,
  // the NUL and what follows are kept.
  EXPECT_FALSE(back.BuildFromTextBlock(QByteArray("k\0=1\n", 5)));
  ASSERT_TRUE(back.BuildFromTextBlock(QByteArray("k=1\0two\n", 8)));
  EXPECT_EQ(back.Root().GetString8("k"), QByteArray("1\0two", 5));
}

// Hostile text: sections nested without end, section names that cannot be
// written back, text after a section header. Each is refused with a reason,
// and what does read writes back to the same configuration.
TEST(TConfig, HostileSectionsAreRefusedWithAReason)
{
  // The loop makes kMaxDepth names, the deepest header that is accepted. The bracket is left open
  // so that one more level can be added below.
  QByteArray deepest = "[a";
  for (int i = 1; i < TConfig::kMaxDepth; ++i)
    deepest += ".a";
  TConfig config;
  ASSERT_TRUE(config.BuildFromTextBlock(deepest + "]\nk=1\n"));
  TConfig back;
  ASSERT_TRUE(back.BuildFromTextBlock(config.GetAsBlock()));
  EXPECT_EQ(back, config);

  EXPECT_FALSE(config.BuildFromTextBlock("x=1\n" + deepest + ".a]\nk=1\n"));
  EXPECT_TRUE(config.IsEmpty());
  EXPECT_TRUE(config.GetReadError().startsWith("Line 2:")) << config.GetReadError().toStdString();
  EXPECT_TRUE(config.GetReadError().contains("64")) << config.GetReadError().toStdString();

  QByteArray endless = "[a";
  for (int i = 0; i < 200000; ++i)
    endless += ".a";
  EXPECT_FALSE(config.BuildFromTextBlock(endless + "]\n"));

  for (const char* broken : {"[]/\nk=1\n", "[.a]\nk=1\n", "[a.]\nk=1\n", "[a..b]\n", "[a]x\nk=1\n"}) {
    EXPECT_FALSE(config.BuildFromTextBlock(broken)) << broken;
    EXPECT_FALSE(config.GetReadError().isEmpty()) << broken;
  }
  // An empty name is accepted in a header when an index follows it, and before the equals sign of
  // a key line.
  ASSERT_TRUE(config.BuildFromTextBlock("[/2]\nk=1\n[a./3]\n=v\n"));
  EXPECT_TRUE(config.GetReadError().isEmpty());
  ASSERT_TRUE(back.BuildFromTextBlock(config.GetAsBlock()));
  EXPECT_EQ(back, config);
  EXPECT_EQ(back.Root().Find("", 2)->GetInt("k"), 1);
}

// Many keys in one section: every key stays reachable under its own name and
// index once the section holds more than a plain search covers, and in the
// order of the text.
TEST(TConfig, ManyKeysInOneSection)
{
  QByteArray text;
  for (int i = 0; i < 5000; ++i)
    text += "[Marker/" + QByteArray::number(i) + "]\nPos=" + QByteArray::number(i * 3) + "\nk" +
            QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
  // Opening Marker/17 again adds to the section already there: the count stays 5000 and its keys
  // are Pos, k17 and Extra.
  text += "[Marker/17]\nExtra=1\n";
  TConfig config;
  ASSERT_TRUE(config.BuildFromTextBlock(text));
  ASSERT_EQ(config.Root().SubKeys().size(), 5000u);
  for (int i = 0; i < 5000; i += 7) {
    const TConfigKey* marker = config.Root().Find("Marker", i);
    ASSERT_NE(marker, nullptr) << i;
    EXPECT_EQ(marker->GetInt("Pos"), i * 3);
    EXPECT_EQ(config.Root().SubKeys()[size_t(i)].get(), marker);
  }
  EXPECT_EQ(config.Root().Find("Marker", 17)->GetInt("Extra"), 1);
  EXPECT_EQ(config.Root().Find("Marker", 17)->SubKeys().size(), 3u);
  EXPECT_EQ(config.Root().Find("Marker", 5000), nullptr);
  EXPECT_EQ(config.Root().Find("marker", 3), nullptr);
  TConfig back;
  ASSERT_TRUE(back.BuildFromTextBlock(config.GetAsBlock()));
  EXPECT_EQ(back, config);
  // Clearing must also empty whatever speeds up the search, or Find would return a key that is
  // gone.
  config.Root().Clear();
  EXPECT_EQ(config.Root().Find("Marker", 3), nullptr);
  config.Root().Get("Marker", 3).SetInt("Pos", 1);
  EXPECT_EQ(config.Root().Find("Marker", 3)->GetInt("Pos"), 1);
}
