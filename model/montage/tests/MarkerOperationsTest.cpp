/*
 * Adds, edits, binds, saves and copies montage markers, and checks that they follow their clips
 * and that undo restores both markers and bindings. The fixture places two clips of 44100 frames,
 * "Intro" at 88200 and "Outro" at 441000, and installs a fake maker of CD track data. A binding
 * ties a marker to a clip's start, end or source audio; UpdateClipMarkerPositions then works out
 * the marker's position from the clip, and the move operation does so as part of its step. Tests
 * mostly look markers up by id, since an edit or undo may take a marker out of the sequence.
 */
#include "model/montage/MarkerOperations.h"
#include "model/montage/ClipMoveOperations.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/tests/OperationRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// CD track data as the CD code would make it, so that the type changes can
// be seen handing it over.
class TFakeCdTrackInfo : public TAttachedData
{
public:
  // A fresh object is a full copy here, because the fake holds no data; the tests only ask whether
  // a marker has CD data at all.
  std::unique_ptr<TAttachedData> Clone() const override { return std::make_unique<TFakeCdTrackInfo>(); }
  void Write(TTaggedOutputStream&, const char*) const override {}
  bool Read(TTaggedInputStream&, const char*) override { return true; }
};

// Stands in for the CD code behind g_cdTrackInfo, so that a marker turned into a CD track start
// has something to receive.
class TFakeCdTrackInfoMaker : public ICdTrackInfoMaker
{
public:
  std::unique_ptr<TAttachedData> MakeCdTrackInfo() const override
  {
    return std::make_unique<TFakeCdTrackInfo>();
  }
};

struct MarkerOperations : ::testing::Test
{
  MarkerOperations()
      : scoped(g_cdTrackInfo, &cdHook), montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    // Two clips of one second, at 2 s and at 10 s.
    for (frame_t start : {88200, 441000}) {
      auto* clip = new TClip(&montage);
      // Source starts at 1000, not 0, so a mix-up of source and montage positions would show in
      // the results.
      clip->SetSourceRange(TFrameRange(1000, 1000 + 44099));
      clip->SetName(start == 88200 ? QStringLiteral("Intro") : QStringLiteral("Outro"));
      montage.PlaceClip(clip, nullptr, start, 0, false, false);
      clips.push_back(clip);
    }
  }
  // Adds a marker as an undoable step and returns it, or null if the step was not done. The
  // montage owns the marker; the pointer is for looking at it.
  TMarker* Add(frame_t position, qint32 type = kMarkerGeneric, const QString& name = QStringLiteral("M"))
  {
    auto marker = std::make_unique<TMarker>(name, QString(), position, type);
    TMarker* added = marker.get();
    return WasDone(TOp_AddMarker::Submit(montage, std::move(marker), nullptr)) ? added : nullptr;
  }
  TMarkerSequence& Markers() { return *montage.GetMarkerSequence(); }
  // The order of these members matters. The hook must exist before scoped takes its address, and
  // destruction runs backwards, so the montage goes first, while the hook is still in place.
  TFakeCdTrackInfoMaker cdHook;
  TScopedService<decltype(g_cdTrackInfo)> scoped;
  TMontage montage;
  std::vector<TClip*> clips;
};

} // namespace

TEST_F(MarkerOperations, EachMarkerEditUndoesAndRedoesWithItsText)
{
  TMarker* marker = Add(1000);
  ASSERT_NE(marker, nullptr);
  const qint32 id = marker->GetUniqueId();
  // The rows build on each other: nothing is undone between them, so each one starts from the
  // marker as the row before left it. Delete has to stay last, as the other rows need the marker.
  const TOperationRow rows[] = {
      {"add", [&] { return Add(5000) != nullptr; }, QString(), [&] { EXPECT_EQ(Markers().Count(), 2); }},
      {"move", [&] { return WasDone(TOp_MoveMarker::Submit(montage, id, 3000, false)); }, QString(),
       [&] { EXPECT_EQ(Markers().FindById(id)->GetPosition(), 3000); }},
      {"rename", [&] { return WasDone(TOp_RenameMarker::Submit(montage, id, QStringLiteral("Chorus"))); },
       QStringLiteral("Rename Marker: \"M\" → \"Chorus\""), nullptr},
      {"retype", [&] { return WasDone(TOp_ChangeMarkerType::Submit(montage, id, kMarkerLoopStart)); },
       QString(), [&] { EXPECT_EQ(Markers().FindById(id)->GetType(), kMarkerLoopStart); }},
      {"lock", [&] { return WasDone(TOp_ToggleMarkerLock::Submit(montage, id)); },
       QStringLiteral("Toggle Marker Lock"), [&] { EXPECT_TRUE(Markers().FindById(id)->IsLocked()); }},
      {"bind to a clip's end",
       [&] {
         return WasDone(TOp_ChangeMarkerClipReference::Submit(montage, {id}, clips[0], kAnchorClipEnd));
       },
       QStringLiteral("Change Marker clip reference"),
       [&] {
         const TMarker* bound = Markers().FindById(id);
         // The stored clip id, the clip found through it and the anchor flag are checked
         // separately, since a binding needs all of them to agree.
         EXPECT_EQ(bound->GetClipId(), clips[0]->GetId());
         EXPECT_EQ(BoundClipOf(montage, *bound), clips[0]);
         EXPECT_TRUE(bound->HasFlag(kMarkerAnchorClipEnd));
       }},
      {"delete", [&] { return WasDone(TOp_DeleteMarker::Submit(montage, {id})); }, QString(),
       [&] { EXPECT_EQ(Markers().FindById(id), nullptr); }},
  };
  for (const TOperationRow& row : rows)
    CheckOperationRow(montage, row);
}

TEST_F(MarkerOperations, EditsOfAMarkerThatIsGoneRecordNothing)
{
  // 987654 is an id that no marker here has. Operations look their marker up by id, so a stale one
  // must end without a step.
  const int before = montage.GetNumUndoableOperations();
  EXPECT_FALSE(WasDone(TOp_MoveMarker::Submit(montage, 987654, 10, false)));
  EXPECT_FALSE(WasDone(TOp_ChangeMarkerType::Submit(montage, 987654, kMarkerLoopEnd)));
  EXPECT_FALSE(WasDone(TOp_DeleteMarker::Submit(montage, {987654})));
  EXPECT_FALSE(WasDone(TOp_ChangeMarkerClipReference::Submit(montage, {987654}, clips[0], kAnchorClipStart)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
}

TEST_F(MarkerOperations, NudgesOfAMarkerUndoToItsFirstPositionInOneStepAndPositionsStayInTheMontage)
{
  const qint32 id = Add(1000)->GetUniqueId();
  const int before = montage.GetNumUndoableOperations();
  // The last argument, true, lets moves merge: 1000 to 1100 to 1200 is one step, and its undo
  // skips 1100.
  ASSERT_TRUE(WasDone(TOp_MoveMarker::Submit(montage, id, 1100, true)));
  ASSERT_TRUE(WasDone(TOp_MoveMarker::Submit(montage, id, 1200, true)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Markers().FindById(id)->GetPosition(), 1000);

  // Positions are clamped, not refused: -50 becomes 0, and the huge value below becomes the scroll
  // extent.
  ASSERT_TRUE(WasDone(TOp_MoveMarker::Submit(montage, id, -50, false)));
  EXPECT_EQ(Markers().FindById(id)->GetPosition(), 0);
  // Read before the move, so that the marker's new position cannot influence the limit it is
  // compared with.
  const frame_t extent = montage.GetScrollExtent();
  ASSERT_TRUE(WasDone(TOp_MoveMarker::Submit(montage, id, frame_t(1) << 40, false)));
  EXPECT_EQ(Markers().FindById(id)->GetPosition(), extent);
}

TEST_F(MarkerOperations, ACdTrackStartGetsCdDataThatUndoTakesAwayAndAGenericOneKeepsItForUndo)
{
  TMarker* marker = Add(1000);
  const qint32 id = marker->GetUniqueId();
  ASSERT_TRUE(WasDone(TOp_ChangeMarkerType::Submit(montage, id, kMarkerCdTrackStart)));
  EXPECT_NE(Markers().FindById(id)->GetCdTrackInfo(), nullptr);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Markers().FindById(id)->GetCdTrackInfo(), nullptr);
  // Makes the marker a CD track start again, which the change to generic below needs as its
  // starting point.
  ASSERT_TRUE(montage.RedoOperation());

  ASSERT_TRUE(WasDone(TOp_ChangeMarkerType::Submit(montage, id, kMarkerGeneric)));
  EXPECT_EQ(Markers().FindById(id)->GetCdTrackInfo(), nullptr);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Markers().FindById(id)->GetType(), kMarkerCdTrackStart);
  // The undo must bring back the CD data along with the type; a track start without it would have
  // lost the user's entries.
  EXPECT_NE(Markers().FindById(id)->GetCdTrackInfo(), nullptr);
}

TEST_F(MarkerOperations, ACdTrackPairStartingOnAnEndMakesItASpliceAndAddsOnlyTheEndInOneStep)
{
  ASSERT_NE(Add(10000, kMarkerCdTrackStart), nullptr);
  const qint32 endId = Add(50000, kMarkerCdTrackEnd)->GetUniqueId();
  // The selection starts exactly on the existing end marker, so the pair's start has no free place
  // of its own.
  montage.SetSelection(50000, 89999, BUserAction());
  const int before = montage.GetNumUndoableOperations();
  ASSERT_TRUE(WasDone(InsertMarkerPair(montage, kMarkerCdTrackStart, kMarkerCdTrackEnd, QStringLiteral("Two"),
                                       QString(), 0)));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Add CD Track"));
  // The old end at 50000 now ends one track and starts the next, so only the new end is added: two
  // markers become three.
  EXPECT_EQ(Markers().FindById(endId)->GetType(), kMarkerCdTrackSplice);
  ASSERT_EQ(Markers().Count(), 3);
  // The selection's last frame is 89999, and the end marker goes on the first frame after it.
  EXPECT_EQ(Markers().At(2)->GetPosition(), 90000);
  EXPECT_EQ(Markers().At(2)->GetType(), kMarkerCdTrackEnd);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Markers().Count(), 2);
  // One undo takes away the added marker and also turns the splice back into an end.
  EXPECT_EQ(Markers().FindById(endId)->GetType(), kMarkerCdTrackEnd);
}

TEST_F(MarkerOperations, NewMarkersAttachToTheNearClipOrStayFree)
{
  montage.Options().reattachMarkers = true;
  montage.SetActiveClip(nullptr, false);
  struct Case
  {
    const char* name;
    qint32 type;
    frame_t position;
    // Index into the fixture's clips, where 0 is "Intro" and 1 is "Outro".
    int clip; // -1: free
    // Compared only for bound markers; the 0 in the free cases is a filler.
    int anchor;
  } const cases[] = {
      {"loop start 1.5 s before a clip", kMarkerLoopStart, 441000 - 66150, 1, kAnchorClipStart},
      {"loop start 2.5 s before a clip", kMarkerLoopStart, 441000 - 110250, -1, 0},
      {"region end 1 s after a clip", kMarkerRegionEnd, 88200 + 44099 + 44100, 0, kAnchorClipEnd},
      {"generic inside a clip", kMarkerGeneric, 441000 + 100, 1, kAnchorClipSource},
      {"generic between clips", kMarkerGeneric, 300000, -1, 0},
  };
  // Markers are not removed between cases, so each case must hold with the earlier ones still in
  // the montage. At 44100 frames a second, 66150 frames are 1.5 s and still attach, while 110250
  // are 2.5 s and do not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As the marker commands make it, through the document.
    TMarker* marker =
        static_cast<TAudioObject&>(montage).CreateMarker(c.type, QString(), c.position).ValueOr(nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsSelected());
    EXPECT_EQ(BoundClipOf(montage, *marker), c.clip < 0 ? nullptr : clips[size_t(c.clip)]);
    if (c.clip >= 0)
      EXPECT_EQ(AnchorKindOf(*marker), c.anchor);
  }
}

TEST_F(MarkerOperations, BoundMarkersFollowTheirClipsEndAndSource)
{
  // Lies outside the clip, 10 frames after the first frame behind it; an end anchor keeps such a
  // distance too.
  TMarker* end = Add(88200 + 44100 + 10);
  TMarker* source = Add(88200 + 500);
  UpdateClipMarkerReference(montage, *end, *clips[0], kAnchorClipEnd, true);
  UpdateClipMarkerReference(montage, *source, *clips[0], kAnchorClipSource, true);
  // Resized at its end by 1000 frames.
  clips[0]->SetPosition(TFrameRange(88200, 88200 + 45099));
  // The source range grows together with the position, so both keep the same length of 45100
  // frames.
  clips[0]->SetSourceRange(TFrameRange(1000, 1000 + 45099));
  EXPECT_TRUE(UpdateClipMarkerPositions(montage, true));
  // The end moved by 1000 frames and took its marker along. The source marker stays, because
  // neither the clip's start nor its source start changed.
  EXPECT_EQ(end->GetPosition(), 88200 + 45100 + 10);
  EXPECT_EQ(source->GetPosition(), 88200 + 500);
  // Its source slid by 300 frames: the audio at the marker moved left.
  clips[0]->SetSourceRange(TFrameRange(1300, 1300 + 45099));
  EXPECT_TRUE(UpdateClipMarkerPositions(montage, true));
  // The marker holds on to source frame 1000 + 500 = 1500. With the source now starting at 1300,
  // that frame is 200 frames into the clip.
  EXPECT_EQ(source->GetPosition(), 88200 + 200);
  // Sliding the source leaves the clip's edges where they were, so the end marker does not move.
  EXPECT_EQ(end->GetPosition(), 88200 + 45100 + 10);
}

TEST_F(MarkerOperations, AMovedClipTakesItsBoundMarkerAlongAndUndoBringsItBack)
{
  TMarker* marker = Add(88200 + 44100 + 10);
  UpdateClipMarkerReference(montage, *marker, *clips[0], kAnchorClipEnd, true);
  // The view moves the clip live, then records the step with the start before.
  TClipPositionList before{TClipPosition(*clips[0])};
  // The list above must be filled before this line, or the step would record the new start as the
  // old one and undo would move nothing.
  clips[0]->SetPosition(TFrameRange(200000, 200000 + 44099));
  ASSERT_TRUE(WasDone(MoveClips(montage, before, nullptr, -1, false)));
  // The distance to the clip's end is kept: 200000 + 44100 + 10 = 244110.
  EXPECT_EQ(marker->GetPosition(), 200000 + 44100 + 10);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(marker->GetPosition(), 88200 + 44100 + 10);
}

TEST_F(MarkerOperations, DeletedClipsTakeTheirMarkersAndUndoBindsThemAgain)
{
  TMarker* marker = Add(88200 + 10);
  const qint32 id = marker->GetUniqueId();
  UpdateClipMarkerReference(montage, *marker, *clips[0], kAnchorClipStart, true);
  // With the option at its default, the clip's markers are deleted with it. The marker pointer is
  // not used after this, only the id.
  ASSERT_TRUE(WasDone(TOp_DeleteClips::Submit(montage, {clips[0]})));
  EXPECT_EQ(Markers().FindById(id), nullptr);
  ASSERT_TRUE(montage.UndoOperation());
  ASSERT_NE(Markers().FindById(id), nullptr);
  EXPECT_EQ(BoundClipOf(montage, *Markers().FindById(id)), clips[0]);

  // Without full attachment the marker stays, unbound, and keeps its clip.
  montage.Options().fullClipAttachment = false;
  ASSERT_TRUE(WasDone(TOp_DeleteClips::Submit(montage, {clips[0]})));
  ASSERT_NE(Markers().FindById(id), nullptr);
  EXPECT_EQ(Markers().FindById(id)->GetBoundClip(), nullptr);
  // The clip id stays on the unbound marker, which is how the binding can be found again once undo
  // returns the clip.
  EXPECT_EQ(Markers().FindById(id)->GetClipId(), clips[0]->GetId());
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(BoundClipOf(montage, *Markers().FindById(id)), clips[0]);
}

TEST_F(MarkerOperations, AMontagesCopyKeepsTheMarkersUnboundUntilItHasTheirClips)
{
  TMarker* marker = Add(88200 + 10);
  UpdateClipMarkerReference(montage, *marker, *clips[0], kAnchorClipStart, true);
  TMontage copy(montage, nullptr);
  ASSERT_EQ(copy.GetMarkerSequence()->Count(), 1);
  const TMarker& copied = *copy.GetMarkerSequence()->At(0);
  // The copy has the marker but not the clip. A pointer taken over from the source montage would
  // dangle once that montage is gone, so only the id is carried along.
  EXPECT_EQ(copied.GetBoundClip(), nullptr) << "not bound to the other montage's clip";
  EXPECT_EQ(copied.GetClipId(), clips[0]->GetId());
}

TEST_F(MarkerOperations, BoundMarkersAreSavedAndReadBackBound)
{
  TMarker* marker = Add(441000 + 44099 + 1 + 20, kMarkerGeneric, QStringLiteral("After"));
  UpdateClipMarkerReference(montage, *marker, *clips[1], kAnchorClipEnd, true);
  QTemporaryDir dir;
  const TFileName file(dir.filePath(QStringLiteral("markers.mon")));
  ASSERT_TRUE(montage.Save(file, 1, false).IsOk());
  TMontageReadOptions options;
  // Keeps the read free of questions and messages, which would need a user.
  options.askNothing = true;
  options.showMessages = false;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(file, options);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  TMontage& back = *read.Value();
  ASSERT_EQ(back.GetMarkerSequence()->Count(), 1);
  const TMarker& again = *back.GetMarkerSequence()->At(0);
  EXPECT_EQ(again.GetName(), QStringLiteral("After"));
  EXPECT_EQ(again.GetClipId(), clips[1]->GetId());
  EXPECT_EQ(AnchorKindOf(again), kAnchorClipEnd);
  // Looked up in the montage that was read, so this is its own clip and not clips[1].
  TClip* clip = BoundClipOf(back, again);
  ASSERT_NE(clip, nullptr);
  // Moving the clip shows that the anchor works after reading, not just that the position was
  // stored: the marker must keep its 20 frames behind the clip, at 500000 + 44100 + 20 = 544120.
  clip->SetPosition(TFrameRange(500000, 500000 + 44099));
  // Setting the position directly does not go through an operation, so the markers have to be
  // updated by hand.
  UpdateClipMarkerPositions(back, false);
  EXPECT_EQ(back.GetMarkerSequence()->At(0)->GetPosition(), 500000 + 44100 + 20);
}

TEST_F(MarkerOperations, CdFrameGranularityFollowsTheRateAndTheDisc)
{
  struct Case
  {
    qint32 rate;
    int cd;
    // A CD has 75 frames a second, which gives 44100 / 75 = 588 samples and 48000 / 75 = 640. The
    // other disc uses 40 samples at both of these rates, then doubles with the rate to 80 and 160.
    int dvd;
  } const cases[] = {{44100, 588, 40}, {48000, 640, 40}, {96000, 1280, 80}, {192000, 2560, 160}};
  for (const Case& c : cases) {
    TMontage other(nullptr, TSamplePattern(0x8105, 2, true, c.rate), 0, QString());
    EXPECT_EQ(GetCdFrameGranularity(other, 0), c.cd) << c.rate;
    EXPECT_EQ(GetCdFrameGranularity(other, 1), c.dvd) << c.rate;
  }
}
