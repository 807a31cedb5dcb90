/*
 * Checks the wave view's status bar, whose indicators are made late: at the first paint, or
 * earlier if an accessor such as CursorButton() asks for one. The tests compare both ways of
 * making them, then cover state set beforehand, a view that is never shown, clicks passed on to
 * the window signaler, and narrow widths. Because asking for a button creates the bar's contents,
 * a test that checks late creation must look at the bar's children before it touches an accessor.
 */
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/waveview/tests/WaveViewFixtures.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// What a status-bar button shows and says.
struct TButtonFace
{
  QString text, toolTip, whatsThis;
  QImage icon;
  bool visible = false;
  QRect geometry;

  // Copies everything out of the button, so a face stays comparable after the button changes. The
  // icon is rendered to a 12 by 12 image because QIcon has no equality operator, while QImage
  // compares pixels.
  explicit TButtonFace(QToolButton* button)
      : text(button->text()), toolTip(button->toolTip()), whatsThis(button->whatsThis()),
        icon(button->icon().pixmap(12, 12).toImage()), visible(button->isVisible()),
        geometry(button->geometry())
  {
  }
  bool operator==(const TButtonFace& other) const
  {
    return text == other.text && toolTip == other.toolTip && whatsThis == other.whatsThis &&
           icon == other.icon && visible == other.visible && geometry == other.geometry;
  }
};

// The order is fixed, since the tests index the result: 0 cursor, 1 range, 2 key, 3 zoom, 4
// properties, 5 master section. Calling this also makes the indicators if they don't exist yet.
std::vector<TButtonFace> Faces(TWaveView& view)
{
  std::vector<TButtonFace> faces;
  for (QToolButton* button :
       {static_cast<QToolButton*>(view.CursorButton()), static_cast<QToolButton*>(view.RangeButton()),
        static_cast<QToolButton*>(view.KeyButton()), static_cast<QToolButton*>(view.ZoomButton()),
        static_cast<QToolButton*>(view.PropertiesButton()), view.MasterSectionButton()})
    faces.emplace_back(button);
  return faces;
}

// Returns a shown and settled view that the caller owns. With madeAtOnce the indicators are
// created before the first paint, otherwise they are left to appear by themselves.
TWaveView* ShownView(TWave& document, bool madeAtOnce)
{
  auto* view = new TWaveView(nullptr, &document, nullptr);
  // Closing must not delete the view, because the caller's smart pointer deletes it too.
  view->setAttribute(Qt::WA_DeleteOnClose, false);
  if (madeAtOnce)
    view->CursorButton();
  view->resize(900, 500);
  view->show();
  Settle();
  return view;
}

} // namespace

TEST(WaveViewStatusBar, MadeAfterTheFirstPaintAsItWasMadeAtOnce)
{
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    std::unique_ptr<TWave> document = MakeSineDocument(channels, kFormatInt24LE, 48000);
    document->SetSelection(100, 4099, false);
    std::unique_ptr<TWaveView> late(ShownView(*document, false));
    std::unique_ptr<TWaveView> early(ShownView(*document, true));
    // The status bar filled in without an access from outside.
    ASSERT_EQ(late->GetStatusBar()->findChildren<TStatusBarLabel*>().size(), 5);
    // Taken only after the child count above, as these accessors would fill the bar themselves and
    // hide a missing late creation.
    const std::vector<TButtonFace> faces = Faces(*late);
    ASSERT_TRUE(faces == Faces(*early));
    EXPECT_EQ(faces[0].toolTip, "Audio Information at Edit Cursor");
    EXPECT_EQ(faces[1].toolTip, "Audio Selection Indicator");
    EXPECT_EQ(faces[2].toolTip, "Sampler Key Indicator");
    EXPECT_EQ(faces[3].toolTip, "Zoom Indicator");
    EXPECT_EQ(faces[4].toolTip, "Audio File Properties");
    EXPECT_EQ(faces[5].toolTip, "Bypass Master Section");
    for (const TButtonFace& face : faces) {
      EXPECT_TRUE(face.visible) << face.toolTip.toStdString();
      EXPECT_FALSE(face.whatsThis.isEmpty()) << face.toolTip.toStdString();
    }
    // The selection 100 to 4099 includes both ends, so its length is 4099 - 100 + 1 = 4000
    // samples.
    EXPECT_EQ(faces[1].text, late->GetMainScene()->GetTimeFormat().FormatLength(4000));
    EXPECT_EQ(faces[3].text, late->GetMainScene()->GetZoom().GetZoomText());
    EXPECT_EQ(late->PositionLabel()->geometry(), early->PositionLabel()->geometry());
    // The panes kept their places when the bar filled in.
    EXPECT_EQ(late->GetStatusBar()->height(), 23);
    EXPECT_EQ(late->GetMainControl()->geometry(), early->GetMainControl()->geometry());
    EXPECT_EQ(late->GetSecondaryControl()->geometry(), early->GetSecondaryControl()->geometry());
    // The indicators follow the document from then on.
    document->MoveCursor(1234, true);
    // The cursor moved after both views were built, so the text shows that a late-made indicator
    // is connected to the document and not just filled in once.
    EXPECT_EQ(late->CursorButton()->text(),
              late->GetMainScene()->GetTimeFormat().FormatPosition(1234, true, 0));
  }
}

TEST(WaveViewStatusBar, StateSetBeforeItIsMadeIsShown)
{
  std::unique_ptr<TWave> document = MakeSineDocument(2, kFormatInt16LE, 44100);
  auto* view = new TWaveView(nullptr, document.get(), nullptr);
  view->setAttribute(Qt::WA_DeleteOnClose, false);
  // Editing turned off and the cursor moved before the first paint.
  view->EnableEdit(false);
  // No indicator exists yet to receive this move, so position 777 can only appear later if the
  // button reads the document's state when it is made.
  document->MoveCursor(777, true);
  view->resize(900, 500);
  view->show();
  Settle();
  QStatusBar* bar = view->GetStatusBar();
  ASSERT_EQ(bar->findChildren<TStatusBarLabel*>().size(), 5);
  for (TStatusBarLabel* indicator : bar->findChildren<TStatusBarLabel*>())
    EXPECT_FALSE(indicator->isVisible()) << indicator->toolTip().toStdString();
  EXPECT_FALSE(view->PositionLabel()->isVisible());
  // Found by type through the bar's children. The pointer is kept, so the check after editing is
  // turned on again looks at the same widget.
  const QList<QProgressBar*> progress = bar->findChildren<QProgressBar*>();
  ASSERT_EQ(progress.size(), 1);
  EXPECT_TRUE(progress[0]->isVisible()) << "the busy bar of the running operation";
  // Swaps the two states back: the indicators return and the busy bar hides, without another show
  // or resize.
  view->EnableEdit(true);
  EXPECT_TRUE(view->CursorButton()->isVisible());
  EXPECT_FALSE(progress[0]->isVisible());
  EXPECT_EQ(view->CursorButton()->text(), view->GetMainScene()->GetTimeFormat().FormatPosition(777, true, 0));
  // Deleted by hand while the document is still alive, as the view was given a pointer to it. In
  // the tests that hold the view in a smart pointer, declaring it after the document gives the
  // same order.
  delete view;
}

TEST(WaveViewStatusBar, AViewNeverShownMakesItWhenAskedFor)
{
  std::unique_ptr<TWave> document = MakeSineDocument(1, kFormatFloat32LE, 22050);
  std::unique_ptr<TWaveView> view(new TWaveView(nullptr, document.get(), nullptr));
  view->setAttribute(Qt::WA_DeleteOnClose, false);
  document->MoveCursor(500, true);
  Settle();
  // Settling alone makes nothing here, since the view is never shown and so never painted.
  EXPECT_TRUE(view->GetStatusBar()->findChildren<TStatusBarLabel*>().isEmpty());
  // This first access makes all five indicators, not just the cursor's, and the text already has
  // the earlier move to 500.
  EXPECT_EQ(view->CursorButton()->text(), view->GetMainScene()->GetTimeFormat().FormatPosition(500, true, 0));
  EXPECT_EQ(view->GetStatusBar()->findChildren<TStatusBarLabel*>().size(), 5);
  EXPECT_NE(view->MasterSectionButton(), nullptr);
  // No selection was set in this test, and the range text is a length of 22050 samples.
  EXPECT_EQ(view->RangeButton()->text(), view->GetMainScene()->GetTimeFormat().FormatLength(22050));
}

TEST(WaveViewStatusBar, TheKeyAndPropertiesIndicatorsAskTheMainWindow)
{
  std::unique_ptr<TWave> document = MakeSineDocument(2, kFormatInt24LE, 48000);
  std::unique_ptr<TWaveView> view(ShownView(*document, true));
  TWaveViewWindowSignaler& window = TWaveViewWindowSignaler::Instance();
  QSignalSpy attributes(&window, &TWaveViewWindowSignaler::SignalShowSampleAttributes);
  QSignalSpy properties(&window, &TWaveViewWindowSignaler::SignalEditWaveProperties);
  // The signal is emitted directly instead of simulating a mouse click, so only the connection to
  // the window signaler is tested. The spies' counts add up, which is why the attributes count is
  // still 1 after the second emit.
  emit view->KeyButton()->SignalAnyClick(nullptr);
  EXPECT_EQ(attributes.count(), 1);
  EXPECT_EQ(properties.count(), 0);
  emit view->PropertiesButton()->SignalAnyClick(nullptr);
  EXPECT_EQ(attributes.count(), 1);
  EXPECT_EQ(properties.count(), 1);
}

TEST(WaveViewStatusBar, ANarrowViewDropsIndicatorsAndNeverItsWaveform)
{
  std::unique_ptr<TWave> document = MakeSineDocument(2, kFormatInt24LE, 48000);
  document->SetSelection(100, 4099, false);
  std::unique_ptr<TWaveView> view(ShownView(*document, true));
  // These pointers are used across all the resizes below, so the indicators must be hidden and
  // shown again, not destroyed and remade.
  QToolButton* const indicators[] = {view->CursorButton(), view->RangeButton(), view->KeyButton(),
                                     view->ZoomButton(), view->PropertiesButton()};
  for (QToolButton* indicator : indicators)
    EXPECT_FALSE(indicator->icon().isNull()) << indicator->toolTip().toStdString();
  // What the panes leave of the width beside the waveform, wide and narrow.
  auto besideTheWaveform = [&] { return view->width() - view->GetMainControl()->width(); };
  struct TCase
  {
    int width;
    bool allShown;
  };
  view->resize(1600, 500);
  Settle();
  // The baseline is taken at 1600 pixels, where everything fits. If the bar's minimum width held
  // the window or its panes open at a smaller size, this difference would change.
  const int beside = besideTheWaveform();
  // The width returns to 1600 at the end to check that dropped indicators come back.
  for (const TCase c : {TCase{1600, true}, TCase{800, false}, TCase{600, false}, TCase{1600, true}}) {
    SCOPED_TRACE(c.width);
    view->resize(c.width, 500);
    Settle();
    EXPECT_EQ(besideTheWaveform(), beside) << "the status bar squeezed the waveform";
    EXPECT_EQ(view->width(), c.width);
    QStatusBar* bar = view->GetStatusBar();
    EXPECT_LE(bar->width(), c.width);
    EXPECT_EQ(bar->height(), 23);
    // The bypass button always shows, whole and inside the bar.
    QToolButton* bypass = view->MasterSectionButton();
    EXPECT_TRUE(bypass->isVisible());
    // The button's rectangle is mapped into the bar's coordinates, since its direct parent may be
    // a widget in between.
    const QRect inBar(bypass->mapTo(bar, QPoint(0, 0)), bypass->size());
    EXPECT_TRUE(bar->rect().contains(inBar));
    int shown = 0;
    for (QToolButton* indicator : indicators) {
      if (!indicator->isVisible())
        continue;
      ++shown;
      const QRect place(indicator->mapTo(bar, QPoint(0, 0)), indicator->size());
      EXPECT_TRUE(bar->rect().contains(place)) << indicator->toolTip().toStdString();
      EXPECT_GE(indicator->width(), indicator->sizeHint().width()) << "never cut";
    }
    // Holds in both directions: all five at 1600, and at least one missing at 800 and 600.
    EXPECT_EQ(shown == 5, c.allShown);
    if (!c.allShown) {
      EXPECT_FALSE(view->KeyButton()->isVisible()) << "the key goes first";
      EXPECT_TRUE(view->CursorButton()->isVisible()) << "the cursor goes last";
    }
  }
}
