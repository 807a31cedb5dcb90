#include "foundation/core/TClassicBufferedFile.h"
#include "foundation/core/TMemoryBufferedFile.h"
#include "foundation/core/TMemoryFile.h"
#include "foundation/core/TMemoryMappedFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/core/TScopedFile.h"

#include "foundation/core/TException.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// 16-bit stereo frames whose samples count up: frame i holds i and -i.
std::vector<int16_t> StereoRamp(int frames)
{
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(int16_t(i));
    samples.push_back(int16_t(-i));
  }
  return samples;
}
} // namespace

// Two audio files on disk, each with a header before its samples, read
// through one buffer in blocks that do not divide the data: the frames come
// back whole and in order, and every block holds whole frames.
TEST(TBufferedFileKindsTest, DiskFilesReadAcrossBlocks)
{
  const QString folder = TTestEnvironment::NewFolder("classic");
  const int frames = 3000;
  const std::vector<int16_t> ramp = StereoRamp(frames);
  for (const char* name : {"/a.wav", "/b.wav"}) {
    TFile file(folder + name, TFile::kCreate);
    file.Write("RIFF-header-of-44-bytes.....................", 44);
    file.Write(ramp.data(), int64_t(ramp.size() * 2));
  }
  TFile a(folder + "/a.wav", 0xA022), b(folder + "/b.wav", 0xA022);
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 2, TFile::kCacheWriteThrough, 0xC0000000LL, 2000);
  buffer.SetReadAhead(true);
  TClassicBufferedFile::Register(buffer, 0, a, 44, frames * 4, 2, 2, 1000); // blocks of 250 frames
  TClassicBufferedFile::Register(buffer, 1, b, 44 + 100 * 4, (frames - 100) * 4, 2, 2, 4096);

  for (int frame : {0, 249, 250, 2999}) {
    TMultiFileBuffer::TBlockBounds bounds;
    const char* p = buffer.GetVirtualPointer(0, 44 + int64_t(frame) * 4, true, &bounds);
    ASSERT_NE(p, nullptr) << frame;
    int16_t sample[2];
    std::memcpy(sample, p, 4);
    EXPECT_EQ(sample[0], frame);
    EXPECT_EQ(sample[1], -frame);
    EXPECT_EQ((bounds.end - bounds.begin) % 4, 0);
    EXPECT_EQ((bounds.filePosition - 44) % 1000, 0);
  }
  const char* p = buffer.GetVirtualPointer(1, 44 + 100 * 4, false);
  ASSERT_NE(p, nullptr);
  int16_t sample;
  std::memcpy(&sample, p, 2);
  EXPECT_EQ(sample, 100);
  EXPECT_EQ(buffer.GetVirtualPointer(1, 44 + 99 * 4, true), nullptr);

  buffer.StopUsingFile(&a);
  EXPECT_EQ(buffer.GetVirtualPointer(0, 44, true), nullptr);
  EXPECT_NE(buffer.GetVirtualPointer(1, 44 + 2000 * 4, true), nullptr);
}

TEST(TBufferedFileKindsTest, WritingIntoADiskFile)
{
  const QString name = TTestEnvironment::NewFolder("classic-write") + "/new.wav";
  QString stored;
  {
    // The temporary storage of new audio: in the temporary folder, grown to its size.
    TScopedFile file(name, 0x20002C20, 8000);
    stored = file->GetFileName().qString();
    TMultiFileBuffer buffer(TMultiFileBuffer::kWrite, 1, 1, TFile::kCacheWriteThrough, -0x40000000LL, 2000);
    TClassicBufferedFile::Register(buffer, 0, *file, 0, 8000, 1, 4, 1024);
    for (int64_t position = 0; position < 8000;) {
      TMultiFileBuffer::TBlockBounds bounds;
      char* p = buffer.GetVirtualPointer(0, position, true, &bounds);
      ASSERT_NE(p, nullptr);
      for (char* q = p; q < bounds.end; q += 4) {
        const int32_t value = int32_t(position + (q - p));
        std::memcpy(q, &value, 4);
      }
      position += bounds.end - p;
    }
    EXPECT_TRUE(buffer.ValidateWriting(7168, 8000));
    EXPECT_EQ(file->GetSize(), 8000);
    for (int64_t position = 0; position < 8000; position += 4) {
      int32_t value = -1;
      file->ReadAt(position, &value, 4);
      ASSERT_EQ(value, position);
    }
    EXPECT_TRUE(TFile::Exist(stored));
  }
  EXPECT_FALSE(TFile::Exist(stored));
}

// Memory-backed files are handed out in place: what is written through the
// pointer is in the memory file at once, and the whole region is one block.
TEST(TBufferedFileKindsTest, MemoryFilesAreUsedInPlace)
{
  TMemoryFile memory(4000);
  TMultiFileBuffer buffer(TMultiFileBuffer::kWrite, 2, 2, TFile::kCacheWriteThrough, -0x40000000LL, 2000);
  TMemoryBufferedFile::Register(buffer, 0, memory, 0, 4000, 2, 2);
  TMultiFileBuffer::TBlockBounds bounds;
  char* p = buffer.GetVirtualPointer(0, 1000, true, &bounds);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, memory.GetData() + 1000);
  EXPECT_EQ(bounds.begin, memory.GetData());
  EXPECT_EQ(bounds.end, memory.GetData() + 4000);
  *p = 42;
  char byte = 0;
  EXPECT_EQ(memory.ReadAt(1000, &byte, 1), 1);
  EXPECT_EQ(byte, 42);
  EXPECT_EQ(buffer.GetVirtualPointer(0, 4000, true), nullptr);

  // A region asked beyond the memory file is cut to it.
  TMemoryBufferedFile::Register(buffer, 1, memory, 3000, 5000, 2, 2);
  EXPECT_NE(buffer.GetVirtualPointer(1, 3999, true), nullptr);
  EXPECT_EQ(buffer.GetVirtualPointer(1, 4000, true), nullptr);
}

TEST(TBufferedFileKindsTest, MemoryFileReadsAndWritesLikeAFile)
{
  TMemoryFile memory;
  memory.Write("abcdef", 6);
  EXPECT_EQ(memory.GetSize(), 6);
  memory.WriteAt(10, "z", 1); // grows, the gap is zero
  EXPECT_EQ(memory.GetSize(), 11);
  EXPECT_EQ(memory.GetData()[8], 0);
  memory.Seek(2);
  char bytes[16] = {};
  EXPECT_EQ(memory.ReadData(bytes, 3), 3);
  EXPECT_EQ(QByteArray(bytes, 3), QByteArray("cde"));
  memory.Seek(8);
  EXPECT_THROW(memory.ReadSecure(bytes, 5), TException);
  EXPECT_EQ(memory.ReadAt(20, bytes, 4), 0);
  memory.AdjustSizeOfFile(3);
  EXPECT_EQ(memory.GetSize(), 3);
}

TEST(TBufferedFileKindsTest, MappedAndScopedFiles)
{
  const QString folder = TTestEnvironment::NewFolder("mapped");
  const QString name = folder + "/peaks.gpk";
  {
    TScopedFile file(name, TFile::kCreate);
    file->Write("WAVEPEAK", 8);
  }
  TMemoryMappedFile mapping;
  {
    TFile file(name, TFile::kRead);
    ASSERT_TRUE(mapping.Map(file));
  }
  // The mapping outlives the closed file.
  EXPECT_EQ(mapping.GetSize(), 8);
  EXPECT_EQ(QByteArray(mapping.GetData(), 8), QByteArray("WAVEPEAK"));
  EXPECT_EQ(mapping.GetWritableData(), nullptr);
  mapping.Close();
  EXPECT_FALSE(mapping.IsMapped());

  TFile empty(folder + "/empty.gpk", TFile::kCreate);
  EXPECT_FALSE(mapping.Map(empty));

  // A scoped file marked for deletion is gone when the scope ends, also
  // when the scope is left by an exception.
  const QString temporary = folder + "/scratch.raw";
  try {
    TScopedFile file(temporary, TFile::kCreate, 5000);
    EXPECT_EQ(file->GetSize(), 5000);
    file->SetDeleteOnClose(true);
    throw TException("stop");
  } catch (const TException&) {
  }
  EXPECT_FALSE(TFile::Exist(temporary));
}
