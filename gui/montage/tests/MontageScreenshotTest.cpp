/*
 * Draws a montage with many kinds of content and saves pictures of it at three zoom levels.
 * FillFourTracks builds the content, the test moves one view from the whole montage to a crossfade
 * and then to single samples, and Save writes each state. The view is settled after each move and
 * before it is grabbed. What is checked is that the pictures get written, not how they look.
 */
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/themes/DisplayThemes.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TPluginRef.h"
#include "model/montage/TPluginSlot.h"

#include <QDir>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Four tracks of clips with fades, two of them overlapping as a crossfade,
// one selected, one with a plug-in, over a minute of audio, under three
// markers.
void FillFourTracks(TMontageFixture& f)
{
  f.AddTracks(4);
  TWave& wave = f.AddWave(TMontageFixture::kRate * 20);
  TWave& mono = f.AddWave(TMontageFixture::kRate * 20, 1);
  const frame_t second = TMontageFixture::kRate;
  // This clip ends at 12 seconds and the next starts at 10, so they share two seconds. The
  // fade-out begins at 9 and the fade-in ends at 12, which is why the crossfade picture shows 9 to
  // 13.
  f.AddClip(wave, 0, 12 * second, 0, 2 * second, 3 * second);
  f.AddClip(wave, 10 * second, 15 * second, 0, 2 * second, 2 * second);
  TClip* shaped = f.AddClip(mono, 5 * second, 18 * second, 1, second, second);
  TMontageFixture::AddEnvelopePoint(*shaped, 0.3f);
  TClip* selected = f.AddClip(wave, 30 * second, 20 * second, 2, 4 * second, 6 * second);
  selected->Select();
  TClip* muted = f.AddClip(wave, 2 * second, 8 * second, 3);
  // Adds the muted bit and keeps the flags the clip already has.
  muted->SetFlags(muted->GetFlags() | TClip::kMuted);
  TClip* withPlugin = f.AddClip(wave, 40 * second, 20 * second, 3, second, 5 * second);
  TPluginSlot slot;
  (void)slot.SetPlugin(f.montage, TPluginRef::Create(QStringLiteral("Not Running"), 0),
                       withPlugin->GetPluginContext());
  withPlugin->SetSlot(slot, -1, false);
  for (const auto& [at, name] :
       {std::pair{second, "Intro"}, std::pair{11 * second, "Verse"}, std::pair{30 * second, "Chorus"}})
    f.montage.GetMarkerSequence()->InsertSorted(
        std::make_unique<TMarker>(QString::fromLatin1(name), QString(), at));
}

void Save(QWidget& widget, const char* name)
{
  // A picture that cannot be written fails the test without stopping it, so the later ones are
  // still attempted.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

} // namespace

TEST(MontageScreenshots, FourTracksZoomedOutAndIn)
{
  // Applied before the view exists, so that the pictures start from a fixed preset instead of
  // whatever style was set earlier.
  ASSERT_TRUE(ApplyMontageStylePreset(0).IsOk());
  TMontageFixture f;
  FillFourTracks(f);
  auto view = ShowView(f.montage, QSize(1200, 700));
  view->GetTrackLayout().SetVisibleTracks(0, 4, -1);
  view->GetTrackArea()->ShowWhole(true);
  Settle();
  Save(*view, "montage-view-whole.png");
  // The crossfade of the first track's two clips, from its start to its end.
  view->GetTrackArea()->SetVisibleRange(TFrameRange(9 * TMontageFixture::kRate, 13 * TMontageFixture::kRate));
  Settle();
  Save(*view, "montage-view-crossfade.png");
  view->GetTrackArea()->SetZoom(10 * TMontageFixture::kRate, 0, 1.0 / 16);
  Settle();
  Save(*view, "montage-view-samples.png");
}
