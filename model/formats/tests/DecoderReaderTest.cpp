// The decoder reader plays a file through its format's decoder in blocks,
// converted to float; the frame-count probe of cue sheets.
#include "model/file/TDecoderReader.h"

#include "foundation/core/TException.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TextExcelFormat.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test starts with the formats registered and ends with them deleted, so nothing registered
// by one test is left over for the next.
class DecoderReader : public ::testing::Test
{
protected:
  void SetUp() override { RegisterFioFormats(RegisterTextExcelFormat); }
  void TearDown() override { DeleteFioFormats(); }

  // The file object lives only inside this call. The wave format that Open hands out is given back
  // through SetWaveFormat before the type record is copied out by value.
  static TFileTypeInfo TypeOf(const QString& path)
  {
    TAudioFile file;
    void* waveFormat = nullptr;
    file.Open(TFileName(path), false, &waveFormat, nullptr, 0, nullptr);
    file.SetWaveFormat(waveFormat);
    return file.GetFileType();
  }
};

TEST_F(DecoderReader, DeliversFloatBlocksOfEveryDepth)
{
  struct TCase
  {
    const char* header;
    // Full-scale divisor for the integer codes; 1 marks the floating-point case and also switches
    // the text to fractions.
    double scale;
  };
  const TCase cases[] = {{"BITSPERSAMPLE:\t16\r\n", 32768},
                         {"BITSPERSAMPLE:\t8\r\n", 128},
                         {"BITSPERSAMPLE:\t24\r\n", 8388608},
                         {"BITSPERSAMPLE:\t-32\r\n", 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.header);
    QByteArray text = QByteArray(c.header) + "CHANNELS:\t2\r\nSAMPLERATE:\t22050\r\n";
    std::vector<float> expected;
    for (int i = 0; i < 3000; ++i) {
      // The values run from -50 to 49 and repeat every 100 frames: i = 0 gives -50, i = 1 gives
      // -13, i = 2 gives 24. Both channels therefore fit the 8-bit case.
      const int left = (i * 37) % 100 - 50;
      const int right = -left;
      // Sixty-fourths are exact in binary and need at most six significant digits, so -50 / 64 is
      // written as -0.78125 and reads back unchanged.
      text += QByteArray::number(c.scale == 1 ? left / 64.0 : left) + "\t" +
              QByteArray::number(c.scale == 1 ? right / 64.0 : right) + "\r\n";
      expected.push_back(float(c.scale == 1 ? left / 64.0 : left / c.scale));
      expected.push_back(float(c.scale == 1 ? right / 64.0 : right / c.scale));
    }
    const QString path = WriteTestFile(QStringLiteral("played.txt"), text);
    TDecoderReader reader(TFileName(path), TypeOf(path));
    EXPECT_EQ(reader.GetPattern().GetChannelCount(), 2);
    EXPECT_EQ(reader.GetPattern().GetSampleRate(), 22050);
    std::vector<float> left(TDecoderReader::kMaxBlockFrames), right(TDecoderReader::kMaxBlockFrames);
    float* channels[] = {left.data(), right.data()};
    std::vector<float> played;
    // More frames are asked for than the buffers hold, so the reader itself has to shorten the
    // block; a result of 0 ends the file.
    for (int got; (got = reader.Read(channels, 5000)) > 0;) {
      // This must stop the test at once, because the loop below indexes vectors of exactly this
      // length.
      ASSERT_LE(got, TDecoderReader::kMaxBlockFrames) << "a block is at most the conversion buffer";
      for (int i = 0; i < got; ++i) {
        played.push_back(left[size_t(i)]);
        played.push_back(right[size_t(i)]);
      }
    }
    // Exact comparison works because each scale is a power of two, which leaves nothing to round.
    EXPECT_EQ(played, expected);
  }
}

TEST_F(DecoderReader, FilesWithoutADecoderAreRefused)
{
  const QString wave = WriteAudioFile(QStringLiteral("plain.wav"), 3,
                                      TSamplePattern(kFormatInt16LE, 1, true, 8000), MakeSine(1, 100, 8000));
  EXPECT_THROW(TDecoderReader(TFileName(wave), TypeOf(wave)), TException);
}

TEST_F(DecoderReader, FrameCountWhenTheRateMatches)
{
  EXPECT_EQ(
      GetFrameCountIfRateMatches(TFileName(WriteTestFile(QStringLiteral("ten.bin"), QByteArray(10, '\0'))),
                                 TSamplePattern(), true),
      -1);
  // 17640 bytes at 4 bytes a frame are 4410 frames; the ten bytes above do not divide by 4.
  EXPECT_EQ(
      GetFrameCountIfRateMatches(TFileName(WriteTestFile(QStringLiteral("cd.bin"), QByteArray(17640, '\0'))),
                                 TSamplePattern(), true),
      4410);
  const QString wave =
      WriteAudioFile(QStringLiteral("rate.wav"), 3, TSamplePattern(kFormatInt16LE, 2, true, 48000),
                     MakeSine(2, 1234, 48000));
  // Tells a wrong rate apart from the other reasons for -1. The pointer is optional, as the call
  // without it shows.
  bool mismatch = false;
  EXPECT_EQ(GetFrameCountIfRateMatches(TFileName(wave), TSamplePattern(kFormatInt16LE, 2, true, 44100), false,
                                       &mismatch),
            -1);
  EXPECT_TRUE(mismatch);
  EXPECT_EQ(
      GetFrameCountIfRateMatches(TFileName(wave), TSamplePattern(kFormatInt16LE, 2, true, 44100), false), -1);
  // Only the rate has to agree: a mono pattern still counts the stereo file. The flag is true from
  // the earlier call, so this also shows that it is reset.
  EXPECT_EQ(GetFrameCountIfRateMatches(TFileName(wave), TSamplePattern(kFormatInt16LE, 1, true, 48000), false,
                                       &mismatch),
            1234);
  EXPECT_FALSE(mismatch);
  EXPECT_EQ(
      GetFrameCountIfRateMatches(TFileName(QStringLiteral("/nonexistent/x.wav")), TSamplePattern(), false),
      -1);
}

} // namespace
