/*
 * Runs cursor and selection commands, zero-crossing searches and transport notices on small
 * documents. The commands get a TControl in place of a view, which records the requests to scroll,
 * so a test can check both the document and what the view was asked to do. Silent documents are
 * enough for cursor positions, while sine files with a known period give zero crossings that can
 * be worked out by hand. Playback, preferences and the transport's mode are state shared with the
 * document code: helper objects replace or change it for the span of a test, so where they are
 * declared matters.
 */
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/tests/TFakePlayback.h"
#include "model/document/TWave.h"
#include "model/document/TWaveCursorCommands.h"
#include "model/document/TWaveTransportNotices.h"
#include "model/document/TWaveZeroCrossing.h"
#include "model/document/TransportPlayMode.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditHelpers.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveMarkerCommands.h"
#include "model/document/WaveZeroCrossing.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/file/TAudioFile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {
constexpr int kRate = 48000;

// Deletes the pending audio files in its destructor. The tests declare it first, so it is
// destroyed last, when the documents that use the files are gone.
struct TCleanup
{
  ~TCleanup() { TAudioFile::DeletePendingAudioFiles(); }
};

// A stereo document whose two channels get the same amount of silence, so its length is exactly
// the given number of frames.
struct TSilentWave
{
  TWave wave{TSamplePattern(0, 2, false, kRate), false, "Take"};
  explicit TSilentWave(frame_t frames)
  {
    for (TVirtualWave& channel : wave.GetChannels())
      channel.AppendSilence(frames);
  }
};

// A stereo float file: the left channel a sine of the frequency starting
// at its rising zero, the right one the same, a quarter period later.
std::vector<std::vector<float>> Sines(double hz, int64_t frames)
{
  std::vector<std::vector<float>> data(2, std::vector<float>(size_t(frames)));
  const double period = kRate / hz;
  for (int64_t i = 0; i < frames; ++i) {
    data[0][size_t(i)] = float(0.5 * std::sin(2 * M_PI * double(i) / period));
    // The shift by a quarter period gives the channels different crossings: at 100 Hz the period
    // is 480 frames, so the left channel rises through zero at 480 and the right one at 120 and
    // 600.
    data[1][size_t(i)] = float(0.5 * std::sin(2 * M_PI * (double(i) - period / 4) / period));
  }
  return data;
}

// Expects exactly two channels of equal length, since the frame count is taken from the first one
// alone.
TAudioFile* MakeFile(const std::vector<std::vector<float>>& data)
{
  const float* pointers[2] = {data[0].data(), data[1].data()};
  return TAudioFile::CreateFromFloatBuffer(2, int64_t(data[0].size()), pointers,
                                           TSamplePattern(kFormatFloat32LE, 2, true, kRate));
}

// Stands in for the view and notes the last request. Both optionals stay empty until their method
// is called, which lets a test tell "not asked" from "asked for frame 0".
struct TControl : IWaveCursorControl
{
  frame_t step = 100;
  std::optional<std::pair<frame_t, int>> scrolled;
  std::optional<frame_t> shown;
  frame_t GetCursorStep(int) const override { return step; }
  void ScrollIntoView(frame_t position, int mode) override { scrolled = {position, mode}; }
  void EnsurePositionVisible(frame_t position, bool) override { shown = position; }
};

} // namespace

TEST(WaveCursorCommands, CommandsMoveTheCursorOrSelectAndScrollToTheResult)
{
  TCleanup cleanup;
  using TCommand = void (*)(TWave&, TControl&);
  // Every case starts with 10 to 20 selected in 1000 frames. Selecting to the start from 400 ends
  // at 399, while selecting to the end begins with 400 itself, so the two never share a frame. The
  // cursor may stand at 1000, just after the last frame, and going to the selection's end puts it
  // at 21, one past frame 20.
  const struct
  {
    const char* name;
    TCommand command;
    frame_t cursor;
    frame_t expectedCursor;
    TFrameRange expectedSelection;
    // Position and mode of the expected scroll request. Empty means that no request may be made,
    // as when the cursor is already where the command would put it.
    std::optional<std::pair<frame_t, int>> scroll;
  } cases[] = {
      {"select to start",
       [](TWave& w, TControl& c) { TWaveCursorCommands::SelectFromCursorToStart(w, c); },
       400,
       400,
       {0, 399},
       {{400, -1}}},
      {"select to start at 0",
       [](TWave& w, TControl& c) { TWaveCursorCommands::SelectFromCursorToStart(w, c); },
       0,
       0,
       {10, 20},
       {}},
      {"select to end",
       [](TWave& w, TControl& c) { TWaveCursorCommands::SelectFromCursorToEnd(w, c); },
       400,
       400,
       {400, 999},
       {{400, -1}}},
      {"select to end at the end",
       [](TWave& w, TControl& c) { TWaveCursorCommands::SelectFromCursorToEnd(w, c); },
       1000,
       1000,
       {10, 20},
       {}},
      {"step back",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorStepBack(w, c, 0, false); },
       450,
       350,
       {10, 20},
       {{350, 0}}},
      {"step back stops at 0",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorStepBack(w, c, 0, false); },
       30,
       0,
       {10, 20},
       {{0, 0}}},
      {"step forward",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorStepForward(w, c, 0, false); },
       450,
       550,
       {10, 20},
       {{550, 1}}},
      {"step forward stops at the length",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorStepForward(w, c, 0, false); },
       950,
       1000,
       {10, 20},
       {{1000, 1}}},
      {"step forward at the length",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorStepForward(w, c, 0, false); },
       1000,
       1000,
       {10, 20},
       {}},
      {"to start",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorToStart(w, c); },
       450,
       0,
       {10, 20},
       {{0, -1}}},
      {"to start at 0",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorToStart(w, c); },
       0,
       0,
       {10, 20},
       {}},
      {"to end",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorToEnd(w, c); },
       450,
       1000,
       {10, 20},
       {{1000, -1}}},
      {"to selection start",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorToSelectionStart(w, c); },
       450,
       10,
       {10, 20},
       {{10, -1}}},
      {"to selection end",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorToSelectionEnd(w, c); },
       450,
       21,
       {10, 20},
       {{21, -1}}},
      {"at the selection end",
       [](TWave& w, TControl& c) { TWaveCursorCommands::CursorToSelectionEnd(w, c); },
       21,
       21,
       {10, 20},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TSilentWave waveDocument(1000);
    TWave& wave = waveDocument.wave;
    wave.SetSelection(10, 20, 3, false, false);
    wave.SetCursor(3, c.cursor, false, false);
    TControl control;
    c.command(wave, control);
    // The cursor, the selection and the scroll request are checked together, because a command
    // that changes one must leave the others as the case says.
    EXPECT_EQ(wave.GetCursor(), c.expectedCursor);
    EXPECT_EQ(wave.GetSelection(), c.expectedSelection);
    EXPECT_EQ(control.scrolled, c.scroll);
    EXPECT_FALSE(control.shown);
  }

  // Forced visibility shows the cursor instead of scrolling to an edge.
  TSilentWave waveDocument(1000);
  TWave& wave = waveDocument.wave;
  TControl control;
  // The new document's cursor is at 0, so one step of 100 frames leads to 100.
  TWaveCursorCommands::CursorStepForward(wave, control, 0, true);
  EXPECT_EQ(control.shown, 100);
  EXPECT_FALSE(control.scrolled);
  EXPECT_EQ(wave.GetPlayStartPosition(), 100) << "the cursor's copy moves with it";
}

TEST(WaveCursorCommands, WhilePlayingPlaybackMovesInsteadOfTheCursor)
{
  TCleanup cleanup;
  TFakePlayback playback;
  // Makes the fake report playback for whichever document asks, so the commands take their playing
  // branch.
  playback.m_playsEveryDocument = true;
  TSilentWave waveDocument(1000);
  TWave& wave = waveDocument.wave;
  wave.SetSelection(100, 199, 3, false, false);
  wave.SetCursor(3, 500, false, false);
  TControl control;

  TWaveCursorCommands::CursorToSelectionStart(wave, control);
  EXPECT_EQ(playback.m_movedTo, 100);
  TWaveCursorCommands::CursorToSelectionEnd(wave, control);
  // The frame after the selection's last one, 199 + 1, just as for the cursor.
  EXPECT_EQ(playback.m_movedTo, 200);
  EXPECT_EQ(wave.GetCursor(), 500);
  EXPECT_FALSE(control.scrolled);

  // "To start" goes by the playback position while playing.
  playback.m_position = 0;
  TWaveCursorCommands::CursorToStart(wave, control);
  // At playback position 0 the command has nothing to do, although the cursor itself stands at
  // 500.
  EXPECT_EQ(wave.GetCursor(), 500);
  playback.m_position = 700;
  TWaveCursorCommands::CursorToStart(wave, control);
  // Once playback is away from 0, this command does move the cursor too, unlike the two selection
  // commands above.
  EXPECT_EQ(wave.GetCursor(), 0);
}

namespace {
// The transport's play mode as it writes it for the documents (put back
// when the test ends), and the marker they tell it was selected.
struct TTransport
{
  // Listens for the marker notice. The connection is tied to the receiver object, so it ends when
  // that object is destroyed.
  TTransport()
  {
    QObject::connect(&TWaveTransportNotices::Instance(), &TWaveTransportNotices::SignalMarkerSelected,
                     &receiver, [this](TWave*, qint32 id) { selected = id; });
  }
  ~TTransport() { mode = previous; }
  TTransport(const TTransport&) = delete;
  TTransport& operator=(const TTransport&) = delete;
  // A reference to the transport's shared state: assigning to it changes what the documents read.
  int& mode = TransportPlayMode().replayState;
  // Copied from mode, so it must be declared after it and before a test assigns a new value.
  const int previous = mode;
  std::optional<qint32> selected;
  // Declared last and so destroyed first, which cuts the connection before the selected field it
  // writes to goes away.
  QObject receiver;
};
} // namespace

TEST(WaveCursorCommands, AfterAStopTheCursorReturnsAndTheViewIsTold)
{
  TCleanup cleanup;
  TTransport transport;

  for (const bool keepView : {true, false}) {
    SCOPED_TRACE(keepView);
    TSilentWave waveDocument(10000);
    TWave& wave = waveDocument.wave;
    QSignalSpy told(&wave.ViewRequests(), &TWaveViewRequests::SignalPlaybackStoppedInView);
    // Playback ran from 2000 and stopped at 5000: the cursor, which the user
    // did not move, goes to where playback stopped.
    wave.SetCursor(3, 2000, false, false);
    // The cursor still stands at 2000, where playback began, and that is how the document knows
    // the user has not moved it.
    wave.DoAfterStopCommand(2000, 5000, false, keepView, false, false);
    EXPECT_EQ(wave.GetCursor(), 5000);
    ASSERT_EQ(told.count(), 1);
    // The signal's argument passes the keepView flag on unchanged.
    EXPECT_EQ(told.at(0).at(0).toBool(), keepView);
  }

  TSilentWave waveDocument(10000);
  TWave& wave = waveDocument.wave;
  QSignalSpy told(&wave.ViewRequests(), &TWaveViewRequests::SignalPlaybackStoppedInView);
  wave.SetCursor(3, 2000, false, false);
  // Still playing, or a special play mode of the transport: the cursor stays
  // and the views are not moved.
  wave.DoAfterStopCommand(2000, 5000, true, false, false, false);
  EXPECT_EQ(wave.GetCursor(), 2000);
  // Writes through the reference into the transport's state; the destructor puts the old value
  // back, so later tests do not inherit it.
  transport.mode = 1;
  wave.DoAfterStopCommand(2000, 5000, false, false, false, false);
  EXPECT_EQ(wave.GetCursor(), 2000);
  EXPECT_EQ(told.count(), 0);
}

TEST(WaveCursorCommands, ZeroCrossingsAreFoundInTheDocumentsAudio)
{
  TCleanup cleanup;
  const auto data = Sines(100, 4800); // a period of 480 frames
  TWave wave(MakeFile(data), "sine", true);
  // The document's reading matches the search over the same samples.
  const auto plain = [&](int channel, frame_t frame, qint16& sample) {
    // Returning false tells the search that there is no sample at this frame.
    if (frame < 0 || frame >= frame_t(data[0].size()))
      return false;
    // The search compares 16-bit values, so the float samples are scaled and rounded: the peak of
    // 0.5 becomes 16384.
    sample = qint16(std::lround(data[size_t(channel)][size_t(frame)] * 32767));
    return true;
  };
  const struct
  {
    int kind;
    // Bit 1 is the left channel and bit 2 the right one; 3 searches both.
    quint64 channels;
    frame_t from;
    // Also sets the direction: a limit below the start, as in 1000 to 0, searches backwards.
    frame_t limit;
    int shift;
  } searches[] = {
      {kRisingZeroCrossing, 1, 50, 4799, 0},  {kFallingZeroCrossing, 1, 50, 4799, 0},
      {kAnyZeroCrossing, 1, 50, 4799, 1},     {kRisingZeroCrossing, 2, 50, 4799, 0},
      {kRisingZeroCrossing, 3, 300, 4799, 0}, {kRisingZeroCrossing, 1, 1000, 0, 0},
      {kFallingZeroCrossing, 3, 1000, 0, -1},
  };
  for (const auto& s : searches) {
    SCOPED_TRACE(testing::Message() << s.kind << " " << s.channels << " " << s.from << " " << s.limit);
    TZeroCrossingSearch search;
    search.kind = s.kind;
    search.left = s.channels & 1;
    search.right = s.channels & 2;
    search.from = s.from;
    search.limit = s.limit;
    search.shift = s.shift;
    search.length = 4800;
    // Has to equal the scan range the document applies by itself, 50 ms, which is 2400 frames at
    // 48000 Hz. With another value the two searches could stop at different places.
    search.maxSteps = 2400;
    const frame_t expected = FindZeroCrossing(search, plain);
    // A search that finds nothing returns its start. Without this check two failed searches would
    // count as a match.
    EXPECT_NE(expected, s.from);
    EXPECT_EQ(TWaveZeroCrossing::FindZeroCrossing(wave, s.kind, s.channels, s.from, s.limit, s.shift),
              expected);
  }
}

TEST(WaveCursorCommands, TheSearchStaysWithinTheScanRange)
{
  TCleanup cleanup;
  // 5 Hz: the next rising crossing after 100 is 9600 frames away, beyond
  // the 2400 frames of 50 ms.
  TWave wave(MakeFile(Sines(5, 12000)), "slow", true);
  // Getting the start frame 100 back means that no crossing was found within the range.
  EXPECT_EQ(TWaveZeroCrossing::FindZeroCrossing(wave, kRisingZeroCrossing, 1, 100, 11999, 0), 100);
  TTestWaveEditorPreferences preferences;
  // At 48000 Hz, 250 ms are 12000 frames, enough to reach the crossing at 9600 from frame 100.
  preferences.values.snapScanRangeMs = 250;
  const frame_t found = TWaveZeroCrossing::FindZeroCrossing(wave, kRisingZeroCrossing, 1, 100, 11999, 0);
  EXPECT_GE(found, 9598);
  EXPECT_LE(found, 9600);
}

TEST(WaveCursorCommands, SelectionsSnapToZeroCrossingsWhenTheUserWantsIt)
{
  TCleanup cleanup;
  TWave wave(MakeFile(Sines(100, 4800)), "sine", true);
  wave.SetSelection(50, 300, 1, false, false);
  TWaveZeroCrossing::SnapSelectionToZeroCrossings(wave, true, true, 1);
  const TFrameRange snapped = wave.GetSelection();
  // Each end is searched on its own from its old position, with the preferred kind for that end
  // and the last frame, 4799, as the limit.
  EXPECT_EQ(snapped.first,
            TWaveZeroCrossing::FindZeroCrossing(wave, ZeroCrossingStartKind(), 1, 50, 4799, 1));
  EXPECT_EQ(snapped.last, TWaveZeroCrossing::FindZeroCrossing(wave, ZeroCrossingEndKind(), 1, 300, 4799, 1));
  // The sine falls through zero at 240 and rises at 480. Both 50 and 300 therefore move forward to
  // about 480, and the selection shrinks to almost nothing.
  EXPECT_NEAR(double(snapped.first), 480, 2);
  EXPECT_NEAR(double(snapped.last), 480, 2);

  // Toward frame 0 for a negative direction; only the start when asked.
  wave.SetSelection(500, 1000, 1, false, false);
  // The third argument is false, so the end stays at 1000 while the start goes back from 500 to
  // the crossing near 480.
  TWaveZeroCrossing::SnapSelectionToZeroCrossings(wave, true, false, -1);
  EXPECT_NEAR(double(wave.GetSelectionStart()), 480, 2);
  EXPECT_EQ(wave.GetSelectionEnd(), 1000);
  // Frame 1000 lies between the rising crossings at 960 and 1440; the last argument picks the one
  // before it when true, the one after it when false.
  EXPECT_NEAR(double(TWaveZeroCrossing::SnapToZeroCrossing(wave, 1000, 1, true)), 960, 2);
  EXPECT_NEAR(double(TWaveZeroCrossing::SnapToZeroCrossing(wave, 1000, 1, false)), 1440, 2);

  TTestWaveEditorPreferences preferences;
  preferences.values.snapToZeroCrossing = false;
  wave.SetSelection(500, 1000, 1, false, false);
  TWaveZeroCrossing::SnapSelectionToZeroCrossings(wave, true, true, 1);
  // With snapping switched off, the call leaves both ends as they are.
  EXPECT_EQ(wave.GetSelection(), TFrameRange(500, 1000));
}

// New markers made from a view stay within the file and, while the editor
// snaps, put the edges of loops, regions and exclusions on zero crossings.
TEST(WaveCursorCommands, NewMarkersFromAViewSnapOnlyTheirRangeEdges)
{
  TCleanup cleanup;
  TWave wave(MakeFile(Sines(100, 4800)), "sine", true);
  const quint64 all = wave.GetChannelMask();
  // The expected places come from the snap function itself, over all channels, so the cases below
  // test only which marker types snap and in which direction.
  const frame_t before = TWaveZeroCrossing::SnapToZeroCrossing(wave, 1000, all, true);
  const frame_t after = TWaveZeroCrossing::SnapToZeroCrossing(wave, 1000, all, false);
  // If a neighbour were 1000 itself, a snapped marker could not be told from an unsnapped one.
  ASSERT_LT(before, 1000);
  ASSERT_GT(after, 1000);
  TTestWaveEditorPreferences preferences;
  preferences.values.snapToZeroCrossing = true;
  struct TCase
  {
    qint32 type;
    frame_t expected;
  };
  // Start markers move back and end markers move forward, so snapping can widen a range but not
  // cut into it. Generic markers and track indexes stay at the exact frame.
  const TCase cases[] = {{kMarkerGeneric, 1000},          {kMarkerCdTrackIndex, 1000},
                         {kMarkerLoopStart, before},      {kMarkerLoopEnd, after},
                         {kMarkerRegionStart, before},    {kMarkerRegionEnd, after},
                         {kMarkerExclusionStart, before}, {kMarkerExclusionEnd, after}};
  for (const TCase& c : cases)
    EXPECT_EQ(PlaceNewMarker(wave, c.type, 1000), c.expected) << c.type;
  // A position far past the end is brought back to the length, the frame after the last one.
  EXPECT_EQ(PlaceNewMarker(wave, kMarkerGeneric, frame_t(1) << 30), wave.GetLength());
  wave.SetCursor(1, 1500, false, false);
  EXPECT_EQ(PlaceNewMarker(wave, kMarkerGeneric, -1), wave.GetContextPosition()) << "negative: the context";

  preferences.values.snapToZeroCrossing = false;
  EXPECT_EQ(PlaceNewMarker(wave, kMarkerLoopStart, 1000), 1000);
}

TEST(WaveCursorCommands, ProcessRangeFollowsThePreference)
{
  TCleanup cleanup;
  TSilentWave waveDocument(1000);
  TWave& wave = waveDocument.wave;
  // Starts out false, so the true expected below must have been written by the call.
  bool whole = false;
  EXPECT_EQ(wave.GetProcessRange(whole), TFrameRange(0, 999));
  EXPECT_TRUE(whole);
  // Copying the selection follows the same rule as the process range: with nothing selected it
  // takes all 1000 frames.
  TWave copy("copy", wave, false, 0, 0, TWave::kCopySelection, 0);
  EXPECT_EQ(copy.GetLength(), 1000) << "nothing selected: the whole file";

  TTestWaveEditorPreferences preferences;
  preferences.values.processAllIfNoSelection = false;
  // With the preference off, no selection means an empty range, and the flag must be set back to
  // false.
  EXPECT_TRUE(wave.GetProcessRange(whole).IsEmpty());
  EXPECT_FALSE(whole);
  TWave none("none", wave, false, 0, 0, TWave::kCopySelection, 0);
  EXPECT_EQ(none.GetLength(), 0);
  wave.SetSelection(10, 19, 3, false, false);
  // A real selection is used as it is, whatever the preference says about an empty one.
  EXPECT_EQ(wave.GetProcessRange(whole), TFrameRange(10, 19));
}

TEST(WaveCursorCommands, TheTransportAnchor)
{
  TCleanup cleanup;
  TTransport transport;
  TSilentWave waveDocument(100);
  TWave& wave = waveDocument.wave;
  // Without a marker no notice is sent, so the optional stays empty.
  SetTransportMarkerAnchor(&wave, nullptr);
  EXPECT_FALSE(transport.selected);
  const TMarker marker("anchor", "", 50);
  SetTransportMarkerAnchor(&wave, &marker);
  EXPECT_EQ(transport.selected, marker.GetUniqueId());
}

TEST(WaveCursorCommands, SelectionChangesReachThePlayer)
{
  TCleanup cleanup;
  // Counts the notices meant for the player; it is declared ahead of the document so that it hears
  // the first selection.
  TPlaybackNoticesHeard player;
  TSilentWave document(1000);
  TWave& wave = document.wave;
  wave.SetSelection(10, 20, 3, true, true);
  EXPECT_EQ(player.selectionNotices, 1);
  wave.SetSelection(10, 20, 1, true, true);
  EXPECT_EQ(player.selectionNotices, 1) << "only the channels changed";
  // A start after the end clears the selection, stored as 0 to -1. That changes the range, so a
  // second notice goes out, and 10 to 20 is kept as the previous selection.
  wave.SetSelection(30, 20, 1, true, true);
  EXPECT_EQ(player.selectionNotices, 2);
  EXPECT_EQ(wave.GetSelection(), TFrameRange(0, -1));
  EXPECT_EQ(wave.GetPreviousSelection(), TFrameRange(10, 20));
  wave.ClearSelection();
  EXPECT_EQ(player.selectionNotices, 2) << "nothing was selected";
}
