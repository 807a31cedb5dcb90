/*
 * Swaps the media under one placed clip through TOp_SubstituteMediaInOneClip and checks what
 * follows the swap: the clip's length, source range, name and envelope, and the marker bound to
 * it. The fixture places a clip of 1000 frames at 5000 with a marker 100 frames into it; each test
 * fills a TMediaSubstitution, submits it and goes back through the montage's undo. The media are
 * fixture members handed over by address, and standing before the montage they outlive it.
 */
#include "model/montage/MediaSubstitution.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TMarker.h"
#include "model/audio/TSamplePattern.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An open file of a length, as far as a clip's reference needs one.
class TLengthMedia : public TAbstractMedia
{
public:
  TLengthMedia(frame_t length, const QString& title)
      : TAbstractMedia(nullptr), m_length(length), m_title(title)
  {
  }
  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override
  {
    pattern = TSamplePattern(0x40111, 2, true, 44100);
    return true;
  }
  frame_t GetMediaLength() const override { return m_length; }
  QString GetMediaTitle() const override { return m_title; }

private:
  frame_t m_length;
  QString m_title;
};

struct MediaSubstitution : ::testing::Test
{
  MediaSubstitution() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    clip = new TClip(&montage);
    clip->MediaReference().SetMedia(&original);
    // Both ends belong to the range, so 0 to 999 is the whole original of 1000 frames.
    clip->SetSourceRange(TFrameRange(0, 999));
    // Equal to the title of the original media, which is what lets the rename in the stretch test
    // take effect.
    clip->SetName(QStringLiteral("take"));
    montage.PlaceClip(clip, nullptr, 5000, 0, false, false);
    clip->ResetVolumeEnvelope(true, false);
    auto marker = std::make_unique<TMarker>(QStringLiteral("hit"), QString(), 5100, 0);
    marker->SetClipId(clip->GetId());
    // Read before the move below empties the pointer. The tests look the marker up by this id each
    // time, so they hold no marker pointer across undo and redo.
    markerId = marker->GetUniqueId();
    montage.GetMarkerSequence()->AddMarker(nullptr, std::move(marker));
  }
  frame_t MarkerPosition() const { return montage.GetMarkerSequence()->FindById(markerId)->GetPosition(); }

  TLengthMedia original{1000, QStringLiteral("take")};
  TLengthMedia stretched{2000, QStringLiteral("take stretched")};
  TLengthMedia shorter{300, QStringLiteral("short")};
  TMontage montage;
  TClip* clip;
  qint32 markerId = 0;
};

} // namespace

TEST_F(MediaSubstitution, AStretchBy2DoublesTheClipAndMovesItsBoundMarkerAndUndoGivesThemBack)
{
  // The position of the last envelope point is kept as a number, since the substitution changes
  // the envelopes in place of the clip.
  const frame_t fadeOutBefore = clip->GetEnvelopes().front().Points().back().position;
  TMediaSubstitution stretch;
  stretch.media = TMediaReference(&stretched, nullptr);
  stretch.length = 2000;
  stretch.factor = 2.0;
  stretch.kind = ESubstitutionKind::kStretch;
  stretch.detail = QStringLiteral("Stretched by 200 %");
  stretch.renameClip = true;
  ASSERT_TRUE(WasDone(TOp_SubstituteMediaInOneClip::Submit(montage, *clip, stretch)));
  EXPECT_EQ(clip->GetLength(), 2000);
  EXPECT_EQ(clip->GetSourceRange(), TFrameRange(0, 1999));
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), &stretched);
  EXPECT_EQ(MarkerPosition(), 5200) << "clip start + 100 becomes clip start + 200";
  EXPECT_GT(clip->GetEnvelopes().front().Points().back().position, fadeOutBefore) << "the envelope stretches";
  EXPECT_EQ(clip->GetName(), QStringLiteral("take stretched")) << "named like its old file, it follows";
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Time Stretch"));
  EXPECT_EQ(montage.FirstUndoableOperation()->GetDetailedDescription(), QStringLiteral("Stretched by 200 %"));

  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(clip->GetLength(), 1000);
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), &original);
  EXPECT_EQ(MarkerPosition(), 5100);
  EXPECT_EQ(clip->GetEnvelopes().front().Points().back().position, fadeOutBefore);
  EXPECT_EQ(clip->GetName(), QStringLiteral("take"));
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(clip->GetLength(), 2000);
  EXPECT_EQ(MarkerPosition(), 5200);
}

TEST_F(MediaSubstitution, APitchShiftKeepsTheLengthMarkersAndEnvelopesAndAShortFileGivesWhatItHolds)
{
  const TEnvelopeSet envelopes = clip->GetEnvelopes();
  TMediaSubstitution shift;
  shift.media = TMediaReference(&stretched, nullptr);
  // The new media holds 2000 frames, but the clip takes the 1000 asked for here. No factor is set,
  // and the marker stays at 5100.
  shift.length = 1000;
  shift.kind = ESubstitutionKind::kPitch;
  ASSERT_TRUE(WasDone(TOp_SubstituteMediaInOneClip::Submit(montage, *clip, shift)));
  EXPECT_EQ(clip->GetLength(), 1000);
  EXPECT_EQ(MarkerPosition(), 5100);
  EXPECT_TRUE(EnvelopeSetsEqual(clip->GetEnvelopes(), envelopes));
  EXPECT_EQ(clip->GetName(), QStringLiteral("take")) << "no rename asked";

  // Another file, 300 frames long, asked for from 500: it gives its 300 from 0.
  TMediaSubstitution file;
  file.media = TMediaReference(&shorter, nullptr);
  file.sourceStart = 500;
  file.length = 1000;
  file.kind = ESubstitutionKind::kStretch;
  // The ratio of the lengths, 300 / 1000. The marker stood 100 frames into the clip, so it goes to
  // 5000 + 100 * 0.3 = 5030.
  file.factor = 0.3;
  ASSERT_TRUE(WasDone(TOp_SubstituteMediaInOneClip::Submit(montage, *clip, file)));
  EXPECT_EQ(clip->GetSourceRange(), TFrameRange(0, 299));
  EXPECT_EQ(MarkerPosition(), 5030);
  // Two substitutions were submitted, so it takes two undos to reach the original media.
  ASSERT_TRUE(montage.UndoOperation());
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), &original);
}
