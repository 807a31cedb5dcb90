/*
 * Sends the transport settings through a binary tagged stream in memory and checks what arrives,
 * then tests the roll-time lookups and the dialog that edits the times. The values live in
 * globals, so the fixture creates both option sets and blanks the rest before each of its tests. A
 * round trip is Written(), a reset of the globals and ReadFrom() with the bytes.
 */
#include "gui/transport/TransportSettings.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/transport/TRollTimesDialog.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TransportBarSettings.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The two global option sets for the length of a test.
class TransportSettings : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g_waveTransportConfig = CreateWaveTransportConfig();
    g_montageTransportConfig = CreateMontageTransportConfig();
    LendTransportOptions();
    // Blanked so that the values a test finds after reading were put there by the reading.
    RollTimeTable = {};
    g_transportFlags = {};
    WaveViewPreferences() = {};
  }
  void TearDown() override
  {
    delete g_waveTransportConfig;
    delete g_montageTransportConfig;
    // The pointers are nulled before LendTransportOptions runs again, so that call does not see
    // the deleted sets.
    g_waveTransportConfig = g_montageTransportConfig = nullptr;
    LendTransportOptions();
  }

  static void ReadFrom(const QByteArray& bytes)
  {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
    ReadTransportSettings(in);
  }
  static QByteArray Written()
  {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Transport");
    WriteTransportSettings(out);
    return out.GetAsByteArray();
  }
};

TEST_F(TransportSettings, FirstStartGivesTheDefaults)
{
  // Set against its default, so that the false below shows that reading wrote the flag.
  g_transportFlags.showTransportExtension = true;
  // The stream is given no values, as if nothing had been stored yet. The table holds three
  // pre-roll times followed by three post-roll times, in milliseconds.
  ReadFrom(TTaggedOutputStream(TTaggedStream::kBinaryMode, "Transport").GetAsByteArray());
  EXPECT_EQ(RollTimeTable, (std::array<int, 6>{1000, 3000, 10000, 1000, 3000, 10000}));
  EXPECT_TRUE(WaveViewPreferences().showPlaybackRange);
  EXPECT_TRUE(WaveViewPreferences().showPlaybackAnchor);
  EXPECT_TRUE(WaveViewPreferences().showPlaybackRollTimes);
  EXPECT_FALSE(g_transportFlags.showTransportExtension);
  EXPECT_EQ(g_waveTransportConfig->Compare(TTransportConfig()), 0);
}

TEST_F(TransportSettings, WritingAndReadingBackKeepsTenValuesAndBothOptionSets)
{
  // The ten values are these six times, the three show flags of the wave view and the flag for the
  // extension.
  RollTimeTable = {200, 2500, 20000, 300, 4000, 30000};
  WaveViewPreferences().showPlaybackRange = false;
  WaveViewPreferences().showPlaybackRollTimes = false;
  g_transportFlags.showTransportExtension = true;
  g_waveTransportConfig->m_preRollTime = 0;
  g_waveTransportConfig->m_loopCount = 4;
  g_montageTransportConfig->m_navigation = 384;
  g_montageTransportConfig->m_autoSolo = true;
  const QByteArray bytes = Written();

  // Everything is reset between writing and reading, so a value that survives must have come from
  // the bytes.
  RollTimeTable = {};
  g_transportFlags = {};
  WaveViewPreferences() = {};
  *g_waveTransportConfig = TTransportConfig();
  *g_montageTransportConfig = TTransportConfig();
  ReadFrom(bytes);
  EXPECT_EQ(RollTimeTable, (std::array<int, 6>{200, 2500, 20000, 300, 4000, 30000}));
  EXPECT_FALSE(WaveViewPreferences().showPlaybackRange);
  EXPECT_TRUE(WaveViewPreferences().showPlaybackAnchor);
  EXPECT_FALSE(WaveViewPreferences().showPlaybackRollTimes);
  EXPECT_TRUE(g_transportFlags.showTransportExtension);
  EXPECT_EQ(g_waveTransportConfig->m_preRollTime, 0);
  EXPECT_EQ(g_waveTransportConfig->m_loopCount, 4);
  // The navigation was changed in the montage set and the loop count in the wave set. Finding each
  // still at 0 in the other set shows that the two are stored apart.
  EXPECT_EQ(g_waveTransportConfig->m_navigation, 0);
  EXPECT_EQ(g_montageTransportConfig->m_navigation, 384);
  EXPECT_TRUE(g_montageTransportConfig->m_autoSolo);
  EXPECT_EQ(g_montageTransportConfig->m_loopCount, 0);
}

TEST_F(TransportSettings, MissingKeysReadAsDefaultsAndStoredTimesAreHeldToTheDialogRange)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Transport");
  out.SetValue(-5000, "Short-PreRoll");
  out.SetValue(2000000000, "Average-PreRoll");
  out.SetValue(50, "Long-PreRoll");
  out.SetValue(1500, "Short-PostRoll");
  out.SetValue(30001, "Average-PostRoll");
  RollTimeTable = {7, 7, 7, 7, 7, 7};
  ReadFrom(out.GetAsByteArray());
  // Times are held to 100 to 30000: -5000 and 50 become 100, 2000000000 and 30001 become 30000,
  // and 1500 stays. The long post-roll was not stored, so it takes its default 10000 and not the 7
  // held before.
  EXPECT_EQ(RollTimeTable, (std::array<int, 6>{100, 30000, 100, 1500, 30000, 10000}));
}

TEST_F(TransportSettings, RollLookupsStayWithinTheTable)
{
  RollTimeTable = {1, 2, 3, 4, 5, 6};
  TTransportConfig options;
  const struct
  {
    // Indices 0 to 2 pick short, average and long; any other index tried here falls back to
    // average, 2 and 5. The lowest int is written as a subtraction because 2147483648 does not fit
    // an int.
    int index, preRoll, postRoll;
  } cases[] = {
      {0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {3, 2, 5}, {-1, 2, 5}, {1000000, 2, 5}, {-2147483647 - 1, 2, 5}};
  for (const auto& c : cases) {
    options.m_preRollTime = options.m_postRollTime = c.index;
    EXPECT_EQ(PreRollMs(options), c.preRoll) << c.index;
    EXPECT_EQ(PostRollMs(options), c.postRoll) << c.index;
  }
}

TEST(TransportBarSettings, AMissingKeyKeepsTheValueHeld)
{
  // Reset here and again at the end, because this test has no fixture and the global is shared
  // with other code.
  g_transportBarSettings = {};
  EXPECT_EQ(g_transportBarSettings.position, 3);
  EXPECT_EQ(g_transportBarSettings.positionH, 2);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "TransportBar");
  out.SetValue(5, "Position");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadTransportBarSettings(in);
  EXPECT_EQ(g_transportBarSettings.position, 5);
  // Unlike the roll times, a missing key leaves the current value: only Position was written, so
  // positionH keeps its 2.
  EXPECT_EQ(g_transportBarSettings.positionH, 2);
  g_transportBarSettings = {};
}

TEST_F(TransportSettings, RollTimesDialogStoresOnOkOnly)
{
  RollTimeTable = {1000, 3000, 10000, 1000, 3000, 10000};
  {
    TRollTimesDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Pre-Roll and Post-Roll Times");
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(dialog.Control(i)->GetMs(), RollTimeTable[i]) << i;
      // The same limits that reading applies to stored times.
      EXPECT_EQ(dialog.Control(i)->GetMinMilliseconds(), 100);
      EXPECT_EQ(dialog.Control(i)->GetMaxMilliseconds(), 30000);
    }
    EXPECT_EQ(dialog.Control(4)->objectName(), "m_postRollTime1");
    dialog.show();
    // Control 4 is the second post-roll time, the average one. The edit stays in the dialog and is
    // dropped by reject().
    dialog.Control(4)->SetMs(2500);
    dialog.reject();
  }
  EXPECT_EQ(RollTimeTable, (std::array<int, 6>{1000, 3000, 10000, 1000, 3000, 10000}));
  {
    TRollTimesDialog dialog(nullptr);
    dialog.show();
    dialog.Control(4)->SetMs(2500);
    dialog.ButtonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog.isVisible());
  }
  // OK stores the changed time at index 4 and leaves the other five as they were.
  EXPECT_EQ(RollTimeTable, (std::array<int, 6>{1000, 3000, 10000, 1000, 2500, 10000}));
}

} // namespace
