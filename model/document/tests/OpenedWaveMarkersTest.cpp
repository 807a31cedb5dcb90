// A WAVE file whose markers another program stored inside it opens with
// those markers once each, beside the markers of its companion file.
#include "model/audio/EMarkerType.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/metadata/riff/RiffMarkers.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"

#include <gtest/gtest.h>

TEST(OpenedWaveMarkers, ChunkMarkersJoinTheCompanionFilesOnceEach)
{
  InstallAudioFormats();

  // Cue labels, a region with a note, r64m records of the same markers, the
  // cue list of another program with a CD tag in its label, and cart
  // timers, as several programs would leave them in one file.
  const TMarkerSequence inside = SequenceOf({{100, kMarkerGeneric, "Intro", ""},
                                             {300, kMarkerRegionStart, "Verse", "sung | loud"},
                                             {700, kMarkerRegionEnd, "Verse end", ""}});
  QByteArray chunks;
  for (const QByteArray& chunk : RiffMarkers::BuildCueChunks(inside) + RiffMarkers::BuildR64mChunk(inside))
    chunks += chunk;
  const QByteArray label = QByteArray("labl") + U32(20) + U32(9) + QByteArray("[t-index]Chorus", 16);
  chunks += RawChunk("cue ", U32(1) + U32(9) + U32(500) + "data" + U32(0) + U32(0) + U32(500));
  chunks += RawChunk("LIST", "adtl" + label);
  QByteArray cart(2048, '\0');
  cart.replace(684, 16, QByteArray("SEGs") + U32(300) + "MRK " + U32(800));
  chunks += RawChunk("cart", cart);
  const QByteArray pcm = RampPcm(1000, 2);
  const QString path = WriteTestFile(QStringLiteral("inside.wav"), WaveWith(pcm, 2, chunks));
  const TFileName name(path);
  TMarkerSequence companion;
  companion.InsertSorted(std::make_unique<TMarker>("from mrk", "", 50));
  companion.InsertSorted(std::make_unique<TMarker>("mrk twin", "", 300, kMarkerRegionStart));
  ASSERT_TRUE(TMarkerCompanionFile::Write(&companion, name, true, false, nullptr));

  TAudioFile* file = TAudioFile::FindOrOpen(name, EAudioFileKind::kUnset, nullptr, true, true, nullptr,
                                            nullptr, false, false)
                         .ValueOr(nullptr);
  ASSERT_TRUE(file);
  TWave wave(file, name.qString(), true);
  wave.SetFileName(name);
  ReadOpenedWaveMarkers(wave);

  EXPECT_EQ(RowsOf(*wave.GetMarkerSequence()),
            (std::vector<TMarkerRow>{{50, kMarkerGeneric, "from mrk", ""},
                                     {100, kMarkerGeneric, "Intro", ""},
                                     {300, kMarkerRegionStart, "mrk twin", ""},
                                     {500, kMarkerCdTrackIndex, "Chorus", ""},
                                     {700, kMarkerRegionEnd, "Verse end", ""},
                                     {800, kMarkerGeneric, "MRK", ""}}));
  EXPECT_TRUE(file->GetChunks().Find("cue ") == nullptr && file->GetChunks().Find("r64m") == nullptr);
  EXPECT_TRUE(wave.SaveState().markers.IsSameAs(*wave.GetMarkerSequence()));
}
