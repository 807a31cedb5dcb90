/*
 * Checks when the backstage view redraws its thumbnail of the active document view. A view that
 * paints itself in one flat colour stands for the audio file, so a single pixel of the thumbnail
 * tells which repaint it comes from. A style switch must refresh the thumbnail through the event
 * loop, and only while the backstage is shown.
 */
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/TView.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

namespace {

// A view of an audio file in one colour.
class TColourView : public TView
{
public:
  using TView::TView;
  QColor colour = Qt::red;

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

class ThumbnailTest : public BackstageFixture
{
protected:
  ThumbnailTest() { m_window.resize(900, 700), m_window.show(); }
  // Leaves no active view behind; the test without one depends on that.
  ~ThumbnailTest() override { TDocManager::Instance().SetActiveView(nullptr); }

  QColor ThumbnailColour() const
  {
    return m_view.ThumbnailWidget()->pixmap(Qt::ReturnByValue).toImage().pixelColor(10, 10);
  }

  QWidget m_window;
  // Built with the address of m_window, which therefore has to be declared first.
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr};
};

} // namespace

TEST_F(ThumbnailTest, AStyleSwitchRepaintsTheThumbnailOfAnAudioFileViewLater)
{
  TWave document(TSamplePattern(0, 2, true, 44100), false, "take");
  // Declared after the document, so that the view is destroyed first.
  TColourView wave(&document, &m_window);
  wave.resize(320, 180);
  TDocManager::Instance().SetActiveView(&wave);
  m_view._Show();
  ASSERT_TRUE(m_view.ThumbnailWidget()->isVisible());
  EXPECT_EQ(ThumbnailColour(), QColor(Qt::red));

  wave.colour = Qt::blue;
  emit TWaveSignaler::Instance().SignalPossibleStyleSwitch();
  EXPECT_EQ(ThumbnailColour(), QColor(Qt::red)) << "not inside the signal";
  // Runs the refresh that the signal only queued.
  QCoreApplication::processEvents();
  EXPECT_EQ(ThumbnailColour(), QColor(Qt::blue));

  // Hidden, the thumbnail is left alone.
  m_view._Hide();
  wave.colour = Qt::green;
  emit TWaveSignaler::Instance().SignalPossibleStyleSwitch();
  QCoreApplication::processEvents();
  EXPECT_EQ(ThumbnailColour(), QColor(Qt::blue));
}

TEST_F(ThumbnailTest, WithoutAnActiveViewThereIsNoThumbnail)
{
  m_view._Show();
  EXPECT_FALSE(m_view.ThumbnailWidget()->isVisible());
}
