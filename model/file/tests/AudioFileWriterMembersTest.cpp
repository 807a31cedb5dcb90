/*
 * Checks on a TAudioFile held in memory that its collected metadata chunks belong to one file type
 * at a time, and that it owns a TFile only once that was handed to it.
 */
#include "foundation/core/TFile.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakSlot.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioFileWriterMembers, ChunksCollectedForAnotherTypeAreDroppedFirst)
{
  TAudioFile file;
  file.GetFileType().type = kFileTypeWave;
  file.AddMetaDataChunk(std::make_unique<Riff::Chunk>("LIST", 4));
  file.AddMetaDataChunk(std::make_unique<Riff::Chunk>("bext", 4));
  EXPECT_EQ(file.GetChunks().Count(), 2);
  EXPECT_EQ(file.GetChunks().GetFileType(), kFileTypeWave);

  file.GetFileType().type = kFileTypeAiff;
  file.AddMetaDataChunk(std::make_unique<Riff::Chunk>("NAME", 4));
  // One, not three: the two wave chunks went when the first AIFF chunk came in.
  EXPECT_EQ(file.GetChunks().Count(), 1);
  EXPECT_NE(file.GetChunks().Find("NAME"), nullptr);
  EXPECT_EQ(file.GetChunks().GetFileType(), kFileTypeAiff);
}

TEST(AudioFileWriterMembers, OwnsOnlyItsOwnFiles)
{
  TAudioFile file;
  EXPECT_FALSE(file.OwnsFile(nullptr));
  TFile other(TFileName(), TFile::kTemporary | TFile::kInTempFolder);
  EXPECT_FALSE(file.OwnsFile(&other));
  auto peaks = std::make_unique<TFile>(TFileName(), TFile::kTemporary | TFile::kInTempFolder);
  // Taken before the move, which leaves the unique_ptr null; OwnsFile compares against this
  // address.
  const TFile* peakFile = peaks.get();
  file.GetPeakSlot(1).SetFile(std::move(peaks));
  EXPECT_TRUE(file.OwnsFile(peakFile));
}

} // namespace
