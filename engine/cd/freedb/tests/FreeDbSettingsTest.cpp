/*
 * Sends the settings through a tagged stream in memory and compares what comes back, then reads an
 * empty stream and streams with odd waits to pin the defaults and bounds that Read applies.
 */
#include "engine/cd/freedb/FreeDbSettings.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

TEST(FreeDbSettings, RoundTripWithDefaultsAndABoundedWait)
{
  TFreeDbSettings written;
  written.server = QStringLiteral("https://cddb.example.org:8880");
  written.timeoutMs = 1500;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  written.Write(out);
  TFreeDbSettings read;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  read.Read(in);
  EXPECT_EQ(read.server, written.server);
  EXPECT_EQ(read.timeoutMs, 1500);

  // A first start waits as long as the protocol's clients do; a stored wait
  // of none or of hours would hang or fail every request.
  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  TTaggedInputStream none(TTaggedStream::kBinaryMode, empty.GetAsByteArray());
  // The object still holds the server and the 1500 from the round trip, so this also proves that
  // Read replaces old values with defaults when a tag is absent.
  read.Read(none);
  EXPECT_EQ(read.timeoutMs, 3000);
  EXPECT_TRUE(read.server.startsWith(QLatin1String("http://")));
  for (const auto& [stored, used] : {std::pair{0, TFreeDbSettings::kMinTimeoutMs},
                                     {-5, TFreeDbSettings::kMinTimeoutMs},
                                     {36000000, TFreeDbSettings::kMaxTimeoutMs}}) {
    TTaggedOutputStream odd(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
    // The value goes in under its tag directly, so the bounds are tested on the reading side,
    // whatever Write does.
    odd.SetValue(stored, "TimeoutMs");
    TTaggedInputStream back(TTaggedStream::kBinaryMode, odd.GetAsByteArray());
    read.Read(back);
    EXPECT_EQ(read.timeoutMs, used) << stored;
  }
}
