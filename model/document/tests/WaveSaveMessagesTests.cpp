// A save that fails answers which file could not be saved and why: the
// error names the file the user chose, never the temporary file the save
// writes first beside it, and says the cause. The document shows nothing
// itself; the command that saved does.
#include "foundation/testkit/TPermissionsApply.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/OggFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioApi.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <sys/stat.h>

using namespace savefixtures;

namespace {

constexpr int kRate = 44100;
// Long enough to overrun the limit of the full disk cases: one channel at a single byte a sample
// would already come to 60000 bytes, against the 16 * 1024 = 16384 given to OnAFullDisk.
constexpr int64_t kFrames = 60000;
constexpr int kRefusingCodecId = 911;

// A registered codec that refuses to start encoding.
FIO_THandle RefuseEncoding(void*, TFIO_FileProperties*, FIO_TBytes*, void*)
{
  // The null handle is the refusal; the row "ACodecThatRefuses" expects it to come back as an
  // encoder error.
  return nullptr;
}

// Describes one format at index 0 and answers 0 for any other index, so a caller counting upwards
// finds a single codec. The id set here must match the file type in the table row, since SaveAs
// builds its preset from that.
int32_t RegisterRefusingCodec(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  info->id = kRefusingCodecId;
  info->flags = kFioCanWrite | kFioCodec;
  info->bitDepths = 0x2;
  info->sampleClass = 32;
  std::strncpy(info->key, "tref", sizeof info->key - 1);
  std::strncpy(info->name, "Test Refusing", sizeof info->name - 1);
  info->initEncoding = RefuseEncoding;
  return 1;
}

struct TFailingSave
{
  const char* what;
  int channels;
  int fileType;
  const char* title;
  enum EHow
  {
    kAsIs,
    kOnAFullDisk,
    kIntoAReadOnlyFolder,
  } how;
  // What the message says besides the file's name; empty when the format
  // may also write the file.
  const char* cause;
};

// GoogleTest builds a new fixture for each row, so the folder, document and registered formats are
// set up and taken down once per case.
class WaveSaveMessages : public ::testing::TestWithParam<TFailingSave>
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFioFormats(RegisterRefusingCodec);
    RegisterFioFormats(RegisterFlacFormat);
    RegisterFioFormats(RegisterOggFormat);
    m_messages = &*m_scriptedMessages;
  }
  // The order matters. Write permission comes back first, because the QTemporaryDir can't remove
  // its files from a folder left at 0500. The document goes before the pending audio files are
  // deleted, and the formats go last.
  void TearDown() override
  {
    ::chmod(QFile::encodeName(m_folder.path()).constData(), 0700);
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  // Saves m_wave under the row's conditions. The formats must be registered and m_wave set before
  // the call, and the save itself is the same in all three cases; only its surroundings differ.
  TStatus SaveAs(const TFailingSave& save, TFileName& destination)
  {
    auto preset = std::make_shared<TAudioFileFormatConfig>();
    preset->ResetToType(save.fileType);
    preset->RefreshFormatInfo();
    TSaveMode mode(TSaveMode::kSaveAs);
    const auto run = [&] { return TWaveSaver::SaveDocumentToFile(*m_wave, preset.get(), destination, mode); };
    switch (save.how) {
    case TFailingSave::kOnAFullDisk:
      return OnAFullDisk(run, 16 * 1024);
    case TFailingSave::kIntoAReadOnlyFolder: {
      ::chmod(QFile::encodeName(m_folder.path()).constData(), 0500);
      // Mode 0500 still lets the folder be listed and the source read, but no file can be created
      // in it. A superuser isn't bound by mode bits, so the check comes before the save, and the
      // object lives until run() has answered.
      TPermissionsApply permissions;
      EXPECT_TRUE(permissions.IsApplied());
      return run();
    }
    case TFailingSave::kAsIs:
      break;
    }
    return run();
  }
  // Hidden files are asked for because entryList leaves them out by default, and a leftover with a
  // leading dot would go unnoticed.
  QStringList FolderFiles() const
  {
    return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }

  QTemporaryDir m_folder;
  std::unique_ptr<TWave> m_wave;
  TScopedScriptedMessages m_scriptedMessages;
  TScriptedMessagePresenter* m_messages = nullptr;
};

TEST_P(WaveSaveMessages, NameTheChosenFileAndTheCause)
{
  const TFailingSave& save = GetParam();
  // The source is written before SaveAs may close the folder to writing, and it shares that folder
  // with the destination.
  const TFileName source(m_folder.filePath("take.wav"));
  ASSERT_TRUE(WriteSineWave(source, save.channels, kFrames, kRate));
  m_wave = std::make_unique<TWave>(OpenAudioFile(source), "take", true);
  TFileName destination(m_folder.filePath(save.title));
  const TStatus saved = SaveAs(save, destination);
  if (saved && QString(save.cause).isEmpty())
    GTEST_SKIP() << "the format writes the file";
  ASSERT_FALSE(saved);
  EXPECT_EQ(m_messages->Shown(), QStringList()) << "the document shows nothing itself";
  EXPECT_FALSE(saved.Error().cancelled);
  const QString message = saved.Error().text;
  // The quotes on both sides make the whole path count: a longer name that merely starts with it
  // doesn't match.
  EXPECT_TRUE(message.contains("\"" + destination.qString() + "\"")) << message.toStdString();
  EXPECT_FALSE(message.contains(".sonmira-")) << message.toStdString();
  EXPECT_TRUE(message.contains(save.cause)) << message.toStdString();
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"}) << "nothing is left behind";
}

// Where two causes meet, the format's comes first: six channels as AIFF on a full disk must report
// the unsupported format, while one channel on the same disk reports the missing space.
const TFailingSave kFailingSaves[] = {
    {"SixChannelAiff", 6, kFileTypeAiff, "take.aif", TFailingSave::kAsIs, "not currently supported by"},
    {"WaveOnAFullDisk", 2, kFileTypeWave, "copy.wav", TFailingSave::kOnAFullDisk, "not enough space"},
    {"SixChannelAiffOnAFullDisk", 6, kFileTypeAiff, "copy.aif", TFailingSave::kOnAFullDisk,
     "not currently supported by"},
    {"MonoAiffOnAFullDisk", 1, kFileTypeAiff, "copy.aif", TFailingSave::kOnAFullDisk, "not enough space"},
    {"IntoAReadOnlyFolder", 2, kFileTypeWave, "copy.wav", TFailingSave::kIntoAReadOnlyFolder,
     "Permission denied"},
    {"ACodecThatRefuses", 2, kRefusingCodecId, "copy.tref", TFailingSave::kAsIs,
     "error has occurred in the encoder"},
    // Encoders that write their file by name fail as a Wave save does.
    {"MonoFlacIntoAReadOnlyFolder", 1, kFileTypeFlac, "copy.flac", TFailingSave::kIntoAReadOnlyFolder,
     "Permission denied"},
    {"FlacIntoAReadOnlyFolder", 2, kFileTypeFlac, "copy.flac", TFailingSave::kIntoAReadOnlyFolder,
     "Permission denied"},
    {"SixChannelFlacIntoAReadOnlyFolder", 6, kFileTypeFlac, "copy.flac", TFailingSave::kIntoAReadOnlyFolder,
     "Permission denied"},
    {"MonoOggIntoAReadOnlyFolder", 1, kFileTypeOgg, "copy.ogg", TFailingSave::kIntoAReadOnlyFolder,
     "Permission denied"},
    {"OggIntoAReadOnlyFolder", 2, kFileTypeOgg, "copy.ogg", TFailingSave::kIntoAReadOnlyFolder,
     "Permission denied"},
    {"SixChannelOggIntoAReadOnlyFolder", 6, kFileTypeOgg, "copy.ogg", TFailingSave::kIntoAReadOnlyFolder,
     "Permission denied"},
};

// The row's text becomes the end of the test name, as in
// Saves/WaveSaveMessages.NameTheChosenFileAndTheCause/SixChannelAiff, so it must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Saves, WaveSaveMessages, ::testing::ValuesIn(kFailingSaves),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
