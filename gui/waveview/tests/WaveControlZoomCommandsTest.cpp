/*
 * Checks the zoom, scroll and view-history commands by running them through the harness and
 * reading back the visible range, the zoom factors and the enabled state. The scene rounds a
 * requested range to its pixel grid, so most range checks go through ExpectVisible or a tolerance,
 * and later expectations start from the range really shown. The zoom dialog and the popup menu are
 * answered by a scripted modal runner whose callbacks must be set before the dialog or menu opens.
 * The dialog's last mode outlives the dialog, which the dialog tests take into account.
 */
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/waveview/TWaveCommandFamilies.h"
#include "gui/waveview/TWaveZoomCommands.h"
#include "gui/waveview/TZoomDialog.h"
#include "gui/waveview/tests/WaveControlCommandsFixture.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/LevelMath.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

// Shows about the range (the scene fits it to its pixel grid).
void ShowRange(TNavigationHarness& h, frame_t first, frame_t last)
{
  h.Main().SetVisibleRange(TFrameRange(first, last), 0, false, true);
}

// The range starts where asked and ends there too, or a little later
// where a whole number of frames per point (or points per frame) made the
// view wider.
void ExpectVisible(const TNavigationHarness& h, frame_t first, frame_t last)
{
  // With h.Pixel() at 4 the slack is 5. Asking for 0..999 then accepts a start within 5 frames of
  // 0 and an end from 994 to 1503, which is 999 plus half the span (499) plus the slack.
  const frame_t slack = h.Pixel() + 1;
  EXPECT_NEAR(double(h.Visible().first), double(first), double(slack));
  EXPECT_GE(h.Visible().last, last - slack);
  EXPECT_LE(h.Visible().last, last + (last - first) / 2 + slack);
}

} // namespace

TEST(WaveZoomCommands, RangeZoomsShowTheRangesAroundTheCursorSelectionOrFile)
{
  TNavigationHarness h(2, kFormatInt16LE, 44100 * 4);
  const frame_t length = h.Doc().GetLength();
  ShowRange(h, 4500, 5499);
  // The width is measured, since the fitted view can be wider than the 1000 frames asked for.
  const frame_t w = h.Visible().last - h.Visible().first + 1;
  h.Doc().MoveCursor(5000, true);
  h.Run("ActZoomInAudio10");
  // A tenth of the width, centred on the cursor: a width of 1000 gives 4950..5050.
  ExpectVisible(h, 5000 - w / 20, 5000 + w / 20);
  ShowRange(h, 4500, 5499);
  const frame_t w2 = h.Visible().last - h.Visible().first + 1;
  h.Run("ActZoomOutAudio10");
  // Ten times the width around the cursor, with the part that would fall before frame 0 added at
  // the end. A width of 1200 would start at -1000, so the view becomes 0..12000.
  ExpectVisible(h, std::max<frame_t>(0, 5000 - 5 * w2), 5000 + 5 * w2 + std::max<frame_t>(0, 5 * w2 - 5000));

  // The whole file is shown with a twentieth added: 176400 + 8820 = 185220 frames. The check
  // allows another hundredth, up to 187072.
  const frame_t overview = length + length / 20;
  h.Run("ActZoomForOverview");
  ExpectVisible(h, 0, overview + overview / 100);

  EXPECT_FALSE(h.Enabled("ActZoomSelection"));
  h.Select(10000, 19999);
  ASSERT_TRUE(h.Enabled("ActZoomSelection"));
  h.Run("ActZoomSelection");
  // A twentieth of the selection's 10000 frames, 500, is added on each side.
  ExpectVisible(h, 9500, 20499);
  // The selection-length indicator's zoom: the selection, else the file.
  ShowRange(h, 0, 999);
  h.Main().Commands().Zoom()._ZoomOutSelectionOrAll(&h.Registry());
  h.Main().Commands().Zoom()._ZoomOutSelectionOrAll(nullptr);
  ExpectVisible(h, 9500, 20499);
  h.Doc().ClearSelection();
  h.Main().Commands().Zoom()._ZoomOutSelectionOrAll(nullptr);
  ExpectVisible(h, 0, overview + overview / 100);
}

TEST(WaveZoomCommands, ViewAllOfAnEmptyFileShowsTheOpeningLength)
{
  TCommandHarness h(MakeSineDocument(2, kFormatInt16LE, 0));
  h.Run("ActZoomForOverview");
  TWaveScene& scene = *h.view->GetMainScene();
  // A length of 0 gives no range to fit, so a fixed span is expected instead: 441000 frames and a
  // hundredth more, 445410.
  const frame_t shown = 441000 + 4410;
  EXPECT_EQ(scene.GetFirstVisible(), 0);
  EXPECT_NEAR(double(scene.GetLastVisible()), double(shown), double(scene.ColumnsToSamples(1)) + 1);
}

TEST(WaveZoomCommands, FactorZoomsSetFramesPerScreenPoint)
{
  TNavigationHarness h;
  const int width = h.Scene().width();
  struct
  {
    const char* key;
    // Frames per screen point. A time span divides its frames by the view's width: 100 ms at 44100
    // Hz is 4410 frames, or 4.41 per point on a view 1000 points wide.
    double factor;
  } cases[] = {{"ActZoom1_1", 1.0},
               {"ActZoomMicroscope", 1.0 / 32},
               {"ActZoom_20MS", 882.0 / width},
               {"ActZoom_100MS", 4410.0 / width},
               {"ActZoom_2SEC", 88200.0 / width}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(h.Enabled(c.key));
    h.Run(c.key);
    // From one frame per point on, the scene zooms by whole frames.
    EXPECT_NEAR(h.Scene().GetZoom().m_samplesPerPixel, c.factor, c.factor < 1 ? 1e-9 : 0.5);
  }
  // One step of the zoom wheel each way.
  h.Run("ActZoom_100MS");
  const double before = h.Scene().GetZoom().m_samplesPerPixel;
  h.Run("ActZoomInAudio");
  // Fewer frames per point means closer in, so zooming in lowers this number.
  const double in = h.Scene().GetZoom().m_samplesPerPixel;
  EXPECT_LT(in, before);
  h.Run("ActZoomOutAudio2");
  EXPECT_GT(h.Scene().GetZoom().m_samplesPerPixel, in);
}

TEST(WaveZoomCommands, LevelZoomsFillTheHeightWithTheLevelAndResetGoesBack)
{
  TNavigationHarness h;
  TWaveScene& scene = h.Scene();
  EXPECT_FALSE(h.Enabled("ActZoomResetVertical")) << "a new view is at 0 dB";
  struct
  {
    const char* key;
    double dB;
  } cases[] = {{"ActZoom_6dB", -6}, {"ActZoom_12dB", -12}, {"ActZoom_24dB", -24}, {"ActZoom_96dB", -96}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    h.Run(c.key);
    // The wheel has five positions per doubling: within a tenth of a doubling.
    EXPECT_NEAR(std::log2(scene.GetVerticalZoom()), std::log2(1 / DbToGain(c.dB)), 0.11);
  }
  ASSERT_TRUE(h.Enabled("ActZoomResetVertical"));
  h.Run("ActZoomResetVertical");
  EXPECT_EQ(scene.GetVerticalZoom(), 1.0);
  EXPECT_TRUE(scene.IsVerticalViewReset());
  EXPECT_FALSE(h.Enabled("ActZoomResetVertical"));

  h.Run("ActZoomInVertical");
  const double in = scene.GetVerticalZoom();
  EXPECT_GT(in, 1.0);
  h.Run("ActZoomOutVertical");
  EXPECT_LT(scene.GetVerticalZoom(), in);
  // The loudest peak fills 98 % of the height.
  h.Run("ActZoomOptimizeVertical");
  // A peak of 0.5 would need a factor of 1.96.
  EXPECT_NEAR(scene.GetVerticalZoom(), 0.98 / h.Peak(), 0.05);
}

TEST(WaveZoomCommands, ScrollCommandsFollowWhatIsOutsideTheViewAndKeepTheCursor)
{
  TNavigationHarness h;
  const frame_t length = h.Doc().GetLength();
  // The first eighth of the file is in view with the cursor in its middle, so of the scroll
  // targets tried here only the end lies outside.
  ShowRange(h, 0, length / 8);
  h.Doc().MoveCursor(length / 16, true);
  EXPECT_FALSE(h.Enabled("ActScrollToStart"));
  EXPECT_FALSE(h.Enabled("ActScrollToCursor"));
  EXPECT_FALSE(h.Enabled("ActScrollToSelectionStart")) << "no selection";
  ASSERT_TRUE(h.Enabled("ActScrollToEnd"));
  h.Run("ActScrollToEnd");
  EXPECT_LE(h.Visible().first, length);
  EXPECT_GE(h.Visible().last, length);
  EXPECT_FALSE(h.Enabled("ActScrollToEnd"));
  // Scrolling moves the view and leaves the cursor where it was.
  EXPECT_EQ(h.Doc().GetCursor(), length / 16);

  ASSERT_TRUE(h.Enabled("ActScrollToCursor"));
  h.Run("ActScrollToCursor");
  // The cursor is centred by starting half a view before it, or at 0 when that would be negative.
  const frame_t half = (h.Visible().last - h.Visible().first + 1) / 2;
  EXPECT_NEAR(double(h.Visible().first), double(std::max<frame_t>(0, length / 16 - half)),
              double(h.Pixel()) + 1);

  h.Select(length / 2, length / 2 + 1000);
  EXPECT_TRUE(h.Enabled("ActScrollToSelectionStart"));
  h.Run("ActScrollToSelectionEnd");
  // The selection's last frame is length / 2 + 1000, so its end edge is one further.
  EXPECT_TRUE(h.Visible().first <= length / 2 + 1001 && h.Visible().last >= length / 2 + 1001);
  EXPECT_FALSE(h.Enabled("ActScrollToSelectionEnd"));
  ASSERT_TRUE(h.Enabled("ActScrollToStart"));
  h.Run("ActScrollToStart");
  EXPECT_EQ(h.Visible().first, 0);
  EXPECT_EQ(h.Doc().GetCursor(), length / 16);
}

TEST(WaveZoomCommands, EachViewChangeIsOneNavigationStepOfTheMainControlOnly)
{
  TNavigationHarness h;
  TWaveControl& main = h.Main();
  h.Run("ActZoomForOverview");
  const TFrameRange all = h.Visible();
  // Makes the overview the oldest state, so that going back later ends exactly there.
  main.CleanupHistory(true);
  EXPECT_FALSE(h.Enabled("ActNavigateBackwards"));

  // Asking every command for its state changes nothing and records nothing.
  h.Select(1000, 1999);
  const frame_t cursor = h.Doc().GetCursor();
  // The seed table ends with an entry whose key is null.
  for (const TAction::TSeed* seed = kWaveNavigationCommandSeeds; seed->key; ++seed)
    h.Enabled(seed->key);
  EXPECT_EQ(h.Visible(), all);
  EXPECT_EQ(h.Doc().GetSelection(), TFrameRange(1000, 1999));
  EXPECT_EQ(h.Doc().GetCursor(), cursor);
  // Neither the selection made above nor the state queries may count as a navigation step.
  EXPECT_EQ(main.GetNumUndoableOperations(), 0);

  h.Run("ActZoomSelection");
  const TFrameRange zoomed = h.Visible();
  h.Run("ActZoom_2SEC");
  const TFrameRange twoSeconds = h.Visible();
  EXPECT_EQ(main.GetNumUndoableOperations(), 2);
  // The numbered variants are separate commands, and each takes one step, so these two undo both
  // zooms.
  for (const char* back : {"ActNavigateBackwards", "ActNavigateBackwards2"}) {
    ASSERT_TRUE(h.Enabled(back));
    h.Run(back);
  }
  EXPECT_EQ(h.Visible(), all);
  EXPECT_FALSE(h.Enabled("ActNavigateBackwards3"));
  h.Run("ActNavigateForwards3");
  // One step forward from the overview reaches the selection zoom, and the next one the two-second
  // view.
  EXPECT_EQ(h.Visible(), zoomed);
  h.Run("ActNavigateForwards");
  EXPECT_EQ(h.Visible(), twoSeconds);
  EXPECT_FALSE(h.Enabled("ActNavigateForwards2"));

  // The overview control serves the same commands but keeps no history.
  TWaveControl& secondary = h.Secondary();
  // Called on the second control's own command object, so that its history and range can be told
  // apart from the main control's.
  secondary.Commands().Zoom()._ActZoom_2SEC(nullptr);
  secondary.Commands().Zoom()._ActZoomForOverview(nullptr);
  EXPECT_EQ(secondary.GetNumUndoableOperations(), 0);
  EXPECT_EQ(h.Visible(), twoSeconds) << "the main control kept its range";
}

TEST(WaveZoomCommands, TheZoomMenuListsTheRegisteredZoomCommandsWithTheirTexts)
{
  TNavigationHarness h;
  std::unique_ptr<TMenu> menu(h.Registry().BuildMenu("PoupMenuWaveZoom"));
  ASSERT_TRUE(menu);
  QStringList texts;
  // Separators are skipped so that the first three texts are the first three commands.
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      texts << action->text();
  EXPECT_EQ(texts.mid(0, 3), QStringList({"View All", "Show 20 Minutes", "Show 4 Minutes"}));
  EXPECT_TRUE(texts.contains("Edit Zoom Factor...") && texts.contains("Zoom to -96 dB"));
  TScriptedModalRunner runner;
  // The callback returns the text of the entry to choose, so it must match the menu's wording.
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Show 2 Seconds"); };
  RunPopupMenu(*menu, QPoint());
  EXPECT_NEAR(h.Scene().GetZoom().m_samplesPerPixel, 88200.0 / h.Scene().width(), 0.5);
}

TEST(ZoomDialog, ModesGiveTheFactorOrRejectWhenNothingChanges)
{
  // Width 100 points at 1000 Hz: one frame per point shows 0.1 s.
  struct
  {
    int mode;
    double current;
    double value; // the number typed, or seconds in mode 0 (negative: untouched)
    bool accepted;
    double factor;
  } cases[] = {
      {TZoomDialog::kModeTimeSpan, 4, -1, false, 0},
      {TZoomDialog::kModeTimeSpan, 4, 2.0, true, 20},
      {TZoomDialog::kModePointsPerFrame, 4, 4, true, 0.25},
      {TZoomDialog::kModeFramesPerPoint, 4, 4, false, 0},
      {TZoomDialog::kModeFramesPerPoint, 4, 8, true, 8},
  };
  // Two seconds at 1000 Hz are 2000 frames, over 100 points 20 per point. Four points per frame
  // are 1 / 4 = 0.25 frames per point. Typing 4 when the factor is already 4 changes nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& dialog) {
      auto& zoom = static_cast<TZoomDialog&>(dialog);
      zoom.SelectMode(c.mode);
      EXPECT_EQ(zoom.TimeEdit()->isVisible(), c.mode == TZoomDialog::kModeTimeSpan);
      if (c.value >= 0) {
        if (c.mode == TZoomDialog::kModeTimeSpan)
          zoom.TimeEdit()->SetMs(qint64(c.value * 1000));
        else
          zoom.FactorEdit()->SetInitValue(c.value);
      }
      dialog.accept();
    };
    double factor = c.current;
    // The callback accepts the dialog in every row, so a false result here comes from the
    // unchanged factor and not from a cancelled dialog.
    EXPECT_EQ(ExecZoomDialog(nullptr, factor, 100, 1000, 1000), c.accepted);
    // The factor is passed in and out, and must keep its old value when the call returns false.
    EXPECT_EQ(factor, c.accepted ? c.factor : c.current);
  }
  // The mode chosen last opens next time.
  TScriptedModalRunner runner;
  int opened = -1;
  runner.onDialog = [&](QDialog& dialog) {
    opened = static_cast<TZoomDialog&>(dialog).Mode();
    dialog.reject();
  };
  double factor = 2;
  EXPECT_FALSE(ExecZoomDialog(nullptr, factor, 100, 1000, 1000));
  // This is the mode of the table's last row, so reordering the rows changes what is expected
  // here.
  EXPECT_EQ(opened, TZoomDialog::kModeFramesPerPoint);
}

TEST(WaveZoomCommands, EditZoomFactorZoomsToTheDialogsFactor)
{
  TNavigationHarness h;
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    auto& zoom = static_cast<TZoomDialog&>(dialog);
    // The mode is chosen explicitly because the dialog opens in whichever one was used last,
    // possibly by another test.
    zoom.SelectMode(TZoomDialog::kModeFramesPerPoint);
    zoom.FactorEdit()->SetInitValue(3);
    dialog.accept();
  };
  h.Run("ActZoomCustom");
  EXPECT_EQ(runner.dialogs, 1);
  // Three is a whole number of frames per point, so the scene keeps it without rounding and the
  // comparison can be exact.
  EXPECT_EQ(h.Scene().GetZoom().m_samplesPerPixel, 3.0);
}
