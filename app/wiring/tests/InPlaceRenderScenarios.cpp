// Rendering in place in the running program: the range of an open file is
// rendered through the master section and comes back into the document as
// one step, its bounds crossfaded, and the user's Undo brings back the
// file's own samples. The scenario prepares the rendering from its options
// as the Render tab's Start does, at every kind of file; several regions,
// which no control of an audio file's Render tab offers, the same way.
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "engine/render/RenderStart.h"
#include "engine/render/TRenderOptions.h"
#include "model/audio/EMarkerType.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QScopeGuard>

#include <cmath>

using namespace TRunningProgram;

TEST(InPlaceRendering, TheRenderedRangeReplacesTheSourceAsOneStepThatUndoTakesBack)
{
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  ShowMainWindowAt({1600, 1000});
  for (const TFileKind& kind : kFileKinds) {
    SCOPED_TRACE(kind.name);
    const QString source = NewFolder(QStringLiteral("in-place-%1").arg(kind.name)) + "/tone.wav";
    ASSERT_TRUE(MakeToneFile(source, kind.channels, kind.encoding, 1.0));
    TWave* wave = OpenFiles({source});
    ASSERT_TRUE(wave);
    const std::vector<std::vector<float>> before = DocumentSamples(*wave);

    TRenderOptions options;
    options.scope = kRenderRange;
    options.leftBound = 10000;
    options.rightBound = 29999;
    options.inPlace = true;
    options.crossFade = true;
    master->SetChannelGain(-1, 0.5f);
    TRenderRequest request;
    TResult<TRenderJob> job = PrepareAudioFileRender(request, *wave, options);
    ASSERT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
    ASSERT_TRUE(LaunchRenderQueue(job.Value()));
    ASSERT_TRUE(
        RunUntil([&] { return wave->GetNumUndoableOperations() == 1 && !wave->IsBeingProcessed(); }, 60));
    master->ResetChannelGains();
    ASSERT_TRUE(job.Value()->Result());

    const std::vector<std::vector<float>> after = DocumentSamples(*wave);
    ASSERT_EQ(wave->GetLength(), frame_t(before[0].size())) << "the file keeps its length";
    const float step = kind.channels == 1 ? 1.f / 32768 : 1.f / 8388608;
    for (size_t c = 0; c < before.size(); ++c) {
      int wrong = 0;
      for (size_t i = 0; i < before[c].size(); ++i) {
        // Inside the range past the 441-frame crossfades: half the level.
        const bool half = i >= 10441 && i < 29559;
        const bool untouched = i < 10000 || i >= 30000;
        if ((half && std::abs(after[c][i] - 0.5f * before[c][i]) > step) ||
            (untouched && after[c][i] != before[c][i]))
          wrong += 1;
      }
      EXPECT_EQ(wrong, 0) << "channel " << c;
    }

    Command("ActUndo")->trigger();
    SettleEvents();
    EXPECT_EQ(DocumentSamples(*wave), before) << "undo brings back every sample";
    CloseAllDocuments();
  }
}

// Regions made from selections with the region command, rendered in place
// as one step: each region through the master section's gain, the audio
// between and around them as it was, and Undo brings back every sample.
TEST(InPlaceRendering, EveryRegionTakesItsRenderedAudioInOneStep)
{
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  ShowMainWindowAt({1600, 1000});
  const QString source = NewFolder(QStringLiteral("in-place-regions")) + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, QStringLiteral("-b 16 -e signed-integer"), 1.0));
  TWave* wave = OpenFiles({source});
  ASSERT_TRUE(wave);
  const std::vector<std::vector<float>> before = DocumentSamples(*wave);
  const std::pair<frame_t, frame_t> regions[] = {{5000, 14999}, {20000, 24999}, {30000, 39999}};
  for (const auto& [first, last] : regions) {
    wave->SetSelection(first, last, false);
    TToldMessages names; // a name asked for is accepted as proposed
    ASSERT_TRUE(Commands().TriggerAction("ActCreateGenericRegionFromSelection"));
    SettleEvents();
  }
  wave->SetSelection(0, -1, false);
  const int steps = wave->GetNumUndoableOperations();
  std::vector<TRenderRange> ranges;

  TRenderOptions options;
  options.scope = kRenderRegions;
  options.regionType = kMarkerRegionStart;
  options.inPlace = true;
  master->SetChannelGain(-1, 0.5f);
  {
    const auto resetGains = qScopeGuard([master] { master->ResetChannelGains(); });
    TRenderRequest request;
    TResult<TRenderJob> job = PrepareAudioFileRender(request, *wave, options);
    ASSERT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
    ASSERT_EQ(job.Value()->ranges.size(), 3u);
    ranges = job.Value()->ranges;
    ASSERT_TRUE(LaunchRenderQueue(job.Value()));
    ASSERT_TRUE(RunUntil(
        [&] { return wave->GetNumUndoableOperations() == steps + 1 && !wave->IsBeingProcessed(); }, 60));
    ASSERT_TRUE(job.Value()->Result());
  }

  const std::vector<std::vector<float>> after = DocumentSamples(*wave);
  ASSERT_EQ(wave->GetLength(), frame_t(before[0].size()));
  for (size_t c = 0; c < before.size(); ++c) {
    int wrong = 0;
    for (size_t i = 0; i < before[c].size(); ++i) {
      bool inside = false;
      for (const TRenderRange& range : ranges)
        inside = inside || (frame_t(i) >= range.start && frame_t(i) <= range.end);
      if (inside ? std::abs(after[c][i] - 0.5f * before[c][i]) > 1.f / 32768 : after[c][i] != before[c][i])
        wrong += 1;
    }
    EXPECT_EQ(wrong, 0) << "channel " << c;
  }
  Command("ActUndo")->trigger();
  SettleEvents();
  EXPECT_EQ(DocumentSamples(*wave), before) << "one undo brings back every sample";
  CloseAllDocuments();
}
