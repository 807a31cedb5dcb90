// A WAVE file that the sequencer recorded (its iXML chunk names the
// project) is not edited where it lies: a copy in the file cache opens in
// its place, reused until the source changes.
#include "foundation/core/TFile.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"

#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Builds a whole iXML chunk around the given attributes: id, little-endian size, payload. An odd
// payload gets a space that counts in the size, so 101 bytes are stored as 102 and no separate pad
// byte is needed.
QByteArray IxmlChunk(const QByteArray& attributes)
{
  QByteArray payload = "<BWFXML><VANTORELL><ATTR_LIST>" + attributes + "</ATTR_LIST></VANTORELL></BWFXML>";
  if (payload.size() % 2)
    payload += ' ';
  QByteArray chunk("iXML", 4);
  chunk += QByteArray(4, '\0');
  qToLittleEndian<quint32>(quint32(payload.size()), chunk.data() + 4);
  return chunk + payload;
}

// Opens with the check for a sequencer project switched on. The caller owns the file; a failed
// open gives a null pointer.
std::unique_ptr<TAudioFile> Open(const QString& path)
{
  TAudioFileOpenRequest request;
  request.name = TFileName(path);
  request.checkSequencerProject = true;
  return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode(request).ValueOr(nullptr));
}

} // namespace

TEST(ShadowCopy, RecordedFilesOpenAsTheirCopy)
{
  InstallAudioFormats();
  const QString recorded = WriteTestFile(
      QStringLiteral("take.wav"),
      WaveWith(RampPcm(500, 2), 2,
               IxmlChunk("<ATTR><NAME>GACProjectPath</NAME><VALUE>/songs/song.prj</VALUE></ATTR>")));
  const QString plain =
      WriteTestFile(QStringLiteral("plain.wav"),
                    WaveWith(RampPcm(500, 2), 2, IxmlChunk("<ATTR><NAME>Other</NAME></ATTR>")));

  // Kept outside the blocks, each of which closes its file before the source is opened again.
  TFileName copy;
  {
    auto file = Open(recorded);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->IsCachedCopy());
    EXPECT_TRUE(file->IsFreshShadowCopy());
    copy = file->GetFileName();
    EXPECT_NE(copy, TFileName(recorded));
    EXPECT_EQ(file->GetFrameCount(), 500);
  }
  {
    auto again = Open(recorded);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetFileName(), copy);
    EXPECT_FALSE(again->IsFreshShadowCopy()) << "an unchanged source reuses its copy";
  }
  // The pause gives the touched source a modification time that differs from the first one; its
  // content stays the same.
  QThread::msleep(20);
  ASSERT_TRUE(TFile::Touch(TFileName(recorded)));
  {
    auto touched = Open(recorded);
    ASSERT_TRUE(touched);
    EXPECT_TRUE(touched->IsFreshShadowCopy()) << "a changed source is copied anew";
    TFile::Delete(touched->GetFileName());
  }
  TFile::Delete(copy);

  // This file has an iXML chunk too, but no GACProjectPath in it, so the source itself is opened.
  auto ordinary = Open(plain);
  ASSERT_TRUE(ordinary);
  EXPECT_FALSE(ordinary->IsCachedCopy());
  EXPECT_EQ(ordinary->GetFileName(), TFileName(plain));
}
