#include "model/document/WaveRangeReplacement.h"

#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A document over a new file of that many frames of the value per channel.
std::unique_ptr<TWave> MakeWave(int channels, int64_t frames, float value)
{
  std::vector<std::vector<float>> samples(size_t(channels), std::vector<float>(size_t(frames), value));
  std::vector<const float*> pointers;
  for (const auto& channel : samples)
    pointers.push_back(channel.data());
  TAudioFile* file = TAudioFile::CreateFromFloatBuffer(channels, frames, pointers.data(),
                                                       TSamplePattern(0x40111, channels, true, 44100));
  return std::make_unique<TWave>(file, QString("doc"), true);
}

TEST(WaveRangeReplacement, ReplacesTheRangeOfTheChosenChannels)
{
  const struct
  {
    quint64 channels;
    int sourceChannels;
    frame_t cut;
    frame_t left, right; // the channel lengths after
  } cases[] = {
      {3, 2, 0, 3500, 3500},   // 1000 frames become 1500
      {1, 2, 0, 3500, 3000},   // the left channel only
      {2, 2, 0, 3000, 3500},   // the right channel only, from the source's left
      {3, 1, 0, 3500, 3500},   // a mono source fills both
      {3, 2, 600, 2600, 2600}, // the source is cut to 600 frames first
  };
  for (const auto& c : cases) {
    auto destination = MakeWave(2, 3000, 0.25f);
    auto source = MakeWave(c.sourceChannels, 1500, 0.5f);
    ReplaceWaveRange(*destination, 1000, 1999, c.channels, *source, c.cut);
    EXPECT_EQ(destination->GetChannels()[0].GetLength(), c.left) << c.channels << "/" << c.cut;
    EXPECT_EQ(destination->GetChannels()[1].GetLength(), c.right) << c.channels << "/" << c.cut;
    for (const TVirtualWave& channel : source->GetChannels())
      EXPECT_EQ(channel.GetLength(), 0) << "the source is emptied";
  }
}

} // namespace
