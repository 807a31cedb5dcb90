#include "gui/montage/tests/MontageFixtures.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/waveview/TMontageViewOptions.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Every scheme in colours of its own, flat (top and bottom alike) and the
// same in both lanes, with an empty-track background of its own: a pixel
// names what was painted there.
QRgb Body(int scheme)
{
  return qRgb(10 + scheme * 9, 200, 40);
}
QRgb Edge(int scheme)
{
  return qRgb(10 + scheme * 9, 40, 200);
}
QRgb SelectedBody(int scheme)
{
  return qRgb(10 + scheme * 9, 100, 20);
}
QRgb HighlightedBody(int scheme)
{
  return qRgb(10 + scheme * 9, 250, 90);
}
const QRgb kTrackBackground = qRgb(30, 30, 30);
const QRgb kSelectedTrackBackground = qRgb(60, 60, 90);

struct TPlainColours
{
  TMontageViewOptions kept = MontageColorSet();
  TPlainColours()
  {
    TMontageViewOptions& set = MontageColorSet();
    for (int s = 0; s < TMontageViewOptions::kSchemeCount; ++s)
      for (TWaveChannelColors& lane : set.schemes[size_t(s)].lanes) {
        lane.backTop = lane.backBottom =
            TStateColors(QColor(Body(s)), QColor(SelectedBody(s)), QColor(HighlightedBody(s)));
        lane.edge = TStateColors(QColor(Edge(s)), QColor(Edge(s)), QColor(Edge(s)));
      }
    set.clipBackground = set.clipBorder =
        TStateColors(QColor(kTrackBackground), QColor(kSelectedTrackBackground), QColor(kTrackBackground));
  }
  ~TPlainColours() { MontageColorSet() = kept; }
};

// A track area over silent sources (their waveform is a line on the axis),
// painted into an image of its size.
struct TPainted : TMontageFixture
{
  TPlainColours colours;
  std::unique_ptr<TMontageView> view;
  QImage image;

  explicit TPainted(int tracks = 2) { AddTracks(tracks); }
  TWave& Silence(frame_t frames, int channels = 2) { return AddWave(frames, channels, kFormatInt16LE, 0.0f); }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  void Show()
  {
    view = ShowView(montage, QSize(1000, 500));
    view->GetTrackLayout().SetVisibleTracks(0, montage.GetTrackCount(), -1);
    Area().SetNeedsLayout();
  }
  void Paint()
  {
    image = QImage(Area().size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    Area().PaintContent(painter, image.rect());
  }
  const TTrackRow& Row(int r) { return view->GetTrackLayout().rows[size_t(r)]; }
  // A pixel of the row two pixels below its top, clear of waveform and name.
  QRgb AtTop(int x, int row = 0) { return image.pixel(x, Row(row).rect.top() + 2); }
};

} // namespace

TEST(TrackAreaPainting, ClipEdgesAndBodiesLieAtTheirComputedColumnsAtEveryZoom)
{
  TPainted p;
  TWave& source = p.Silence(44100 * 60);
  const frame_t start = 44100 * 3 + 17, length = 44100 * 2;
  p.AddClip(source, start, length, 0);
  p.Show();
  // From the whole montage to 16 pixels a sample.
  for (double samplesPerPixel : {4096.0, 441.0, 9.0, 1.0, 1.0 / 16}) {
    SCOPED_TRACE(samplesPerPixel);
    p.Area().SetZoom(start, 100, samplesPerPixel);
    p.Paint();
    // The first column holds the clip's first frame; the last its last one.
    const TViewZoom& zoom = p.Area().GetZoom();
    const frame_t shownFrom = p.Area().FirstVisibleFrame();
    const int first = int(zoom.SampleToPixel(start - shownFrom));
    const qint64 last = zoom.SampleToLastPixel(start + length - 1 - shownFrom);
    ASSERT_GT(first, 0);
    EXPECT_EQ(p.AtTop(first - 1), kTrackBackground);
    EXPECT_EQ(p.AtTop(first), Edge(0));
    if (last < p.image.width()) {
      EXPECT_EQ(p.AtTop(int(last)), Edge(0));
      EXPECT_EQ(p.AtTop(int(last) + 1), kTrackBackground);
      if (last > first + 1)
        EXPECT_EQ(p.AtTop(int(last) - 1), Body(0));
    } else {
      EXPECT_EQ(p.AtTop(p.image.width() - 1), Body(0)); // the end is beyond the view: no edge
    }
    if (last > first + 1)
      EXPECT_EQ(p.AtTop(first + 1), Body(0));
    // The second track holds nothing.
    EXPECT_EQ(p.AtTop(100, 1), kTrackBackground);
  }
}

TEST(TrackAreaPainting, OverlapsAreCrossfadesAndEdgesStayEdges)
{
  TPainted p;
  TWave& source = p.Silence(44100 * 10);
  p.AddClip(source, 0, 1000, 0);
  p.AddClip(source, 600, 1000, 0);
  p.AddClip(source, 700, 100, 0); // a third over the overlap
  p.Show();
  p.Area().SetZoom(0, 0, 4.0);
  p.Paint();
  EXPECT_EQ(p.AtTop(100), Body(0));  // the first alone
  EXPECT_EQ(p.AtTop(150), Edge(0));  // the second's start
  EXPECT_EQ(p.AtTop(160), Body(23)); // both: the crossfade scheme
  EXPECT_EQ(p.AtTop(175), Edge(0));  // the third's start
  EXPECT_EQ(p.AtTop(180), Body(23)); // three stay a crossfade
  EXPECT_EQ(p.AtTop(249), Edge(0));  // the first's end
  EXPECT_EQ(p.AtTop(300), Body(0));  // the second alone
  EXPECT_EQ(p.AtTop(int(p.Area().FrameToX(1600))), kTrackBackground);
}

TEST(TrackAreaPainting, MutedLockedAndColouredClipsTakeTheirSchemes)
{
  TPainted p(3);
  TWave& source = p.Silence(44100);
  TClip* muted = p.AddClip(source, 0, 4000, 0);
  muted->SetFlags(muted->GetFlags() | TClip::kMuted);
  TClip* locked = p.AddClip(source, 0, 4000, 1);
  locked->SetFlags(locked->GetFlags() | TClip::kLocked);
  TClip* coloured = p.AddClip(source, 0, 4000, 2);
  coloured->SetColor(5);
  p.Show();
  p.Area().SetZoom(0, 0, 10.0);
  p.Paint();
  EXPECT_EQ(p.AtTop(200, 0), Body(22));
  EXPECT_EQ(p.AtTop(200, 1), Body(21));
  EXPECT_EQ(p.AtTop(200, 2), Body(5));
  // A muted track mutes its clips too.
  (void)p.montage.GetTrack(2)->SetMute(true, false);
  p.Area().SetNeedsLayout();
  p.Paint();
  EXPECT_EQ(p.AtTop(200, 2), Body(22));
}

TEST(TrackAreaPainting, SelectedClipsAndTheTimeSelectionUseTheirStateColours)
{
  TPainted p;
  TWave& source = p.Silence(44100);
  TClip* clip = p.AddClip(source, 0, 8000, 0);
  clip->Select();
  p.montage.GetTrack(0)->SetInTimeSelection(true);
  p.montage.SetSelection(4000, 5999, false);
  p.Show();
  p.Area().SetZoom(0, 0, 10.0);
  p.Paint();
  EXPECT_EQ(p.AtTop(200), HighlightedBody(0)); // "hil": a selected clip
  EXPECT_EQ(p.AtTop(500), SelectedBody(0));    // "sel": inside the time selection
  EXPECT_EQ(p.AtTop(900), kTrackBackground);
  EXPECT_EQ(p.AtTop(500, 1), kTrackBackground); // the second track takes no part
}

TEST(TrackAreaPainting, ALayoutWithoutRowsPaintsNothing)
{
  TMontageFixture f;
  while (f.montage.GetTrackCount() > 0)
    f.montage.RemoveTrack(0, nullptr, false, nullptr);
  auto view = ShowView(f.montage);
  EXPECT_TRUE(view->GetTrackLayout().rows.empty());
  QImage image(view->GetTrackArea()->size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  view->GetTrackArea()->render(&image);
  EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::magenta));
}

TEST(TrackAreaPainting, TheCursorIsDrawnInsideTheAreaOnlyAndAtItsRightBorder)
{
  TPainted p;
  p.AddClip(p.Silence(44100), 0, 100, 0);
  p.Show();
  TTrackArea& area = p.Area();
  area.SetZoom(0, 0, 1.0);
  const int y = p.Row(0).rect.top() + 5;
  const QColor cursor = QApplication::focusWidget() == &area ? MontageColorSet().focusedCursor
                                                             : MontageColorSet().unfocusedCursor;
  for (const auto& [position, x, drawn] :
       {std::tuple{frame_t(300), 300, true}, std::tuple{frame_t(area.width() - 1), area.width() - 1, true},
        std::tuple{frame_t(area.width() + 100), -1, false}}) {
    SCOPED_TRACE(position);
    p.montage.SetCursor(position, false, false);
    p.view->RestartCursorBlink(true);
    const QImage shown = area.grab().toImage();
    if (drawn)
      EXPECT_EQ(shown.pixelColor(x, y), cursor);
    else
      for (int column = 0; column < shown.width(); column += 1)
        ASSERT_NE(shown.pixelColor(column, y), cursor) << column;
  }
}

TEST(TrackAreaPainting, CueLinesOverClipsAndTheTimeGridOverEmptyPlaces)
{
  TPainted p;
  TClip* clip = p.AddClip(p.Silence(44100), 1000, 8000, 0);
  clip->SetCuePoint(2000); // at frame 3000: column 300
  MontageColorSet().cuePoints = QColor(250, 0, 250);
  MontageColorSet().trackGroups = QColor(0, 250, 250);
  p.montage.Options().showGrid = true;
  p.Show();
  p.Area().SetZoom(0, 0, 10.0);
  p.Paint();
  int cueRows = 0;
  for (int y = p.Row(0).rect.top() + 1; y < p.Row(0).rect.bottom(); ++y)
    cueRows += p.image.pixel(300, y) == qRgb(250, 0, 250);
  EXPECT_GT(cueRows, 3); // dotted
  EXPECT_NE(p.AtTop(299), qRgb(250, 0, 250));
  // Grid lines show on the empty second track, never over the clip.
  int gridOnEmpty = 0, gridOnClip = 0;
  for (int x = 0; x < p.image.width(); ++x) {
    gridOnEmpty += p.AtTop(x, 1) == qRgb(0, 250, 250);
    if (x > 100 && x < 899)
      gridOnClip += p.AtTop(x, 0) == qRgb(0, 250, 250);
  }
  EXPECT_GT(gridOnEmpty, 2);
  EXPECT_EQ(gridOnClip, 0);
}
