/*
 * Checks how the markers of a wave document travel between its marker sequence, the companion .mrk
 * file beside the audio file, sampler loops, the audio file's format properties and its RIFF
 * chunks. The tests mostly put markers into one of these places, give the document its file name,
 * call a TWaveMarkerFiles function and then look at the document's sequence. The file name has to
 * be set before ReadMarkers, because the companion file is found through it. After reading, the
 * saved state must hold the same markers as the sequence and the sequence must count as
 * unmodified, so that opening a file does not look like an edit.
 */
#include "model/document/WaveMarkerFiles.h"

#include "foundation/core/TConfig.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/file/TSamplerInfo.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/RiffWave.h"
#include "model/formats/tests/WaveFixtures.h"
#include "model/metadata/riff/RiffMarkers.h"
#include "model/metadata/riff/tests/MarkerChunkSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes markers at half the rate and reads them into a second document. Names and folder are
// shared, but the documents are separate objects, so the positions can reach the second one
// through the .mrk file alone.
TEST(WaveMarkerFiles, CompanionFileRoundTripThroughTheDocument)
{
  QTemporaryDir folder;
  const TFileName name(folder.filePath("take.wav"));
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  wave.SetFileName(name);
  for (frame_t position : {100, 4000})
    wave.GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", position));

  // The factor 0.5 is applied to the document's own sequence as well as to the file: 100 becomes
  // 50 and 4000 becomes 2000.
  ASSERT_TRUE(TWaveMarkerFiles::WriteMarkersScaled(wave, name, true, false, true, 0.5));
  EXPECT_TRUE(QFile::exists(folder.filePath("take.mrk")));
  EXPECT_EQ(wave.GetMarkerSequence()->At(1)->GetPosition(), 2000) << "scaled to the written rate";
  // Writing the companion file counts as saving, so the saved state has to follow the scaled
  // positions. If it kept 100 and 4000, the document would differ from what is on disk.
  EXPECT_TRUE(wave.SaveState().markers.IsSameAs(*wave.GetMarkerSequence()));

  TWave reopened(TSamplePattern(0, 2, false, 44100), false, "Take");
  reopened.SetFileName(name);
  // A new document has no frames. The last marker in the file stands at 2000, so 3000 frames of
  // silence put both markers inside the audio.
  for (TVirtualWave& channel : reopened.GetChannels())
    channel.AppendSilence(3000); // long enough for the markers read
  TWaveMarkerFiles::ReadMarkers(reopened);
  ASSERT_EQ(reopened.GetMarkerSequence()->Count(), 2);
  EXPECT_EQ(reopened.GetMarkerSequence()->At(0)->GetPosition(), 50);
  EXPECT_FALSE(reopened.GetMarkerSequence()->IsModified());
  EXPECT_TRUE(reopened.SaveState().markers.IsSameAs(*reopened.GetMarkerSequence()));

  // A document without a name of the user's reads nothing.
  TWave untitled(TSamplePattern(0, 2, false, 44100), false, "Untitled");
  TWaveMarkerFiles::ReadMarkers(untitled);
  EXPECT_TRUE(untitled.GetMarkerSequence()->IsEmpty());
}

// The first call fills an empty sequence from the loop record, the second meets a sequence that
// already has markers. The shift also decides whether the document gets the caller's record or a
// copy.
TEST(WaveMarkerFiles, SamplerLoopsBecomeMarkersOnlyWhenTheDocumentHasNone)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  auto info = std::make_shared<TSamplerInfo>();
  info->loops[0] = {1100, 2100, 1, 2, "in", "out"};
  // The shift of 100 is subtracted from both ends of the loop: 1100 becomes 1000 and 2100 becomes
  // 2000.
  TWaveMarkerFiles::ApplySamplerInfo(wave, info, 100);
  ASSERT_EQ(wave.GetMarkerSequence()->Count(), 2);
  EXPECT_EQ(wave.GetMarkerSequence()->At(0)->GetPosition(), 1000);
  EXPECT_EQ(wave.GetMarkerSequence()->At(1)->GetPosition(), 2000);
  EXPECT_EQ(wave.GetMarkerSequence()->At(1)->GetExtra(), 3);
  EXPECT_TRUE(wave.HasLoopMarkersFlag());
  EXPECT_EQ(info->loops[0].start, 1100) << "a shifted record is a copy";
  EXPECT_NE(wave.GetSamplerInfo(), info);

  // Without a shift nothing in the record has to change, so the document holds the caller's own
  // object. The count stays at 2 and does not grow to 4, because existing markers keep the loops
  // from being turned into markers again.
  TWaveMarkerFiles::ApplySamplerInfo(wave, info, 0);
  EXPECT_EQ(wave.GetSamplerInfo(), info);
  EXPECT_EQ(wave.GetMarkerSequence()->Count(), 2);
}

TEST(WaveMarkerFiles, ChunkAndSamplerRecordOfTheDocument)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  // With no markers both builders answer null instead of an empty chunk or record, so a caller has
  // to test for null before using either.
  EXPECT_EQ(TWaveMarkerFiles::BuildMarkerChunk(wave, 1.0), nullptr);
  EXPECT_EQ(TWaveMarkerFiles::BuildSamplerInfo(wave), nullptr);
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  markers.InsertSorted(std::make_unique<TMarker>("in", "", 1000, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>("out", "", 2000, kMarkerLoopEnd, 0, 3));
  markers.RebuildRanges();

  const auto chunk = TWaveMarkerFiles::BuildMarkerChunk(wave, 1.0);
  ASSERT_NE(chunk, nullptr);
  TWaveMarkerSequence read;
  ASSERT_TRUE(TMarkerCompanionFile::ReadChunk(*chunk, read));
  EXPECT_EQ(read.Count(), 2);

  // The last argument scales the loop: the start at 1000 becomes 500 and the end at 2000 becomes
  // 1000. The extra value 3 of the end marker is no position and comes through unscaled.
  const auto info = TWaveMarkerFiles::BuildSamplerInfo(wave, -1, -2, 0.5f);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->loops[0].start, 500);
  EXPECT_EQ(info->loops[0].end, 1000);
  EXPECT_EQ(info->loops[0].extra, 3);
}

// Two sources are merged here: one marker in the companion file and three in the properties of the
// audio file. A marker is a twin when type and position both match, whatever its name, so 1 + 3
// markers give 3.
TEST(WaveMarkerFiles, TheFormatReadersMarkersJoinTheCompanionFilesWithoutTwins)
{
  QTemporaryDir folder;
  const TFileName name(folder.filePath("take.wav"));
  TMarkerSequence stored;
  stored.InsertSorted(std::make_unique<TMarker>("cue", "", 100));
  ASSERT_TRUE(TMarkerCompanionFile::Write(&stored, name, true, false, nullptr));

  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  // Two channels of 16 bits make 4 bytes a frame, so 4 * 300 asks for 300 frames and the markers
  // at 100 and 250 lie inside the audio.
  TAudioFile* file =
      TAudioFile::CreateWithSize(TFileName(), EAudioFileKind::kUnset, nullptr, pattern, 4 * 300);
  ASSERT_TRUE(file);
  TFileProperties& properties = file->GetFileType().properties;
  properties.AddMarker(100, 0, "twin", kMarkerGeneric, 0, 0);          // same type and place: dropped
  properties.AddMarker(100, 0, "start", kMarkerLoopStart, 0, 0);       // another type: kept
  properties.AddMarker(250, 0, "Ende \xc3\xa4", kMarkerGeneric, 0, 0); // names are UTF-8
  TWave wave(file, "take", true);
  // The audio file was created without a name, so it is the document's name that leads to the
  // companion file.
  wave.SetFileName(name);
  TWaveMarkerFiles::ReadMarkers(wave);

  const TMarkerSequence& markers = *wave.GetMarkerSequence();
  ASSERT_EQ(markers.Count(), 3);
  // Two markers share frame 100. The loop start comes before the generic one, although the generic
  // one was the first to be stored.
  EXPECT_EQ(markers.At(0)->GetName(), "start");
  // The name shows which twin survived: the companion file's "cue", not the "twin" of the format
  // properties.
  EXPECT_EQ(markers.At(1)->GetName(), "cue");
  EXPECT_EQ(markers.At(2)->GetName(), QString::fromUtf8("Ende \xc3\xa4"));
  EXPECT_TRUE(wave.SaveState().markers.IsSameAs(markers));
  EXPECT_FALSE(markers.IsModified());
}

// The cue chunks of one marker "from chunks" at the position, as the WAVE
// reader keeps them.
void AddCueChunks(TMetaDataChunkList& chunks, frame_t position)
{
  AppendChunks(chunks,
               RiffMarkers::BuildCueChunks(SequenceOf({{position, kMarkerGeneric, "from chunks", ""}})));
}

TEST(WaveMarkerFiles, MarkersInsideTheFileComeAfterTheCompanionAndFormatMarkers)
{
  QTemporaryDir folder;
  const TFileName name(folder.filePath("take.wav"));
  TMarkerSequence stored;
  stored.InsertSorted(std::make_unique<TMarker>("companion", "", 100));
  ASSERT_TRUE(TMarkerCompanionFile::Write(&stored, name, true, false, nullptr));

  // At 200 the chunk marker has a place of its own and makes the third row. At 100 it meets the
  // companion marker of the same type and is dropped, which leaves two rows.
  for (const frame_t position : {frame_t(200), frame_t(100)}) {
    const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
    TAudioFile* file =
        TAudioFile::CreateWithSize(TFileName(), EAudioFileKind::kUnset, nullptr, pattern, 4 * 300);
    ASSERT_TRUE(file);
    // The file type decides whether the cue chunks are read at all. The AIFF part below uses the
    // same chunks and differs in this setting.
    file->GetChunks().SetFileType(kFileTypeWave);
    AddCueChunks(file->GetChunks(), position);
    file->GetFileType().properties.AddMarker(150, 0, "format", kMarkerGeneric, 0, 0);
    TWave wave(file, "take", true);
    wave.SetFileName(name);
    TWaveMarkerFiles::ReadMarkers(wave);

    // The chunks were read, and what they held is gone from the list.
    EXPECT_EQ(file->GetChunks().Find("cue "), nullptr);
    const TMarkerSequence& markers = *wave.GetMarkerSequence();
    // A marker of the chunks joins the saved markers; one where the
    // companion file's stands already is not added twice.
    const std::vector<TMarkerRow> expected =
        position == 200 ? std::vector<TMarkerRow>{{100, kMarkerGeneric, "companion", ""},
                                                  {150, kMarkerGeneric, "format", ""},
                                                  {200, kMarkerGeneric, "from chunks", ""}}
                        : std::vector<TMarkerRow>{{100, kMarkerGeneric, "companion", ""},
                                                  {150, kMarkerGeneric, "format", ""}};
    EXPECT_EQ(RowsOf(markers), expected) << position;
    EXPECT_TRUE(wave.SaveState().markers.IsSameAs(markers));
    EXPECT_FALSE(markers.IsModified());
  }

  // The chunks of other file types are not read.
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  TAudioFile* file =
      TAudioFile::CreateWithSize(TFileName(), EAudioFileKind::kUnset, nullptr, pattern, 4 * 300);
  ASSERT_TRUE(file);
  file->GetChunks().SetFileType(kFileTypeAiff);
  AddCueChunks(file->GetChunks(), 200);
  TWave aiff(file, "take", true);
  aiff.SetFileName(name);
  TWaveMarkerFiles::ReadMarkers(aiff);
  // The chunk must still be in the list, since it is removed when its markers are read. The one
  // marker counted next is the companion file's at 100.
  EXPECT_NE(aiff.GetMainFile()->GetChunks().Find("cue "), nullptr);
  EXPECT_EQ(aiff.GetMarkerSequence()->Count(), 1);
}

// Builds a real WAVE file with a marker chunk between format and data, then opens it once for each
// case. The marker is expected when the type is 13 and the metadata is not empty; if either
// condition fails, the sequence stays empty.
TEST(WaveMarkerFiles, FilesOfTheLosslessTypeKeepTheirMarkersInAChunk)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const TFileName name(folder.filePath("take.wav"));
  TWave marked(TSamplePattern(0, 2, false, 44100), false, "Take");
  marked.GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("inside", "", 120));
  const std::unique_ptr<Riff::Chunk> chunk = TWaveMarkerFiles::BuildMarkerChunk(marked, 1.0);
  ASSERT_TRUE(chunk);
  QFile wav(name.qString());
  ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
  // The marker chunk comes from a separate document that has no further part in the test, so a
  // marker found later can only have come from this file.
  wav.write(WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) + Riff::ChunkBytes(chunk.get()) +
                     RawChunk("data", PcmData(300))));
  wav.close();

  struct TCase
  {
    int type;
    QByteArray metadata;
    int expected;
  };
  const TCase cases[] = {{13, "meta", 1}, {13, "", 0}, {3, "meta", 0}};
  for (const TCase& c : cases) {
    // Type and expected count make one number that tells the cases apart in a failure message:
    // 131, 130 and 30.
    SCOPED_TRACE(c.type * 10 + c.expected);
    TAudioFile* file = TAudioFile::FindOrOpen(name, EAudioFileKind::kUnset, nullptr, true, true, nullptr,
                                              nullptr, false, false)
                           .ValueOr(nullptr);
    ASSERT_TRUE(file);
    TWave wave(file, name.qString(), true);
    wave.SetFileName(name);
    // The file on disk is the same for each case. Type and metadata are set on the opened document
    // before the markers are read, because ReadOpenedWaveMarkers bases its choice on them.
    wave.GetFileType().type = c.type;
    wave.GetFileType().properties.SetMetadata(c.metadata);
    ReadOpenedWaveMarkers(wave);
    ASSERT_EQ(wave.GetMarkerSequence()->Count(), c.expected);
    if (c.expected) {
      EXPECT_EQ(wave.GetMarkerSequence()->At(0)->GetPosition(), 120);
      EXPECT_EQ(wave.SaveState().markers.Count(), 1);
    }
  }
}

} // namespace
