/*
 * Checks that live edits change the wave document at once, report whether they changed anything,
 * and send the matching notice. The first test runs a table of edits against one document, in
 * order: a row starts from the state the row before left, so moving or removing one can break
 * those after it. Signal spies count the notices, and every edit is run twice to show that
 * repeating it is silent. The second test covers edits that have nothing to change.
 */
#include "model/document/TWaveLiveEdits.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/document/tests/MarkerTestSupport.h"
#include "model/file/TSamplerInfo.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>

using namespace MarkerTestSupport;

namespace {

enum class ENotice
{
  kMarkerSelection,
  kMusicKey,
  kMetadata
};

// The document's three typed notices, counted.
struct TNoticeSpies
{
  // Counting starts when the spies are built; notices sent earlier do not show up.
  explicit TNoticeSpies(TWave& wave)
      : markerSelection(&wave, &TWave::SignalMarkerSelection), musicKey(&wave, &TWave::SignalUpdatedMusicKey),
        metadata(&wave, &TWave::SignalMetadataChanged)
  {
  }
  int Count(ENotice notice) const
  {
    switch (notice) {
    case ENotice::kMarkerSelection:
      return markerSelection.count();
    case ENotice::kMusicKey:
      return musicKey.count();
    case ENotice::kMetadata:
      return metadata.count();
    }
    // No expected count is negative, so a notice without a case above would fail its comparison.
    return -1;
  }
  QSignalSpy markerSelection;
  QSignalSpy musicKey;
  QSignalSpy metadata;
};

// Fields not named here keep their defaults, and the rows compare whole records, so a stray change
// in another field shows too.
TSampleAttributes KeyedAttributes(int32_t baseNote, int32_t detune, int32_t highVelocity)
{
  TSampleAttributes attributes;
  attributes.baseNote = baseNote;
  attributes.detune = detune;
  attributes.highVelocity = highVelocity;
  return attributes;
}

} // namespace

// Each edit changes the document and tells it once, on its own notice; done
// again it changes nothing and tells nothing.
TEST_F(MarkerEditingTest, EachLiveEditChangesTheAudioFileAndTellsItOnce)
{
  TWave& wave = *m_wave;
  TMarker* first = Add(wave, 1000);
  TMarker* second = Add(wave, 2000);
  Add(wave, 3000);
  TMetaDataProcessOptions options{};
  // One option is set so that the value differs from the empty options. A later row sends the same
  // text with empty options, which shows that the options alone count as a change.
  options[0] = 1;
  struct TRow
  {
    std::string name;
    std::function<bool(TWaveLiveEdits&)> edit;
    ENotice told;
    std::function<bool()> changed;
  };
  const std::vector<TRow> rows = {
      {"select one", [&](TWaveLiveEdits& e) { return e.SelectMarker(*second, true); },
       ENotice::kMarkerSelection, [&] { return SelectedPositions(wave) == std::vector<frame_t>{2000}; }},
      {"add one", [&](TWaveLiveEdits& e) { return e.SelectMarker(*first, false); }, ENotice::kMarkerSelection,
       [&] {
         // Passing false keeps the marker at 2000 selected and adds the one at 1000.
         return SelectedPositions(wave) == std::vector<frame_t>{1000, 2000};
       }},
      {"between", [&](TWaveLiveEdits& e) { return e.SelectMarkersBetween(3500, 1500); },
       ENotice::kMarkerSelection,
       [&] {
         // The bounds were given in descending order, 3500 and 1500, and still select what lies
         // between them; 1000 drops out.
         return SelectedPositions(wave) == std::vector<frame_t>{2000, 3000};
       }},
      {"in range",
       [&](TWaveLiveEdits& e) {
         // The marker at 1000 stands one frame past the range's last frame, 999, and is still
         // selected.
         return e.SelectMarkersInRange({0, 999}, 1);
       },
       ENotice::kMarkerSelection, [&] { return SelectedPositions(wave) == std::vector<frame_t>{1000}; }},
      {"states",
       [&](TWaveLiveEdits& e) {
         // Two markers change state in one call, yet a single notice is expected for both.
         return e.SetMarkersSelected({{first, false}, {second, true}});
       },
       ENotice::kMarkerSelection, [&] { return SelectedPositions(wave) == std::vector<frame_t>{2000}; }},
      {"none", [&](TWaveLiveEdits& e) { return e.DeselectMarkers(); }, ENotice::kMarkerSelection,
       [&] { return SelectedPositions(wave).empty(); }},
      {"attributes made", [&](TWaveLiveEdits& e) { return e.SetHasSampleAttributes(true); },
       ENotice::kMusicKey,
       [&] {
         // A new record holds the default values, and making it marks the document as changed.
         const TSampleAttributes* made = TWaveMetadataServices::GetSampleAttributes(wave);
         return made && *made == TSampleAttributes() && wave.GetChangedStatus();
       }},
      {"key", [&](TWaveLiveEdits& e) { return e.SetSampleAttributes(KeyedAttributes(61, -20, 127)); },
       ENotice::kMusicKey,
       [&] { return *TWaveMetadataServices::GetSampleAttributes(wave) == KeyedAttributes(61, -20, 127); }},
      {"metadata", [&](TWaveLiveEdits& e) { return e.SetMetadata("tags", options); }, ENotice::kMetadata,
       [&] {
         return wave.GetFileType().properties.GetMetadata() == "tags" &&
                wave.GetFileType().options == options;
       }},
      {"metadata options", [&](TWaveLiveEdits& e) { return e.SetMetadata("tags", {}); }, ENotice::kMetadata,
       [&] { return wave.GetFileType().options == TMetaDataProcessOptions{}; }},
      {"attributes gone", [&](TWaveLiveEdits& e) { return e.SetHasSampleAttributes(false); },
       ENotice::kMusicKey, [&] { return TWaveMetadataServices::GetSampleAttributes(wave) == nullptr; }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Fresh spies for each row keep the notices of earlier rows out of its counts.
    TNoticeSpies spies(wave);
    TWaveLiveEdits edits(wave);
    // Cleared before the edit, so a changed status seen afterwards comes from this row and not
    // from an earlier one.
    wave.SetChangedStatus(false);
    EXPECT_TRUE(row.edit(edits));
    EXPECT_TRUE(row.changed());
    // For the "key" row this means one music key notice and none of the other two.
    for (ENotice notice : {ENotice::kMarkerSelection, ENotice::kMusicKey, ENotice::kMetadata})
      EXPECT_EQ(spies.Count(notice), notice == row.told ? 1 : 0) << int(notice);

    EXPECT_FALSE(row.edit(edits)) << "done again, it changes nothing";
    EXPECT_EQ(spies.Count(row.told), 1) << "and tells nothing";
  }
  EXPECT_EQ(wave.GetNumUndoableOperations(), 0) << "live edits record no step";
}

TEST_F(MarkerEditingTest, ALiveEditThatChangesNothingTellsNothing)
{
  TWave& wave = *m_wave;
  TNoticeSpies spies(wave);
  TWaveLiveEdits edits(wave);
  wave.SetChangedStatus(false);
  EXPECT_FALSE(edits.InvertMarkerSelection()) << "no marker to invert";
  // Attributes can be set once the record exists; SetHasSampleAttributes(true) below makes it.
  EXPECT_FALSE(edits.SetSampleAttributes(KeyedAttributes(60, 0, 127))) << "the file has no sample attributes";
  EXPECT_FALSE(edits.SetMetadata(wave.GetFileType().properties.GetMetadata(), wave.GetFileType().options));
  ASSERT_TRUE(edits.SetHasSampleAttributes(true));
  // Making the record marked the document, so the flag is cleared to show what the next edit does
  // by itself.
  wave.SetChangedStatus(false);

  // Only the velocities: the document changed, the key did not.
  EXPECT_TRUE(edits.SetSampleAttributes(KeyedAttributes(72, 0, 90)));
  EXPECT_TRUE(wave.GetChangedStatus());
  EXPECT_EQ(spies.musicKey.count(), 1) << "only the record's making";
  // Counts cannot be negative, so a sum of zero means that neither notice was sent.
  EXPECT_EQ(spies.markerSelection.count() + spies.metadata.count(), 0);
}
