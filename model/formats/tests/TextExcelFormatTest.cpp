// Text/Excel files: what the scanner takes from the text, the values the
// writer stores, and files written through the format's slots that open
// again through their decoded copy.
#include "model/formats/TextExcelFormat.h"

#include "foundation/core/TFile.h"
#include "model/file/FioHostIo.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The format is registered anew for each test. Values feeds text to the reader, while the write
// test drives the encoder slots; both then look at the samples through an opened TAudioFile.
class TextExcelFormat : public ::testing::Test
{
protected:
  void SetUp() override { RegisterFioFormats(RegisterTextExcelFormat); }
  void TearDown() override
  {
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  // Every sample of the text's decoded copy, interleaved, in full scale.
  // The rate line makes every text long enough to be identified by its
  // content (files below 28 bytes never are).
  std::vector<float> Values(const QByteArray& text, int* channels = nullptr)
  {
    // The rate line adds 19 bytes, so a text needs at least 9 of its own. The shortest that must
    // open, the one without a final line break, has 10 and makes a file of 29.
    const QString path =
        WriteTestFile(QStringLiteral("case%1.txt").arg(m_case++), "SAMPLERATE:\t44100\r\n" + text);
    auto file = OpenAudio(path);
    // A refused file gives an empty vector and leaves the channel count as it was; the refusal
    // checks rely on the empty result.
    if (!file)
      return {};
    if (channels)
      *channels = file->GetChannelCount();
    return Interleave(ReadAllFrames(*file));
  }

  // Gives each text of a test its own file name, so no case overwrites the file of an earlier one.
  int m_case = 0;
};

// Turns stored numbers into full-scale samples: 16384 becomes 0.5 at the default 16-bit scale. All
// the scales used are powers of two, so the results are exact and can be compared with ==.
std::vector<float> Scaled(std::initializer_list<double> values, double scale = 32768)
{
  std::vector<float> result;
  for (double value : values)
    result.push_back(float(value / scale));
  return result;
}

TEST_F(TextExcelFormat, ScannerTakesNumbersAndSkipsTheRest)
{
  struct TCase
  {
    const char* what;
    QByteArray text;
    int channels;
    std::vector<float> values;
  };
  const QByteArray longGap(5000, ' ');
  // Without header lines a text is 16-bit mono. A malformed or lower-case key leaves the default
  // of one channel. A letter or semicolon drops the rest of its line: "12x 34" gives 12 alone, and
  // 1.5e3 is read as 1.5 with the 2 after it lost. Commas and blanks only separate. Integers are
  // cut toward zero and clamped, 12.7 to 12 and 40000 to 32767. A last frame with a channel
  // missing is left out.
  const TCase cases[] = {
      {"stereo example", "CHANNELS:\t2\r\n1\t-1\r\n2\t-2\r\n", 2, Scaled({1, -1, 2, -2})},
      {"two colons", "CHANNELS:\t2:3\r\n1\r\n2\r\n", 1, Scaled({1, 2})},
      {"lower-case key", "channels:\t2\r\n1\r\n2\r\n", 1, Scaled({1, 2})},
      {"letter in a number", "12x 34\r\n56\r\n", 1, Scaled({12, 56})},
      {"comment, comma and blank", "1;2\r\n3,4 5\r\n", 1, Scaled({1, 3, 4, 5})},
      {"no final line break", "1\r\n2\r\n3\r\n4", 1, Scaled({1, 2, 3, 4})},
      {"out of range and fractions", "40000\r\n-40000\r\n12.7\r\n", 1, Scaled({32767, -32768, 12})},
      {"exponent", "BITSPERSAMPLE:\t-32\r\n1.5e3\t2\r\n0.25\r\n", 1, Scaled({1.5, 0.25}, 1)},
      {"frame longer than the buffer", "CHANNELS:\t2\r\n7" + longGap + "\t8\r\n", 2, Scaled({7, 8})},
      {"8-bit", "BITSPERSAMPLE:\t8\r\n-128\r\n127\r\n200\r\n", 1, Scaled({-128, 127, 127}, 128)},
      {"partly read frame", "CHANNELS:\t2\r\n1\t2\r\n3\r\n", 2, Scaled({1, 2})},
  };
  for (const TCase& c : cases) {
    int channels = 0;
    EXPECT_EQ(Values(c.text, &channels), c.values) << c.what;
    EXPECT_EQ(channels, c.channels) << c.what;
  }
  // Depths and channel counts the decoder cannot deliver refuse the file.
  for (const QByteArray& text :
       {QByteArray("BITSPERSAMPLE:\t12\r\n1\r\n"), QByteArray("CHANNELS:\t0\r\n1\r\n"),
        QByteArray("CHANNELS:\t100000\r\n1\r\n")})
    EXPECT_TRUE(Values(text).empty()) << text.constData();
}

TEST_F(TextExcelFormat, WriterStoresClampedIntegersAndFixedFloats)
{
  // Full scale is 32768, and only the positive end needs clamping to 32767. The 8-bit case tells
  // rounding from truncation: -0.99999 * 128 is -126.9987, stored as -127. A depth of 20 bits uses
  // the 24-bit scale, hence 0.5 * 8388608 = 4194304.
  EXPECT_EQ(TextExcelValue(0.5f, 16) + "\t" + TextExcelValue(-1.0f, 16), "16384\t-32768");
  EXPECT_EQ(TextExcelValue(2.0f, 16), "32767");
  EXPECT_EQ(TextExcelValue(-0.99999f, 8), "-127");
  EXPECT_EQ(TextExcelValue(1.0f, 24), "8388607");
  EXPECT_EQ(TextExcelValue(0.5f, 20), "4194304");
  // Floats must be written without an exponent, because the scanner stops at the letter: 1e-7
  // would come back as 1.
  for (float value : {1e-7f, -3.5e-9f, 0.25f, 1e10f}) {
    const QByteArray text = TextExcelValue(value, -32);
    EXPECT_FALSE(text.contains('e') || text.contains('E')) << text.constData();
    EXPECT_NEAR(text.toDouble(), value, 1e-9) << text.constData();
  }
}

// Written through the slots as the file writer does, at every depth the
// format writes, mono and stereo; read back through the decoded copy.
TEST_F(TextExcelFormat, WrittenFilesReadBack)
{
  const FIO_TFormatInfo* format = FindFioFormat(kTextExcelTypeCode);
  ASSERT_NE(format, nullptr);
  for (int bits : {8, 16, 24, -32}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " ch");
      const TChannels samples = MakeSine(channels, 700, 22050);
      const QString path =
          QDir(TestFolder()).filePath(QStringLiteral("written-%1-%2.txt").arg(bits).arg(channels));
      {
        // The block ends the life of the output file before the same path is opened for reading.
        TFile out(TFileName(path), TFile::kCreate | TFile::kSampleAccess);
        TFileProperties properties;
        properties.channels = channels;
        properties.sampleRate = 22050;
        properties.bitsPerSample = bits;
        FIO_TBytes error{};
        FIO_THandle encoder = format->initEncoding(&out, &properties, &error, &out);
        ASSERT_NE(encoder, nullptr);
        std::vector<const float*> pointers;
        for (const auto& channel : samples)
          pointers.push_back(channel.data());
        int32_t taken = 0;
        // Unlike a format written in place, this one takes the samples through its encode slot,
        // and it must take all 700 frames in the one call.
        ASSERT_EQ(format->encode(encoder, pointers.data(), 700, &taken, nullptr, &error), 0);
        EXPECT_EQ(taken, 700);
        int64_t bytes = 0;
        ASSERT_EQ(format->endEncoding(encoder, 700, &bytes, &error), 0);
        // The reported end covers the whole text, header lines included, so it equals the file
        // size.
        EXPECT_EQ(bytes, out.GetSize());
        ASSERT_TRUE(out.Close());
      }
      auto file = OpenAudio(path);
      ASSERT_TRUE(file);
      EXPECT_TRUE(file->IsCachedCopy());
      EXPECT_EQ(file->GetFileType().type, kTextExcelTypeCode);
      EXPECT_EQ(file->GetChannelCount(), channels);
      EXPECT_EQ(file->GetSampleRate(), 22050);
      ASSERT_EQ(file->GetFrameCount(), 700);
      const TChannels read = ReadAllFrames(*file);
      // Integers may be off by one step, 1/128 at 8 bits; the float text has to keep about eight
      // decimals.
      const double step = bits < 0 ? 1e-8 : std::ldexp(1.0, 1 - bits);
      for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < samples[0].size(); ++i)
          ASSERT_NEAR(read[size_t(c)][i], samples[size_t(c)][i], step) << i;
      TFile::Delete(file->GetFileName());
    }
  }
}

TEST_F(TextExcelFormat, DamagedFilesAreRefusedOrReadWithinThemselves)
{
  // The two seeds cover different paths of the scanner: integers with all three header keys, a
  // comment and a fraction, then floats with an exponent and no rate line.
  OpenMutations("BITSPERSAMPLE:\t16\r\nCHANNELS:\t2\r\nSAMPLERATE:\t8000\r\n1\t-1\r\n200\t3;c\r\n-7.5\t8\r\n",
                QStringLiteral("txt"));
  OpenMutations("BITSPERSAMPLE:\t-32\r\nCHANNELS:\t1\r\n0.5\r\n-0.25\r\n1e3\r\n0.125\r\n",
                QStringLiteral("txt"));
}

} // namespace
