#include "model/montage/RenderedClip.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "model/document/TRenderedAudioDelivery.h"
#include "model/document/TRenderedAudioNotices.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The montage's answer, provided as its install function provides it.
struct TMontageTakesRenderedAudio
{
  TMontageRenderedDocuments answer;
  TScopedService<TProvidedService<IRenderedDocumentReceiver>> provided{g_renderedDocumentReceiver, &answer};
};

// A stereo montage at 44.1 kHz with two stereo tracks, the cursor at 1000,
// and the windows that would show a new document: they keep it here.
struct RenderedClip : ::testing::Test
{
  RenderedClip() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    InstallAudioFormats();
    TDocManager::Instance().RegisterFactory(&waves);
    folder = TTestEnvironment::NewFolder("rendered-clip");
    while (montage.GetTrackCount() < 2)
      montage.CreateTrack(montage.GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                          false);
    montage.Options().autoCreateFadesOverride = 0;
    montage.SetCursor(1000, false, false);
    QObject::connect(&TRenderedAudioNotices::Instance(), &TRenderedAudioNotices::SignalShowDocument, &windows,
                     [this](TWave* document, const TFilePlacement&, bool) { shown.emplace_back(document); });
  }
  ~RenderedClip() override
  {
    montage.CleanupHistory(true);
    montage.Clips().DeleteAll();
    shown.clear();
    delivered.reset();
    TDocManager::Instance().FlushOngoingOperations();
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&waves);
  }

  // A take written to a named file at the rate, opened as the end of a
  // recording hands it over.
  TAudioFile* WrittenTake(const QString& name, frame_t frames, int rate)
  {
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(TWaveFileBuilder()
                    .Channels(2)
                    .Rate(rate)
                    .Samples(int(frames), [](int frame, int) { return 0.25 * std::sin(0.01 * frame); })
                    .WriteTo(path));
    TResult<TAudioFile*> file = TAudioFile::OpenOrDecode(
        {.name = TFileName(path), .frames = -1, .monoOption = false, .noDecoding = true});
    EXPECT_TRUE(file.IsOk());
    return file.ValueOr(nullptr);
  }

  // Delivers the file as a new document for the insert target, as the
  // record window asks for it.
  TWave* Deliver(TAudioFile* file, const TInsertTarget& target)
  {
    TRenderedAudioDelivery delivery;
    delivery.notInPlace = true;
    delivery.openResult = true;
    delivery.renderedFile = file;
    delivery.placement = TFilePlacement::DefaultValid();
    delivery.insertTarget = target;
    TResult<TWave*> result = TWaveRangeProcessing::DeliverRenderedAudio(delivery);
    EXPECT_TRUE(result.IsOk());
    EXPECT_TRUE(delivery.delivered);
    TWave* document = result.ValueOr(nullptr);
    if (document && (shown.empty() || shown.back().get() != document))
      delivered.reset(document);
    return document;
  }

  TWaveFactory waves;
  QString folder;
  TMontage montage;
  QObject windows;
  std::vector<std::unique_ptr<TWave>> shown;
  std::unique_ptr<TWave> delivered;
};

} // namespace

// The take lands as a clip at the cursor of the focused track, made of the
// written file itself (not an untitled copy), and is not shown on its own;
// the cursor moves behind it by the offset, and one undo takes it out.
TEST_F(RenderedClip, ATakeForAMontageBecomesAClipOfTheWrittenFileAtTheCursor)
{
  montage.SetFocusedTrack(1);
  TMontageTakesRenderedAudio receiver;
  TAudioFile* file = WrittenTake("take.wav", 2000, 44100);
  const QString name = file->GetFileName().qString();
  TWave* take = Deliver(file, TInsertTarget(&montage, -1, -1, TInsertTarget::kMoveCursorAfterInsertion, 10));
  ASSERT_TRUE(take);
  EXPECT_TRUE(shown.empty()) << "the montage took it: not shown by itself";
  EXPECT_EQ(take->GetFileName().qString(), name);
  EXPECT_FALSE(take->HasUnsavedChanges());
  ASSERT_EQ(montage.Clips().Count(), 1);
  const TClip* clip = montage.Clips().First();
  EXPECT_EQ(clip->GetClipStart(), 1000);
  EXPECT_EQ(clip->GetTrackIndex(), 1);
  EXPECT_EQ(clip->GetLength(), 2000);
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), &take->Media());
  EXPECT_EQ(montage.GetCursor(), 1000 + 2000 + 10);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(montage.Clips().Count(), 0);
}

// A position and a track named by the target win over the cursor and the
// focused track.
TEST_F(RenderedClip, TheTargetsPositionAndTrackWinOverTheCursorAndTheFocusedTrack)
{
  TMontageTakesRenderedAudio receiver;
  TWave* take = Deliver(WrittenTake("placed.wav", 500, 44100), TInsertTarget(&montage, 88200, 1, 0, 0));
  ASSERT_TRUE(take);
  ASSERT_EQ(montage.Clips().Count(), 1);
  EXPECT_EQ(montage.Clips().First()->GetClipStart(), 88200);
  EXPECT_EQ(montage.Clips().First()->GetTrackIndex(), 1);
  EXPECT_EQ(montage.GetCursor(), 1000) << "not asked to move";
}

// What the montage cannot take (another rate), or everything when no
// montage subsystem takes rendered audio, is shown as a document of its
// own: nothing is lost.
TEST_F(RenderedClip, WhatTheMontageCannotTakeIsShownAsADocumentOfItsOwn)
{
  {
    TMontageTakesRenderedAudio receiver;
    TWave* take = Deliver(WrittenTake("other-rate.wav", 500, 48000), TInsertTarget(&montage));
    ASSERT_TRUE(take);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].get(), take);
  }
  TWave* take = Deliver(WrittenTake("no-receiver.wav", 500, 44100), TInsertTarget(&montage));
  ASSERT_TRUE(take);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(montage.Clips().Count(), 0);
}
