/*
 * Writes window modes to a tagged stream and reads them back, in binary and XML form, then checks
 * what happens to keys that are absent. Reread turns a finished output stream into an input stream
 * of the same mode, so both tests go through real bytes.
 */
#include "gui/pluginwindow/PluginWindowModes.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

namespace {

TTaggedInputStream Reread(const TTaggedOutputStream& stream)
{
  return TTaggedInputStream(stream.GetMode(), stream.GetAsByteArray());
}

TEST(PluginWindowModesTest, TheSettingRoundTripsInBothStreamForms)
{
  EXPECT_TRUE(TAutoSetting::IsRegistered(QStringLiteral("MontagePluginWindows")));
  for (const auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TPluginWindowModes written;
    // The values differ from the defaults, so a field that was not read back would show: mod would
    // be 6.
    written.mod = 10;
    written.sol = true;
    written.alk = true;
    written.asw = true;
    written.masterSectionPluginUiSelection = TPluginWindowModes::kMasterChainWindow;
    TTaggedOutputStream stream(mode, QStringLiteral("Test"));
    WritePluginWindowModes(written, stream);
    TTaggedInputStream input = Reread(stream);
    ASSERT_TRUE(input.MoveDown("winUiSelection")) << "the record is a section of its own";
    // MoveDown entered the section, so the stream goes back to its data start before the reader
    // takes over.
    input.MoveToDataStart();
    TPluginWindowModes read;
    ReadPluginWindowModes(read, input);
    EXPECT_EQ(read.mod, 10);
    EXPECT_TRUE(read.sol);
    EXPECT_TRUE(read.alk);
    EXPECT_TRUE(read.asw);
    EXPECT_EQ(read.masterSectionPluginUiSelection, 18);
    EXPECT_TRUE(read.MontageChainWindows());
  }
}

TEST(PluginWindowModesTest, MissingKeysKeepTheRecordAndResetTheMasterMode)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  stream.MoveDown("winUiSelection");
  // Only mod is written. Of the values preset below, alk stays true, while the master mode falls
  // from 18 to 1.
  stream.SetValue(2, "mod");
  TTaggedInputStream input = Reread(stream);
  TPluginWindowModes modes;
  modes.alk = true;
  modes.masterSectionPluginUiSelection = TPluginWindowModes::kMasterChainWindow;
  ReadPluginWindowModes(modes, input);
  EXPECT_EQ(modes.mod, 2);
  EXPECT_TRUE(modes.alk) << "a missing record key keeps its value";
  EXPECT_EQ(modes.masterSectionPluginUiSelection, 1)
      << "a missing window mode reads as one window per plug-in";

  TPluginWindowModes defaults;
  EXPECT_EQ(defaults.mod, 6);
  EXPECT_TRUE(defaults.MontageChainWindows());
  EXPECT_FALSE(defaults.sol || defaults.alk || defaults.asw);
}

} // namespace
