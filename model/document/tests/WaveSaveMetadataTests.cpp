// What a save keeps of a Wave file besides its audio: the broadcast
// extension and the INFO list as they were read; never a chunk whose frame
// positions belong to the old audio.
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>

using namespace savefixtures;

namespace {

// The top-level chunks of a RIFF file by id ("LIST" with its list type).
QMap<QByteArray, QByteArray> TopChunks(const QByteArray& file)
{
  QMap<QByteArray, QByteArray> chunks;
  int offset = 12;
  while (offset + 8 <= file.size()) {
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + offset + 4);
    QByteArray id = file.mid(offset, 4);
    const QByteArray payload = file.mid(offset + 8, int(size));
    if (id == "LIST")
      id += "/" + payload.left(4);
    chunks.insert(id, payload);
    offset += 8 + int(size) + int(size & 1);
  }
  return chunks;
}

} // namespace

TEST(WaveSaveMetadata, BextAndInfoStayAndPositionChunksGo)
{
  InstallAudioFormats();
  TScopedScriptedMessages scripted;
  QTemporaryDir folder;
  const TFileName name(folder.filePath("take.wav"));
  // 16-bit mono, 4000 frames; a bext with a time reference of 123456, an
  // INFO title, a cue point at frame 3000 with its label.
  QByteArray bext(602, '\0');
  bext.replace(0, 11, "Description");
  bext.replace(338, 4, U32(123456));
  const QByteArray info = QByteArray("INFO") + RawChunk("INAM", QByteArray("A title\0", 8));
  const QByteArray cue = U32(1) + U32(1) + U32(3000) + QByteArray("data", 4) + U32(0) + U32(0) + U32(3000);
  const QByteArray adtl = QByteArray("adtl") + RawChunk("labl", U32(1) + QByteArray("cue\0", 4));
  QByteArray audio;
  for (int i = 0; i < 4000; ++i)
    audio += QByteArray::fromRawData(reinterpret_cast<const char*>(&i), 2);
  ASSERT_TRUE(TWaveFileBuilder()
                  .Channels(1)
                  .Rate(8000)
                  .ChunksBeforeData(RawChunk("bext", bext) + RawChunk("LIST", info) + RawChunk("cue ", cue) +
                                    RawChunk("LIST", adtl))
                  .Data(audio)
                  .WriteTo(name.qString()));

  auto wave = std::make_unique<TWave>(OpenAudioFile(name), "take", true);
  {
    QMutexLocker lock(wave->GetMutex());
    wave->GetChannels()[0].RemoveRange(0, 999); // the cue would now point 1000 frames too late
  }
  wave->SetChangedStatus(true);
  TSaveMode mode(TSaveMode::kSave);
  ASSERT_TRUE(wave->SaveToFile(nullptr, name, mode, 0));
  wave.reset();
  TAudioFile::DeletePendingAudioFiles();

  const QMap<QByteArray, QByteArray> saved = TopChunks(Contents(name));
  // The metadata layer writes the extension as its version 1.
  QByteArray rewrittenBext = bext;
  rewrittenBext[346] = 1;
  EXPECT_EQ(saved.value("bext"), rewrittenBext) << "the broadcast extension with its time reference";
  EXPECT_EQ(saved.value("LIST/INFO"), info);
  EXPECT_FALSE(saved.contains("cue ")) << "positions of the old audio";
  EXPECT_FALSE(saved.contains("LIST/adtl"));
  EXPECT_EQ(saved.value("data").size(), 3000 * 2);
}
