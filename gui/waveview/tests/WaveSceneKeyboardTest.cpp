/*
 * Checks selecting, moving and zooming from the keyboard at three levels: the helpers that work
 * out steps and shifted ranges, the scene and command handlers called directly, and real key
 * events sent to the focused waveform. The key tests run on several file layouts and also watch a
 * window shortcut on the same key, to see which of the two gets the key press. Zero crossings are
 * switched off where frames are compared, so that a step can be predicted from the zoom.
 */
#include "gui/appkit/TMenu.h"
#include "gui/waveview/TShiftWaveSelection.h"
#include "gui/waveview/tests/WaveCommandFixtures.h"
#include "gui/waveview/tests/WaveViewFixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The cases fit a tenth of the width held between 5 and 30 pixels: 120 gives 12, 49 would give 4
// and is raised to 5, and 2000 would give 200 and is lowered to 30.
TEST(WaveSceneKeyboard, BigStepsFollowTheWidth)
{
  struct
  {
    int width;
    int pixels;
  } cases[] = {{30, 5}, {49, 5}, {50, 5}, {120, 12}, {300, 30}, {2000, 30}};
  for (const auto& c : cases)
    EXPECT_EQ(BigStepPixels(c.width), c.pixels) << c.width;
}

TEST(WaveSceneKeyboard, StepsGrowAndShrinkTheSelectionByAPixel)
{
  TTestWaveEditorPreferences preferences(NoZeroCrossings());
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    TViewHarness h(channels);
    TWaveScene& scene = h.Scene();
    TWave& doc = *h.document;
    const frame_t pixel = scene.GetZoom().PixelToSampleCeil(1);
    doc.MoveCursor(scene.ColumnToSample(qint64(300)), true);
    // From the cursor: one pixel to the right selects one pixel.
    scene.StepSelection(1);
    ASSERT_TRUE(doc.HasSelection());
    // The pixel width is rounded up, so the distance between two columns can be a frame shorter.
    // At 22.05 frames per pixel it is 23, while neighbouring columns may lie 22 apart.
    EXPECT_GE(doc.GetSelectionLength(), pixel - 1);
    // The selection's end is its last selected frame, so the cursor stands one frame after it.
    EXPECT_EQ(doc.GetCursor(), doc.GetSelectionEnd() + 1);
    const frame_t grown = doc.GetSelectionLength();
    scene.StepSelection(BigStepPixels(scene.width()));
    EXPECT_GT(doc.GetSelectionLength(), grown);
    // Back again: the end edge moves left.
    const frame_t start = doc.GetSelectionStart();
    scene.StepSelection(-1);
    EXPECT_EQ(doc.GetSelectionStart(), start);
    // One pixel was taken back after the big step, so the length must lie below the sum of both
    // steps.
    EXPECT_LT(doc.GetSelectionLength(), grown + BigStepPixels(scene.width()) * pixel);
  }
}

TEST(WaveSceneKeyboard, ShiftingASelectionKeepsItsLengthAtTheFileEdges)
{
  const frame_t length = 1000;
  // A shift that would leave the file is shortened for both ends alike. Moving 100 to 199 by -150
  // would start at -50, so it moves by -100 to 0 to 99; in the last case the final frame 999
  // allows 100 of the 500 frames.
  struct
  {
    TFrameRange range;
    frame_t delta;
    TFrameRange expected;
  } cases[] = {{{100, 199}, 50, {150, 249}}, {{100, 199}, -150, {0, 99}}, {{800, 899}, 500, {900, 999}}};
  for (const auto& c : cases)
    EXPECT_EQ(TShiftWaveSelection::Shifted(c.range, c.delta, length), c.expected);

  TTestWaveEditorPreferences preferences(NoZeroCrossings());
  TViewHarness h(2);
  TWaveScene& scene = h.Scene();
  TWave& doc = *h.document;
  doc.SetSelection(scene.ColumnToSample(qint64(200)), scene.ColumnToSample(qint64(300)), 3, true, true);
  const frame_t span = doc.GetSelectionLength();
  const QPoint press(250, scene.GetLayout().centreLine[0] + 10);
  const auto mods = Qt::ShiftModifier | Qt::ControlModifier;
  QTest::mousePress(&scene, Qt::LeftButton, mods, press);
  // QTest::mouseMove takes neither buttons nor modifiers, so the move is built by hand with the
  // left button held and both keys down.
  QMouseEvent move(QEvent::MouseMove, press + QPoint(100, 0), scene.mapToGlobal(press + QPoint(100, 0)),
                   Qt::NoButton, Qt::LeftButton, mods);
  QApplication::sendEvent(&scene, &move);
  QTest::mouseRelease(&scene, Qt::LeftButton, mods, press + QPoint(100, 0));
  EXPECT_EQ(doc.GetSelectionLength(), span);
  // Dragging by 100 columns takes the start from column 200 to column 300. One column of tolerance
  // covers the rounding between columns and frames.
  EXPECT_NEAR(double(doc.GetSelectionStart()), double(scene.ColumnToSample(qint64(300))),
              double(scene.ColumnsToSamples(1)));
}

TEST(WaveControlCommands, ToolsStepsAndNudgeRunDirectly)
{
  TTestWaveEditorPreferences preferences(NoZeroCrossings());
  TViewHarness h(2);
  TWaveControl& control = h.Main();
  control._ActWaveToolZoom(nullptr);
  EXPECT_EQ(h.view->GetTool(), TWaveView::kToolZoom);
  control._ActWaveToolTimeSelection(nullptr);
  EXPECT_EQ(h.view->GetTool(), TWaveView::kToolTimeSelection);
  // This command leaves the tool of this view as it was.
  control._ActWaveToolSpectrumSelection(nullptr);
  EXPECT_EQ(h.view->GetTool(), TWaveView::kToolTimeSelection);

  // At the file start there is nothing to select on the left.
  h.document->MoveCursor(0, true);
  control._ActMoveCursorLeftOnePointSel(nullptr);
  EXPECT_FALSE(h.document->HasSelection());
  // This selection is also what the nudge below needs, as a nudge without one is refused.
  control._ActMoveCursorRightBigStepSel(nullptr);
  ASSERT_TRUE(h.document->HasSelection());
  const frame_t start = h.document->GetSelectionStart();
  control._ActWaveNudgeRight(nullptr);
  EXPECT_GT(h.document->GetSelectionStart(), start);

  // The Audio Selection menu: its caption and the copy submenu, whatever is registered.
  std::unique_ptr<TMenu> menu = BuildAudioSelectionMenu(&control);
  ASSERT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(menu->actions().first()->text(), "Audio Selection");
  bool copies = false;
  // Entries without a submenu give a null menu and are passed over, and the order of the entries
  // does not matter.
  for (QAction* action : menu->actions())
    copies |= action->menu() && action->text() == "Copy Selection to New Window";
  EXPECT_TRUE(copies);
}

namespace {

// The folder belongs to the fixture and so outlives the harness, a local of the test body that has
// the file open.
class WaveformKeys : public ::testing::TestWithParam<TWaveFileCase>
{
protected:
  QTemporaryDir folder;
};

// A key pressed while the waveform has the focus, as the window delivers
// it: the shortcut check first, then the key itself.
void Press(QWidget* waveform, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QTest::keyClick(waveform, Qt::Key(key), modifiers);
  // Lets events posted by the key run before the caller looks at the document.
  QCoreApplication::processEvents();
}

} // namespace

TEST_P(WaveformKeys, ArrowsHomeEndAndZoomKeysRunTheirCommandsBeforeTheWindowsShortcuts)
{
  const std::unique_ptr<TCommandHarness> h = OpenCommandHarness(folder.path(), GetParam(), 44100 * 20);
  ASSERT_TRUE(h);
  TWaveScene& scene = h->Scene();
  scene.setFocus();
  // A window shortcut fires in the active window only, so without this the shortcut could not
  // compete for the key at all.
  QApplication::setActiveWindow(h->view);
  // A window-wide shortcut on the same key does not take it from the waveform.
  QAction windowHome(h->view);
  windowHome.setShortcut(Qt::Key_Home);
  h->view->addAction(&windowHome);
  QSignalSpy stolen(&windowHome, &QAction::triggered);

  TWave& doc = h->Doc();
  const frame_t pixel = scene.GetZoom().PixelToSampleCeil(1);
  doc.SetCursor(-1, 44100, false, true);
  Press(&scene, Qt::Key_Right);
  EXPECT_EQ(doc.GetCursor(), 44100 + pixel);
  Press(&scene, Qt::Key_Left);
  EXPECT_EQ(doc.GetCursor(), 44100);
  Press(&scene, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(doc.GetCursor(), 44100 + BigStepPixels(scene.width()) * pixel);
  // Page Up goes back by the same big step that Control and Right took forward.
  Press(&scene, Qt::Key_PageUp);
  EXPECT_EQ(doc.GetCursor(), 44100);
  Press(&scene, Qt::Key_End);
  EXPECT_EQ(doc.GetCursor(), doc.GetLength());
  Press(&scene, Qt::Key_Home);
  EXPECT_EQ(doc.GetCursor(), 0);
  EXPECT_EQ(stolen.count(), 0);

  // Shift extends the selection from the cursor.
  doc.SetCursor(-1, 44100, false, true);
  Press(&scene, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_TRUE(doc.HasSelection());
  EXPECT_LE(std::abs(doc.GetSelectionStart() - 44100), pixel); // from the cursor's column
  Press(&scene, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(doc.GetSelectionStart(), 0);

  // Up and "+" zoom in, Down and "-" out; Control zooms the levels.
  const double start = scene.GetZoom().m_samplesPerPixel;
  Press(&scene, Qt::Key_Up);
  const double in = scene.GetZoom().m_samplesPerPixel;
  EXPECT_LT(in, start);
  Press(&scene, Qt::Key_Plus, Qt::ShiftModifier); // "+" typed with Shift
  EXPECT_LT(scene.GetZoom().m_samplesPerPixel, in);
  Press(&scene, Qt::Key_Minus);
  // Minus has to undo Plus exactly, which also means that neither key ran into a zoom limit here.
  EXPECT_DOUBLE_EQ(scene.GetZoom().m_samplesPerPixel, in);
  Press(&scene, Qt::Key_Down);
  EXPECT_GT(scene.GetZoom().m_samplesPerPixel, in);
  const double level = scene.GetVerticalZoom();
  Press(&scene, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_GT(scene.GetVerticalZoom(), level);

  // Keys that are no command of the waveform go on as before.
  windowHome.setShortcut(Qt::Key_F7);
  Press(&scene, Qt::Key_F7);
  // The one trigger also proves that the action and the spy work, so the count of 0 for Home was a
  // real result.
  EXPECT_EQ(stolen.count(), 1);

  // With the window's commands as its shortcuts, the waveform's keys stay
  // with the waveform: another widget of the window keeps its arrows.
  h->window.registry.SetShortcutHost(h->view);
  // A child of the view, yet on the stack: declared after the harness, it is destroyed first and
  // so leaves its parent before the view deletes its children.
  QWidget elsewhere(h->view);
  elsewhere.setFocusPolicy(Qt::StrongFocus);
  elsewhere.show();
  elsewhere.setFocus();
  const frame_t before = doc.GetCursor();
  for (int key : {Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
    Press(&elsewhere, key);
  EXPECT_EQ(doc.GetCursor(), before);
  scene.setFocus();
  Press(&scene, Qt::Key_End);
  EXPECT_EQ(doc.GetCursor(), doc.GetLength());
}

INSTANTIATE_TEST_SUITE_P(Files, WaveformKeys,
                         ::testing::Values(TWaveFileCase{1, kFormatInt16LE}, TWaveFileCase{2, kFormatInt24LE},
                                           TWaveFileCase{6, kFormatFloat32LE}));
