/*
 * Checks the rules for which channels a recording takes, how its files are named and split, and
 * how markers dropped during it are kept. The helpers build a streaming configuration or a file
 * format with just the fields under test, and most tests run a table of inputs with expected
 * results through one function. The replacing test works on real files in a temporary directory
 * and passes in its own delete function to play the case where deletion fails. The marker tests
 * feed drops into a fresh marker list and read it back as pairs of name and position.
 */
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/recording/RecordingChannels.h"
#include "engine/recording/RecordingFiles.h"
#include "engine/recording/TRecordConfig.h"
#include "engine/recording/TRecordingMarkers.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TSamplePattern.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The index in the list is the recording channel and the value its device port, with -1 for a
// channel that has no port.
TAudioStreamingConfig WithInputs(std::vector<int> ports)
{
  TAudioStreamingConfig config;
  config.m_inputPorts = std::move(ports);
  return config;
}

TEST(RecordingChannels, TheMaskKeepsOnlyAssignedChannelsAmongTheFirstTwo)
{
  struct TCase
  {
    quint64 mask;
    std::vector<int> ports;
    quint64 expected;
  };
  // Bits of unassigned channels among the first two are dropped, and a mask left at zero falls
  // back to the assigned ones of those two: mask 1 with ports {-1, 1} loses bit 0 and becomes 2.
  // Mask 5 with ports {-1, 1, 2} keeps bit 2 and so needs no fallback, giving 4. Higher bits pass
  // even without a port in the list, as 0xF0 shows, while a second channel missing from the list
  // counts as unassigned.
  const TCase cases[] = {
      {0, {0, 1}, 3},
      {0, {-1, 1}, 2},
      {0, {0, -1}, 1},
      {0, {}, 0},
      {5, {-1, 1, 2}, 4},
      {1, {-1, 1}, 2},
      {0x13, {0, 1, 2, 3, 4}, 0x13},
      {0xF0, {-1, -1}, 0xF0},
      {3, {0}, 1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ValidateInputChannelMask(c.mask, WithInputs(c.ports)), c.expected) << c.mask;
}

TEST(RecordingChannels, CountsAndLabels)
{
  EXPECT_EQ(RecordChannelCount(0), 0);
  // 19 is binary 10011, so three channels are set.
  EXPECT_EQ(RecordChannelCount(19), 3);
  EXPECT_EQ(RecordChannelCount(0x1FF), 8) << "only the first eight channels record";
  TAudioStreamingConfig config = WithInputs({1, -1});
  config.m_inputChannelNames = QStringList{"Left", "Right"};
  const QStringList ports = {"capture_1", "capture_2"};
  // The label takes the port by its number and not by the channel: channel 0 is assigned to port
  // 1, which is "capture_2". An unassigned channel shows the text passed last, and a channel
  // beyond the configuration gives an empty label.
  EXPECT_EQ(RecordChannelLabel(config, 0, ports, "Unused"), "Left    (capture_2)");
  EXPECT_EQ(RecordChannelLabel(config, 1, ports, "Unused"), "Right    (Unused)");
  EXPECT_EQ(RecordChannelLabel(config, 2, ports, "Unused"), "");
}

// Starts from one fixed sample pattern and then overrides file type, bits and channel mode, so the
// cases differ in nothing else.
TAudioFileFormatConfig Format(int type, int bits, int mode)
{
  TAudioFileFormatConfig format(TSamplePattern(0x8105, 2, true, 44100), false);
  format.SetFileType(type);
  format.SetBits(bits);
  format.SetChannelMode(mode);
  return format;
}

TEST(RecordingFiles, OnlyNamedFilesWithThirtyTwoBitSizesAreSplitAtTheLimit)
{
  struct TCase
  {
    int type, bits, mode;
    bool named, riff64;
    qint64 frames;
  };
  // Zero means no limit. The last flag lifts the limit for type 3 but not for types 4 and 5, and
  // type 1 has none. Modes 0 and 8 halve the frames, modes 1 and 7 do not. For 16 bits,
  // 2,146,828,287 / 2 is 1,073,414,143, one frame short of 16,379 steps, so 16,378 steps remain:
  // 1,073,348,608, or 536,674,304 when halved.
  const TCase cases[] = {
      // 2,146,828,287 bytes of 24-bit: 715,609,429 frames, in whole
      // 65,536-frame steps 715,587,584, halved for interleaved channels.
      {3, 24, 0, true, false, 357793792}, {3, 24, 0, true, true, 0},
      {3, 24, 0, false, false, 0},        {4, 16, 0, true, true, 536674304},
      {5, 16, 1, true, true, 1073348608}, {4, 32, 7, true, true, 536674304},
      {3, 8, 8, true, false, 1073381376}, {1, 16, 0, true, false, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MaxFramesPerRecordedFile(Format(c.type, c.bits, c.mode), c.named, c.riff64), c.frames)
        << c.type << " " << c.bits << " " << c.mode;
}

TEST(RecordingFiles, SplitModeCutsNamedFilesBySizeOrDurationBeforeTheLimit)
{
  // Size and duration are both set throughout, so each case also shows that the one not chosen by
  // splitBySize has no effect.
  TRecordConfig preset;
  preset.splitMode = true;
  preset.splitSizeMb = 100;
  preset.splitSeconds = 600;
  struct TCase
  {
    bool bySize, named, riff64;
    int bits, channels, rate;
    qint64 frames;
  };
  const TCase cases[] = {
      // 100 MB of 16-bit stereo: 104,857,600 / 4 frames.
      {true, true, true, 16, 2, 44100, 26214400},
      // Of 24-bit, 8 channels: 104,857,600 / 24, rounded down.
      {true, true, true, 24, 8, 96000, 4369066},
      // 600 s at 96 kHz.
      {false, true, true, 32, 1, 96000, 57600000},
      // 600 s at 44.1 kHz, well within the Wave limit without RF64.
      {false, true, false, 24, 2, 44100, 26460000},
      // A temporary file is never split.
      {true, false, false, 16, 2, 44100, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bySize << " " << c.bits << " bits " << c.channels << " channels");
    preset.splitBySize = c.bySize;
    // The mode tells just one channel from several; the divisor for eight channels comes from the
    // channel count passed separately.
    TAudioFileFormatConfig format = Format(3, c.bits, c.channels == 1 ? 1 : 0);
    format.SetSampleRate(c.rate);
    EXPECT_EQ(SplitFramesOfRecording(preset, format, c.channels, c.named, c.riff64), c.frames);
  }
  // With split mode off the size and duration are ignored, and the result is the same 357,793,792
  // frames as for a plain 24-bit file of type 3.
  preset.splitMode = false;
  EXPECT_EQ(SplitFramesOfRecording(preset, Format(3, 24, 0), 2, true, false), 357793792) << "the limit alone";
}

TEST(RecordingFiles, NamesTakeTheRunningNumberAndTheExtension)
{
  // The fourth argument is added to the running number, which is padded to at least three digits,
  // and the fifth becomes a "#" suffix when it is not zero: 7 + 1 with suffix 1 gives "008#1".
  // Without numbering just the extension is adjusted, and one that differs from the wanted one by
  // case alone stays as it is. An empty name stays empty.
  EXPECT_EQ(NumberedRecordingName("/r/take.wav", true, 7, 0, 0, "wav"), "/r/take007.wav");
  EXPECT_EQ(NumberedRecordingName("/r/take.wav", true, 7, 1, 1, "wav"), "/r/take008#1.wav");
  EXPECT_EQ(NumberedRecordingName("/r/take.wav", true, 1234, 0, 0, "aif"), "/r/take1234.aif");
  EXPECT_EQ(NumberedRecordingName("/r/take.wav", false, 7, 0, 0, "aif"), "/r/take.aif");
  EXPECT_EQ(NumberedRecordingName("/r/take", false, 7, 0, 0, "wav"), "/r/take.wav");
  EXPECT_EQ(NumberedRecordingName("/r/take.WAV", false, 7, 0, 0, "wav"), "/r/take.WAV");
  EXPECT_EQ(NumberedRecordingName("", true, 7, 0, 0, "wav"), "");
}

TEST(RecordingFiles, ReplacingTriesFiveNamesAndDeletesTheOneItTakes)
{
  QTemporaryDir dir;
  const QString base = dir.filePath("take.wav");
  // A failed assertion leaves the lambda alone and not the test, though the test is still marked
  // as failed.
  auto touch = [](const QString& name) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  // Nothing lies there: the plain numbered name.
  EXPECT_EQ(ReplacingRecordingName(base, 7, 1, "wav"), dir.filePath("take008.wav"));
  // A file that can be deleted is replaced.
  touch(dir.filePath("take008.wav"));
  EXPECT_EQ(ReplacingRecordingName(base, 7, 1, "wav"), dir.filePath("take008.wav"));
  EXPECT_FALSE(QFile::exists(dir.filePath("take008.wav")));
  // One that cannot be deleted moves the name on; after five the last is used.
  touch(dir.filePath("take008.wav"));
  touch(dir.filePath("take008#1.wav"));
  QStringList tried;
  // Takes the place of the real deletion: it notes the name and reports failure, so the files stay
  // on disk and the next name has to be tried.
  auto refuse = [&tried](const QString& name) {
    tried << QFileInfo(name).fileName();
    return false;
  };
  // "take008#2.wav" does not exist yet, so it is taken without a call to the delete function and
  // is missing from the tried names.
  EXPECT_EQ(ReplacingRecordingName(base, 7, 1, "wav", refuse), dir.filePath("take008#2.wav"));
  EXPECT_EQ(tried, QStringList({"take008.wav", "take008#1.wav"}));
  // Together with the two files above this occupies all five names, from the plain one to "#4".
  for (int attempt = 2; attempt < 5; ++attempt)
    touch(dir.filePath(QStringLiteral("take008#%1.wav").arg(attempt)));
  tried.clear();
  EXPECT_EQ(ReplacingRecordingName(base, 7, 1, "wav", refuse), dir.filePath("take008#4.wav"));
  EXPECT_EQ(tried.size(), 5);
}

struct TDrop
{
  QString name;
  qint32 type;
  frame_t position;
};

// A missing list reads as an empty one, which lets a case expect no markers without caring whether
// a list was ever made.
std::vector<std::pair<QString, frame_t>> Contents(const TRecordingMarkers& markers)
{
  std::vector<std::pair<QString, frame_t>> out;
  for (int i = 0; markers.List() && i < markers.List()->Count(); ++i)
    out.emplace_back(markers.List()->At(i)->GetName(), markers.List()->At(i)->GetPosition());
  return out;
}

TEST(RecordingMarkers, DropsFollowTheNamingAndRegionRules)
{
  using TList = std::vector<std::pair<QString, frame_t>>;
  struct TCase
  {
    const char* what;
    std::vector<TDrop> drops;
    TList expected;
    bool regionStart;
  };
  // When a region start is replaced, its number is free again, so the second start is also called
  // "1". The region start flag stays true after the matching end has been dropped.
  const TCase cases[] = {
      {"unnamed generic markers are numbered",
       {{"", kMarkerGeneric, 10}, {"", kMarkerGeneric, 20}, {"", kMarkerGeneric, 30}},
       {{"1", 10}, {"2", 20}, {"3", 30}},
       false},
      {"a named marker keeps its name, in position order",
       {{"b", kMarkerGeneric, 50}, {"a", kMarkerGeneric, 5}},
       {{"a", 5}, {"b", 50}},
       false},
      {"a second region start replaces the first without a jump in numbers",
       {{"", kMarkerRegionStart, 100}, {"", kMarkerRegionStart, 200}},
       {{"1", 200}},
       true},
      {"a region end without a start is not kept", {{"", kMarkerRegionEnd, 100}}, {}, false},
      {"a region start then its end both stay",
       {{"", kMarkerRegionStart, 100}, {"", kMarkerRegionEnd, 300}},
       {{"1", 100}, {"2", 300}},
       true},
  };
  for (const TCase& c : cases) {
    TRecordingMarkers markers;
    for (const TDrop& drop : c.drops)
      markers.Drop(drop.name, drop.type, drop.position);
    // Contents and Count are compared separately, so a count that disagrees with the list shows
    // up.
    EXPECT_EQ(Contents(markers), c.expected) << c.what;
    EXPECT_EQ(markers.HasRegionStart(), c.regionStart) << c.what;
    EXPECT_EQ(markers.Count(), int(c.expected.size())) << c.what;
  }
}

TEST(RecordingMarkers, AnOffsetSetsTheMarkerBackButNotBeforeTheStart)
{
  TRecordingMarkers markers;
  // The offset is in milliseconds and becomes frames at the given rate. 5000 ms at 44,100 Hz is
  // 220,500 frames, more than the position 100,000, so the marker lands on 0. 1000 ms takes
  // 300,000 to 255,900, and 1 ms at 96,000 Hz is 96 frames, giving 199,904.
  EXPECT_TRUE(markers.Drop("late", kMarkerGeneric, 100000, 5000, 44100));
  EXPECT_TRUE(markers.Drop("set back", kMarkerGeneric, 300000, 1000, 44100));
  EXPECT_TRUE(markers.Drop("at 96k", kMarkerGeneric, 200000, 1, 96000));
  EXPECT_EQ(Contents(markers), (std::vector<std::pair<QString, frame_t>>{
                                   {"late", 0}, {"at 96k", 199904}, {"set back", 255900}}));
  std::unique_ptr<TWaveMarkerSequence> taken = markers.Take();
  // Ends the test when nothing was handed over, since the next line dereferences the pointer.
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->Count(), 3);
  EXPECT_EQ(markers.Count(), 0) << "the next part begins a list of its own";
  for (int type = 0; type < 8; ++type)
    EXPECT_EQ(TRecordingMarkers::FileTypeTakesMarkers(type), type >= 1 && type <= 4) << type;
}

} // namespace
