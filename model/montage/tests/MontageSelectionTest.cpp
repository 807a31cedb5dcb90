#include "model/montage/TMontage.h"

#include "foundation/core/TEventSubscriber.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TCodes : TEventSubscriber
{
  void OnEvent(int code, long, double number, void*, TEventPublisher*, int) override
  {
    codes.push_back(code);
    numbers.push_back(number);
  }
  std::vector<int> codes;
  std::vector<double> numbers;
};

struct MontageSelection : ::testing::Test
{
  MontageSelection() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    for (int i = 0; i < 4; ++i)
      clips.push_back(Place(0, 1000 * i));
    other = Place(1, 0);
    montage.SubscribeAll(codes);
  }
  TClip* Place(int track, frame_t start)
  {
    auto* clip = new TClip(&montage);
    clip->SetSourceRange(TFrameRange(0, 499));
    montage.PlaceClip(clip, nullptr, start, track, false, false);
    return clip;
  }
  QList<int> Selected() const
  {
    QList<int> indexes;
    for (int i = 0; i < int(clips.size()); ++i)
      if (clips[size_t(i)]->IsSelected())
        indexes << i;
    return indexes;
  }
  TMontage montage;
  std::vector<TClip*> clips;
  TClip* other;
  TCodes codes;
};

} // namespace

TEST_F(MontageSelection, ClicksWithAndWithoutModifiers)
{
  TMontageSelection& selection = montage.Selection();
  selection.SelectClip(clips[1], false, false, false);
  EXPECT_EQ(Selected(), QList<int>({1}));
  codes.codes.clear();
  selection.SelectClip(clips[1], false, false, false); // already selected: nothing
  EXPECT_TRUE(codes.codes.empty());

  selection.SelectClip(clips[3], false, true, false); // add
  EXPECT_EQ(Selected(), QList<int>({1, 3}));
  selection.SelectClip(clips[3], false, true, false); // add on a selected clip: only it goes
  EXPECT_EQ(Selected(), QList<int>({1}));

  selection.SelectClip(clips[0], false, false, false);
  selection.SelectClip(clips[2], false, false, true); // extend from the first selected to it
  EXPECT_EQ(Selected(), QList<int>({0, 1, 2}));
  EXPECT_FALSE(other->IsSelected());

  selection.SelectClip(other, false, true, true); // add and extend on an unselected clip: all
  EXPECT_EQ(Selected(), QList<int>({0, 1, 2, 3}));
  EXPECT_TRUE(other->IsSelected());
  selection.SelectClip(other, false, true, true); // on a selected clip: none
  EXPECT_TRUE(Selected().isEmpty());
  EXPECT_EQ(selection.GetSelectionCount(-1), 0);
}

TEST_F(MontageSelection, EachChangedClipIsReportedThenTheChangeOnce)
{
  TMontageSelection& selection = montage.Selection();
  selection.SelectClipsById({clips[0]->GetId(), clips[1]->GetId(), clips[2]->GetId()});
  const std::vector<int> expected{34, 34, 34, 33};
  std::vector<int> selectionCodes;
  for (int code : codes.codes)
    if (code == 33 || code == 34)
      selectionCodes.push_back(code);
  EXPECT_EQ(selectionCodes, expected);
  EXPECT_EQ(selection.GetSelectionCount(0), 3);
  clips[0]->Deselect();
  EXPECT_EQ(selection.GetSelectionCount(-1), 2);
}

TEST_F(MontageSelection, ActivatingTheSameClipTwicePostsTheSecondTimeUnchanged)
{
  montage.SetActiveClip(clips[2], false);
  montage.SetActiveClip(clips[2], false);
  std::vector<double> numbers;
  for (size_t i = 0; i < codes.codes.size(); ++i)
    if (codes.codes[i] == 54)
      numbers.push_back(codes.numbers[i]);
  EXPECT_EQ(numbers, std::vector<double>({1.0, 0.0}));
}
