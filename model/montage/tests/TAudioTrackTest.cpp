/*
 * Checks audio tracks and the list sections that hold them, mostly by writing to a binary tagged
 * stream and reading back. Small helpers produce the bytes, either from a real track or by hand
 * with chosen tags, which lets a test imitate older or damaged data. Reading has to use the
 * section index that was used for writing. The remaining tests cover defaults, change notices,
 * assignment, copying and the sorting of used files.
 */
#include "model/montage/TAudioTrack.h"
#include "model/montage/MontageListSections.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageReadingContext.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/TUsedMediaFile.h"
#include "model/montage/tests/ChangeRecorder.h"
#include "model/montage/tests/FakePluginHost.h"

#include <gtest/gtest.h>

namespace {

TSamplePattern Stereo44k()
{
  return TSamplePattern(0x8105, 2, true, 44100);
}

// The index becomes part of the section, so pass the same one to ReadTrack.
QByteArray WrittenTrack(const TAudioTrack& track, int index = 0)
{
  return Written([&](TTaggedOutputStream& out) { track.WriteState(out, "E", index); });
}

// Writes an element holding just the values the caller sets. Tags left out show what reading does
// without them.
QByteArray Section(int index, const std::function<void(TTaggedOutputStream&)>& values)
{
  return Written([&](TTaggedOutputStream& out) {
    out.MoveDown("E", index);
    values(out);
  });
}

bool ReadTrack(TAudioTrack& track, const QByteArray& bytes, int index = 0)
{
  TMontageReadingContext context;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  return track.RestoreState(in, &context, "E", index);
}

// Fills a slot by restoring it from hand-written bytes, with no reading context. The bytes carry
// the test plug-in's key and name.
std::unique_ptr<TPluginSlot> Slot(const char* name)
{
  auto slot = std::make_unique<TPluginSlot>();
  const TPluginRef plugin = TestPlugin(name);
  const QByteArray bytes = Section(0, [&](TTaggedOutputStream& out) {
    out.SetValue(QString::fromUtf8(plugin.GetKey()), "uid");
    out.SetValue(plugin.GetName(), "tit");
    out.SetValue(7, "typ");
  });
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  EXPECT_TRUE(slot->RestoreState(in, nullptr, "E", 0));
  return slot;
}

} // namespace

TEST(AudioTrack, ANewTrackIsAnUnmutedStereoTrackAtUnity)
{
  const TAudioTrack track(nullptr, TDspUnit::kTrackChain);
  EXPECT_EQ(track.GetChannelCount(), 2);
  EXPECT_EQ(track.GetGain(), 1.0f);
  EXPECT_EQ(track.GetPan(), 1.0f);
  EXPECT_EQ(track.GetPanMode(), 1);
  EXPECT_EQ(track.GetDispatch(), (TAudioTrack::TDispatch{{{0, -1}, {1, -1}}}));
  EXPECT_EQ(track.GetHre(), 1);
  EXPECT_FALSE(track.IsMuted());
  // A picture track starts with 2 here, where the audio track above has 1.
  EXPECT_EQ(TAudioTrack(nullptr, 0, 1, EMediaType::kPicture, TAudioTrack::kDefaultDispatch).GetHre(), 2);
}

TEST(AudioTrack, AWrittenTrackReadsBackAndWritesTheSameBytes)
{
  // Runs for 1 to 8 channels, so a layout that works for stereo alone would be caught.
  for (int channels = 1; channels <= 8; ++channels) {
    // Gain, pan, pan mode and others are set away from what a new track has; a value lost in
    // reading would otherwise look right by chance.
    TAudioTrack track(nullptr, 3, channels, EMediaType::kAudio, {{{2, 3}, {4, -1}}});
    track.SetName(QStringLiteral("Drums"));
    track.SetRoutingMode(2);
    track.ExchangeGain(0.5f);
    track.ExchangePan(0.25f);
    track.ExchangePanMode(3);
    track.SetPairLink(4);
    track.SetInTimeSelection(true);
    track.SetHre(2);
    track.SetFolded(true);
    track.SetLocked(true);
    (void)track.SetMute(true, false);
    track.SetMuteBeforeSolo(true);
    track.SetColor(9);
    track.SetBypassAll(1);
    track.Slots().Append(Slot("Comp"));
    TEnvelope pan;
    pan.SetFunction(kEnvelopePan);
    pan.InitFlatPoints(1000);
    track.Envelopes().push_back(pan);
    const QByteArray first = WrittenTrack(track, 3);

    TAudioTrack read(nullptr, TDspUnit::kTrackChain);
    ASSERT_TRUE(ReadTrack(read, first, 3));
    EXPECT_EQ(read.GetChannelCount(), channels);
    EXPECT_EQ(read.GetName(), QStringLiteral("Drums"));
    EXPECT_EQ(read.GetDispatch(), track.GetDispatch());
    EXPECT_EQ(read.GetGain(), 0.5f);
    EXPECT_TRUE(read.IsMuted());
    EXPECT_EQ(read.Slots().Count(), 1);
    ASSERT_EQ(read.Envelopes().size(), 1u);
    EXPECT_EQ(read.Envelopes()[0].GetFunction(), kEnvelopePan);
    // Writing the restored track again covers values without an expectation of their own: one that
    // was written but not restored changes the bytes.
    EXPECT_EQ(WrittenTrack(read, 3), first) << channels;
  }
}

TEST(AudioTrack, NamesComeFromTheSectionIndexAndTheOutputIsAlwaysTheOutput)
{
  TAudioTrack track(nullptr, TDspUnit::kTrackChain);
  // The section exists but holds no name, so the name is made from its index plus one: 4 gives
  // "Track 5".
  ASSERT_TRUE(ReadTrack(track, Section(4, [](TTaggedOutputStream&) {}), 4));
  EXPECT_EQ(track.GetName(), QStringLiteral("Track 5"));
  TAudioTrack older(nullptr, TDspUnit::kTrackChain);
  // A name under the tag "nam" is read as well.
  ASSERT_TRUE(ReadTrack(older, Section(0, [](auto& out) { out.SetValue(QStringLiteral("Bass"), "nam"); })));
  EXPECT_EQ(older.GetName(), QStringLiteral("Bass"));
  TAudioTrack output(nullptr, TDspUnit::kOutputChain);
  // The output chain ignores the stored name and keeps its fixed one.
  ASSERT_TRUE(ReadTrack(output, Section(0, [](auto& out) { out.SetValue(QStringLiteral("Other"), "na8"); })));
  EXPECT_EQ(output.GetName(), QStringLiteral("Montage Output"));
  TTaggedInputStream nothing(TTaggedStream::kBinaryMode, Written([](TTaggedOutputStream&) {}));
  // Without the section, reading fails and the track keeps the name it had.
  EXPECT_FALSE(track.RestoreState(nothing, nullptr, "E", 0));
  EXPECT_EQ(track.GetName(), QStringLiteral("Track 5"));

  TAudioTrack unnamed(nullptr, 2, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch);
  // An unnamed track shows its index plus one, so index 2 gives "#3", with or without the word in
  // front.
  EXPECT_EQ(unnamed.GetDisplayName(TAudioTrack::kNameWithWord), QStringLiteral("Track #3"));
  EXPECT_EQ(unnamed.GetDisplayName(0), QStringLiteral("#3"));
  // A real name replaces the number, and the spaces around it are not shown.
  unnamed.SetName(QStringLiteral("  Keys "));
  EXPECT_EQ(unnamed.GetDisplayName(0), QStringLiteral("Keys"));
}

TEST(AudioTrack, OlderChannelGainsBecomeGainAndPan)
{
  struct TCase
  {
    float left, right;
    float gain, pan;
    int panMode;
  };
  // The louder channel becomes the gain and the ratio moves the pan away from 1. Left 0.5 and
  // right 1.0 give gain 1.0 and pan 0.5; swapped, they give pan 1.5. Equal channels leave the pan
  // at 1.0 and expect pan mode 1 instead of 0.
  const TCase cases[] = {
      {0.5f, 1.0f, 1.0f, 0.5f, 0}, {1.0f, 0.5f, 1.0f, 1.5f, 0}, {0.8f, 0.8f, 0.8f, 1.0f, 1}};
  for (const TCase& c : cases) {
    TAudioTrack track(nullptr, TDspUnit::kTrackChain);
    ASSERT_TRUE(ReadTrack(track, Section(0, [&](TTaggedOutputStream& out) {
                            out.SetValue(c.left, "gai", 0);
                            out.SetValue(c.right, "gai", 1);
                            // The single gain is written as well, but the pair of channel gains
                            // wins: no case expects 0.1.
                            out.SetValue(0.1f, "Gai");
                          })));
    EXPECT_FLOAT_EQ(track.GetGain(), c.gain) << c.left << " " << c.right;
    EXPECT_FLOAT_EQ(track.GetPan(), c.pan) << c.left << " " << c.right;
    EXPECT_EQ(track.GetPanMode(), c.panMode);
  }
}

TEST(AudioTrack, MuteLockAndFoldPostOnlyRealChangesOfAudioTracks)
{
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Tracks"));
  TAudioTrack& track = *montage.GetTrack(0);
  // Attached before the first change, so the counts below cover all the calls made here.
  TChangeRecorder recorder(montage);
  EXPECT_TRUE(track.SetMute(true, true));
  // The track is already muted, so the call reports no change. Two calls of each kind must leave
  // one notice.
  EXPECT_FALSE(track.SetMute(true, true));
  track.SetLocked(true);
  track.SetLocked(true);
  track.SetFolded(true);
  track.SetFolded(true);
  EXPECT_EQ(recorder.Count(EMontageChange::kTrackMute), 1);
  EXPECT_EQ(recorder.Count(EMontageChange::kTrackLocked), 1);
  EXPECT_EQ(recorder.Count(EMontageChange::kTrackFolded), 1);

  // A picture track cannot be muted: the call returns false and the state stays as it was.
  TAudioTrack picture(&montage, 1, 2, EMediaType::kPicture, TAudioTrack::kDefaultDispatch);
  EXPECT_FALSE(picture.SetMute(true, true));
  EXPECT_FALSE(picture.IsMuted());
}

TEST(AudioTrack, AssignmentCopiesTheTrackAndItsChainDescription)
{
  TAudioTrack source(nullptr, 1, 1, EMediaType::kAudio, {{{3, -1}, {-1, -1}}});
  source.SetName(QStringLiteral("Vox"));
  source.ExchangeGain(0.7f);
  source.SetSoloFlag(true);
  source.Slots().Append(Slot("Eq"));
  TAudioTrack target(nullptr, TDspUnit::kTrackChain);
  // The serial number belongs to the object, not to its content, so assignment must leave it
  // alone.
  const int serial = target.GetSerial();
  target = source;
  EXPECT_EQ(target.GetSerial(), serial);
  EXPECT_EQ(target.GetName(), QStringLiteral("Vox"));
  EXPECT_EQ(target.GetChannelCount(), 1);
  EXPECT_EQ(target.GetGain(), 0.7f);
  EXPECT_TRUE(target.IsSolo());
  // The chain is compared by its slot ids, so the assigned track must carry the same ids and not
  // new ones.
  EXPECT_EQ(target.Slots().GetSlotIds(), source.Slots().GetSlotIds());
}

TEST(MontageListSections, ListsReadUpToTheirFirstDamagedElement)
{
  TTrackSequence tracks;
  for (int i = 0; i < 3; ++i) {
    tracks.push_back(
        std::make_unique<TAudioTrack>(nullptr, i, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch));
    tracks.back()->SetName(QStringLiteral("T%1").arg(i));
  }
  const QByteArray written =
      Written([&](TTaggedOutputStream& out) { WriteSlotList(tracks, out, "Tracks:tr", 0); });
  TTrackSequence read;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, written);
  ASSERT_TRUE(ReadSlotList(read, in, nullptr, "Tracks:tr", 0));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[2]->GetName(), QStringLiteral("T2"));
  // Names and count alone could match by luck; equal bytes show that the whole list came through.
  EXPECT_EQ(Written([&](TTaggedOutputStream& out) { WriteSlotList(read, out, "Tracks:tr", 0); }), written);

  // The second element missing: one track.
  const QByteArray damaged = Written([&](TTaggedOutputStream& out) {
    out.MoveDown("Tracks:tr");
    // The count promises three, but elements 0 and 2 are all that follows. Reading stops at the
    // missing element 1, so the third track is not picked up, and the call still succeeds with one
    // track.
    out.SetValue(3u, "Siz");
    tracks[0]->WriteState(out, "E", 0);
    tracks[2]->WriteState(out, "E", 2);
  });
  TTrackSequence partial;
  TTaggedInputStream damagedIn(TTaggedStream::kBinaryMode, damaged);
  ASSERT_TRUE(ReadSlotList(partial, damagedIn, nullptr, "Tracks:tr", 0));
  EXPECT_EQ(partial.size(), 1u);

  // No elements follow either count. The list must come out empty even for 4294967295, so the
  // reader cannot rely on the stored count to size it.
  for (const unsigned count : {0u, 0xFFFFFFFFu}) {
    TTrackSequence none;
    TTaggedInputStream countIn(TTaggedStream::kBinaryMode, Written([&](TTaggedOutputStream& out) {
                                 out.MoveDown("Tracks:tr");
                                 out.SetValue(count, "Siz");
                               }));
    EXPECT_TRUE(ReadSlotList(none, countIn, nullptr, "Tracks:tr", 0)) << count;
    EXPECT_TRUE(none.empty());
  }
  TTrackSequence missing;
  TTaggedInputStream missingIn(TTaggedStream::kBinaryMode, Written([](TTaggedOutputStream&) {}));
  // A missing list section is a failure, unlike a section that is present with no elements.
  EXPECT_FALSE(ReadSlotList(missing, missingIn, nullptr, "Tracks:tr", 0));
}

TEST(MontageListSections, TrackCopiesKeepTheirChainsAndUsedFilesSortById)
{
  TTrackSequence tracks;
  tracks.push_back(
      std::make_unique<TAudioTrack>(nullptr, 0, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch));
  tracks[0]->Slots().Append(Slot("Fx"));
  // The copy must bring the plug-in chain along with the same slot ids, as well as the channel
  // count.
  const TTrackSequence copies = CopyTrackSequence(tracks);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->Slots().GetSlotIds(), tracks[0]->Slots().GetSlotIds());
  EXPECT_EQ(copies[0]->GetChannelCount(), 1);

  TUsedFileSequence files;
  // The ids are given out of order, so the check fails if sorting leaves the list as it was: the
  // first would be 30, not 10.
  for (const int id : {30, 10, 20}) {
    files.push_back(std::make_unique<TUsedMediaFile>());
    files.back()->reference.SetId(id);
  }
  SortUsedFiles(files);
  EXPECT_EQ(files[0]->GetId(), 10);
  EXPECT_EQ(files[2]->GetId(), 30);
}
