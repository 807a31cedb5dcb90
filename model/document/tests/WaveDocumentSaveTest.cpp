// Saving a WAVE document with the metadata layer answering: what each
// metadata mode of the preset writes, and the document's markers replacing
// the cue points of the old audio.
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/audio/EMarkerType.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/BextChunk.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/RiffMarkers.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

// A stereo file of 4000 frames with a description, a title and one cue point. The cue at 3000 lies
// outside the 1000 frames cut later, so the cut alone would not account for its absence from the
// saved file.
QByteArray SourceFile()
{
  BextChunk bext;
  // Clears the whole structure first, so the fields not set here do not hold leftover memory.
  BextChunk::Clear(bext);
  std::strcpy(bext.description, "Source description");
  const TMarkerSequence markers = SequenceOf({{3000, kMarkerGeneric, "Old", ""}});
  QByteArray chunks =
      RiffMetadata::BuildChunk(BextChunk::BuildPayload(bext, {}), "bext") +
      RiffMetadata::BuildChunk("INFO" + RiffMetadata::ChunksFromMap({{"INAM", "Source title"}}), "LIST");
  for (const QByteArray& chunk : RiffMarkers::BuildCueChunks(markers))
    chunks += chunk;
  return WaveWith(RampPcm(4000, 2), 2, chunks);
}

// Gives a null pointer when the file cannot be opened.
TAudioFile* Open(const QString& path)
{
  return TAudioFile::OpenOrDecode(
             {.name = TFileName(path), .frames = -1, .monoOption = false, .noDecoding = true})
      .ValueOr(nullptr);
}

// What is read back from the saved file. The cue count and title come from libsndfile, so the
// result is also checked by a reader independent of the code that wrote it.
struct TSaved
{
  QByteArray bytes;
  QByteArray metadata;
  uint32_t cues = 0;
  QString title;
};

// Opens the source, cuts its first 1000 frames, adds a marker and saves it
// with the preset (none: the document's own format).
TSaved Save(const QString& name, TAudioFileFormatConfig* preset)
{
  const QString source = WriteTestFile(name + ".wav", SourceFile());
  const QString destination = WriteTestFile(name + "-saved.wav", {});
  {
    auto wave = std::make_unique<TWave>(Open(source), name, true);
    {
      // Held while the channels change and released at the end of this block, before the marker is
      // added and the file is saved.
      QMutexLocker lock(wave->GetMutex());
      // Both channels lose the same 1000 frames and so keep a common length of 3000.
      wave->GetChannels()[0].RemoveRange(0, 999);
      wave->GetChannels()[1].RemoveRange(0, 999);
    }
    wave->GetMarkers()->Append(std::make_unique<TMarker>("New", QString(), 500));
    wave->SetChangedStatus(true);
    TSaveMode mode(TSaveMode::kSaveCopy);
    EXPECT_TRUE(wave->SaveToFile(preset, TFileName(destination), mode, 0));
  }
  // Runs after the block above has destroyed the document, which until then was using the source's
  // audio.
  TAudioFile::DeletePendingAudioFiles();
  TSaved saved;
  QFile file(destination);
  if (file.open(QIODevice::ReadOnly))
    saved.bytes = file.readAll();
  saved.metadata = OpenTestWave(destination).metadata;
  // libsndfile wants the structure zeroed before a file is opened for reading.
  SF_INFO info{};
  if (SNDFILE* sndfile = sf_open(destination.toLocal8Bit().constData(), SFM_READ, &info)) {
    sf_command(sndfile, SFC_GET_CUE_COUNT, &saved.cues, sizeof saved.cues);
    // Without a title libsndfile returns null, which becomes an empty string here.
    saved.title = QString::fromUtf8(sf_get_string(sndfile, SF_STR_TITLE));
    sf_close(sndfile);
  }
  return saved;
}

// Installs the formats before each test, since the helpers open and save real audio files.
class WaveDocumentSave : public ::testing::Test
{
protected:
  void SetUp() override { InstallAudioFormats(); }
  TScopedScriptedMessages m_scriptedMessages;
};

} // namespace

TEST_F(WaveDocumentSave, TheInheritedMetadataStaysAndTheMarkersAreTheDocuments)
{
  // No preset: the metadata of the source file is carried over.
  const TSaved saved = Save("inherit", nullptr);
  BextChunk bext;
  BextChunk::Read(RiffMetadata::FindChunk(saved.metadata, "bext"), bext);
  EXPECT_STREQ(bext.description, "Source description");
  EXPECT_EQ(saved.title, "Source title");
  EXPECT_EQ(saved.cues, 1u) << "the document's marker, not the old cue point";
  // Counts the chunk in the raw bytes too, which would show an old cue chunk left beside the new
  // one.
  EXPECT_EQ(saved.bytes.count("cue "), 1);
}

TEST_F(WaveDocumentSave, EachMetadataModeWritesItsOwnBlob)
{
  TAudioFileFormatConfig preset;
  // Mode 3 writes the preset's own metadata in place of the source's, so the new title appears and
  // the description chunk is gone.
  preset.SetMetadataMode(3);
  preset.SetMetadata(
      RiffMetadata::BuildChunk("INFO" + RiffMetadata::ChunksFromMap({{"INAM", "Preset title"}}), "LIST"));
  TSaved saved = Save("own", &preset);
  EXPECT_EQ(saved.title, "Preset title");
  EXPECT_TRUE(RiffMetadata::FindChunk(saved.metadata, "bext").isEmpty());

  // Mode 1 writes neither set of metadata. The preset still holds its title from above, so its
  // absence shows that the mode decides and not an empty preset.
  preset.SetMetadataMode(1);
  saved = Save("nothing", &preset);
  EXPECT_TRUE(saved.title.isEmpty());
  EXPECT_TRUE(RiffMetadata::FindChunk(saved.metadata, "bext").isEmpty());
  EXPECT_FALSE(saved.bytes.contains("Preset title"));
}
