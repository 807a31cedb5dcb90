#include "gui/montage/tests/MontageFixtures.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TPluginRef.h"
#include "model/montage/TMontageOptions.h"
#include "model/montage/TPluginSlot.h"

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

TEST(TrackAreaPainting, MarkersShowInTheBandWithTheirLinesAndNamesAndAreMagnetsAtEveryZoom)
{
  TPainted p;
  p.AddClip(p.Silence(44100 * 20), 0, 44100 * 20, 0);
  const QColor markerColour(250, 10, 130);
  MontageColorSet().markers = markerColour;
  const frame_t position = 44100 * 10 + 333;
  TMarkerSequence& markers = *p.montage.GetMarkerSequence();
  markers.InsertSorted(std::make_unique<TMarker>(QStringLiteral("Verse"), QString(), position));
  p.Show();
  const int band = p.Area().MarkerBandHeight();
  const int rulerMiddle = band + p.Area().RulerHeight() / 2;
  // The band's pixels right of the marker's column, where its name is.
  const auto nameInk = [&](int x) {
    int ink = 0;
    for (int dx = 8; dx < 38; ++dx)
      for (int y = 0; y < band - 1; ++y)
        ink += p.image.pixel(x + dx, y) != p.image.pixel(x - 40, y);
    return ink;
  };
  for (double samplesPerPixel : {2000.0, 200.0, 9.0, 0.25}) {
    SCOPED_TRACE(samplesPerPixel);
    p.Area().SetZoom(position, 200, samplesPerPixel);
    p.Paint();
    const int x = int(p.Area().FrameToX(position));
    ASSERT_EQ(x, 200);
    EXPECT_EQ(p.image.pixel(x, rulerMiddle), markerColour.rgb()) << "its line crosses the ruler";
    EXPECT_NE(p.image.pixel(x + 3, rulerMiddle), markerColour.rgb()) << "one pixel wide";
    EXPECT_GT(nameInk(x), 10) << "its name";
    const TMagnetHit hit = p.Area().Magnets().FindMagnet(TMagnetArray::kCursor, x + 1, nullptr, -1,
                                                         TMagnetArray::kMontageMarker);
    ASSERT_NE(hit.magnet, nullptr);
    EXPECT_EQ(hit.magnet->position, position);
    EXPECT_EQ(hit.magnet->owner, markers.At(0));
  }
  // A marker of a type the montage hides is neither drawn nor a magnet.
  markers.SetVisibleTypes(markers.GetVisibleTypes() & ~(1 << kMarkerGeneric));
  p.Paint();
  const int x = int(p.Area().FrameToX(position));
  EXPECT_NE(p.image.pixel(x, rulerMiddle), markerColour.rgb());
  EXPECT_EQ(nameInk(x), 0);
  EXPECT_EQ(p.Area()
                .Magnets()
                .FindMagnet(TMagnetArray::kCursor, x, nullptr, -1, TMagnetArray::kMontageMarker)
                .magnet,
            nullptr);
}

TEST(TrackAreaPainting, EndCueLinesLieTheClipsGapAfterItsEndWhileEndCuesAreMagnets)
{
  TPainted p;
  TClip* clip = p.AddClip(p.Silence(44100 * 10), 1000, 44100, 0);
  const QColor endCueColour(20, 250, 250);
  MontageColorSet().groupCuePoints = endCueColour;
  p.montage.Options().appendGapMs = 500;
  p.Show();
  const auto lineRows = [&](int x) {
    int rows = 0;
    for (int y = p.Row(0).rect.top() + 1; y < p.Row(0).rect.bottom(); ++y)
      rows += p.image.pixel(x, y) == endCueColour.rgb();
    return rows;
  };
  struct TRow
  {
    bool ownGap;
    int gapMs;
    double samplesPerPixel;
  };
  for (const TRow& row :
       {TRow{false, 500, 200.0}, TRow{false, 500, 100.0}, TRow{true, 1500, 200.0}, TRow{true, 1500, 441.0}}) {
    SCOPED_TRACE(testing::Message() << row.gapMs << " ms at " << row.samplesPerPixel);
    clip->SetFlags(row.ownGap ? clip->GetFlags() | TClip::kOwnGap : clip->GetFlags() & ~TClip::kOwnGap);
    clip->SetEndExtension(row.gapMs);
    p.Area().SetZoom(0, 0, row.samplesPerPixel);
    p.Paint();
    const frame_t endCue = clip->GetClipEnd() + 1 + frame_t(row.gapMs) * 44100 / 1000;
    const int x = int(p.Area().FrameToX(endCue));
    EXPECT_GT(lineRows(x), 3) << "dotted, at column " << x;
    EXPECT_EQ(lineRows(x - 1), 0);
    EXPECT_EQ(lineRows(x + 1), 0);
    const TMagnetHit hit =
        p.Area().Magnets().FindMagnet(TMagnetArray::kCursor, x, nullptr, -1, TMagnetArray::kEndCuePoint);
    ASSERT_NE(hit.magnet, nullptr);
    EXPECT_EQ(hit.magnet->position, endCue);
  }
  // Without end-cue magnets there is no end cue line.
  p.montage.Options().magnetTargets &= ~TMontageOptions::kMagnetEndCues;
  p.Area().SetNeedsLayout();
  p.Paint();
  EXPECT_EQ(lineRows(int(p.Area().FrameToX(clip->GetClipEnd() + 1 + 1500 * 44100 / 1000))), 0);
}

TEST(TrackAreaPainting, AClipWithPluginsShowsTheirBadgeInItsNamesColourFocusedOrNot)
{
  TPainted p;
  TWave& source = p.Silence(44100 * 10);
  TClip* withPlugin = p.AddClip(source, 0, 44100 * 2, 0);
  TClip* without = p.AddClip(source, 44100 * 4, 44100 * 2, 0);
  without->SetName(QString()); // no text where its badge would be
  TPluginSlot slot;
  (void)slot.SetPlugin(p.montage, TPluginRef::Create(QStringLiteral("Not Running"), 0),
                       withPlugin->GetPluginContext());
  withPlugin->SetSlot(slot, -1, false);
  ASSERT_TRUE(withPlugin->Slots().HasOccupiedPluginSlot());
  TWaveColorScheme& scheme = MontageColorSet().schemes[0];
  scheme.labelText = QColor(255, 200, 0);
  scheme.selectedLabelText = QColor(0, 200, 255);
  p.Show();
  // The badge's pixels in the name's colour, in the 16 pixels above the
  // body's bottom from where the name's text starts.
  const auto badgeInk = [&](const TClip& clip, const QColor& colour) {
    for (const auto& view : p.Area().ClipViews()) {
      if (view->clip != &clip)
        continue;
      int ink = 0;
      const int left = std::max(view->body.left(), view->body.left() + view->lanes.labelLeft);
      for (int x = left; x < left + 16; ++x)
        for (int y = view->body.bottom() - 16; y < view->body.bottom(); ++y)
          ink += p.image.pixel(x, y) == colour.rgb();
      return ink;
    }
    return -1;
  };
  for (double samplesPerPixel : {1000.0, 300.0}) {
    SCOPED_TRACE(samplesPerPixel);
    p.Area().SetZoom(0, 0, samplesPerPixel);
    p.Paint();
    EXPECT_GT(badgeInk(*withPlugin, scheme.labelText), 20);
    EXPECT_EQ(badgeInk(*without, scheme.labelText), 0);
  }
  // The name leaves the badge its room.
  for (const auto& view : p.Area().ClipViews())
    EXPECT_EQ(view->name.startsWith(QStringLiteral("      ")), view->clip == withPlugin);
  p.montage.SetActiveClip(withPlugin, true);
  ASSERT_EQ(p.montage.GetFocusedClip(), withPlugin);
  p.Area().InvalidateClipImages();
  p.Paint();
  EXPECT_GT(badgeInk(*withPlugin, scheme.selectedLabelText), 20) << "focused";
}

namespace {

// A stereo sine the same in both channels: its mid is the sine, its side
// silence.
std::unique_ptr<TWave> SameInBothChannels(frame_t frames)
{
  std::vector<float> samples(static_cast<size_t>(frames));
  for (frame_t i = 0; i < frames; ++i)
    samples[size_t(i)] = 0.5f * float(std::sin(2 * M_PI * 440.0 * double(i) / 44100));
  const float* channels[] = {samples.data(), samples.data()};
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  auto memory = std::make_unique<TMemoryFile>(frames * pattern.GetBytesPerFrame());
  ConvertFromFloat(channels, 2, frames, memory->GetData(), kFormatInt16LE);
  return std::make_unique<TWave>(TAudioFile::CreateFromMemoryFile(std::move(memory), pattern), "same", true);
}

// How many pixels of the column inside the row differ from the colour.
int InkInColumn(const QImage& image, const QRect& row, int x, QRgb background)
{
  int ink = 0;
  for (int y = row.top() + 1; y < row.bottom(); ++y)
    ink += image.pixel(x, y) != background;
  return ink;
}

} // namespace

TEST(TrackAreaPainting, AMidSidePairShowsTheMidAndTheSideInTheMidSideSchemeBeforeAnyColour)
{
  TPainted p(4);
  p.waves.push_back(SameInBothChannels(44100 * 10));
  TWave& source = *p.waves.back();
  // Tracks 0 and 1 are a pair: the left channel's clip on the mid track,
  // the right channel's on the side track, as a stereo file lands there.
  p.montage.GetTrack(0)->SetPairLink(TAudioTrack::kMidOfPair);
  p.montage.GetTrack(1)->SetPairLink(TAudioTrack::kSideOfPair);
  const auto add = [&](int track, int channel) {
    return p.montage.CreateClip(0, TMediaReference(&source.Media(), nullptr), QStringLiteral("Pair"),
                                TChannelSet(1, channel), TFrameRange(0, 44100 * 5 - 1), track, false, true);
  };
  TClip* mid = add(0, 1);
  TClip* side = add(1, 2);
  ASSERT_TRUE(mid && side);
  mid->SetColor(5); // the pair's style comes before the clip's colour
  // A clip shown in mid/side style on a plain track, and a muted one.
  TClip* styled = p.AddClip(source, 0, 44100 * 5, 2);
  styled->SetMidSideDisplay(true);
  TClip* muted = p.AddClip(source, 0, 44100 * 5, 3);
  muted->SetMidSideDisplay(true);
  muted->SetFlags(muted->GetFlags() | TClip::kMuted);
  p.Show();
  for (double samplesPerPixel : {441.0, 44.0}) {
    SCOPED_TRACE(samplesPerPixel);
    p.Area().SetZoom(0, 0, samplesPerPixel);
    p.Paint();
    EXPECT_EQ(p.AtTop(100, 0), Body(TMontageViewOptions::kMidSideScheme));
    EXPECT_EQ(p.AtTop(100, 1), Body(TMontageViewOptions::kMidSideScheme));
    EXPECT_EQ(p.AtTop(100, 2), Body(TMontageViewOptions::kMidSideScheme));
    EXPECT_EQ(p.AtTop(100, 3), Body(TMontageViewOptions::kMutedScheme)) << "muted comes first";
    // The mid is the whole sine (half the lane's height and more of ink);
    // the side of equal channels is silence: the lane's lines alone.
    const QRgb body = Body(TMontageViewOptions::kMidSideScheme);
    int midInk = 0, sideInk = 0;
    for (int x = 90; x < 110; ++x) {
      midInk = std::max(midInk, InkInColumn(p.image, p.Row(0).rect, x, body));
      sideInk = std::max(sideInk, InkInColumn(p.image, p.Row(1).rect, x, body));
    }
    EXPECT_GT(midInk, p.Row(0).rect.height() / 3);
    EXPECT_LT(sideInk, midInk / 4);
  }
  // Without the pair the side track shows its own channel again.
  p.montage.GetTrack(1)->SetPairLink(0);
  p.Area().SetNeedsLayout();
  p.Area().SetZoom(0, 0, 441.0);
  p.Paint();
  EXPECT_EQ(p.AtTop(100, 1), Body(0));
  int ownInk = 0;
  for (int x = 90; x < 110; ++x)
    ownInk = std::max(ownInk, InkInColumn(p.image, p.Row(1).rect, x, Body(0)));
  EXPECT_GT(ownInk, p.Row(1).rect.height() / 3);
}

namespace {

// The tallest column of waveform ink between the columns, inside the row.
int TallestInk(const QImage& image, const QRect& row, int from, int to, QRgb background)
{
  int tallest = 0;
  for (int x = from; x <= to; ++x)
    tallest = std::max(tallest, InkInColumn(image, row, x, background));
  return tallest;
}

} // namespace

TEST(TrackAreaPainting, AClipsBarsFollowItsVolumeEnvelopeWhereverItsPointsLie)
{
  TPainted p(4);
  // Only the waveform differs from the body's colour.
  for (TWaveColorScheme& scheme : MontageColorSet().schemes) {
    scheme.laneSeparator = Qt::transparent;
    for (TWaveChannelColors& lane : scheme.lanes)
      lane.axis = lane.levelLines = Qt::transparent;
  }
  TWave& source = p.AddWave(44100 * 10, 2, kFormatInt16LE, 0.9f);
  const frame_t length = 44100 * 10;
  TClip* plain = p.AddClip(source, 0, length, 0);
  plain->SetName(QString());
  // A flat envelope at 1, one flat at a half, and a straight ramp from 1 to
  // 0.1 whose two points lie outside the part shown.
  const auto enveloped = [&](int track) {
    TClip* clip = p.AddClip(source, 0, length, track);
    clip->SetName(QString());
    clip->ResetVolumeEnvelope(false, false);
    return FindVolumeEnvelope(clip->Envelopes(), true);
  };
  enveloped(1)->Recompute();
  TEnvelope* half = enveloped(2);
  ASSERT_TRUE(half->ChangeLevel(true, 0.5));
  half->Recompute();
  TEnvelope* ramp = enveloped(3);
  ASSERT_TRUE(ramp->InsertPoint(double(length) * 0.05, 0, 1.0f));
  ASSERT_TRUE(ramp->InsertPoint(double(length) * 0.95, 0, 0.1f));
  ramp->Recompute();
  p.Show();
  // Seconds 3 to 7 across the width, in bars.
  p.Area().SetVisibleRange(TFrameRange(44100 * 3, 44100 * 7));
  ASSERT_GT(p.Area().GetZoom().m_samplesPerPixelInt, 8);
  p.Paint();
  const int right = p.image.width() - 1;
  const auto tallest = [&](int track, int from, int to) {
    return TallestInk(p.image, p.Row(track).rect, from, to, Body(0));
  };
  const int full = tallest(0, 0, right);
  ASSERT_GT(full, p.Row(0).rect.height() / 2);
  for (int x = 0; x < p.image.width(); ++x)
    ASSERT_EQ(InkInColumn(p.image, p.Row(1).rect, x, Body(0)),
              InkInColumn(p.image, p.Row(0).rect, x, Body(0)))
        << "a flat envelope at 1 draws as no envelope, column " << x;
  EXPECT_NEAR(tallest(2, 0, right), full / 2, 3) << "flat at a half";
  // The ramp's gain falls from about 0.75 to 0.35 across the width.
  const int left = tallest(3, 0, 40), end = tallest(3, right - 40, right);
  EXPECT_LT(left, full);
  EXPECT_GT(left, end * 3 / 2);
}
