/*
 * Checks what the audio views share, using TCountingView, which counts repaint requests instead of
 * drawing and has a button only on request. The cursor tests feed blink ticks by hand, first to
 * one view directly and later through BlinkAudioObjectViews, which finds the view by way of the
 * active document. The master section tests drive the button from a process-wide switch, the
 * document's own setting and the blink phase. The remaining tests cover the active view, the
 * cursor step, the tab icon and the play toggle. Process-wide switches are put back before a test
 * ends, since later tests run in the same process.
 */
#include "gui/viewbase/TAudioObjectWidget.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/tests/AudioObjectFixtures.h"
#include "model/audio/tests/TActiveDocumentViews.h"

#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A view that counts its repaints and may have a bypass button.
class TCountingView : public TAudioObjectWidget
{
public:
  TCountingView(TAudioObject* document, bool withButton)
      : TAudioObjectWidget(nullptr, document), m_button(withButton ? new QToolButton(this) : nullptr)
  {
  }
  bool ScrollIntoView(frame_t, int) override { return false; }
  void MoveCursorByController(int, int, double) override {}
  void Repaint() override { ++m_repaints; }
  QToolButton* MasterSectionButton() const override { return m_button; }

  QToolButton* m_button;
  int m_repaints = 0;
};

// The document is deleted in TearDown, which runs after the test body: views on the body's stack
// are gone by then, and the factory, a member, still exists.
struct TViewBase : ::testing::Test
{
  TTestAudioFactory factory;
  TTestAudioObject* document = new TTestAudioObject(&factory);
  void TearDown() override { delete document; }
};

} // namespace

// The phase counts down and the cursor shows while it is not 0. A restart sets 2 instead of 1, so
// the cursor stays visible through the first tick after a move and only then falls into the even
// on and off.
TEST_F(TViewBase, BlinkPhasesCountDownAfterACursorMove)
{
  TCountingView view(document, false);
  EXPECT_FALSE(view.IsCursorVisible()); // a new view draws no cursor
  view.BlinkCursor(false);
  EXPECT_EQ(view.m_repaints, 0); // already hidden: no repaint
  view.BlinkCursor(true);
  EXPECT_TRUE(view.IsCursorVisible());
  view.BlinkCursor(true);
  EXPECT_FALSE(view.IsCursorVisible());

  view.RestartCursorBlink(true);
  EXPECT_EQ(view.BlinkPhase(), 2);
  const bool expected[] = {true, false, true, false}; // 2→1, 1→0, 0→1, 1→0
  for (bool visible : expected) {
    view.BlinkCursor(true);
    EXPECT_EQ(view.IsCursorVisible(), visible);
  }
  // The loop ended in phase 0, so the cursor is already hidden here. RestartCursorBlink(false)
  // still repaints once, unlike BlinkCursor(false) on a hidden cursor above.
  const int before = view.m_repaints;
  view.RestartCursorBlink(false);
  EXPECT_FALSE(view.IsCursorVisible());
  EXPECT_EQ(view.m_repaints, before + 1);
}

TEST_F(TViewBase, MasterSectionIndicatorBlinksWhileBypassed)
{
  // A reference to the switch itself, so the assignments below act on the whole process; the saved
  // value goes back at the end.
  bool& global = MasterSectionForPlayback();
  const bool saved = global;
  TCountingView view(document, true);
  TCountingView plain(document, false);
  plain.UpdateMasterSectionIndicator(true); // no button: nothing to do

  global = false;
  view.UpdateMasterSectionIndicator(true);
  EXPECT_FALSE(view.m_button->isEnabled());
  global = true;
  document->SetUseMasterSection(true);
  view.UpdateMasterSectionIndicator(false); // steady while used
  EXPECT_TRUE(view.m_button->isEnabled());
  // Switch on but document not using the section is the bypassed case: the button must stay
  // enabled in both phases, as only its face blinks.
  document->SetUseMasterSection(false);
  view.UpdateMasterSectionIndicator(true);
  view.UpdateMasterSectionIndicator(false);
  EXPECT_TRUE(view.m_button->isEnabled());
  global = saved;
}

TEST_F(TViewBase, MasterSectionIndicatorShowsTheFaceOfItsPhase)
{
  // The developer's images stand in for the faces; they are never kept.
  const QString folder = TTestEnvironment::NewFolder("indicator-faces");
  // Both ASSERTs stand before the switches are changed: a failed ASSERT leaves the test at once
  // and would skip the restoring at the end.
  QImage face(12, 12, QImage::Format_ARGB32);
  face.fill(Qt::green);
  ASSERT_TRUE(face.save(folder + "/master_section_off 12.png"));
  face.fill(Qt::red);
  ASSERT_TRUE(face.save(folder + "/master_section_off_red 12.png"));
  SetExternalPixmapPath(folder);
  UseExternalPixmaps(true);
  bool& global = MasterSectionForPlayback();
  const bool saved = global;
  global = true;
  document->SetUseMasterSection(false);
  TCountingView first(document, true), second(document, true);
  // Reads the centre pixel of the 12 by 12 icon; the faces are filled with one colour, so a single
  // pixel tells them apart.
  auto shown = [](const TCountingView& view) {
    return view.m_button->icon().pixmap(12, 12).toImage().pixel(6, 6);
  };
  // Two views go through the same phases, so a face that reached only the first view asking for it
  // would be noticed.
  for (TCountingView* view : {&first, &second}) {
    view->UpdateMasterSectionIndicator(false);
    EXPECT_EQ(shown(*view), qRgb(255, 0, 0)) << "bypassed, in the dark phase";
    view->UpdateMasterSectionIndicator(true);
    EXPECT_EQ(shown(*view), qRgb(0, 255, 0));
  }
  UseExternalPixmaps(false);
  SetExternalPixmapPath(QString());
  // The view is still bypassed and in the dark phase, so a red pixel here would mean that the
  // external image had outlived its switch.
  first.UpdateMasterSectionIndicator(false);
  EXPECT_NE(shown(first), qRgb(255, 0, 0)) << "the program's own face again";
  global = saved;
}

TEST_F(TViewBase, WithoutAFocusedAudioViewThereIsNoActiveOne)
{
  // The view exists but was neither shown nor given the focus, and existing alone must not make it
  // the active one.
  TCountingView view(document, false);
  EXPECT_EQ(ActiveAudioObjectWidget(), nullptr);
}

TEST(TAudioObjectWidgetSteps, CursorStepIsATenthOfTheWidthWithinLimits)
{
  // Pairs of width and expected step. A tenth of 40 is 4 and is raised to 5, 250 gives 25, and a
  // tenth of 1000 is 100 and is cut to 30.
  const int cases[][2] = {{0, 5}, {40, 5}, {100, 10}, {250, 25}, {1000, 30}};
  for (const auto& c : cases)
    EXPECT_EQ(TAudioObjectWidget::CursorStepPixels(c[0]), c[1]) << c[0];
}

namespace {

} // namespace

TEST_F(TViewBase, OnlyTheActiveViewBlinksAndTheOneBeforeStops)
{
  TTestAudioObject second(&factory);
  // The views are on the heap because one of them has to disappear in the middle of the test.
  auto* a = new TCountingView(document, false);
  auto* b = new TCountingView(&second, false);
  TActiveDocumentViews activeViews;
  activeViews.SetActive(document);
  document->SetCurrentView(a);
  BlinkAudioObjectViews();
  EXPECT_TRUE(a->IsCursorVisible());
  activeViews.SetActive(&second);
  second.SetCurrentView(b);
  BlinkAudioObjectViews();
  EXPECT_TRUE(b->IsCursorVisible());
  EXPECT_FALSE(a->IsCursorVisible()); // stopped once
  const int repaints = a->m_repaints;
  BlinkAudioObjectViews();
  EXPECT_EQ(a->m_repaints, repaints); // further ticks leave it alone
  // A view deleted meanwhile is not called.
  activeViews.SetActive(document);
  // This tick makes the first view the blinking one again. The next tick, after its deletion,
  // would have to stop it, which is the moment a stale pointer would be used.
  BlinkAudioObjectViews();
  delete a;
  activeViews.SetActive(&second);
  BlinkAudioObjectViews();
  delete b;
}

TEST(TabSpeakerIcon, ShowsTheTwoSpeakerDrawingsAndIsRebuiltAfterAThemeChange)
{
  const TAppPixmaps images; // the application's compiled-in images
  // Drops an icon that an earlier test may have left in the cache, so the one fetched next is
  // built here.
  TGuiApplication::ClearThemeCaches();
  const QIcon icon = GetTabSpeakerIcon();
  const QImage unselected = icon.pixmap(16, QIcon::Normal, QIcon::Off).toImage();
  const QImage selected = icon.pixmap(16, QIcon::Normal, QIcon::On).toImage();
  // Two null images compare equal, so without these checks the comparisons below could pass with
  // no drawing at all.
  ASSERT_FALSE(unselected.isNull());
  ASSERT_FALSE(selected.isNull());
  EXPECT_EQ(unselected, Pixmap(TIconColorKey(QStringLiteral("speaker_file_tab_light 16"))).toImage());
  EXPECT_EQ(selected, Pixmap(TIconColorKey(QStringLiteral("speaker_file_tab_dark 16"))).toImage());
  EXPECT_NE(unselected, selected);

  // One icon for the process until the theme changes.
  EXPECT_EQ(GetTabSpeakerIcon().cacheKey(), icon.cacheKey());
  TGuiApplication::ClearThemeCaches();
  const QIcon rebuilt = GetTabSpeakerIcon();
  // The key tells the icon object apart, not its look: a new key with the same pixels proves a
  // rebuild.
  EXPECT_NE(rebuilt.cacheKey(), icon.cacheKey());
  EXPECT_EQ(rebuilt.pixmap(16, QIcon::Normal, QIcon::Off).toImage(), unselected);
}

TEST_F(TViewBase, ThePlayToggleStartsThisDocumentFromThisViewWhenNothingPlays)
{
  TTestAudioObject played(&factory);
  // Must exist before the toggle is pressed, as it collects the start that the test then examines.
  TRecordedDocumentStarts recorded;
  played.SetSelection(100, 199, false); // no range option: the selection does not limit it
  TCountingView view(&played, false);
  view._ActPlayToggle(nullptr);
  // An ASSERT, because the lines below read element 0.
  ASSERT_EQ(recorded.starts.size(), 1u);
  EXPECT_EQ(recorded.starts[0].kind, EPlayKind::kDefault); // the default kind, not a range
  EXPECT_EQ(recorded.starts[0].start, -1);
  EXPECT_EQ(recorded.starts[0].view, &view);
}
