// After a save that the document takes (under its name or a new one), the
// metadata it shows is what the written file holds, as the file's reader
// reads it back; a copy leaves the document's metadata alone.
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/RiffMetadata.h"

#include <gtest/gtest.h>

using namespace savefixtures;

namespace {

// The metadata of the file as a fresh reader reads it.
QByteArray MetadataOfFile(const TFileName& name)
{
  TAudioFile file;
  void* waveFormat = nullptr;
  file.Open(name, false, &waveFormat, nullptr, 0, nullptr);
  file.SetWaveFormat(waveFormat);
  return file.GetFileType().properties.GetMetadata();
}

// Version of the broadcast extension in a metadata blob; -1 without one.
int BextVersion(const QByteArray& metadata)
{
  const QByteArray bext = RiffMetadata::FindChunk(metadata, "bext");
  return bext.size() > 346 ? int(quint8(bext[346])) : -1;
}

} // namespace

TEST(WaveSavedMetadata, TheDocumentShowsTheMetadataOfTheFileItTook)
{
  InstallAudioFormats();
  TScopedScriptedMessages scripted;
  const QString folder = TTestEnvironment::NewFolder("saved-metadata");
  const struct
  {
    const char* what;
    int kind;
    bool takes;
  } cases[] = {
      {"save", TSaveMode::kSave, true},
      {"save as", TSaveMode::kSaveAs, true},
      {"copy", TSaveMode::kSaveCopy, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // A broadcast extension of version 0, which the writer stores as version 1.
    const TFileName name(folder + "/" + test.what + ".wav");
    QByteArray bext(602, '\0');
    bext.replace(0, 11, "Description");
    QByteArray audio;
    for (int i = 0; i < 2000; ++i)
      audio += QByteArray::fromRawData(reinterpret_cast<const char*>(&i), 2);
    ASSERT_TRUE(TWaveFileBuilder()
                    .Channels(1)
                    .Rate(8000)
                    .ChunksBeforeData(RawChunk("bext", bext))
                    .Data(audio)
                    .WriteTo(name.qString()));
    auto wave = std::make_unique<TWave>(OpenAudioFile(name), "take", true);
    wave->SetFileName(name);
    const QByteArray before = wave->GetFileType().properties.GetMetadata();
    ASSERT_EQ(BextVersion(before), 0);
    {
      QMutexLocker lock(wave->GetMutex());
      wave->GetChannels()[0].RemoveRange(0, 99);
    }
    wave->SetChangedStatus(true);

    TSaveMode mode(test.kind);
    const TFileName target =
        test.kind == TSaveMode::kSave ? name : TFileName(folder + "/out " + test.what + ".wav");
    const auto format = wave->FileFormat(mode, nullptr);
    ASSERT_TRUE(wave->SaveWithName(target, format.get(), mode, 0).IsOk());

    const QByteArray written = MetadataOfFile(target);
    EXPECT_EQ(BextVersion(written), 1);
    if (test.takes) {
      EXPECT_EQ(wave->GetFileType().properties.GetMetadata(), written);
    } else {
      EXPECT_EQ(wave->GetFileType().properties.GetMetadata(), before);
    }
    wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
}
