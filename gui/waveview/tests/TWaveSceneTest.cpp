#include "foundation/base/THook.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/KeptTextLayouts.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/tests/TFakePlayback.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <QBackingStore>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

TEST(TWaveScene, BandsOfOneAndTwoChannels)
{
  for (int channels : {1, 2}) {
    TViewHarness h(channels);
    TWaveScene& scene = h.Scene();
    const TWaveLayout& l = scene.GetLayout();
    const int height = scene.height();
    const int top = l.rulerHeight;
    EXPECT_EQ(l.top, top);
    if (channels == 2) {
      EXPECT_EQ(l.divider, top + (height - top) / 2 - 1);
      EXPECT_EQ(l.channelHeight, (height - top) / 2 - 10);
      EXPECT_EQ(l.bandTop[1], l.divider + 5);
      EXPECT_EQ(l.bandBottom[1], l.divider + l.channelHeight + 4);
    } else {
      EXPECT_EQ(l.divider, -1);
      EXPECT_EQ(l.channelHeight, (height - top) - 10);
      EXPECT_EQ(l.bandTop[1], -1);
    }
    EXPECT_EQ(l.bandTop[0], top + 5);
    EXPECT_EQ(l.centreLine[0], top + l.halfHeight + 5);
    EXPECT_EQ(l.bandBottom[0], top + l.channelHeight + 4);
  }
}

TEST(TWaveScene, OpensOnTheWholeShortFileAndConvertsLevels)
{
  TViewHarness h(2, 44100 * 4);
  TWaveScene& scene = h.Scene();
  ASSERT_TRUE(scene.GetZoom().IsSet());
  EXPECT_EQ(scene.GetFirstVisible(), 0);
  // Four seconds are shorter than the opening ten: all of it, plus 5 %.
  EXPECT_GE(scene.GetLastVisible(), 44100 * 4 + 44100 * 4 / 20 - scene.GetZoom().PixelToSampleCeil(1) - 1);
  const int y = scene.LevelToY(0, 0.5);
  EXPECT_NEAR(scene.YToLevel(0, y), 0.5, 1.0 / scene.GetLayout().halfHeight);
  EXPECT_EQ(scene.LevelToY(0, 0), scene.GetLayout().centreLine[0]);
  EXPECT_TRUE(scene.IsVerticalViewReset());
  EXPECT_TRUE(scene.LevelTextAt(scene.GetLayout().top - 1).isEmpty()); // the ruler band
  EXPECT_FALSE(scene.LevelTextAt(y).isEmpty());
}

TEST(TWaveScene, PaintsTheRulerBandWithTicksAndLabels)
{
  for (bool secondary : {false, true}) {
    TViewHarness h(2, 44100 * 4);
    TWaveScene& scene = secondary ? *h.Secondary().GetScene() : h.Scene();
    const TWaveLayout& l = scene.GetLayout();
    ASSERT_GT(l.rulerHeight, 0);
    const QImage image = scene.grab().toImage();
    // The marker row is filled too, never left as the image's black.
    EXPECT_GT(image.pixelColor(scene.width() / 2, 1).lightness(), 200) << secondary;
    const QRect timeRow = l.RectFromArea3();
    // Mostly a light background (the overview's scheme has its own), with
    // dark ticks and labels on it.
    int backgroundPixels = 0, inkColumns = 0;
    for (int x = 0; x < scene.width(); ++x) {
      bool ink = false;
      for (int y = timeRow.top(); y < timeRow.bottom(); ++y) {
        const QColor c = image.pixelColor(x, y);
        backgroundPixels += c.lightness() > 200;
        ink = ink || c.lightness() < 128;
      }
      inkColumns += ink;
    }
    EXPECT_GT(backgroundPixels, scene.width() * timeRow.height() / 2) << secondary;
    // Ticks every few dozen pixels and a label beside each major one.
    EXPECT_GT(inkColumns, scene.width() / 20) << secondary;
    EXPECT_LT(inkColumns, scene.width() / 2) << secondary;
  }
}

TEST(TWaveScene, VisibleRangeBeyondTheScrollableLengthKeepsItsSpan)
{
  TViewHarness h(1, 44100 * 4);
  TWaveScene& scene = h.Scene();
  const frame_t length = h.Main().GetScrollableLength(false);
  EXPECT_EQ(scene.SetVisibleRange(length - 100, length + 900, false), 6);
  // The span of 1000 samples ends at the last scrollable sample, fitted.
  EXPECT_EQ(scene.GetFirstVisible(), length - 1 - 1000);
  EXPECT_GE(scene.GetLastVisible(), length - 1 - scene.GetZoom().PixelToSampleCeil(1));
  scene.SetVisibleRange(1000, 2000, true);
  EXPECT_EQ(scene.SetVisibleRange(scene.GetFirstVisible(), scene.GetLastVisible(), false), 0); // unchanged
}

TEST(TWaveScene, ANonPositiveZoomMeansOneToOne)
{
  TViewHarness h(1);
  TWaveScene& scene = h.Scene();
  scene.SetZoom(-1, 0, true, -3);
  EXPECT_EQ(scene.GetZoom().m_samplesPerPixel, 1.0);
  EXPECT_EQ(scene.GetLastVisible() - scene.GetFirstVisible() + 1, scene.width());
  // An anchor stays under its column.
  scene.SetZoom(40000, 100, false, 4.0);
  EXPECT_EQ(scene.ColumnToSample(qint64(100)), 40000);
}

TEST(TWaveScene, PageModeJumpsWhenThePlaybackCursorLeaves)
{
  TWaveEditorPreferences page;
  page.scrollOnPlay = 1;
  TTestWaveEditorPreferences preferences(page);
  TViewHarness h(1, 44100 * 60);
  TWaveScene& scene = h.Scene();
  h.Main().SetVisibleRange(TFrameRange(0, 44099), 0, false, false);
  const frame_t last = scene.GetLastVisible();
  EXPECT_FALSE(scene.TrackPosition(last / 2, -1, 1, true) && scene.GetFirstVisible() != 0);
  EXPECT_EQ(scene.GetFirstVisible(), 0);
  EXPECT_TRUE(scene.TrackPosition(last + 10, -1, 1, true));
  EXPECT_EQ(scene.GetFirstVisible(), last + 10);
}

namespace {

} // namespace

// The engine moves on between the view's poll and the scene's paint; a line
// drawn at the newer position would lie outside the rectangles the next poll
// repaints, and stay behind on screen.
TEST(TWaveScene, ThePlaybackCursorIsDrawnWhereTheViewTrackedIt)
{
  TWaveEditorPreferences still;
  still.scrollOnPlay = 0;
  TTestWaveEditorPreferences preferences(still);
  TFakePlayback playback; // plays every document, at the position the test publishes
  playback.m_playsEveryDocument = true;
  TViewHarness h(1, 44100 * 60);
  TWaveScene& scene = h.Scene();
  h.Main().SetVisibleRange(TFrameRange(0, 44099), 0, false, false);
  const QColor cursor = h.Main().GetColorScheme().playbackCursor;
  const frame_t tracked = h.At(scene.width() / 4);
  const frame_t published = h.At(scene.width() / 2);
  playback.m_position = tracked;
  scene.TrackPosition(tracked, -1, 1, false);
  playback.m_position = published;
  const QImage image = scene.grab().toImage();
  const int y = scene.height() / 2;
  EXPECT_EQ(image.pixelColor(h.Column(tracked), y), cursor);
  EXPECT_NE(image.pixelColor(h.Column(published), y), cursor);
}

TEST(TWaveScene, CentredModeFollowsOnceTheCursorReachesTheMiddle)
{
  TWaveEditorPreferences centred;
  centred.scrollOnPlay = 2; // kept as 3
  TTestWaveEditorPreferences preferences(centred);
  TViewHarness h(1, 44100 * 60);
  TWaveScene& scene = h.Scene();
  h.Main().SetVisibleRange(TFrameRange(0, 44099), 0, false, false);
  const TViewZoom zoom = scene.GetZoom();
  const int w = scene.width();
  // Left of the middle the view stays at the start.
  scene.TrackPosition(zoom.PixelToSample(w / 4), -1, 1, true);
  EXPECT_EQ(scene.GetFirstVisible(), 0);
  // Beyond it the position is kept in the middle.
  const frame_t position = zoom.PixelToSample(w);
  EXPECT_TRUE(scene.TrackPosition(position, -1, 1, true));
  EXPECT_EQ(scene.FirstVisibleColumn(), zoom.SampleToPixel(position) - w / 2);
}

TEST(TWaveScene, SceneStateRoundTripsAndAnotherDisplayIndexReadsAsZero)
{
  TWaveSceneState state;
  state.verticalZoom = 4;
  state.visibleRange = TFrameRange(1000, 5000);
  state.displayIndex = 3;
  state.timeFormat.offset = 77;
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream out(mode, "Test");
    state.WriteState(out, "ws");
    TTaggedInputStream in(mode, out.GetAsByteArray());
    TWaveSceneState read;
    ASSERT_TRUE(read.RestoreState(in, "ws"));
    EXPECT_EQ(read.verticalZoom, 4);
    EXPECT_EQ(read.visibleRange, TFrameRange(1000, 5000));
    EXPECT_EQ(read.displayIndex, 3);
    EXPECT_EQ(read.timeFormat.offset, 77);
    TWaveSceneState missing;
    TTaggedInputStream empty(mode, TTaggedOutputStream(mode, "Test").GetAsByteArray());
    EXPECT_FALSE(missing.RestoreState(empty, "ws"));
    EXPECT_EQ(missing.visibleRange, TFrameRange(0, 44100));
  }
  TWaveViewMemento memento;
  memento.m_mainControlMemento.m_sceneState = state;
  TViewHarness h(1, 44100 * 4, kFormatInt16LE, QSize(800, 600), &memento);
  EXPECT_EQ(h.Scene().GetDisplayIndex(), 0);
  EXPECT_EQ(h.Scene().GetVerticalZoom(), 4);
  EXPECT_EQ(h.Scene().GetFirstVisible(), 1000);
}

namespace {

// The columns and rows where two pictures of the same scene differ.
struct TDifference
{
  int pixels = 0;
  QRect box;
};

TDifference Difference(const QImage& a, const QImage& b, const QRect& within)
{
  TDifference d;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        ++d.pixels;
        d.box |= QRect(x, y, 1, 1);
      }
  return d;
}

} // namespace

TEST(TWaveScene, MarkersShowTheirLineThroughEveryChannelAndTheirNameBesideTheMarkerBar)
{
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    TViewHarness h(channels, 44100 * 4);
    TWaveScene& scene = h.Scene();
    const TWaveLayout& l = scene.GetLayout();
    const QImage before = scene.grab().toImage();
    const frame_t named = 44100, unnamed = 3 * 44100;
    TMarkerSequence& markers = *h.Doc().GetMarkerSequence();
    markers.InsertSorted(std::make_unique<TMarker>("Verse", QString(), named, kMarkerGeneric, 0, 0));
    markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), unnamed, kMarkerGeneric, 0, 0));
    h.Doc().NotifyViews(0);
    const QImage after = scene.grab().toImage();
    for (frame_t position : {named, unnamed}) {
      const int t = h.Column(position);
      // The line: in the marker's column from the marker bar to the bottom.
      const TDifference line = Difference(before, after, QRect(t, l.top, 1, l.bottom - l.top));
      EXPECT_GT(line.pixels, (l.bottom - l.top) * 9 / 10) << position;
      // Its name: to the right of the icon, inside the marker bar.
      const TDifference label = Difference(before, after, QRect(t + 7, 0, 30, l.rulerRowHeight));
      if (position == named)
        EXPECT_GT(label.pixels, 10);
      else
        EXPECT_EQ(label.pixels, 0);
    }
  }
}

// The first paint of a file without markers draws the playback anchor
// only, and leaves the shared images unloaded; the first marker loads them
// and its flag is drawn from them.
TEST(TWaveScene, AFileWithoutMarkersPaintsWithoutLoadingTheSharedImages)
{
  const std::shared_ptr<TSharedAppPixmaps> shared = MakeSharedAppPixmaps();
  TViewHarness h(2, 44100 * 4);
  TWaveScene& scene = h.Scene();
  const QImage plain = scene.grab().toImage();
  EXPECT_FALSE(shared->IsLoaded()) << "a file without markers loaded every shared image";
  EXPECT_FALSE(shared->AnchorHint().isNull());

  const frame_t at = 44100;
  h.Doc().GetMarkerSequence()->InsertSorted(
      std::make_unique<TMarker>(QString(), QString(), at, kMarkerGeneric, 0, 0));
  h.Doc().NotifyViews(0);
  const QImage marked = scene.grab().toImage();
  ASSERT_TRUE(shared->IsLoaded());
  const TWaveLayout& l = scene.GetLayout();
  // The flag sits in the marker bar at the marker's column.
  EXPECT_GT(
      Difference(plain, marked, QRect(h.Column(at), 0, TAppPixmaps::kMarkerPixmapSize, l.rulerRowHeight))
          .pixels,
      10);
}

TEST(TWaveScene, EveryChannelOfAFileOfMoreThanTwoHasItsOwnLane)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  for (qint32 format : {kFormatInt16LE, kFormatInt24LE, kFormatFloat32LE}) {
    SCOPED_TRACE(format);
    const auto silent = [](int, frame_t) { return 0.0f; };
    TViewHarness quiet(
        WaveTestAudio::OpenGeneratedWave(folder.filePath("quiet.wav"), 6, format, 44100, silent));
    const QImage silence = quiet.Scene().grab().toImage();
    // Only the fourth channel sounds: only the fourth lane shows it.
    const auto fourth = [](int channel, frame_t i) {
      return channel == 3 ? float(0.7 * std::sin(2 * M_PI * 300 * double(i) / 44100)) : 0.0f;
    };
    TViewHarness h(WaveTestAudio::OpenGeneratedWave(folder.filePath("fourth.wav"), 6, format, 44100, fourth));
    TWaveScene& scene = h.Scene();
    ASSERT_EQ(scene.GetBandCount(), 6);
    const QImage image = scene.grab().toImage();
    for (int lane = 0; lane < 6; ++lane) {
      const QRect rect =
          scene.GetLayout().GetLaneRect(lane) & QRect(0, 0, h.Column(44100 - 1), scene.height());
      const int changed = Difference(silence, image, rect).pixels;
      if (lane == 3)
        EXPECT_GT(changed, rect.width() * rect.height() / 4) << lane;
      else
        EXPECT_EQ(changed, 0) << lane;
    }
  }
}

// A view opened where one of the same size closed paints into that view's
// image memory: what it shows must not depend on what the memory held.
TEST(TWaveScene, AViewOpenedWhereAnotherClosedShowsNothingOfIt)
{
  auto panesAfter = [](int closedChannels, bool closedMarked) {
    {
      TViewHarness closed(closedChannels, 44100 * 4);
      if (closedMarked) {
        closed.Doc().GetMarkerSequence()->InsertSorted(
            std::make_unique<TMarker>("Verse", QString(), 44100, kMarkerGeneric, 0, 0));
        closed.Doc().NotifyViews(0);
      }
      (void)closed.Scene().grab(); // painted whole: only the memory it leaves matters
    }
    TViewHarness opened(2, 44100 * 2);
    return std::array<QImage, 2>{opened.Scene().grab().toImage(),
                                 opened.view->GetSecondaryScene()->grab().toImage()};
  };
  const std::array<QImage, 2> afterItsLike = panesAfter(2, false);
  const std::array<QImage, 2> afterAnother = panesAfter(6, true);
  EXPECT_EQ(afterAnother[0], afterItsLike[0]);
  EXPECT_EQ(afterAnother[1], afterItsLike[1]);
}

// Painting again draws the rulers' labels from their kept layouts and
// pictures and the scroll bars from their kept pictures: the panes and the
// view show the very pixels of a paint from scratch.
TEST(TWaveScene, LaterPaintsShowThePixelsOfAPaintFromScratch)
{
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    TViewHarness first(channels, 44100 * 4);
    first.Doc().GetMarkerSequence()->InsertSorted(
        std::make_unique<TMarker>("Verse", QString(), 44100, kMarkerGeneric, 0, 0));
    first.Doc().NotifyViews(0);
    TWaveScene& overviewScene = *first.view->GetSecondaryScene();
    auto paint = [&] {
      first.Scene().RefreshWaveform();
      overviewScene.RefreshWaveform();
      return std::array<QImage, 3>{first.Scene().grab().toImage(), overviewScene.grab().toImage(),
                                   first.view->grab().toImage()};
    };
    TKeptTextLayouts::ForgetAll();
    const std::array<QImage, 3> fromScratch = paint();
    for (int round = 0; round < 2; ++round) {
      const std::array<QImage, 3> again = paint();
      EXPECT_EQ(again[0], fromScratch[0]) << round;
      EXPECT_EQ(again[1], fromScratch[1]) << round;
      EXPECT_EQ(again[2], fromScratch[2]) << round;
    }
  }
}

// A pane's first picture goes straight into the window's pixels, and its
// image cache paints its own right after: the window showed the pixels that
// the paints copying from the cache show.
TEST(TWaveScene, TheFirstPictureInTheWindowIsTheCachedOne)
{
  // The window as the program's main window, telling when a paint pass ends.
  class TWindow : public QWidget
  {
  public:
    std::function<void()> afterPass;

  protected:
    bool event(QEvent* event) override
    {
      const bool handled = QWidget::event(event);
      if (event->type() == QEvent::UpdateRequest && afterPass)
        afterPass();
      return handled;
    }
  };
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    std::unique_ptr<TWave> document = MakeSineDocument(channels, kFormatInt16LE, 44100 * 4);
    TWindow window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.resize(900, 600);
    window.show();
    Settle();
    auto* view = new TWaveView(&window, document.get(), nullptr);
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    layout->addWidget(view);
    const std::array<TWaveScene*, 2> scenes{view->GetMainScene(), view->GetSecondaryScene()};
    std::array<QImage, 2> shown;
    window.afterPass = [&] {
      for (size_t k = 0; k < scenes.size(); ++k) {
        if (!shown[k].isNull() || scenes[k]->GetWindowPictures() == 0)
          continue;
        QBackingStore* store = window.backingStore();
        ASSERT_EQ(store->paintDevice()->devType(), int(QInternal::Image));
        const QRect area(scenes[k]->mapTo(&window, QPoint(0, 0)), scenes[k]->size());
        shown[k] = static_cast<const QImage*>(store->paintDevice())->copy(area);
      }
    };
    view->show();
    for (int i = 0; i < 50 && (shown[0].isNull() || shown[1].isNull()); ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.afterPass = nullptr;
    Settle(); // the caches paint their pictures
    for (size_t k = 0; k < scenes.size(); ++k) {
      SCOPED_TRACE(k);
      ASSERT_FALSE(shown[k].isNull());
      EXPECT_EQ(scenes[k]->GetWindowPictures(), 1);
      const QImage cached = scenes[k]->grab().toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(shown[k].convertToFormat(QImage::Format_RGB32), cached);
      // A change paints the cache again, not the window.
      scenes[k]->RefreshWaveform();
      EXPECT_EQ(scenes[k]->grab().toImage().convertToFormat(QImage::Format_RGB32), cached);
      EXPECT_EQ(scenes[k]->GetWindowPictures(), 1);
    }
    delete view;
    document.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
}
