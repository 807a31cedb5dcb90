/*
 * Drives the selection and cursor commands by their string keys against generated wave documents
 * and checks the resulting selection, cursor, edited channels and enabled state. Each test builds
 * a navigation harness holding a document and its view, prepares the document directly, then asks
 * Enabled or calls Run and reads the document back. Selections are inclusive frame ranges while
 * the cursor is a boundary before a frame, so related expected values often differ by one. A
 * harness keeps its state between commands, so the steps inside a test depend on their order.
 */
#include "gui/appkit/ModalRunner.h"
#include "gui/waveview/TCursorPositionDialog.h"
#include "gui/waveview/tests/WaveControlCommandsFixture.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"

namespace {

// The marker is passed as a temporary unique_ptr, so the caller keeps no pointer to it and must
// find it again through the document's sequence. The default generic type is one that the
// region-edge commands pass over.
void AddMarker(TWave& document, frame_t position, qint32 type = kMarkerGeneric)
{
  document.GetMarkerSequence()->AddMarker(&document,
                                          std::make_unique<TMarker>("m", QString(), position, type));
}

struct TSelectionCase
{
  const char* key;
  // Cursor 200 stands at the end edge of the selection 100..199, and cursor 100 at its start edge.
  // The rows use this to choose which edge a command moves.
  frame_t cursor;
  TFrameRange selection; // last < first: none
  std::vector<frame_t> markers;
  TFrameRange expected;   // last < first: none
  frame_t expectedCursor; // -1: unchanged
};

} // namespace

TEST(WaveSelectionCommands, SelectionCommandsSelectFromTheCursorEdgesAndMarkers)
{
  // The Extend rows hold the selection edge opposite the cursor and move the other one. With
  // 100..199 and the cursor at 200, the fixed edge is 100, so going to the start gives 0..99; with
  // the cursor at 100 the fixed edge is 200 and the result is 0..199. A cursor at neither edge,
  // such as 150, replaces the selection and gives 0..149. Halving sets the last frame to first +
  // length / 2: ten frames from 100 end at 105, and a single frame stays as it is.
  const TSelectionCase cases[] = {
      {"ActHalveWaveSelection", 0, {100, 109}, {}, {100, 105}, -1},
      {"ActHalveWaveSelection", 0, {100, 100}, {}, {100, 100}, -1},
      {"ActDoubleWaveSelection", 0, {100, 109}, {}, {100, 119}, -1},
      {"ActSelectWaveExtendTillStart", 200, {100, 199}, {}, {0, 99}, 0},
      {"ActSelectWaveExtendTillStart", 100, {100, 199}, {}, {0, 199}, 0},
      // Without a selection the range ends before the cursor's frame.
      {"ActSelectWaveExtendTillStart", 300, {0, -1}, {}, {0, 299}, 0},
      {"ActSelectWaveExtendTillStart", 150, {100, 199}, {}, {0, 149}, 0},
      {"ActSelectWaveExtendTillEnd", 100, {100, 199}, {}, {200, 9999}, 10000},
      {"ActSelectWaveExtendTillEnd", 200, {100, 199}, {}, {100, 9999}, 10000},
      {"ActSelectWaveExtendTillEnd", 300, {0, -1}, {}, {300, 9999}, 10000},
      {"ActSelectWaveExtendTillPrevEdge", 300, {0, -1}, {50}, {50, 299}, 50},
      {"ActSelectWaveExtendTillPrevEdge", 200, {100, 199}, {50}, {50, 99}, 50},
      {"ActSelectWaveExtendTillPrevEdge", 200, {100, 199}, {150}, {100, 149}, 150},
      {"ActSelectWaveExtendTillPrevEdge", 100, {100, 199}, {50}, {50, 199}, 50},
      {"ActSelectWaveExtendTillNextEdge", 100, {0, -1}, {500}, {100, 499}, 500},
      {"ActSelectWaveExtendTillNextEdge", 100, {100, 199}, {500}, {200, 499}, 500},
      {"ActSelectWaveExtendTillNextEdge", 100, {100, 199}, {150}, {150, 199}, 150},
      {"ActSelectWaveExtendTillNextEdge", 200, {100, 199}, {}, {100, 9999}, 10000},
      {"ActSelectWaveExtendTillCursor", 500, {100, 199}, {}, {100, 499}, -1},
      {"ActSelectWaveExtendTillCursor", 50, {100, 199}, {}, {50, 199}, -1},
      {"ActSelectWaveFromCursorTillNextEdge", 100, {0, -1}, {500}, {100, 500}, -1},
      {"ActSelectWaveFromCursorTillNextEdge", 100, {0, -1}, {}, {100, 9999}, -1},
      {"ActSelectWaveFromCursorTillPrevEdge", 100, {0, -1}, {50}, {50, 99}, -1},
      {"ActSelectWaveFromCursorTillPrevEdge", 100, {0, -1}, {}, {0, 99}, -1},
      {"ActSelectWaveFromCursorTillStart", 100, {0, -1}, {}, {0, 99}, -1},
      {"ActSelectWaveFromCursorTillEnd", 100, {0, -1}, {}, {100, 9999}, -1},
      {"ActSelectAllWave", 100, {10, 20}, {}, {0, 9999}, -1},
      {"ActSelectionStartAtPlayback", 100, {0, -1}, {}, {100, 9999}, -1},
      {"ActSelectionStartAtPlayback", 100, {50, 500}, {}, {100, 500}, -1},
      {"ActSelectionEndAtPlayback", 100, {0, -1}, {}, {0, 100}, -1},
      {"ActSelectionEndAtPlayback", 100, {50, 500}, {}, {50, 100}, -1},
  };
  // All rows share this 10000-frame document, so its last frame is 9999 and the cursor's end
  // position is 10000.
  TNavigationHarness h(2, kFormatInt16LE, 10000);
  TWave& doc = h.Doc();
  for (const TSelectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " cursor " << c.cursor << " selection " << c.selection.first
                                    << ".." << c.selection.last);
    // Markers left from the row before would act as edges: a leftover one at 500 would stop the
    // following markerless next-edge row at 500 instead of 9999.
    doc.GetMarkerSequence()->DeleteMarkers(kAllMarkerTypesMask);
    for (frame_t marker : c.markers)
      AddMarker(doc, marker);
    doc.ClearSelection();
    // The cursor is set before the selection is made, and the rows with -1 also require that
    // neither the selecting nor the command has moved it.
    doc.MoveCursor(c.cursor, true);
    if (c.selection.last >= c.selection.first)
      h.Select(c.selection.first, c.selection.last);
    ASSERT_TRUE(h.Enabled(c.key));
    h.Run(c.key);
    // The two next-edge commands treat the marker's frame differently: from cursor 100 to a marker
    // at 500, the Extend command ends at 499 and the FromCursor command at 500.
    if (c.expected.last >= c.expected.first)
      EXPECT_EQ(doc.GetSelection(), c.expected);
    else
      EXPECT_FALSE(doc.HasSelection());
    EXPECT_EQ(doc.GetCursor(), c.expectedCursor < 0 ? c.cursor : c.expectedCursor);
  }
}

TEST(WaveSelectionCommands, EnablingFollowsTheCursorSelectionChannelsAndMarkers)
{
  {
    // Mono files have no channel commands.
    TNavigationHarness mono(1, kFormatInt16LE, 1000);
    for (const char* key :
         {"ActSelectLeftChannelOnly", "ActSelectRightChannelOnly", "ActToggleCursorChannel"})
      EXPECT_FALSE(mono.Enabled(key)) << key;
  }
  TNavigationHarness h(2, kFormatInt16LE, 10000);
  TWave& doc = h.Doc();
  // At frame 0 there is nothing to the left, and with no selection, remembered selection or region
  // the commands that need one must be off too.
  doc.MoveCursor(0, true);
  for (const char* key : {"ActSelectWaveFromCursorTillStart", "ActSelectWaveFromCursorTillPrevEdge",
                          "ActMoveCursorToStart", "ActMoveCursorLeftOnePoint", "ActMoveCursorLeftBigStep",
                          "ActSelectWaveExtendTillCursor", "ActDoubleWaveSelection", "ActHalveWaveSelection",
                          "ActSelectAllWaveChannels", "ActMoveCursorToStartSel", "ActToggleWaveSelection",
                          "ActSelectWaveLoopRegion", "ActSelectWaveMuteRegion", "ActSelectWaveGenericRegion"})
    EXPECT_FALSE(h.Enabled(key)) << key;
  // The next-marker command is expected to be on although this test has added no marker yet.
  for (const char* key :
       {"ActSelectAllWave", "ActMoveCursorRightOnePoint", "ActMoveCursorToEnd",
        "ActSelectWaveExtendTillStart", "ActSelectLeftChannelOnly", "ActSelectRightChannelOnly",
        "ActToggleCursorChannel", "ActMoveCursorToNextMarker", "ActSnapCursor"})
    EXPECT_TRUE(h.Enabled(key)) << key;

  // The length is one past the last frame, so no frame is left to select or step over on the
  // right.
  doc.MoveCursor(doc.GetLength(), true);
  EXPECT_FALSE(h.Enabled("ActMoveCursorToEnd"));
  EXPECT_FALSE(h.Enabled("ActSelectWaveFromCursorTillEnd"));
  // The third argument is a channel mask: 1 is left, 2 is right and 3 is both.
  h.Select(100, 199, 1);
  EXPECT_TRUE(h.Enabled("ActSelectAllWaveChannels"));
  EXPECT_FALSE(h.Enabled("ActSelectLeftChannelOnly")) << "the left channel is already the edited one";
  h.Run("ActSelectAllWaveChannels");
  EXPECT_EQ(doc.GetEditChannels(), 3u);
  EXPECT_FALSE(h.Enabled("ActSelectAllWaveChannels"));
  EXPECT_EQ(h.Text("ActSelectLeftChannelOnly"), "Left Channel Only");

  // A remembered selection comes back with Toggle.
  h.Run("ActToggleWaveSelection");
  EXPECT_FALSE(doc.HasSelection());
  // The same command was off at the top of the test. It is on now, still without a selection,
  // because the toggle above left one to bring back.
  ASSERT_TRUE(h.Enabled("ActToggleWaveSelection"));
  h.Run("ActToggleWaveSelection");
  EXPECT_EQ(doc.GetSelection(), TFrameRange(100, 199));

  // Regions: the one around the cursor, else the first.
  AddMarker(doc, 1000, kMarkerLoopStart);
  AddMarker(doc, 2000, kMarkerLoopEnd);
  AddMarker(doc, 5000, kMarkerLoopStart);
  AddMarker(doc, 6000, kMarkerLoopEnd);
  // Loop markers make loop regions only, so the generic region command stays off.
  EXPECT_FALSE(h.Enabled("ActSelectWaveGenericRegion"));
  ASSERT_TRUE(h.Enabled("ActSelectWaveLoopRegion"));
  // 5500 lies inside 5000..6000, so the second region is taken. 8000 lies in neither, which gives
  // the first one, starting at 1000.
  doc.MoveCursor(5500, true);
  h.Run("ActSelectWaveLoopRegion");
  EXPECT_EQ(doc.GetSelectionStart(), 5000);
  doc.MoveCursor(8000, true);
  h.Run("ActSelectWaveLoopRegion");
  EXPECT_EQ(doc.GetSelectionStart(), 1000);
}

TEST(WaveSelectionCommands, ChannelOnlyCommandsSelectTheWholeFileWithoutASelection)
{
  TNavigationHarness h(2, kFormatInt24LE, 10000);
  h.Run("ActSelectLeftChannelOnly");
  EXPECT_EQ(h.Doc().GetSelection(), TFrameRange(0, 9999));
  EXPECT_EQ(h.Doc().GetEditChannels(), 1u);
  // A selection exists by now, so this switches the channel and keeps the range.
  h.Run("ActSelectRightChannelOnly");
  EXPECT_EQ(h.Doc().GetSelection(), TFrameRange(0, 9999));
  EXPECT_EQ(h.Doc().GetEditChannels(), 2u);
  // The cursor's channels cycle left, right, both.
  std::vector<quint64> masks;
  for (int i = 0; i < 3; ++i) {
    h.Run("ActToggleCursorChannel");
    masks.push_back(h.Doc().GetSelectedChannels());
  }
  // The cycle continues from the right channel selected above, so the first step gives both (3),
  // then left (1), then right (2).
  EXPECT_EQ(masks, std::vector<quint64>({3, 1, 2}));
}

TEST(WaveCursorCommands, CursorMovesStepByPointsAndReachMarkersAndEdges)
{
  TNavigationHarness h(2, kFormatInt16LE, 44100 * 2);
  TWave& doc = h.Doc();
  TWaveControl& main = h.Main();
  h.Run("ActZoom_100MS");
  // Expected positions are counted in frames per screen point at this zoom, so the zoom must be
  // set before this is read.
  const frame_t pixel = main.PixelsToSamples(1);
  doc.MoveCursor(1000, true);
  // Empties the history so that the count below covers just the two cursor steps that follow.
  main.CleanupHistory(true);
  h.Run("ActMoveCursorRightOnePoint");
  EXPECT_EQ(doc.GetCursor(), 1000 + pixel);
  h.Run("ActMoveCursorLeftBigStep2");
  EXPECT_EQ(doc.GetCursor(), 1000 + pixel - main.PixelsToSamples(BigStepPixels(h.Scene().width())));
  EXPECT_EQ(main.GetNumUndoableOperations(), 1) << "cursor steps merge into one navigation step";
  // The remote control steps through the view.
  h.view->MoveCursorByController(2, 0, 3);
  // The controller call moves the cursor three points to the left of where the big step ended.
  EXPECT_EQ(doc.GetCursor(),
            1000 + pixel - main.PixelsToSamples(BigStepPixels(h.Scene().width())) - 3 * pixel);

  h.Run("ActMoveCursorToEnd");
  EXPECT_EQ(doc.GetCursor(), doc.GetLength());
  // The end position is one past the last frame, so the view has to reach beyond the audio to
  // contain it.
  EXPECT_TRUE(h.Visible().first <= doc.GetLength() && h.Visible().last >= doc.GetLength());
  h.Run("ActMoveCursorToStart");
  EXPECT_EQ(doc.GetCursor(), 0);
  EXPECT_EQ(h.Visible().first, 0);

  h.Select(20000, 29999);
  h.Run("ActMoveCursorToEndSel");
  // The end edge of 20000..29999 is 30000, while the start edge is frame 20000 itself.
  EXPECT_EQ(doc.GetCursor(), 30000);
  h.Run("ActMoveCursorToStartSel");
  EXPECT_EQ(doc.GetCursor(), 20000);

  // Markers: any type, or the edges that open and close ranges.
  AddMarker(doc, 5000);
  AddMarker(doc, 40000, kMarkerRegionStart);
  AddMarker(doc, 50000, kMarkerRegionEnd);
  doc.MoveCursor(10000, true);
  h.Run("ActMoveCursorToNextMarker");
  EXPECT_EQ(doc.GetCursor(), 40000);
  // Jumping to a marker also selects it, and it must be the only one selected for this to return
  // it.
  const TMarker* reached = doc.GetMarkerSequence()->GetSingleSelected();
  ASSERT_NE(reached, nullptr);
  EXPECT_EQ(reached->GetPosition(), 40000);
  h.Run("ActMoveCursorToPrevMarker");
  EXPECT_EQ(doc.GetCursor(), 5000);
  h.Run("ActMoveCursorToNextRegionEdge");
  EXPECT_EQ(doc.GetCursor(), 50000) << "the region start is no range end";
  h.Run("ActMoveCursorToPrevRegionEdge");
  EXPECT_EQ(doc.GetCursor(), 40000);
  h.Run("ActMoveCursorToPrevRegionEdge");
  // The generic marker at 5000 lies before the cursor but opens no range, so the cursor stays.
  EXPECT_EQ(doc.GetCursor(), 40000) << "no range start before it";
}

TEST(WaveCursorCommands, SnapAndEditCursorPosition)
{
  for (int channels : {1, 2, 6}) {
    for (qint32 format :
         {kFormatUnsigned8, kFormatInt16LE, kFormatInt24LE, kFormatInt32LE, kFormatFloat32LE}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, format " << format);
      TNavigationHarness h(channels, format, 44100);
      TWave& doc = h.Doc();
      // A 440 Hz sine crosses zero every 50 frames; the cursor lands on one.
      doc.MoveCursor(1010, true);
      h.Run("ActSnapCursor");
      const frame_t snapped = doc.GetCursor();
      // 1010 is no crossing itself: 1010 * 440 / 44100 is 10.077 cycles, so a cursor that did not
      // move would be caught here.
      EXPECT_NE(snapped, 1010);
      EXPECT_LT(std::abs(snapped - 1010), 60);
      // The phase is in cycles, and the remainder by 0.5 treats rising and falling crossings
      // alike. A crossing gives a value near 0 or just under 0.5: frame 1002 gives 0.497 and frame
      // 1003 gives 0.007. The margin of 0.01 cycles is about one frame.
      const double phase = std::fmod(double(snapped) * 440.0 / 44100.0, 0.5);
      EXPECT_TRUE(phase < 0.01 || phase > 0.49) << snapped;
      h.Run("ActZoomOptimizeVertical");
      EXPECT_NEAR(h.Scene().GetVerticalZoom(), 0.98 / h.Peak(), 0.05);
    }
  }

  TNavigationHarness h;
  TScriptedModalRunner runner;
  // Stands in for the user while the command's modal dialog is open, so it has to be set before
  // the command runs. The cast is unchecked and relies on this command opening no other kind of
  // dialog.
  runner.onDialog = [](QDialog& dialog) {
    auto& position = static_cast<TCursorPositionDialog&>(dialog);
    EXPECT_EQ(position.Position(), 1234);
    position.PositionEdit()->SetInitValueInt64(100000);
    dialog.accept();
  };
  h.Doc().MoveCursor(1234, true);
  h.Run("ActMoveCursorCustom");
  EXPECT_EQ(h.Doc().GetCursor(), 100000);
  // The typed position must also be scrolled into view.
  EXPECT_TRUE(h.Visible().first <= 100000 && h.Visible().last >= 100000);
}

TEST(WaveSelectionCommands, SelectAllTakesEveryChannelOfTheFile)
{
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    TNavigationHarness h(channels, kFormatInt24LE, 1000);
    h.Run("ActSelectAllWave");
    EXPECT_EQ(h.Doc().GetSelection(), TFrameRange(0, 999));
    // The range alone would not show a channel left out, so the edited channels are compared with
    // the document's full mask for mono, stereo and six channels.
    EXPECT_EQ(h.Doc().GetEditChannels(), h.Doc().GetChannelMask());
  }
}
