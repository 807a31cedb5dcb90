/*
 * Checks how the wave control follows resizes of its scene, when it counts as active for a
 * document, and which time format it prints with. Most tests work on a view built by TViewHarness;
 * the one for a control without width builds its own so that initialisation never completes.
 */
#include "gui/appkit/TView.h"
#include "gui/waveview/tests/WaveViewFixtures.h"

#include <gtest/gtest.h>

TEST(TWaveControl, ResizesKeepTheZoomOnceStartedAndIgnoreRepeats)
{
  TViewHarness h(1, 44100 * 60);
  TWaveControl& control = h.Main();
  ASSERT_TRUE(control.IsInitializationDone());
  const TViewZoom zoom = h.Scene().GetZoom();
  const frame_t first = h.Scene().GetFirstVisible();
  h.view->resize(h.view->width() + 100, h.view->height());
  Settle();
  EXPECT_EQ(h.Scene().GetZoom(), zoom); // the range follows the width
  EXPECT_EQ(h.Scene().GetFirstVisible(), first);
  // The last visible frame is inclusive, hence the + 1; a partly shown sample at the right edge
  // counts through the rounding up.
  EXPECT_EQ(h.Scene().GetLastVisible() - first + 1, zoom.PixelToSampleCeil(h.Scene().width()));
  const TFrameRange range = h.Scene().GetVisibleRange();
  control.OnSceneResized(h.Scene().width()); // a repeat through the event filter does nothing
  QResizeEvent same(h.Scene().size(), h.Scene().size());
  // sendEvent delivers at once and does not take ownership, so the event may live on the stack and
  // the range can be read directly.
  QApplication::sendEvent(&h.Scene(), &same);
  EXPECT_EQ(h.Scene().GetVisibleRange(), range);
  // Queued twice, the end of initialisation does its work once.
  control._InitializationFullyDone();
  control._InitializationFullyDone();
  EXPECT_EQ(h.Scene().GetVisibleRange(), range);
}

TEST(TWaveControl, AControlWithoutWidthIgnoresResizes)
{
  std::unique_ptr<TWave> document = MakeSineDocument(1, kFormatInt16LE, 44100);
  auto* view = new TWaveView(nullptr, document.get(), nullptr);
  TWaveControl* control = view->GetMainControl();
  ASSERT_EQ(control->width() == 0 || !view->isVisible(), true);
  control->resize(0, 200);
  // The scene reports a usable width while the control itself has none; the zoom must stay unset.
  control->OnSceneResized(400);
  EXPECT_FALSE(view->GetMainScene()->GetZoom().IsSet());
  EXPECT_FALSE(control->IsInitializationDone());
  // The view was given a raw pointer to the document, so it goes first.
  delete view;
  document.reset();
  TAudioFile::DeletePendingAudioFiles();
}

TEST(TWaveControl, TheActiveControlIsOnlyOfAnAudioFileView)
{
  TViewHarness h(1);
  EXPECT_EQ(GetActiveWaveControl(nullptr), nullptr);
  h.document->SetCurrentView(h.view);
  EXPECT_EQ(GetActiveWaveControl(h.document.get()), &h.Main());
  TView other(h.document.get());
  h.document->SetCurrentView(&other);
  EXPECT_EQ(GetActiveWaveControl(h.document.get()), nullptr);
}

TEST(TWaveControl, PositionsAndLengthsUseTheScenesTimeFormat)
{
  TViewHarness h(1);
  TTimeFormat format;
  EXPECT_TRUE(h.Main().GetTimeFormat(format));
  EXPECT_EQ(format, h.Scene().GetTimeFormat());
  // Compared with the format's own output and not with fixed text, so the check holds for
  // whichever format the scene uses.
  EXPECT_EQ(h.Main().FormatPosition(44100), format.FormatPosition(44100, true));
  EXPECT_EQ(h.Main().FormatLength(22050), format.FormatLength(22050));
}
