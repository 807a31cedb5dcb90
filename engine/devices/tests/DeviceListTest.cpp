/*
 * Checks the device list and its cache file: what a save and load keep, how unusable or
 * inconsistent files are treated, how ports are looked up by name and when two devices count as
 * the same. Device builds entries in memory, while HandMadeCache writes the stream layout directly
 * so that the loader can meet files that SaveQuiloDeviceCache did not write. GetDevicePortName
 * takes no list, so its test fills the shared one, which TListScope creates and destroys.
 */
#include "engine/devices/QuiloDeviceCache.h"
#include "engine/devices/TQuiloDevice.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TQuiloDevice Device(const char* name, const char* id, QStringList inputs, QStringList outputs)
{
  TQuiloDevice device;
  device.name = QString::fromUtf8(name);
  device.id = id;
  device.inputPortNames = inputs;
  device.outputPortNames = outputs;
  return device;
}

// A cache written by hand: the header, "Siz" and the sections E 0..n-1.
QString HandMadeCache(const QString& header, int size, int sections)
{
  // The size and the number of sections are separate arguments, so a cache can claim more or fewer
  // devices than it holds.
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, header);
  {
    // The inner block ends the section before the stream is saved.
    TTaggedSectionScope list(stream, "sta");
    stream.SetValue(size, "Siz");
    for (int i = 0; i < sections; ++i)
      Device("Card", QByteArray::number(i).constData(), {"In"}, {"L", "R"}).WriteState(stream, "E", i);
  }
  const QString file = TTestEnvironment::NewFolder(QStringLiteral("cache")) + "/QuiloDevices.dat";
  EXPECT_TRUE(stream.SaveAs(TFileName(file)));
  return file;
}

// Ties the shared list to a scope, so it is destroyed even when a failed assertion leaves the test
// early.
struct TListScope
{
  TListScope() { CreateQuiloDeviceList(); }
  ~TListScope() { DestroyQuiloDeviceList(); }
};

} // namespace

TEST(QuiloDeviceList, CacheRoundTripKeepsOrderNamesAndPorts)
{
  TQuiloDeviceList list;
  list.push_back(Device("Simulated Loopback", "sim:loop", {"Input 1", "Input 2"}, {"Output 1", "Output 2"}));
  list.push_back(Device("Ünïcode card", "alsa:hw:CARD=X,DEV=0", {},
                        {"Front L", "Front R", "Centre", "LFE", "SL", "SR"}));
  // An entry with nothing in it must still come back as an entry, or the sizes below would differ.
  list.push_back(Device("", "", {}, {}));
  // This differs from the state expected after loading, so a stored state would show up in the
  // loop below.
  list[0].state = TQuiloDevice::kAdded;
  // The test does not make the Cache folder, so saving has to.
  const QString file = TTestEnvironment::NewFolder(QStringLiteral("roundtrip")) + "/Cache/QuiloDevices.dat";
  ASSERT_TRUE(SaveQuiloDeviceCache(list, file));
  TQuiloDeviceList read;
  ASSERT_TRUE(LoadQuiloDeviceCache(read, file));
  ASSERT_EQ(read.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_TRUE(read[i].IsSame(list[i])) << i;
    EXPECT_EQ(read[i].state, TQuiloDevice::kNotSeen) << "the state is not stored";
  }
  // Reading the raw stream pins the header, section names and nesting, which a save and load
  // changed in the same way would not reveal.
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(file));
  EXPECT_EQ(stream.GetHeaderText(), "QuiloDevices2");
  ASSERT_TRUE(stream.MoveDown("sta"));
  EXPECT_EQ(stream.GetValue(0, "Siz"), 3);
  ASSERT_TRUE(stream.MoveDown("E", 1));
  EXPECT_EQ(stream.GetValue(QByteArray(), "did"), QByteArray("alsa:hw:CARD=X,DEV=0"));
}

TEST(QuiloDeviceList, BrokenForeignOrPartialCachesLoseNothingElse)
{
  TQuiloDeviceList list;
  EXPECT_FALSE(LoadQuiloDeviceCache(list, TTestEnvironment::Root() + "/none/QuiloDevices.dat"));
  EXPECT_FALSE(LoadQuiloDeviceCache(list, HandMadeCache(QStringLiteral("QuiloDevices1"), 1, 1)));
  EXPECT_TRUE(list.empty()) << "a cache of another version is ignored";

  const QString garbage = TTestEnvironment::NewFolder(QStringLiteral("garbage")) + "/QuiloDevices.dat";
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a tagged stream at all");
  file.close();
  EXPECT_FALSE(LoadQuiloDeviceCache(list, garbage));
  EXPECT_TRUE(list.empty());

  // The failed loads above left the list empty, so both entries counted next come from this file.
  EXPECT_TRUE(LoadQuiloDeviceCache(list, HandMadeCache(QStringLiteral("QuiloDevices2"), 3, 2)));
  ASSERT_EQ(list.size(), 2u) << "Siz 3 with sections 0 and 1 gives two devices";
  EXPECT_EQ(list[1].id, "1");
  EXPECT_EQ(list[1].outputPortNames, (QStringList{"L", "R"}));
  TQuiloDeviceList none;
  EXPECT_TRUE(LoadQuiloDeviceCache(none, HandMadeCache(QStringLiteral("QuiloDevices2"), 0, 2)));
  EXPECT_TRUE(none.empty()) << "Siz below 1 adds nothing";
}

// A write that cannot happen (the cache folder's place is taken by a file)
// is answered false and logged as a warning, never as an update.
TEST(QuiloDeviceList, FailedWriteIsAWarningNotAnUpdate)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("blocked"));
  // A plain file now has the name the cache folder needs, so the folder cannot be made.
  QFile blocker(folder + "/Cache");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TQuiloDeviceList list;
  list.push_back(Device("A", "a", {}, {"L"}));
  TLogCapture log;
  EXPECT_FALSE(SaveQuiloDeviceCache(list, folder + "/Cache/QuiloDevices.dat"));
  EXPECT_TRUE(log.Matching("Updated").isEmpty());
  EXPECT_EQ(log.Matching("Could not update the Quilo device cache").size(), 1);
  log.Clear();
  // The same list saves to a free path, which shows that only the blocked folder caused the
  // failure.
  EXPECT_TRUE(SaveQuiloDeviceCache(list, folder + "/Elsewhere/QuiloDevices.dat"));
  EXPECT_EQ(log.Matching("Updated Quilo device cache").size(), 1);
}

TEST(QuiloDeviceList, PortNamesByIdDirectionAndIndex)
{
  TListScope scope;
  QuiloDeviceList()->push_back(Device("A", "dev", {"In 1"}, {"Out 1", "Out 2"}));
  // Both entries share one id, so the search must go on past an entry that lacks the port: input 1
  // is absent from the first and found here as "Late In 2".
  QuiloDeviceList()->push_back(Device("A again", "dev", {"In 1", "Late In 2"}, {}));
  struct TCase
  {
    const char* id;
    int direction, port;
    const char* name;
  };
  // Direction 1 selects inputs, while 0 and 2 both read outputs. A negative index, an index past
  // the end and an unknown id all give an empty name.
  const TCase cases[] = {
      {"dev", 1, 0, "In 1"}, {"dev", 0, 1, "Out 2"}, {"dev", 2, 0, "Out 1"}, {"dev", 1, 1, "Late In 2"},
      {"dev", 0, 2, ""},     {"dev", 1, -1, ""},     {"other", 0, 0, ""},    {"dev", 1, 2, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(GetDevicePortName(c.id, c.direction, c.port), QString::fromLatin1(c.name))
        << c.id << " " << c.direction << " " << c.port;
}

TEST(QuiloDeviceList, SameIgnoresOnlyTheState)
{
  TQuiloDevice a = Device("A", "a", {"i"}, {"o"});
  TQuiloDevice b = a;
  b.state = TQuiloDevice::kListedBefore;
  EXPECT_TRUE(a.IsSame(b));
  // The plus sign turns each lambda into a plain function pointer, giving the braced list the
  // single element type it needs.
  for (auto change : {+[](TQuiloDevice& d) { d.name += 'x'; }, +[](TQuiloDevice& d) { d.id += 'x'; },
                      +[](TQuiloDevice& d) { d.inputPortNames << "x"; },
                      +[](TQuiloDevice& d) { d.outputPortNames[0] += 'x'; }}) {
    // A fresh copy for each change means that every field is tested alone.
    TQuiloDevice c = a;
    change(c);
    EXPECT_FALSE(a.IsSame(c));
  }
}
