// The shared record of a listed file's audio facts: whether the file can be
// played, and that a change never reaches another holder of the record.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TFileInfoRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(FileInfoRecord, PlayableTakesAKnownRateAndAWholeKnownExtension)
{
  BuildKnownExtensionLists();
  // The text after the last dot must equal a whole known extension, in either case. "av" is merely
  // part of one, "wav|aif" would pass a careless search in a joined list, and the dot in
  // "dir.wav/take" belongs to the folder. A rate of 0 counts as unknown.
  const struct
  {
    const char* title;
    int rate;
    bool playable;
  } cases[] = {
      {"take.wav", 44100, true},      {"TAKE.WAV", 44100, true},  {"take.aiff", 96000, true},
      {"take.wav", 0, false},         {"take.txt", 44100, false}, {"take.av", 44100, false},
      {"take", 44100, false},         {"take.", 44100, false},    {"wav", 44100, false},
      {"dir.wav/take", 44100, false}, {"a.b.wav", 48000, true},   {"take.wav|aif", 44100, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.title);
    TFileInfoRecord record;
    record.SetTitle(QString::fromLatin1(test.title));
    record.SetSampleRate(test.rate);
    EXPECT_EQ(TFileInfoRecord::IsPlayable(&record), test.playable);
  }
  EXPECT_FALSE(TFileInfoRecord::IsPlayable(nullptr));
}

TEST(FileInfoRecord, RestoringIntoASharedRecordLeavesTheOtherHolderAlone)
{
  TFileInfoRecord stored;
  stored.SetTitle(QStringLiteral("new.wav"));
  stored.SetSampleRate(96000);
  stored.SetChannels(6);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  // Written under index 4, so that a read at index 3 finds nothing.
  stored.WriteState(out, nullptr, "itm", 4);

  TFileInfoRecord first;
  first.SetTitle(QStringLiteral("old.wav"));
  first.SetSampleRate(44100);
  // The stored record has no frame count set, so a restore that merely merged values would leave
  // 77 in the second record.
  first.SetFrames(77);
  // The copy shares its data with the first record until one of them changes.
  TFileInfoRecord second = first;
  EXPECT_TRUE(first.IsShared());

  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // The failed read must neither detach the copy nor spoil the stream, which the next read uses
  // again.
  EXPECT_FALSE(second.RestoreState(in, nullptr, "itm", 3)) << "no such section";
  EXPECT_TRUE(first.IsShared()) << "a failed read copies nothing";
  ASSERT_TRUE(second.RestoreState(in, nullptr, "itm", 4));
  EXPECT_FALSE(first.IsShared());
  EXPECT_EQ(second.Title(), "new.wav");
  EXPECT_EQ(second.SampleRate(), 96000);
  EXPECT_EQ(second.Channels(), 6);
  EXPECT_EQ(second.Frames(), 0) << "stored with the record";
  EXPECT_EQ(first.Title(), "old.wav");
  EXPECT_EQ(first.SampleRate(), 44100);
  EXPECT_EQ(first.Frames(), 77);
}

} // namespace
