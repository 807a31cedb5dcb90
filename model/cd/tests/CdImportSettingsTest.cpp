// The ripping settings: a first start's defaults, a round trip of every
// value, the three keys that keep the value in memory, and the proxy
// password of an older settings file, which is never written back.
#include "model/cd/CdImportSettings.h"
#include "foundation/core/TString.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include "model/cd/tests/TaggedStreamBytes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace CdTest;

namespace {

// Reads from a stream without any keys, so the values checked are those that settings have before
// anything was saved.
TEST(CdImportSettings, AFirstStartHasTheDefaults)
{
  TCdGrabbingSettings settings;
  TTaggedInputStream empty = Input(Written([](TTaggedOutputStream&) {}));
  settings.Read(empty);
  EXPECT_TRUE(settings.trimSilence && settings.createPeakFile && settings.autoRefresh &&
              settings.audioOnEnd && settings.openTracks);
  EXPECT_FALSE(settings.playThroughMaster || settings.autoCddb || settings.ultraSafe ||
               settings.extractPause0 || settings.titlesToMetadata || settings.autoReadIsrc ||
               settings.autoReadCdText || settings.japaneseCdText);
  EXPECT_EQ(settings.ultraPasses, 2);
  EXPECT_EQ(settings.prerollMs, 0);
  EXPECT_EQ(settings.postrollMs, 0);
  EXPECT_EQ(settings.timeStyle, int(ECdTimeStyle::kClock));
  EXPECT_EQ(settings.channelMask, 3);
  EXPECT_FALSE(settings.TrackFolder().IsEmpty()) << "the temporary folder is proposed";
  // The speed is first set to a value other than the default, so the 1 found afterwards must come
  // from reading the empty stream and not from an earlier state.
  CdReadSpeed() = 8;
  TTaggedInputStream none = Input(Written([](TTaggedOutputStream&) {}));
  ReadCdGrabberSettings(none);
  EXPECT_EQ(CdReadSpeed(), 1);
}

// Writes settings, reads them into a fresh object and compares. Many of the values differ from the
// defaults checked in the test above, such as 1500 ms against 0 or channel mask 1 against 3, so a
// key that was not written or not read would show up.
TEST(CdImportSettings, EveryValueRoundTripsAndMissingMemoryKeysKeepTheirValue)
{
  TCdGrabbingSettings written;
  written.audioOnEnd = false;
  written.reader = "Vendor Drive (1:2:0)";
  written.timeStyle = 0;
  written.proxyPort = 8080;
  written.proxyHost = "proxy";
  written.email = "me@example.org";
  written.ultraSafe = true;
  written.ultraPasses = 12; // outside the window's range: kept until the window saves
  written.prerollMs = 1500;
  written.postrollMs = 250;
  written.channelMask = 1;
  written.autoReadIsrc = true;
  written.japaneseCdText = true;
  written.trackFolder = TFileName(QStringLiteral("/music/rips"));
  TCdGrabbingSettings read;
  TTaggedInputStream stored = Input(Written([&](TTaggedOutputStream& out) { written.Write(out); }));
  read.Read(stored);
  EXPECT_EQ(read.reader, written.reader);
  EXPECT_EQ(read.timeStyle, 0);
  EXPECT_EQ(read.proxyPort, 8080);
  EXPECT_EQ(read.email, written.email);
  EXPECT_EQ(read.ultraPasses, 12);
  EXPECT_EQ(read.prerollMs, 1500);
  EXPECT_EQ(read.postrollMs, 250);
  EXPECT_EQ(read.channelMask, 1);
  EXPECT_TRUE(read.autoReadIsrc && read.japaneseCdText && read.ultraSafe && !read.audioOnEnd);
  EXPECT_EQ(read.trackFolder.qString(), QStringLiteral("/music/rips"));

  // The default of this flag is off. It is switched on before an empty stream is read, so finding
  // it still on shows that the missing key did not put the default back.
  TCdGrabbingSettings inMemory;
  inMemory.autoReadCdText = true;
  TTaggedInputStream empty = Input(Written([](TTaggedOutputStream&) {}));
  inMemory.Read(empty);
  EXPECT_TRUE(inMemory.autoReadCdText) << "a missing key keeps the value in memory";
}

TEST(CdImportSettings, AClearProxyPasswordMovesOutOfTheSettingsFile)
{
  // The password is held outside the settings object and outlives it. It is cleared here and again
  // at the end, so that neither an earlier test nor a later one is affected.
  SetCdProxyPassword({});
  const QByteArray old = Written([](TTaggedOutputStream& out) {
    // SetValue takes the value first and the key second.
    out.SetValue("proxy", "PrxHost");
    out.SetValue("secret", "PrxPass");
  });
  TCdGrabbingSettings settings;
  TTaggedInputStream oldStream = Input(old);
  // Reading has a side effect: the password found in the file goes to the separate store, where
  // the next line looks for it.
  settings.Read(oldStream);
  EXPECT_EQ(CdProxyPassword(), QByteArray("secret"));
  const QByteArray again = Written([&](TTaggedOutputStream& out) { settings.Write(out); });
  EXPECT_FALSE(again.contains("secret"));
  TTaggedInputStream againStream = Input(again);
  // The fallback "none" comes back only if the key is absent, so this shows that the key itself is
  // no longer written; an empty value under it would fail.
  EXPECT_EQ(againStream.GetValue(TString<char>("none"), "PrxPass"), TString<char>("none"));
  SetCdProxyPassword({});
}

} // namespace
