/*
 * Exercises a montage clip through its stored form, its copies, its comparisons and the changes it
 * posts. Many tests write a clip, or a hand-built set of tags, to bytes in memory, restore another
 * clip from them and compare fields or the bytes of a second write. The helpers build on one
 * another: Section wraps loose tags in the "E" section that Read asks for, Slot restores an effect
 * slot from such a section, and FullClip uses Slot to fill its chain. Tests that count
 * notifications create their recorder after the setup and before the change.
 */
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageReadingContext.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/tests/ChangeRecorder.h"
#include "model/montage/tests/FakePluginHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TSamplePattern Stereo44k()
{
  return TSamplePattern(0x8105, 2, true, 44100);
}

// Uses the same section name and index as Read, so its bytes can be restored directly. Everything
// else about the call is fixed, so two results differ only if the clips do.
QByteArray WrittenClip(const TClip& clip)
{
  return Written([&](TTaggedOutputStream& out) { clip.WriteState(out, nullptr, "E", 0); });
}

// A clip section as an older or a damaged file has it.
QByteArray Section(const std::function<void(TTaggedOutputStream&)>& values)
{
  return Written([&](TTaggedOutputStream& out) {
    // Entering "E" first puts the caller's tags inside it. A MoveDown in the callback then nests
    // below "E", as the "nmt" blocks in the tests do.
    out.MoveDown("E");
    values(out);
  });
}

std::unique_ptr<TClip> Read(const QByteArray& bytes, TMontage* montage = nullptr)
{
  auto clip = std::make_unique<TClip>(montage);
  TMontageReadingContext context;
  // The montage is handed over twice, to the constructor and through the context, so both agree.
  // With the default null both are null.
  context.montage = montage;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  // ASSERT_TRUE needs a function returning void, so a failed restore is only recorded here. The
  // clip is returned all the same and the caller's checks still run on it.
  EXPECT_TRUE(clip->RestoreState(in, &context, "E", 0));
  return clip;
}

// Describes a plug-in by restoring tags for its key, title, type and preset state. The name also
// serves as the state's data, so slots with different names differ in both.
std::unique_ptr<TPluginSlot> Slot(const char* name)
{
  auto slot = std::make_unique<TPluginSlot>();
  const TPluginRef plugin = TestPlugin(name);
  const QByteArray bytes = Section([&](TTaggedOutputStream& out) {
    out.SetValue(QString::fromUtf8(plugin.GetKey()), "uid");
    out.SetValue(plugin.GetName(), "tit");
    out.SetValue(7, "typ");
    TestState(name).Write(out, "pre", 0);
  });
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  EXPECT_TRUE(slot->RestoreState(in, nullptr, "E", 0));
  return slot;
}

// A clip with every stored field away from its default.
std::unique_ptr<TClip> FullClip()
{
  auto clip = std::make_unique<TClip>(nullptr);
  // Ranges include their last frame: 5000 to 9999 is 5000 frames, and so is the source range 100
  // to 5099. Equal lengths keep the two ranges consistent with each other.
  clip->SetPosition(TFrameRange(5000, 9999));
  clip->SetSourceRange(TFrameRange(100, 5099));
  clip->SetTrackIndex(2);
  clip->SetName(QStringLiteral("Intro"));
  clip->SetComment(QStringLiteral("first take"));
  clip->SetGroupId(4);
  clip->SetFlags(TClip::kLocked | TClip::kMuted);
  clip->SetCuePoint(77);
  clip->SetEndExtension(500);
  clip->SetPanMode(2);
  clip->SetGain(0.5f);
  clip->SetPanValue(0.75f);
  clip->SetFileList({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
  clip->SetColor(6);
  clip->SetSelected(true);
  clip->SetChannelSet(TChannelSet(2, 0));
  clip->SetBypassAll(1);
  clip->Slots().Append(Slot("Eq"));
  clip->CdTrackInfo().isrc = QStringLiteral("DEABC1234567");
  clip->CdTrackInfo().emphasis = 1;
  clip->CdTrackInfo().cdText.texts[0] = QStringLiteral("Title");
  clip->SetFadeInLengthValue(400);
  clip->SetFadeOutLengthValue(600);
  // The envelope is reset last, when the source range and both fade lengths already have their
  // final values, so no setter follows it.
  clip->ResetVolumeEnvelope(false, true);
  return clip;
}

} // namespace

TEST(Clip, ANewClipHasTheDocumentedDefaults)
{
  const TClip clip(nullptr);
  // 0x13 is 0x10 plus 3. A restored clip whose section has no flags gets only 3, so the
  // constructor and the reader have different defaults and must not be merged carelessly.
  EXPECT_EQ(clip.GetFlags(), 0x13);
  EXPECT_EQ(clip.GetPanMode(), 1);
  EXPECT_EQ(clip.GetGain(), 1.0f);
  EXPECT_EQ(clip.GetPanValue(), 1.0f);
  EXPECT_EQ(clip.GetEndExtension(), 2000);
  EXPECT_EQ(clip.GetSourceRange().first, 0);
  // With inclusive ends, 0 to -1 is an empty range: -1 - 0 + 1 = 0 frames.
  EXPECT_EQ(clip.GetSourceRange().last, -1);
  // -1 stands for no focused envelope; otherwise the value is an index into the clip's envelopes.
  EXPECT_EQ(clip.GetFocusedEnvelope(), -1);
  EXPECT_EQ(clip.GetChannelSet().GetChannelCount(), 1);
  // The CD track data names its clip by id, so whatever gives a clip a new id has to update the
  // owner too.
  EXPECT_EQ(clip.GetCdTrackInfo().ownerId, clip.GetId());
  EXPECT_TRUE(clip.GetStateFlags() & TClip::kStateGroupedSelection);
}

TEST(Clip, AWrittenClipReadsBackAndWritesTheSameBytes)
{
  const auto clip = FullClip();
  const QByteArray first = WrittenClip(*clip);
  const auto read = Read(first);
  // Restoring takes over the stored id, unlike the copy constructor, which gives the new clip an
  // id of its own.
  EXPECT_EQ(read->GetId(), clip->GetId());
  EXPECT_EQ(read->GetName(), QStringLiteral("Intro"));
  EXPECT_EQ(read->GetSourceRange().first, 100);
  EXPECT_EQ(read->GetSourceRange().last, 5099);
  EXPECT_EQ(read->GetPosition().first, 5000);
  // Compared with the written clip's getter instead of the literal 400, so the check does not
  // depend on how the getter arrives at its value.
  EXPECT_EQ(read->GetFadeInLength(), clip->GetFadeInLength());
  EXPECT_EQ(read->GetCdTrackInfo().isrc, QStringLiteral("DEABC1234567"));
  EXPECT_EQ(read->GetCdTrackInfo().cdText.texts[0], QStringLiteral("Title"));
  EXPECT_EQ(read->Slots().Count(), 1);
  EXPECT_EQ(read->GetBypassAll(), 1);
  EXPECT_TRUE(read->IsSelected());
  // Writing again catches stored fields that the checks above do not name: a value that was
  // written but restored differently changes the bytes. A field the writer leaves out would not
  // show up here.
  EXPECT_EQ(WrittenClip(*read), first);
}

TEST(Clip, EveryChannelCountOfTheStoredMaskRoundTrips)
{
  for (int channels = 1; channels <= 64; ++channels) {
    TClip clip(nullptr);
    clip.SetChannelSet(TChannelSet(channels, 0));
    // A new clip's source range is empty and the reader repairs unordered ranges, so without a
    // real range the second write could differ for a reason unrelated to channels.
    clip.SetSourceRange(TFrameRange(0, 999));
    clip.ResetVolumeEnvelope(false, true);
    const QByteArray first = WrittenClip(clip);
    const auto read = Read(first);
    EXPECT_EQ(read->GetChannelSet().GetChannelCount(), channels);
    // The count alone would not reveal bits that moved to other positions, so the mask is compared
    // as well.
    EXPECT_EQ(read->GetChannelSet().GetMask(), clip.GetChannelSet().GetMask());
    EXPECT_EQ(WrittenClip(*read), first) << channels;
  }
}

TEST(Clip, MissingTagsReadTheReadersDefaults)
{
  // Stores nothing but an id, so the values checked below come from the reader's fallbacks.
  const auto read = Read(Section([](TTaggedOutputStream& out) { out.SetValue(5, "uid"); }));
  EXPECT_EQ(read->GetFlags(), 3);
  // A missing channel set reads as mask 3, while a newly constructed clip starts with a single
  // channel.
  EXPECT_EQ(read->GetChannelSet().GetMask(), 3u);
  EXPECT_EQ(read->GetPanMode(), 1);
  EXPECT_EQ(read->GetGain(), 1.0f);
  EXPECT_TRUE(read->GetCdTrackInfo().copyProtected);
  EXPECT_TRUE(read->Slots().IsEmpty());

  TClip untouched(nullptr);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, Section([](TTaggedOutputStream&) {}));
  // The stream holds "E" but no "X". A failed restore must return false and leave the clip as it
  // was: had the defaults been applied before the section was found, the flags would now be 3
  // instead of 0x13.
  EXPECT_FALSE(untouched.RestoreState(in, nullptr, "X", 0));
  EXPECT_EQ(untouched.GetFlags(), 0x13);
}

TEST(Clip, OlderKeysReadLikeTheirSuccessors)
{
  // These keys carry plain int numbers, whereas the newer ones below carry long long. The reader
  // has to accept both the other name and the other width.
  const auto older = Read(Section([](TTaggedOutputStream& out) {
    out.SetValue(100, "rs", 0);
    out.SetValue(1099, "rs", 1);
    out.SetValue(25, "qpt");
    out.SetValue(QStringLiteral("Old name"), "nam");
    out.SetValue(QStringLiteral("Old comment"), "com");
    // The fade keys belong inside "nmt". The block comes last because nothing here leaves it
    // again, and a tag set afterwards would land in it.
    out.MoveDown("nmt");
    out.SetValue(10, "fin");
    out.SetValue(20, "fou");
    out.SetValue(100, "ran", 0);
    out.SetValue(1099, "ran", 1);
  }));
  const auto newer = Read(Section([](TTaggedOutputStream& out) {
    out.SetValue(100LL, "RangeInSource:rs6", 0);
    out.SetValue(1099LL, "RangeInSource:rs6", 1);
    out.SetValue(25LL, "qp1");
    out.SetValue(QStringLiteral("Old name"), "na8");
    out.SetValue(QStringLiteral("Old comment"), "co8");
    out.MoveDown("nmt");
    out.SetValue(10LL, "fi2");
    out.SetValue(20LL, "fo2");
    out.SetValue(100LL, "rn2", 0);
    out.SetValue(1099LL, "rn2", 1);
  }));
  // One set of expectations runs over both clips, so a key that is understood in only one of the
  // two forms fails.
  for (const TClip* clip : {older.get(), newer.get()}) {
    EXPECT_EQ(clip->GetSourceRange().first, 100);
    EXPECT_EQ(clip->GetSourceRange().last, 1099);
    EXPECT_EQ(clip->GetCuePoint(), 25);
    EXPECT_EQ(clip->GetName(), QStringLiteral("Old name"));
    EXPECT_EQ(clip->GetComment(), QStringLiteral("Old comment"));
    EXPECT_EQ(clip->GetFadeReferenceRange().last, 1099);
  }
}

TEST(Clip, UnorderedOrMissingSourceRangesAreRepaired)
{
  // Each row gives the stored source range and the range expected for a clip of 1000 frames. A
  // negative start becomes 0 and keeps its end, 400. An end before the start is replaced: start
  // 700 lies inside the clip's length and ends at 1000 - 1 = 999, while start 5000 lies beyond it
  // and ends at 5000 + 1000 - 1 = 5999.
  struct TCase
  {
    long long sourceFirst, sourceLast;
    bool withSource;
    frame_t first, last;
  };
  // A source start beyond the clip's length keeps the clip's length instead
  // of an end before the start.
  const TCase cases[] = {{0, 0, false, 0, 999},
                         {-50, 400, true, 0, 400},
                         {700, 300, true, 700, 999},
                         {5000, 300, true, 5000, 5999}};
  for (const TCase& c : cases) {
    const auto read = Read(Section([&](TTaggedOutputStream& out) {
      // The position 1000 to 1999 supplies the length of 1000 frames that the repaired ranges are
      // derived from.
      out.SetValue(1000LL, "rm", 0);
      out.SetValue(1999LL, "rm", 1);
      // In the first row the tags are absent, which is not the same as storing 0 and 0; its two
      // source numbers are never written.
      if (c.withSource) {
        out.SetValue(c.sourceFirst, "RangeInSource:rs6", 0);
        out.SetValue(c.sourceLast, "RangeInSource:rs6", 1);
      }
    }));
    EXPECT_EQ(read->GetSourceRange().first, c.first) << c.sourceFirst;
    EXPECT_EQ(read->GetSourceRange().last, c.last) << c.sourceFirst;
    // Without a fade block the fades refer to the whole source range.
    EXPECT_EQ(read->GetFadeReferenceRange().last, c.last);
  }
}

// A damaged or hostile file may store any number: every one reads as a
// clip whose ranges are ordered and whose arithmetic cannot overflow, and
// whose levels are numbers a painter and a mixer can use.
TEST(Clip, StoredNumbersAtTheEndsOfTheirTypesReadAsAValidClip)
{
  constexpr long long kLowest = std::numeric_limits<long long>::min();
  constexpr long long kHighest = std::numeric_limits<long long>::max();
  struct TCase
  {
    long long positionFirst, positionLast, sourceFirst, sourceLast;
  };
  // The rows aim at different arithmetic. For the full span, last minus first exceeds the type;
  // with both ends at the maximum, last plus one does. Two rows have reversed positions, one
  // extreme and one with small numbers. The last puts the source start at the maximum, where
  // adding the clip's 1000 frames to repair the end would overflow.
  const TCase cases[] = {{kLowest, kHighest, kLowest, kHighest},
                         {kHighest, kHighest, kHighest, kHighest},
                         {kHighest, kLowest, 0, 499},
                         {2000, 1000, 0, 499},
                         {0, 999, kHighest, 10}};
  for (const TCase& c : cases) {
    const auto read = Read(Section([&](TTaggedOutputStream& out) {
      out.SetValue(c.positionFirst, "rm", 0);
      out.SetValue(c.positionLast, "rm", 1);
      out.SetValue(c.sourceFirst, "RangeInSource:rs6", 0);
      out.SetValue(c.sourceLast, "RangeInSource:rs6", 1);
      out.SetValue(kHighest, "qp1");
      out.SetValue(std::numeric_limits<int>::max(), "cec");
      // NaN compares false with every number, so clamping by comparison alone can let it through.
      // The gain has to fall back to 1, and the pan value must at least be a number.
      out.SetValue(std::nanf(""), "gai");
      out.SetValue(std::nanf(""), "Pva");
      out.MoveDown("nmt");
      // One huge and one negative fade length are stored together; the checks below require both
      // lengths to come back as zero or more.
      out.SetValue(kHighest, "fi2");
      out.SetValue(kLowest, "fo2");
      out.ExitXmlSection();
    }));
    const TFrameRange position = read->GetPosition();
    const TFrameRange source = read->GetSourceRange();
    EXPECT_GE(position.first, 0) << c.positionFirst;
    // First and last may be equal, so a clip of one frame passes, but an empty range such as 0 to
    // -1 does not.
    EXPECT_LE(position.first, position.last) << c.positionFirst;
    EXPECT_GE(source.first, 0) << c.sourceFirst;
    EXPECT_LE(source.first, source.last) << c.sourceFirst;
    // Far below the end of the type: lengths and ends add without overflow.
    EXPECT_LT(position.last, std::numeric_limits<frame_t>::max() / 4) << c.positionLast;
    // Even four values below a quarter of the maximum add up without leaving the type.
    EXPECT_LT(source.last, std::numeric_limits<frame_t>::max() / 4) << c.sourceLast;
    EXPECT_FLOAT_EQ(read->GetGain(), 1.0f);
    EXPECT_FALSE(std::isnan(read->GetPanValue()));
    EXPECT_GE(read->GetEndExtension(), 0);
    EXPECT_LE(read->GetEndExtension(), 3600 * 1000);
    EXPECT_GE(read->GetFadeInLength(), 0);
    EXPECT_GE(read->GetFadeOutLength(), 0);
    // The default volume envelope lies within the clip's source length.
    const TEnvelope* volume = FindVolumeEnvelope(read->Envelopes(), true);
    // Stops the test here, because the loop below dereferences the pointer.
    ASSERT_NE(volume, nullptr);
    for (const TEnvelopePoint& point : volume->Points()) {
      EXPECT_GE(point.position, 0.0) << c.positionFirst;
      EXPECT_TRUE(std::isfinite(point.value));
    }
  }
  // A gain too large for any mix is held at +60 dB.
  const auto loud = Read(Section([](TTaggedOutputStream& out) { out.SetValue(1e30f, "gai"); }));
  // +60 dB is a factor of 10^(60/20) = 1000, so the stored 1e30 comes back as exactly that limit.
  EXPECT_FLOAT_EQ(loud->GetGain(), 1000.0f);
}

TEST(Clip, EffectLevelEnvelopesOfSlotsThatAreNotThereAreDropped)
{
  TClip clip(nullptr);
  clip.Slots().Append(Slot("Only"));
  for (int slot : {0, 1, 2}) {
    TEnvelope level;
    // Each step adds one to the low 16 bits and one to the bits above them: slot 1 adds 0x10001
    // and slot 2 adds 0x20002. With one slot in the chain, only the envelope for slot 0 refers to
    // something that exists.
    level.SetFunction(kEnvelopeEffectLevelBoth + slot * 0x10001);
    level.InitFlatPoints(100);
    clip.Envelopes().push_back(level);
  }
  clip.ResetVolumeEnvelope(false, true);
  const auto read = Read(WrittenClip(clip));
  int levels = 0;
  for (const TEnvelope& envelope : read->GetEnvelopes())
    levels += envelope.GetFunction() != kEnvelopeVolumeBoth;
  // Three level envelopes were written and one survives. The volume envelope is left out of the
  // count, so it cannot hide a wrong result.
  EXPECT_EQ(levels, 1);
}

TEST(Clip, ACueFlagPlacesTheCuePointAtAFade)
{
  // The casts give both list elements the same type, int, which SetFlags and the comparison below
  // then use.
  for (const int flag : {int(TClip::kCueAtFadeInEnd), int(TClip::kCueAtFadeOutStart)}) {
    TClip clip(nullptr);
    clip.SetSourceRange(TFrameRange(0, 1000));
    clip.SetPosition(TFrameRange(0, 1000));
    TEnvelope volume;
    volume.SetFunction(kEnvelopeVolumeBoth);
    volume.InitVolumePoints(1000, 100, 200);
    clip.Envelopes().push_back(volume);
    clip.SetFlags(flag);
    clip.SetFadeInLengthValue(100);
    clip.SetFadeOutLengthValue(200);
    // 3 is neither of the expected results, so a pass shows that the flag overrode the stored cue
    // point.
    clip.SetCuePoint(3);
    const auto read = Read(WrittenClip(clip));
    // With fades of 100 and 200 on a range ending at 1000, the cue point lands at 100 for the end
    // of the fade-in and at 1000 - 200 = 800 for the start of the fade-out.
    EXPECT_EQ(read->GetCuePoint(), flag == TClip::kCueAtFadeInEnd ? 100 : 1000 - 200) << flag;
  }
}

TEST(Clip, ACopyTakesANewIdAndKeepsItsGroupOnlyWhenAsked)
{
  const auto clip = FullClip();
  // The second argument decides about the group: false resets it to 0, true keeps the 4 set by
  // FullClip. The clip's id is replaced either way.
  const TClip plain(*clip, false);
  const TClip grouped(*clip, true);
  EXPECT_NE(plain.GetId(), clip->GetId());
  EXPECT_EQ(plain.GetGroupId(), 0);
  EXPECT_EQ(grouped.GetGroupId(), 4);
  EXPECT_EQ(plain.GetSecondId(), 0);
  // The copied chain keeps the serials of its slots although the clip has a new id, so a serial
  // alone does not tell the two chains apart.
  EXPECT_EQ(plain.Slots().GetSlotIds(), clip->Slots().GetSlotIds());
  EXPECT_EQ(plain.GetCdTrackInfo().ownerId, plain.GetId());
  EXPECT_EQ(plain.GetName(), clip->GetName());

  // Clone returns a raw pointer that the caller has to delete, hence the unique_ptr. It is typed
  // as TObject, which is why the next line casts.
  std::unique_ptr<TObject> cloned(clip->Clone());
  EXPECT_EQ(static_cast<TClip*>(cloned.get())->GetMontage(), nullptr);
}

TEST(Clip, AClipOnAnUnknownUsedFilePlaysSilenceAndKeepsItsSettings)
{
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Silence"));
  const auto clip = FullClip();
  const QByteArray written = Written([&](TTaggedOutputStream& out) {
    clip->WriteState(out, nullptr, "E", 0);
    // WriteState has already finished its section, so "E" is entered again to place the id of the
    // used file among the clip's own values.
    out.MoveDown("E");
    out.SetValue(424242, "isi");
  });
  const auto read = Read(written, &montage);
  // The unknown id leaves the reference unlinked, yet it still provides a media object. The
  // restore succeeds as a whole, so the position and the other settings are not lost with the
  // file.
  EXPECT_FALSE(read->GetMediaReference().IsLinked());
  EXPECT_NE(read->GetMediaReference().GetMedia(), nullptr);
  EXPECT_EQ(read->GetPosition().first, 5000);
  EXPECT_EQ(read->GetMontage(), &montage);
}

TEST(Clip, TheDisplayNameCanCarryTheStartTime)
{
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Names"));
  TClip clip(&montage);
  clip.SetName(QStringLiteral("Verse"));
  EXPECT_EQ(clip.GetDisplayName(0), QStringLiteral("Verse"));
  const QString withStart = clip.GetDisplayName(TClip::kNameWithStart);
  EXPECT_TRUE(withStart.startsWith(QStringLiteral("Verse [")));
  EXPECT_TRUE(withStart.endsWith(QLatin1Char(']')));
  // Only the frame around the time is fixed, not its format. Being longer than the 8 characters of
  // "Verse []" proves that something stands between the brackets.
  EXPECT_GT(withStart.size(), QStringLiteral("Verse []").size());
}

TEST(Clip, AnInsertEffectsLevelEnvelopeGivesTheFocusToTheVolume)
{
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Focus"));
  TClip clip(&montage);
  clip.Slots().Append(Slot("Fx"));
  TEnvelope level;
  level.SetFunction(kEnvelopeEffectLevelBoth);
  level.SetFlags(kEnvelopeShown);
  clip.Envelopes().push_back(level);
  TEnvelope volume;
  volume.SetFunction(kEnvelopeVolumeBoth);
  // The volume envelope starts explicitly hidden, so finding it shown later can only be the work
  // of NotifyChange.
  volume.SetFlags(0);
  clip.Envelopes().push_back(volume);

  TChangeRecorder recorder(montage);
  // The slot has not been given a mix mode yet, so its level envelope may not stay shown. Handling
  // the slot change hides it, shows the volume envelope and posts a second change for the switch.
  clip.NotifyChange(EMontageChange::kSlotChanged, 0);
  EXPECT_FALSE(clip.GetEnvelopes()[0].GetFlags() & kEnvelopeShown);
  EXPECT_TRUE(clip.GetEnvelopes()[1].GetFlags() & kEnvelopeShown);
  EXPECT_EQ(recorder.Count(EMontageChange::kSlotChanged), 1);
  EXPECT_EQ(recorder.Count(EMontageChange::kShownEnvelope), 1);

  // A mixed slot keeps its level envelope.
  clip.Slots().At(0)->SetMixMode(1);
  clip.Envelopes()[0].SetFlags(kEnvelopeShown);
  clip.NotifyChange(EMontageChange::kSlotChanged, 0);
  EXPECT_TRUE(clip.GetEnvelopes()[0].GetFlags() & kEnvelopeShown);
  // Still 1 from the first half: without a switch, no further envelope change is posted.
  EXPECT_EQ(recorder.Count(EMontageChange::kShownEnvelope), 1);
}

TEST(Clip, TheFocusedEnvelopeFollowsTheShownOne)
{
  TClip clip(nullptr);
  // Without envelopes there is nothing to focus, so the index stays at -1 and false reports no
  // change.
  EXPECT_FALSE(clip.UpdateFocusedEnvelope());
  clip.Envelopes().resize(3);
  for (TEnvelope& envelope : clip.Envelopes())
    envelope.SetFlags(0);
  EXPECT_FALSE(clip.UpdateFocusedEnvelope());
  clip.Envelopes()[2].SetFlags(kEnvelopeShown);
  // True means that the index moved, here from -1 to 2. The repeated call below finds the same
  // envelope shown and returns false.
  EXPECT_TRUE(clip.UpdateFocusedEnvelope());
  EXPECT_EQ(clip.GetFocusedEnvelope(), 2);
  EXPECT_FALSE(clip.UpdateFocusedEnvelope());
}

TEST(Clip, ComparesByIdStartOrTrack)
{
  TClip a(nullptr);
  TClip b(nullptr);
  a.SetPosition(TFrameRange(500, 600));
  b.SetPosition(TFrameRange(100, 600));
  a.SetTrackIndex(3);
  b.SetTrackIndex(1);
  // The second argument selects the key. 0 compares ids and relies on a having been created first.
  // 2 compares starts and gives only a sign: 500 against 100 is 1. 1 compares tracks and gives the
  // difference, 3 - 1 = 2.
  EXPECT_LT(a.Compare(b, 0), 0);
  EXPECT_EQ(a.Compare(b, 2), 1);
  EXPECT_EQ(b.Compare(a, 2), -1);
  EXPECT_EQ(a.Compare(b, 1), 2);
}

TEST(Clip, ACopyForAnotherMontageRenamesBracedFilesAndRegistersThem)
{
  TMontage target(nullptr, Stereo44k(), 0, QStringLiteral("Target"));
  TClip clip(nullptr);
  clip.MediaReference().SetFileDescription(TFileName(QStringLiteral("{take1}")), Stereo44k());
  const QHash<QString, QString> names{{QStringLiteral("{take1}"), QStringLiteral("{take7}")}};
  // The copy is a raw pointer owned by the caller. Its file name is looked up in the map while
  // copying, and the resulting file is entered in the target's list of used files.
  std::unique_ptr<TClip> copy(clip.CopyForMontage(&target, false, &names));
  EXPECT_EQ(copy->GetMontage(), &target);
  EXPECT_EQ(copy->GetMediaReference().GetFileName().qString(), QStringLiteral("{take7}"));
  // The next line reads entry 0, so the test stops if the list does not hold exactly one. The
  // copy's media reference has to carry the id of that entry.
  ASSERT_EQ(target.UsedFiles().Count(), 1);
  EXPECT_EQ(copy->GetMediaReference().GetId(), target.UsedFiles().At(0)->GetId());

  // A name the map does not know becomes empty.
  const QHash<QString, QString> none;
  std::unique_ptr<TClip> unmapped(clip.CopyForMontage(&target, false, &none));
  EXPECT_TRUE(unmapped->GetMediaReference().GetFileName().qString().isEmpty());
}

TEST(Clip, AttachingReloadsTheChainAndPostsTheChange)
{
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Attach"));
  TClip clip(&montage);
  TChangeRecorder recorder(montage);
  clip.SetAttached(false);
  EXPECT_FALSE(clip.IsAttached());
  EXPECT_EQ(recorder.Count(EMontageChange::kChainReloaded), 1);
  EXPECT_EQ(recorder.Count(EMontageChange::kClipAttached), 1);
  // The attach change is the last one posted and names the clip, so a listener can tell which clip
  // it concerns.
  EXPECT_EQ(recorder.changes.back().clip, &clip);
}

TEST(Clip, TheXmlFormRoundTripsToo)
{
  const auto clip = FullClip();
  // Differs from WrittenClip only in the stream's mode, so the same WriteState has to serve both
  // forms.
  const auto writeXml = [](const TClip& c) {
    TTaggedOutputStream out(TTaggedStream::kXmlMode, QStringLiteral("Test"));
    c.WriteState(out, nullptr, "E", 0);
    return out.GetAsByteArray();
  };
  const QByteArray first = writeXml(*clip);
  TClip read(nullptr);
  TTaggedInputStream in(TTaggedStream::kXmlMode, first);
  ASSERT_TRUE(read.RestoreState(in, nullptr, "E", 0));
  EXPECT_EQ(read.GetSourceRange().last, 5099);
  EXPECT_EQ(read.Slots().Count(), 1);
  EXPECT_EQ(writeXml(read), first);
}

TEST(ClipList, ReadsEachEntryAsAClipOfTheMontageBeingRead)
{
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("List"));
  TClipList clips;
  // Append takes a raw pointer, so release() ends the unique_ptr's ownership and the clip is
  // handed to the list.
  clips.Append(FullClip().release());
  clips.Append(FullClip().release());
  const QByteArray written =
      Written([&](TTaggedOutputStream& out) { clips.WriteState(out, nullptr, "ac", 0); });
  TClipList read;
  TMontageReadingContext context;
  // The list creates its clips itself while reading, so the context is the only way for them to
  // learn their montage.
  context.montage = &montage;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, written);
  ASSERT_TRUE(read.RestoreState(in, &context, "ac", 0));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(static_cast<TClip*>(read.First())->GetMontage(), &montage);
  // The clips now belong to a montage, whereas the written ones had none, and the bytes must still
  // be equal.
  EXPECT_EQ(Written([&](TTaggedOutputStream& out) { read.WriteState(out, nullptr, "ac", 0); }), written);
}
