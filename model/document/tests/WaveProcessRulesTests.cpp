#include "model/audio/TMarker.h"
#include "model/audio/tests/AudioObjectFixtures.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/tests/WaveHookAnswers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TWave> SilentWave(int channels, frame_t frames)
{
  auto wave = std::make_unique<TWave>(TSamplePattern(0, channels, false, 44100), false, "Take");
  for (TVirtualWave& channel : wave->GetChannels())
    channel.AppendSilence(frames);
  return wave;
}

} // namespace

TEST(WaveProcessRules, ProcessRangesFollowTheSelectionItsChannelsAndThePreference)
{
  struct TCase
  {
    const char* name;
    int channels;
    frame_t length;
    bool selected;
    quint64 mask;
    bool processAll;
    bool any, stereo, mono, single;
  };
  const TCase cases[] = {
      {"stereo, the left channel selected", 2, 1000, true, 1, true, true, false, true, true},
      {"stereo, both channels selected", 2, 1000, true, 3, true, true, true, false, false},
      {"stereo, nothing selected", 2, 1000, false, 3, true, true, true, false, false},
      {"an empty file", 2, 0, false, 3, true, false, false, false, false},
      {"mono, nothing selected", 1, 1000, false, 1, true, true, false, true, false},
      {"nothing selected, the whole file not asked for", 2, 1000, false, 3, false, false, false, false,
       false},
      {"mono, nothing selected, the whole file not asked for", 1, 1000, false, 1, false, false, false, false,
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTestWaveEditorPreferences preferences;
    preferences.values.processAllIfNoSelection = c.processAll;
    auto wave = SilentWave(c.channels, c.length);
    if (c.selected)
      wave->SetSelection(100, 199, c.mask, false, true);
    EXPECT_EQ(TWaveProcessRules::HasProcessRange(*wave), c.any);
    EXPECT_EQ(TWaveProcessRules::HasStereoProcessRange(*wave), c.stereo);
    EXPECT_EQ(TWaveProcessRules::HasMonoProcessRange(*wave), c.mono);
    EXPECT_EQ(TWaveProcessRules::HasSingleChannelSelection(*wave), c.single);
  }
}

TEST(WaveProcessRules, EveryChannelQueryCleansTheMaskAgainstTheFile)
{
  auto mono = SilentWave(1, 1000);
  mono->SetSelection(10, 20, 2, false, true);
  ASSERT_TRUE(mono->HasSelection());
  EXPECT_FALSE(TWaveProcessRules::IsChannelSelected(*mono, false));
  EXPECT_FALSE(TWaveProcessRules::IsChannelSelected(*mono, true));
  EXPECT_FALSE(TWaveProcessRules::HasSingleChannelSelection(*mono));
  EXPECT_FALSE(TWaveProcessRules::SelectionCoversChannels(*mono, 3));
  // The cleaned mask is what the selection operations go on with.
  TWaveProcessRules::SelectFromPositionToEnd(*mono, 500);
  EXPECT_EQ(mono->GetSelectedChannels(), 0u);

  auto stereo = SilentWave(2, 1000);
  stereo->SetSelection(10, 20, 3, false, true);
  EXPECT_TRUE(TWaveProcessRules::IsChannelSelected(*stereo, true));
  EXPECT_TRUE(TWaveProcessRules::BothChannelsSelected(*stereo));
  EXPECT_TRUE(TWaveProcessRules::SelectionCoversChannels(*stereo, 2));
  stereo->ClearSelection(false, false);
  EXPECT_FALSE(TWaveProcessRules::IsChannelSelected(*stereo, false));
  EXPECT_FALSE(TWaveProcessRules::BothChannelsSelected(*stereo));
}

TEST(WaveProcessRules, SelectingToAnEndKeepsWhatStillApplies)
{
  auto wave = SilentWave(2, 1000);
  wave->SetSelection(100, 199, 1, false, true);
  TWaveProcessRules::SelectFromPositionToEnd(*wave, 300); // the selection ends before: up to the last frame
  EXPECT_EQ(wave->GetSelection(), TFrameRange(300, 999));
  EXPECT_EQ(wave->GetSelectedChannels(), 1u);
  TWaveProcessRules::SelectFromPositionToEnd(*wave, 500); // it ends after: its end stays
  EXPECT_EQ(wave->GetSelection(), TFrameRange(500, 999));
  TWaveProcessRules::SelectFromStartToPosition(*wave, 700);
  EXPECT_EQ(wave->GetSelection(), TFrameRange(500, 700));
  TWaveProcessRules::SelectFromStartToPosition(*wave, 100); // before the start: from frame 0
  EXPECT_EQ(wave->GetSelection(), TFrameRange(0, 100));
}

TEST(WaveProcessRules, BusyDocumentsAndChangedAudioAttributes)
{
  auto wave = SilentWave(2, 1000);
  EXPECT_TRUE(TWaveProcessRules::CheckNotBeingProcessed(*wave).IsOk());
  ASSERT_TRUE(wave->SetBeingProcessed());
  EXPECT_FALSE(TWaveProcessRules::IsNotBeingProcessed(*wave));
  const TStatus busy = TWaveProcessRules::CheckNotBeingProcessed(*wave);
  ASSERT_FALSE(busy.IsOk());
  EXPECT_TRUE(busy.Error().text.startsWith("This operation is not possible because \""));
  EXPECT_TRUE(busy.Error().text.endsWith("\" is already being edited."));
  wave->ClearBeingProcessed();

  QSignalSpy rate(wave.get(), &TAudioObject::SignalUpdatedSampleRate);
  QSignalSpy style(wave.get(), &TAudioObject::SignalPossibleStyleSwitch);
  wave->SetChangedStatus(false);
  TWaveProcessRules::ApplyAudioAttributes(*wave, wave->GetSamplePattern());
  EXPECT_EQ(style.count(), 0);
  EXPECT_FALSE(wave->GetChangedStatus());
  TSamplePattern other = wave->GetSamplePattern();
  other.SetSampleRate(48000);
  TWaveProcessRules::ApplyAudioAttributes(*wave, other);
  EXPECT_EQ(wave->GetSampleRate(), 48000);
  EXPECT_EQ(rate.count(), 1);
  EXPECT_EQ(style.count(), 1);
  EXPECT_TRUE(wave->GetChangedStatus());
}

TEST(WaveProcessRules, TheWorkingCopyHoldsTheWholeFileAndItsMarkersForOneKey)
{
  auto wave = SilentWave(2, 1000);
  wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", 300));
  TWave& first = TWaveProcessRules::GetWorkingCopy(*wave, 7);
  EXPECT_EQ(first.GetLength(), 1000);
  EXPECT_EQ(first.GetChannelCount(), 2);
  ASSERT_EQ(first.GetMarkerSequence()->Count(), 1);
  EXPECT_EQ(first.GetMarkerSequence()->At(0)->GetPosition(), 300);
  EXPECT_EQ(&TWaveProcessRules::GetWorkingCopy(*wave, 7), &first);
  QPointer<TWave> old(&first);
  TWave& second = TWaveProcessRules::GetWorkingCopy(*wave, 8);
  EXPECT_TRUE(old.isNull()) << "another key replaces the copy";
  EXPECT_EQ(wave->WorkingCopy().GetOwner(), 8);
  EXPECT_EQ(second.GetLength(), 1000);
}

TEST(WaveProcessRules, TheChangeMarkStaysOutOfTheTitleWhileHidden)
{
  std::unique_ptr<TWave> wave = SilentWave(1, 100);
  wave->SetChangedStatus(true);
  const QString marked = wave->GetTitle(TDocument::kTitleModifiedMark);
  EXPECT_EQ(marked, wave->GetTitle() + " *");
  wave->SetHidesChangeMark(true);
  EXPECT_TRUE(wave->HidesChangeMark());
  EXPECT_EQ(wave->GetTitle(TDocument::kTitleModifiedMark), wave->GetTitle());
  EXPECT_TRUE(wave->HasUnsavedChanges()) << "only the title hides the changes";
  wave->SetHidesChangeMark(false);
  EXPECT_EQ(wave->GetTitle(TDocument::kTitleModifiedMark), marked);
}

TEST(WaveProcessRules, TheUserFileTitleNeedsANameTheUserChoseOnlyWhenAsked)
{
  std::unique_ptr<TWave> wave = SilentWave(1, 100);
  ASSERT_FALSE(wave->HasUserFileName());
  EXPECT_TRUE(wave->GetUserFileTitle(0, true).isEmpty());
  const QString title = wave->GetUserFileTitle(0, false);
  EXPECT_FALSE(title.isEmpty());
  EXPECT_EQ(title, wave->TDocument::GetTitle(TDocument::kTitleDecorated));
}
