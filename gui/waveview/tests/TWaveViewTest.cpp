/*
 * Builds wave views on synthesised documents, drives them through their own methods and their
 * document's signals, and compares painted pixels, pane sizes, label texts and visible ranges with
 * worked expectations. Most tests let a TViewHarness make the document and the view with its main
 * and secondary control; others make both by hand where the order of their destruction matters.
 * Settle() stands between a change to a widget and the reading of its geometry or painting.
 * Preferences and the main window's answers are shared state, so they are set before the view that
 * reads them is built.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TextConstants.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/appkit/TTabGroup.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveViewAnswer.h"
#include "gui/waveview/WaveEditorFunctions.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/tests/ViewPlaybackFakes.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWaveMemento.h"
#include "model/document/TWaveUndoMemento.h"

#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// The share of a lane's pixels that differ between two paintings.
double DifferentShare(const QImage& a, const QImage& b, const QRect& lane)
{
  int different = 0, total = 0;
  // Samples every second row and every third column, about a sixth of the pixels. QRect's bottom
  // and right are inclusive, hence the <=. A lane 6 pixels wide and 4 high starting at 0 is read
  // at x 0 and 3 and y 0 and 2, which makes four samples.
  for (int y = lane.top(); y <= lane.bottom(); y += 2)
    for (int x = lane.left(); x <= lane.right(); x += 3) {
      ++total;
      if (a.pixel(x, y) != b.pixel(x, y))
        ++different;
    }
  // An empty lane gives 0 instead of a division by zero, so a lane without pixels fails the checks
  // that ask for a minimum share.
  return total ? double(different) / total : 0;
}

// The scenes of a view of the document, painted.
std::pair<QImage, QImage> PaintedScenes(TWave& document)
{
  auto* view = new TWaveView(nullptr, &document, nullptr);
  // Closing must not delete the view, since the explicit delete below does; with the attribute on
  // it could be freed twice.
  view->setAttribute(Qt::WA_DeleteOnClose, false);
  view->resize(800, 600);
  view->show();
  Settle();
  // The main scene comes first, the overview second. The images hold their own pixels and so
  // outlive the view.
  std::pair<QImage, QImage> images(view->GetMainScene()->grab().toImage(),
                                   view->GetSecondaryScene()->grab().toImage());
  delete view;
  return images;
}

} // namespace

TEST(TWaveView, PaintsEveryChannelCountAndSampleFormat)
{
  const qint32 formats[] = {kFormatUnsigned8, kFormatInt16LE, kFormatInt24LE, kFormatInt32LE,
                            kFormatFloat32LE};
  for (int channels : {1, 2, 6})
    for (qint32 format : formats) {
      SCOPED_TRACE(testing::Message() << channels << " channels, format 0x" << std::hex << format);
      // Amplitude zero gives the baseline: same channels, format and length as the harness
      // document, so the lanes lie in the same places and the waveform is what differs.
      std::unique_ptr<TWave> silence = MakeSineDocument(channels, format, 44100, 0.0f);
      const auto quiet = PaintedScenes(*silence);
      TViewHarness h(channels, 44100, format);
      TWaveScene& scene = h.Scene();
      ASSERT_TRUE(scene.GetZoom().IsSet());
      EXPECT_EQ(scene.GetBandCount(), channels); // a lane for every channel
      // A sine at half scale covers a good part of every lane where
      // silence leaves the background; the overview shows it too.
      const QImage image = scene.grab().toImage();
      // Each lane is measured on its own, so one blank channel cannot hide behind the others in an
      // average over the scene.
      for (int lane = 0; lane < scene.GetBandCount(); ++lane)
        EXPECT_GT(DifferentShare(image, quiet.first, scene.GetLayout().GetLaneRect(lane)), 0.2) << lane;
      TWaveScene* overview = h.view->GetSecondaryScene();
      const QImage overviewImage = overview->grab().toImage();
      for (int lane = 0; lane < overview->GetBandCount(); ++lane)
        EXPECT_GT(DifferentShare(overviewImage, quiet.second, overview->GetLayout().GetLaneRect(lane)), 0.1)
            << lane;
      // The same document painted twice looks the same.
      EXPECT_EQ(DifferentShare(image, scene.grab().toImage(), scene.GetLayout().Rect()), 0);
      // Destroys the silent document while the harness still stands. Left to the end of the scope
      // it would go after the harness, having been declared first.
      silence.reset();
    }
}

TEST(TWaveView, ControlsAreBuiltWithTheirHiddenButtons)
{
  TViewHarness h(2);
  // Set before any button exists, so the checked state read below shows that a button made late
  // picks up the current setting.
  h.view->SetSynchronised(true, nullptr);
  for (TWaveControl* control : {&h.Main(), &h.Secondary()}) {
    // Made when first needed, hidden, taking no room in the bottom row.
    EXPECT_EQ(control->m_sceneSwitches, nullptr);
    // Remembered before the buttons are made: a button that took room in the row would narrow or
    // shift the scroll bar.
    const QRect scrollBar = control->m_horzScrollBar->geometry();
    control->MakeBarButtons();
    Settle();
    EXPECT_EQ(control->m_horzScrollBar->geometry(), scrollBar);
    EXPECT_TRUE(control->m_sync->isChecked()) << "the synchronisation set before";
    // isHidden() reads the widget's own state, whereas isVisible() would also be false merely
    // because a parent is not shown.
    EXPECT_TRUE(control->m_midSide->isHidden());
    EXPECT_TRUE(control->m_sync->isHidden());
    EXPECT_TRUE(control->m_viewSettings->isHidden());
    EXPECT_TRUE(control->m_sceneSwitches->isHidden());
    ASSERT_EQ(control->m_sceneSwitches->count(), 1);
    EXPECT_EQ(control->m_sceneSwitches->tabText(0), "Waveform");
  }
  EXPECT_EQ(h.Main().GetPartnerControl(), &h.Secondary());
  EXPECT_EQ(h.Secondary().GetPartnerControl(), &h.Main());
  EXPECT_FALSE(h.Main().IsSecondary());
  EXPECT_TRUE(h.Secondary().IsSecondary());
  EXPECT_EQ(h.view->EditPane(0), &h.Main());
  EXPECT_EQ(h.view->EditPane(1), &h.Secondary());
  // There are two panes, so an index past them answers null instead of falling back to one of
  // them.
  EXPECT_EQ(h.view->EditPane(2), nullptr);
  // Compares addresses: the view hands out the main scene's own format object, not a copy that
  // could fall behind.
  EXPECT_EQ(h.view->RulerTimeFormat(), &h.Scene().GetTimeFormat());
  // The overview sits above the main control.
  EXPECT_EQ(h.view->m_waveControls->widget(0), &h.Secondary());
  EXPECT_EQ(h.view->m_waveControls->widget(1), &h.Main());
}

TEST(TWaveView, MementoSetsThePaneSizesOnlyWhenUsable)
{
  struct TCase
  {
    int secondary, main;
    bool applied;
  };
  // The two heights are not treated alike: a secondary height of 0 is usable, as a closed
  // overview, while a main height of 0 or a negative secondary height makes the pair unusable.
  const TCase cases[] = {{200, 350, true}, {0, 300, true}, {120, 0, false}, {-1, 300, false}};
  for (const TCase& c : cases) {
    TWaveViewMemento memento;
    memento.m_secondaryHeight = c.secondary;
    memento.m_mainHeight = c.main;
    TViewHarness h(1, 44100, kFormatInt16LE, QSize(800, 600), &memento);
    const QList<int> sizes = h.view->m_waveControls->sizes();
    if (c.applied) {
      // Compared as a share because the panes need not add up to the remembered heights: 200 and
      // 350 give 200 / 550, about 0.36, whatever height the window leaves them.
      const double ratio = double(c.secondary) / (c.secondary + c.main);
      EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), ratio, 0.02) << c.secondary << "," << c.main;
    } else {
      EXPECT_GT(sizes[0], 0) << c.secondary << "," << c.main; // the stretch factors decide
    }
  }
}

namespace {

// The main window as a new view sees it: whether its file tab group shares
// the dock space with other groups.
class TCrowdedWindow : public IWaveViewWindow
{
public:
  explicit TCrowdedWindow(bool crowded) : m_crowded(crowded) {}
  bool IsInCrowdedTabGroup(QWidget*) const override { return m_crowded; }

private:
  bool m_crowded;
  // Declared last, so the flag is set before the window is installed, and the installation ends
  // before the flag goes.
  TScopedWaveViewWindow m_installed{*this};
};

class TOverviewPreferences : public TScopedViewPreferences
{
public:
  // Writes straight into the preferences held by the base class. An object of this class has to
  // exist before the view is built, because the overview's state is decided on opening.
  TOverviewPreferences(bool overview, bool extraGroup)
  {
    preferences.openWaveWithOverView = overview;
    preferences.openWaveWithOverViewInExtraTabGroup = extraGroup;
  }
};

} // namespace

TEST(TWaveView, TheOverviewOpensCollapsedWhenOffOrInACrowdedDockSpace)
{
  struct TCase
  {
    bool overview, extraGroup, crowded, restored, collapsed;
  };
  // The last column follows from the others: collapsed when nothing is restored and the overview
  // is either off or, without the extra group option, in a crowded dock space. The second row has
  // the overview on, no extra group and a crowded space, so it collapses.
  const TCase cases[] = {
      {true, false, false, false, false}, // one tab group
      {true, false, true, false, true},   // several tab groups
      {true, true, true, false, false},   // wanted in an extra group too
      {false, true, false, false, true},  // overview off
      {true, false, true, true, false},   // a restored layout is kept
  };
  // The reference height of an overview that opens normally, taken before any preference or window
  // is replaced. The temporary harness lives until the end of this statement, long enough for the
  // size to be read.
  const int opened = TViewHarness(1, 44100).view->m_waveControls->sizes()[0];
  for (const TCase& c : cases) {
    // Preferences and window are built before the harness and, destroyed in reverse order, outlast
    // the view that consults them.
    TOverviewPreferences preferences(c.overview, c.extraGroup);
    TCrowdedWindow window(c.crowded);
    TWaveViewMemento memento;
    memento.m_secondaryHeight = 200;
    memento.m_mainHeight = 350;
    TViewHarness h(1, 44100, kFormatInt16LE, QSize(800, 600), c.restored ? &memento : nullptr);
    // Collapsed, the overview shrinks to its smallest height, below the share
    // its stretch gives it.
    const int overview = h.view->m_waveControls->sizes()[0];
    // For the restored row this also asks that the height brought back is not below the normal
    // opening height.
    EXPECT_EQ(overview < opened, c.collapsed)
        << c.overview << c.extraGroup << c.crowded << c.restored << " " << overview;
  }
}

TEST(TWaveView, MementoRoundTripsThroughTheStream)
{
  TViewHarness h(2, 44100 * 30);
  // Both ends of a range are inclusive, so 44100 to 88199 is exactly one second. A range other
  // than the opening one shows that the memento carries the value and not a default.
  h.Main().SetVisibleRange(TFrameRange(44100, 88199), 0, false, false);
  h.view->SetSynchronised(true, nullptr);
  std::shared_ptr<TWaveViewMemento> memento = h.view->GetMemento();
  EXPECT_TRUE(memento->m_synchronised);
  // The same memento goes through both encodings, which have to carry the same fields.
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream out(mode, "Test");
    memento->WriteState(out, "view", 2);
    TTaggedInputStream in(mode, out.GetAsByteArray());
    TWaveViewMemento read;
    // Name and number have to match those given to WriteState; reading under a name that was not
    // written, as below, returns false.
    ASSERT_TRUE(read.RestoreState(in, "view", 2));
    EXPECT_EQ(read.m_mainHeight, memento->m_mainHeight);
    EXPECT_EQ(read.m_secondaryHeight, memento->m_secondaryHeight);
    EXPECT_TRUE(read.m_synchronised);
    EXPECT_EQ(read.m_mainControlMemento.m_sceneState.visibleRange, h.Scene().GetVisibleRange());
    TWaveViewMemento none;
    EXPECT_FALSE(none.RestoreState(in, "other", 0));
  }
  int id = 0;
  // Room for the four letters of the class text and its terminating zero.
  char text[8] = {};
  EXPECT_TRUE(memento->GetClassId(&id, text));
  EXPECT_EQ(id, -1);
  EXPECT_STREQ(text, "Wave");
}

TEST(TWaveView, PenToolEndsBeyondEightSamplesPerPixel)
{
  TViewHarness h(1, 44100 * 10);
  // Zoomed in before the pen is chosen, so that the tool starts within its range whatever zoom the
  // view opened with.
  h.Main().SetHorizontalZoom(4.0);
  h.view->SetTool(TWaveView::kToolPen);
  EXPECT_EQ(h.view->GetTool(), TWaveView::kToolPen);
  h.Main().SetHorizontalZoom(8.0);
  EXPECT_EQ(h.view->GetTool(), TWaveView::kToolPen); // exactly 8 keeps it
  // The zoom change alone drops the pen, without a call to SetTool: 16 is past the limit of 8, and
  // the view falls back to time selection.
  h.Main().SetHorizontalZoom(16.0);
  EXPECT_EQ(h.view->GetTool(), TWaveView::kToolTimeSelection);
}

TEST(TWaveView, EffectiveToolFollowsTheModifiers)
{
  TViewHarness h(1);
  h.view->SetTool(TWaveView::kToolPen);
  struct TCase
  {
    Qt::KeyboardModifiers modifiers;
    int main, secondary;
  };
  // The chosen tool holds for the main control; the overview has zoom as its plain tool. Control
  // turns the main control to zoom and the overview to time selection, and Alt gives play in both.
  const TCase cases[] = {
      {Qt::NoModifier, TWaveView::kToolPen, TWaveView::kToolZoom},
      {Qt::ControlModifier, TWaveView::kToolZoom, TWaveView::kToolTimeSelection},
      {Qt::AltModifier, TWaveView::kToolPlay, TWaveView::kToolPlay},
  };
  for (const TCase& c : cases) {
    // Lives for one pass of the loop, so the modifiers of one row do not reach the next.
    TScopedKeyboardModifiers held(c.modifiers);
    EXPECT_EQ(h.view->GetEffectiveTool(true), c.main);
    EXPECT_EQ(h.view->GetEffectiveTool(false), c.secondary);
    EXPECT_EQ(h.Main().GetMouseTool(), c.main);
  }
  h.view->SetTemporaryTool(TWaveView::kToolZoom);
  // Alt alone would give play, as in the table above, so getting zoom here shows that the
  // temporary tool is looked at before the modifiers.
  TScopedKeyboardModifiers alt(Qt::AltModifier);
  EXPECT_EQ(h.view->GetEffectiveTool(true), TWaveView::kToolZoom); // a temporary tool wins
  EXPECT_EQ(h.view->GetTool(), TWaveView::kToolZoom);
}

TEST(TWaveView, IndicatorsShowPositionsLengthsAndProperties)
{
  TViewHarness h(2, 44100);
  TWaveScene* scene = h.view->GetMainScene();
  // A frame of -1 means the mouse is over no position, and the label then gets g_space in place of
  // a time.
  h.view->_ChangedMouseFramePosition(scene, -1, -1);
  EXPECT_EQ(h.view->PositionLabel()->text(), g_space);
  h.view->_ChangedMouseFramePosition(scene, 22050, scene->GetLayout().top - 1); // over the ruler: no level
  const QString time = scene->GetTimeFormat().FormatPosition(22050, true, 0);
  EXPECT_EQ(h.view->PositionLabel()->text(), time);
  // Inside a lane the level follows the time. Just the beginning is compared, since the level is
  // worked back from a whole pixel row and need not read exactly 0.5.
  h.view->_ChangedMouseFramePosition(scene, 22050, scene->LevelToY(0, 0.5));
  EXPECT_TRUE(h.view->PositionLabel()->text().startsWith(time + g_commaEx));

  // With nothing selected the button tells the length of the whole document, 44100 frames.
  EXPECT_EQ(h.view->RangeButton()->text(), scene->GetTimeFormat().FormatLength(44100));
  h.document->SetSelection(100, 199, false);
  // The selection 100 to 199 includes both ends, which makes 100 frames and not 99.
  EXPECT_EQ(h.view->RangeButton()->text(), scene->GetTimeFormat().FormatLength(100));
  h.document->MoveCursor(1000, true);
  EXPECT_EQ(h.view->CursorButton()->text(), scene->GetTimeFormat().FormatPosition(1000, true, 0));
  EXPECT_TRUE(h.view->PropertiesButton()->text().contains("44"));
  EXPECT_EQ(h.view->ZoomButton()->text(), scene->GetZoom().GetZoomText());
}

TEST(TWaveView, EncodedFilesShowTheirBitRate)
{
  TViewHarness h(2, 44100);
  const QString plain = h.view->PropertiesButton()->text();
  EXPECT_FALSE(plain.contains("kbps"));
  h.document->GetFileType().properties.bitRate = 128000;
  // Writing the bit rate into the file type tells nobody; the label changes when the view is asked
  // to update its properties.
  h.view->_UpdatedAudioProperties();
  EXPECT_EQ(h.view->PropertiesButton()->text(), plain + " [128 kbps]");
  // The rate is shown in whole kilobits, so 999 / 1000 gives 0. Whether to show it depends on the
  // rate before the division.
  h.document->GetFileType().properties.bitRate = 999; // below one kbps: still said
  h.view->_UpdatedAudioProperties();
  EXPECT_EQ(h.view->PropertiesButton()->text(), plain + " [0 kbps]");
}

namespace {

// The main window's answer of whether a document is the sequencer's file.
class TSequencerWindow : public IWaveViewWindow
{
public:
  bool IsSequencerFile(const TWave&) const override { return sequencer; }
  // Changed in the middle of a test; the answer is read afresh at every call.
  bool sequencer = false;
};

// A file tab that shows its view's icon.
class TViewTab : public TAbstractTabPanel
{
public:
  // Keeps a plain pointer to the view, which has to stay alive for as long as the tab may ask for
  // its icon.
  explicit TViewTab(TWaveView* view) : TAbstractTabPanel(TContent("File", "wave")), m_view(view) {}
  QIcon TabIcon() const override { return m_view->TabIcon(); }

private:
  TWaveView* m_view;
};

} // namespace

TEST(TWaveView, TheTabMarksTheSequencersFileAndLongOperations)
{
  TAppPixmaps images; // loads the application's images
  TSequencerWindow window;
  TScopedWaveViewWindow installed{window};
  TViewHarness h(1, 44100);
  EXPECT_TRUE(h.view->TabIcon().isNull()); // the view's default
  window.sequencer = true;
  const QIcon icon = h.view->TabIcon();
  ASSERT_FALSE(icon.isNull());
  // Compared as images because QIcon has no comparison of its own.
  EXPECT_EQ(icon.pixmap(16).toImage(), Icon(QStringLiteral("hexmor 16")).pixmap(16).toImage());

  TTabGroup group(nullptr, "g", "x");
  // Takes index 0, so the view's own tab is at index 1 and a change that hit the wrong tab would
  // show.
  group.AddPanel(new TAbstractTabPanel(TContent("File", "other")));
  auto* panel = new TViewTab(h.view);
  group.AddPanel(panel);
  // The view has to sit inside the panel for its group to be reached; the calls below then change
  // that tab's icon and busy mark.
  h.view->setParent(panel);
  // The sequencer taking its file back changes the tab's icon at once.
  window.sequencer = false;
  // Changing the window's answer does not touch the tab; this call makes it ask for its icon
  // again.
  h.view->_SequencerFileChanged();
  EXPECT_TRUE(group.TabBar()->tabIcon(1).isNull());
  window.sequencer = true;
  h.view->_SequencerFileChanged();
  EXPECT_FALSE(group.TabBar()->tabIcon(1).isNull());

  h.view->EnableEdit(false);
  EXPECT_TRUE(group.IsBusySpinning(1));
  EXPECT_FALSE(group.IsBusySpinning(0));
  // isVisibleTo asks whether the button would show if the view did, so the answer holds although
  // the tab group is never shown.
  EXPECT_FALSE(h.view->PropertiesButton()->isVisibleTo(h.view));
  EXPECT_FALSE(h.view->GetMainScene()->isEnabled());
  h.view->EnableEdit(true);
  EXPECT_FALSE(group.IsBusySpinning(1));
  EXPECT_TRUE(h.view->PropertiesButton()->isVisibleTo(h.view));
  // The group is declared after the harness and goes first. Still a child of the panel, the view
  // would be deleted with it and then again by the harness.
  h.view->setParent(nullptr); // the harness deletes the view
  h.view->EnableEdit(false);  // outside a tab group: nothing to mark
}

TEST(TWaveView, TheCurrentViewAnswersWhatItsDocumentTellsIt)
{
  std::unique_ptr<TWave> document = MakeSineDocument(1, kFormatInt16LE, 44100 * 20);
  TWaveViewAnswer answer;
  TDocument otherKind(nullptr, QString(), "Other");
  // A document of another kind gets no view, and the caller has to expect null.
  EXPECT_EQ(answer.CreateView(otherKind, nullptr), nullptr);
  auto* view = qobject_cast<TWaveView*>(TView::Of(answer.CreateView(*document, nullptr)));
  ASSERT_NE(view, nullptr);
  view->setAttribute(Qt::WA_DeleteOnClose, false);
  view->resize(800, 600);
  view->show();
  Settle();
  document->SetCurrentView(view);
  EXPECT_EQ(GetActiveWaveControl(document.get()), view->GetMainControl());
  EXPECT_EQ(GetFirstWaveView(*document), view);
  TWaveControl& main = *view->GetMainControl();
  TWaveScene& scene = *view->GetMainScene();

  // The main control tells the document whether the view shows Mid/Side,
  // where a paste into one channel is refused; the secondary one does not.
  TWaveViewRequests& requests = document->ViewRequests();
  EXPECT_FALSE(requests.ViewShowsMidSide(document->GetCurrentView()));
  // The secondary control may be missing. Its display is set and put back, so the checks on the
  // main control start from the plain display.
  if (TWaveControl* secondary = view->GetSecondaryControl()) {
    secondary->SetChannelDisplay(1);
    EXPECT_FALSE(requests.ViewShowsMidSide(view));
    secondary->SetChannelDisplay(0);
  }
  main.SetChannelDisplay(1);
  EXPECT_TRUE(requests.ViewShowsMidSide(document->GetCurrentView()));
  main.SetChannelDisplay(0);
  EXPECT_FALSE(requests.ViewShowsMidSide(view));

  // An undo step keeps the view's state; an undo or redo brings it back
  // without a navigation step.
  main.SetVisibleRange(TFrameRange(44100, 88199), 0, false, false);
  const TFrameRange before = scene.GetVisibleRange();
  TWaveUndoMemento step(TWaveUndoMemento::kAudioPart, "Edit", 0, false);
  // The snapshot is there as soon as emit returns: the view fills the step during the signal,
  // which the next line relies on.
  emit document->ViewRequests().SignalRecordingViewState(step);
  ASSERT_NE(step.GetUndoViewSnapshot(), nullptr);
  main.SetVisibleRange(TFrameRange(441000, 485099), 0, false, false);
  // Counted after the move to ten seconds, so that the restoring signal is the one thing that
  // could add a step.
  const int steps = main.GetNumUndoableOperations();
  emit document->ViewRequests().SignalViewStateRestored(*step.GetUndoViewSnapshot()->Clone());
  EXPECT_EQ(scene.GetVisibleRange(), before);
  EXPECT_EQ(main.GetNumUndoableOperations(), steps);

  // The memento of the closed file takes the view's layout and snapshot.
  const auto memento = std::dynamic_pointer_cast<TWaveMemento>(document->GrabMemento());
  ASSERT_TRUE(memento);
  EXPECT_TRUE(memento->SubWindowMemento());
  // One view is open, so one snapshot is kept. Its range is the one the undo signal has just
  // brought back.
  ASSERT_EQ(memento->m_snapshots.size(), 1u);
  const auto* kept = dynamic_cast<const TWaveViewSnapshot*>(memento->m_snapshots.front().Get());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->m_snapshot.m_visibleRange, before);

  // Zoom and scroll requests.
  emit document->ViewRequests().SignalZoomToRangeRequested(88200, 132299, 100);
  EXPECT_EQ(scene.GetFirstVisible(), 88200);
  // The zoom is whole samples a column: the range ends within a sample a
  // column.
  EXPECT_NEAR(double(scene.GetLastVisible()), 132299.0, double(scene.width()));
  emit document->ViewRequests().SignalZoomFactorRequested(1.0);
  EXPECT_EQ(scene.GetZoom().m_samplesPerPixel, 1.0);
  emit document->ViewRequests().SignalPositionVisibleRequested(44100 * 17, true);
  EXPECT_LE(scene.GetFirstVisible(), 44100 * 17);
  EXPECT_GE(scene.GetLastVisible(), 44100 * 17);
  main.SetVisibleRange(TFrameRange(44100, 88199), 0, false, false);

  // After playback the visible view goes back where it stood, or centres
  // on the cursor.
  EXPECT_EQ(view->GetStoredViewPosition(), -1);
  // A stored position is good for one return: stopping with true scrolls to it and resets it to
  // -1, the value for none stored.
  view->SetStoredViewPosition(44100 * 3);
  emit document->ViewRequests().SignalPlaybackStoppedInView(true);
  EXPECT_EQ(scene.GetFirstVisible(), 44100 * 3);
  EXPECT_EQ(view->GetStoredViewPosition(), -1);
  document->MoveCursor(44100 * 15, false);
  emit document->ViewRequests().SignalPlaybackStoppedInView(false);
  const TFrameRange centred = scene.GetVisibleRange();
  // The middle may miss the cursor by a tenth of a second, 4410 frames, as the range need not lie
  // evenly around it.
  EXPECT_LE(std::abs((centred.first + centred.last) / 2 - 44100 * 15), 44100 / 10);
  view->hide();
  // Moves the cursor thirteen seconds away, so that a hidden view which still followed it would
  // show a different range.
  document->MoveCursor(44100 * 2, false);
  emit document->ViewRequests().SignalPlaybackStoppedInView(false);
  EXPECT_EQ(scene.GetVisibleRange(), centred);
  // Mid/Side is left on when the view goes, so the false answer afterwards comes from its removal
  // and not from its setting.
  main.SetChannelDisplay(1);
  // Kept as a key to ask with; after the delete the pointer must not be followed, nor may main and
  // scene be used.
  const IDocumentView* gone = view;
  delete view;
  EXPECT_FALSE(requests.ViewShowsMidSide(gone)) << "a view that goes takes its display along";
  // The document goes after its view, which refers to it, and before the pending audio files are
  // deleted.
  document.reset();
  TAudioFile::DeletePendingAudioFiles();
}

TEST(WaveEditorFunctions, NothingIsMadeFromNothing)
{
  // In place before the first call, because opening a missing file reports to the user and the
  // message has to land here.
  TScopedScriptedMessages presenter;
  EXPECT_EQ(OpenWaveIntoProject(QString(), 0, nullptr, nullptr, QUuid(), TFilePlacement()), nullptr);
  EXPECT_EQ(OpenWaveIntoProject("/nonexistent/x.wav", 0, std::make_unique<TMarkerSequence>(), nullptr,
                                QUuid(), TFilePlacement()),
            nullptr);
  // A document of no frames: the range 0 to 10 lies wholly outside it, so there is nothing to
  // copy.
  std::unique_ptr<TWave> empty = MakeSineDocument(1, kFormatInt16LE, 0);
  // Counted once the empty document exists, so the later comparison shows that failed copies leave
  // no half-made document in the manager.
  const int documents = int(TDocManager::Instance().Documents().size());
  EXPECT_EQ(CopyRangeToNewDocument(nullptr, empty.get(), 0, 10, nullptr, false, false, 1, TFilePlacement()),
            nullptr);
  EXPECT_EQ(CopyRangeToNewDocument(nullptr, nullptr, 0, 10, nullptr, false, false, 1, TFilePlacement()),
            nullptr);
  EXPECT_EQ(int(TDocManager::Instance().Documents().size()), documents);
  EXPECT_EQ(OpenRangeAsNewWave(nullptr, nullptr, 1, false, false, TFilePlacement()), nullptr);
  EXPECT_EQ(GetActiveWaveDisplayType(), 0);
  // The missing file was reported to the user.
  EXPECT_FALSE(presenter->Shown().isEmpty());
  empty.reset();
  TAudioFile::DeletePendingAudioFiles();
}

TEST(TWaveView, TheOverviewShowsTheWholeFileUnlessItsAutoZoomIsOff)
{
  // The preferences are global and changed in place below; the copy is written back at the end,
  // after both harnesses are gone. The checks between are EXPECTs, which do not leave the test
  // early and skip that step.
  const TWaveViewPreferences saved = WaveViewPreferences();
  WaveViewPreferences().openWaveSec = 10;
  WaveViewPreferences().displayWholeWave = false;
  constexpr frame_t kFrames = 44100 * 60;
  for (const bool autoZoom : {true, false}) {
    WaveViewPreferences().autoZoomOverview = autoZoom;
    TViewHarness h(1, kFrames);
    const TFrameRange shown = h.view->GetSecondaryScene()->GetVisibleRange();
    // The last frame belongs to the range, hence the one added.
    const frame_t frames = shown.last - shown.first + 1;
    if (autoZoom)
      EXPECT_GE(frames, kFrames) << "the whole minute";
    else
      EXPECT_LE(frames, 44100 * 11) << "about the main view's ten seconds";
    const TFrameRange main = h.Scene().GetVisibleRange();
    // Eleven seconds, 485100 frames, leaves a second of slack over the ten asked for, as the range
    // need not come out exact.
    EXPECT_LE(main.last - main.first + 1, 44100 * 11) << "the main view keeps its duration";
  }
  WaveViewPreferences() = saved;
}

namespace {

// The region each paint event of a widget asks for.
class TPaintedRegion : public QObject
{
public:
  // Collects from this moment on, so it is created after earlier repaints have settled. Qt drops
  // the filter when this object is destroyed.
  explicit TPaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      region += static_cast<QPaintEvent*>(event)->region();
    // False passes the event on, so the widget still paints as usual while it is watched.
    return false;
  }
  QRegion region;
};

} // namespace

// A blink shows or hides the edit cursor and nothing else: each scene
// repaints the cursor's few columns, not its waveform, twice a second.
TEST(TWaveView, ABlinkRepaintsOnlyTheColumnsOfTheEditCursor)
{
  TViewHarness h(2, 44100 * 4);
  h.document->SetCursor(h.document->GetSelectedChannels(), 44100, false, false);
  h.view->RestartCursorBlink(true);
  Settle();
  for (TWaveScene* scene : {h.view->GetMainScene(), h.view->GetSecondaryScene()}) {
    SCOPED_TRACE(scene == h.view->GetMainScene() ? "main" : "overview");
    const qint64 column = scene->SampleToColumn(44100, TWaveScene::kNoClamp);
    // At least ten columns from either edge, so the repainted strip is not cut short by the border
    // of the scene.
    ASSERT_GT(column, 10);
    ASSERT_LT(column, scene->width() - 10);
    TPaintedRegion painted(scene);
    h.view->BlinkCursor(true);
    Settle();
    const QRect bounds = painted.region.boundingRect();
    ASSERT_FALSE(bounds.isEmpty()) << "the blink repaints the cursor";
    // The bounding box covers all paint events since the filter was set, so a stray repaint
    // elsewhere would widen it past 8 columns.
    EXPECT_LE(bounds.width(), 8);
    EXPECT_LE(bounds.left(), column);
    EXPECT_GE(bounds.right(), column);
  }
  // Moving the cursor still repaints where it was and where it is.
  TPaintedRegion painted(h.view->GetMainScene());
  // The cursor goes from one second to three, so the old and the new column lie far apart and both
  // have to be in the region.
  h.document->SetCursor(h.document->GetSelectedChannels(), 3 * 44100, false, false);
  Settle();
  const qint64 now = h.view->GetMainScene()->SampleToColumn(3 * 44100, TWaveScene::kNoClamp);
  const qint64 before = h.view->GetMainScene()->SampleToColumn(44100, TWaveScene::kNoClamp);
  EXPECT_TRUE(painted.region.contains(QPoint(int(now), 100)));
  EXPECT_TRUE(painted.region.contains(QPoint(int(before), 100)));
}

TEST(TWaveView, TheDocumentTellsPositionsAsItsMainRulerShowsThem)
{
  EXPECT_TRUE(MakeSineDocument(1, kFormatInt16LE, 44100)->Media().FormatTime(44100).isEmpty())
      << "a document no view shows has no format to tell a position in";

  TViewHarness h(2);
  const QString clock = h.Doc().Media().FormatTime(44100);
  EXPECT_FALSE(clock.isEmpty());
  EXPECT_EQ(clock, h.Scene().GetTimeFormat().FormatPosition(44100, true));

  // A copy: choosing samples here changes nothing until SetTimeFormat hands it to the scene.
  TTimeFormat samples = h.Scene().GetTimeFormat();
  samples.SelectUnit(k_unitSamples);
  h.Scene().SetTimeFormat(samples);
  EXPECT_EQ(h.Doc().Media().FormatTime(44100), samples.FormatPosition(44100, true));
  // Makes sure the two units write this position differently, without which the check above could
  // pass on a text left from before.
  EXPECT_NE(h.Doc().Media().FormatTime(44100), clock);

  // The overview is set to the clock while the main ruler stays on samples, so a document that
  // followed the last ruler changed would give the clock text.
  TTimeFormat overview = h.view->GetSecondaryScene()->GetTimeFormat();
  overview.SelectUnit(k_unitClock);
  h.view->GetSecondaryScene()->SetTimeFormat(overview);
  EXPECT_EQ(h.Doc().Media().FormatTime(44100), samples.FormatPosition(44100, true))
      << "the overview's ruler is not the main one";
}
