/*
 * Writes small files with a .wav name and checks which of them NonAudioContentText describes.
 * Empty files and files of readable text must give a message that also contains the path. Bytes
 * that may be samples, and a file that does not exist, must give an empty text. One table of cases
 * drives a single parameterized body.
 */
#include "model/file/NonAudioContent.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

struct TContentCase
{
  const char* name;
  QByteArray bytes;
  const char* says; // in the message; empty: may be samples
};

QByteArray Samples()
{
  QByteArray bytes;
  // Each round appends a varying byte and a zero, 4000 bytes in all; i = 7 gives 259 % 256 = 3.
  for (int i = 0; i < 2000; ++i)
    bytes.append(char(i * 37 % 256)).append(char(0));
  return bytes;
}

// A text whose probe ends inside a character of two bytes.
QByteArray TextCutInsideACharacter()
{
  // The letters put \xc3 at offset 4095 and \xa9 at 4096, so the first 4096 bytes end between the
  // two.
  return QByteArray(4095, 'a') + QByteArray("\xc3\xa9 and more text\n");
}

const TContentCase kCases[] = {
    {"empty", {}, "The file is empty"},
    {"ascii_text", QByteArray("These are notes, not audio.\r\n\tIndented.\n").repeated(20), "holds text"},
    {"utf8_text", QByteArray("Prélude à l'après-midi — notes\n").repeated(10), "holds text"},
    {"text_cut_inside_a_character", TextCutInsideACharacter(), "holds text"},
    {"samples", Samples(), ""},
    {"text_with_a_nul", QByteArray("notes") + QByteArray(1, '\0') + QByteArray("more"), ""},
    {"invalid_utf8", QByteArray("notes \xff\xfe notes"), ""},
    {"one_byte_of_silence", QByteArray(1, char(0x80)), ""},
};

class NonAudioContent : public ::testing::TestWithParam<TContentCase>
{
};

TEST_P(NonAudioContent, NamesEmptyAndTextFilesAndLeavesSamplesToTheQuestion)
{
  const TContentCase& c = GetParam();
  const QString path = TTestEnvironment::NewFolder("non-audio") + "/" + c.name + ".wav";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(c.bytes), c.bytes.size());
  // Closing flushes QFile's buffer, so the bytes can be read through the path.
  file.close();
  const QString text = NonAudioContentText(TFileName(path));
  if (QString(c.says).isEmpty()) {
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
  } else {
    EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NonAudioContent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TContentCase>& info) {
                           // GoogleTest needs unique names of letters, digits and underscores
                           // here.
                           return std::string(info.param.name);
                         });

TEST(NonAudioContentOfAMissingFile, LeavesTheErrorToTheOpen)
{
  EXPECT_TRUE(
      NonAudioContentText(TFileName(TTestEnvironment::NewFolder("non-audio") + "/none.wav")).isEmpty());
}

} // namespace
