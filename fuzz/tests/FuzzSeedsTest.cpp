#include "fuzz/FuzzSeeds.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include "framework/appkit/TMessageBox.h"
#include "model/file/TAudioFile.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// The seed writer is built and run here, so that a seed that no longer
// builds or no longer reads is seen in the test run and not only when the
// fuzz targets are next built. Every reader starts from seeds of its own,
// each seed goes to its entry, and every reader has a target.
TEST(FuzzSeeds, EveryReaderHasSeedsAndATargetAndTakesEachSeed)
{
  const std::vector<TFuzzSeed> seeds = MakeFuzzSeeds();
  QSet<QString> seeded;
  for (const TFuzzSeed& seed : seeds) {
    SCOPED_TRACE(std::string(seed.reader) + "/" + seed.title.toStdString());
    const TFuzzEntry entry = FindFuzzReader(seed.reader);
    ASSERT_NE(entry, nullptr) << "a seed of no reader";
    EXPECT_FALSE(seed.bytes.isEmpty());
    entry(reinterpret_cast<const uint8_t*>(seed.bytes.constData()), size_t(seed.bytes.size()));
    seeded.insert(QString::fromLatin1(seed.reader));
  }
  const QStringList targets =
      QString::fromLatin1(SONMIRA_FUZZ_TARGETS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const TFuzzReader& reader : FuzzReaders()) {
    EXPECT_TRUE(seeded.contains(QString::fromLatin1(reader.name))) << reader.name << " has no seed";
    EXPECT_TRUE(targets.contains(QString::fromLatin1(reader.name))) << reader.name << " has no fuzz target";
  }
  for (const QString& target : targets)
    EXPECT_NE(FindFuzzReader(target.toLatin1().constData()), nullptr)
        << target.toStdString() << " has no entry";
}

// The seeds carry what their readers know, so that a fault behind a group
// or chunk is within reach: the settings file names the program's groups,
// the saved WAVE files carry the metadata chunks, and the codec data inside
// WAVE files and the Sound Designer II files are there.
TEST(FuzzSeeds, SeedsCarryTheGroupsAndChunksOfTheirReaders)
{
  // Made again after the settings seeds and entries ran the global objects
  // to their end, which deletes the registered formats: every writer still
  // writes.
  const std::vector<TFuzzSeed> seeds = MakeFuzzSeeds();
  for (const TFuzzSeed& seed : seeds)
    EXPECT_FALSE(seed.bytes.isEmpty()) << seed.reader << "/" << seed.title.toStdString();
  auto seedsOf = [&seeds](const char* reader) {
    QByteArray all;
    for (const TFuzzSeed& seed : seeds)
      if (std::string(seed.reader) == reader)
        all += seed.bytes;
    return all;
  };
  const struct
  {
    const char* reader;
    QByteArray part;
  } cases[] = {
      {"general_settings", "FileHistory"},
      {"general_settings", "SampleRateMenuEditor"},
      {"general_settings", "zBackstageOpen"},
      {"general_settings", "zBackstageNew"},
      {"general_settings", "Transport"},
      // Groups that the program's install functions register.
      {"general_settings", "MasterSection"},
      {"general_settings", "Theme"},
      {"general_settings", "WavePref"},
      {"general_settings", "MontagePref"},
      {"general_settings", "AudioMontageMain"},
      {"general_settings", "LoopTuner"},
      {"general_settings", "WaveformRestorer"},
      {"general_settings", "MissingPlugins"},
      {"recent_files", "lru"},
      {"audio_file", "LIST"},
      {"audio_file", "INFO"},
      {"audio_file", "bext"},
      {"audio_file", "cart"},
      {"audio_file", "iXML"},
      {"audio_file", "cue "},
      {"audio_file", "adtl"},
      {"audio_file", "r64m"},
      {"audio_file", "smpl"},
      {"audio_file", "id3 "},
      {"audio_file", "Sd2fSd2a"},
      {"riff_metadata", "VANTORELL"},
      {"clip_envelope_preset", "pts"},
      {"multi_format_preset", "itm"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(seedsOf(c.reader).contains(c.part)) << c.reader << " seeds lack " << c.part.toStdString();
  // Codec data inside WAVE: MS ADPCM, Dialogic ADPCM, MPEG Layer II and III.
  QSet<int> tags;
  for (const TFuzzSeed& seed : seeds)
    if (std::string(seed.reader) == "audio_file" && seed.bytes.startsWith("RIFF")) {
      const int format = seed.bytes.indexOf("fmt ");
      if (format > 0 && format + 10 <= seed.bytes.size())
        tags.insert(uchar(seed.bytes[format + 8]) | uchar(seed.bytes[format + 9]) << 8);
    }
  for (int tag : {0x02, 0x17, 0x50, 0x55})
    EXPECT_TRUE(tags.contains(tag)) << "no WAVE seed of codec tag " << tag;
}

// Every audio seed of the program's own writers opens as the program opens
// it, with audio inside: a seed that its reader refuses reaches nothing
// behind the refusal. Other programs' files ("sox-") and deliberately odd
// ones ("odd-") may be refused.
namespace {
// Keeps the text of the last message, which says why a file was refused.
class TLastMessage : public IMessagePresenter
{
public:
  TMessageAnswer Present(const TMessageRequest& request) override
  {
    text = request.text;
    return {};
  }
  QString text;
};
} // namespace

TEST(FuzzSeeds, AudioSeedsOpen)
{
  TLastMessage message;
  const TScopedHook<decltype(g_messagePresenter)> told(g_messagePresenter, &message);
  const QStringList audioReaders = {"audio_file", "text_audio_file", "mpeg_audio_file",
                                    "mp3_file",   "aac_file",        "ogg_vorbis_file",
                                    "flac_file",  "wavpack_file",    "vox_file"};
  for (const TFuzzSeed& seed : MakeFuzzSeeds()) {
    if (!audioReaders.contains(QString::fromLatin1(seed.reader)) ||
        seed.title.startsWith(QLatin1String("sox-")) || seed.title.startsWith(QLatin1String("odd-")))
      continue;
    SCOPED_TRACE(std::string(seed.reader) + "/" + seed.title.toStdString());
    const QString path = FuzzInputFile(QStringLiteral("seed-") + seed.title, seed.bytes);
    message.text.clear();
    std::unique_ptr<TAudioFile> file;
    try {
      file.reset(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
    } catch (const std::exception& refusal) {
      ADD_FAILURE() << refusal.what();
    } catch (...) {
    }
    EXPECT_TRUE(file) << message.text.toStdString();
    if (!file)
      continue;
    EXPECT_GT(file->GetFrameCount(), 0);
    file->SetDeleteOnClose(true);
  }
}

// The libFuzzer entry of a target, as a fuzz run calls it.
extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(FuzzSeeds, TheTargetEntryTakesInput)
{
  ASSERT_EQ(LLVMFuzzerInitialize(nullptr, nullptr), 0);
  for (const QByteArray& input : {QByteArray(), QByteArray("RIFF\0\0\0\0WAVE", 12), QByteArray(64, '\xff')})
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size())), 0);
}
