#include "framework/appkit/TDocMimeData.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/ClipDragData.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A stereo clip at 1000..5999 (columns 100 to 599) on the first of two
// stereo tracks, and a mono third track, at 10 frames a pixel.
struct TDrops : TMontageFixture
{
  std::unique_ptr<TMontageView> view;
  TClip* clip = nullptr;
  TDrops()
  {
    AddTracks(2);
    montage.CreateTrack(2, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    clip = AddClip(AddWave(44100), 1000, 5000, 0);
    view = ShowView(montage);
    view->GetTrackLayout().SetVisibleTracks(0, 3, -1);
    Area().SetZoom(0, 0, 10.0);
    Area().SetNeedsLayout();
    Area().RebuildClipViews();
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  QPoint In(int row, int x) { return QPoint(x, view->GetTrackLayout().rows[size_t(row)].rect.center().y()); }
  // A drag that enters at the point and is dropped there; whether the
  // last position was taken.
  bool DropAt(QMimeData& data, QPoint point)
  {
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Area(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Area(), &move);
    const bool taken = move.isAccepted();
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Area(), &drop);
    Settle(); // the second pass
    return taken;
  }
  int Clips() const { return int(montage.Clips().Count()); }
};

} // namespace

TEST(TrackAreaDrops, AClipDragCarriesItsIdsAndFindsNothingOnceTheClipIsGone)
{
  TDrops d;
  std::unique_ptr<QMimeData> data = MakeClipDragData(&d.Area(), *d.clip);
  ASSERT_TRUE(data->hasFormat(QStringLiteral("application/MontageDropableItem")));
  // The drop's second pass sees a copy of the bytes only.
  QMimeData copy;
  for (const QString& format : data->formats())
    copy.setData(format, data->data(format));
  EXPECT_EQ(ReadClipDragData(&copy).clip, d.clip);
  EXPECT_EQ(ReadClipDragData(&copy).montage, &d.montage);
  EXPECT_EQ(ReadClipDragData(&copy).kind, EDropItemKind::kClip);
  // Other bytes under the format are no clip.
  QMimeData forged;
  forged.setData(QStringLiteral("application/MontageDropableItem"), QByteArray(24, '\x01'));
  EXPECT_EQ(ReadClipDragData(&forged).clip, nullptr);
  ASSERT_TRUE(d.montage.DetachClip(d.clip, false, false));
  EXPECT_EQ(ReadClipDragData(&copy).clip, nullptr);
  d.clip->DeleteSelf();
}

TEST(TrackAreaDrops, AClipDroppedOnAnotherTrackIsCopiedThereInOneUndoStep)
{
  TDrops d;
  std::unique_ptr<QMimeData> data = MakeClipDragData(&d.Area(), *d.clip);
  ASSERT_TRUE(d.DropAt(*data, d.In(1, 300)));
  ASSERT_EQ(d.Clips(), 2);
  const TClip* copy = d.montage.Clips().At(1);
  EXPECT_EQ(copy->GetTrackIndex(), 1);
  EXPECT_EQ(copy->GetPosition(), TFrameRange(3000, 7999));
  EXPECT_EQ(copy->GetSourceRange(), d.clip->GetSourceRange());
  EXPECT_EQ(d.montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Drop clips"));
  ASSERT_TRUE(d.montage.UndoOperation());
  EXPECT_EQ(d.Clips(), 1);
  ASSERT_TRUE(d.montage.RedoOperation());
  EXPECT_EQ(d.Clips(), 2);
}

TEST(TrackAreaDrops, AClipLandsNeitherOnItsOwnPlaceNorOnATrackOfOtherChannels)
{
  TDrops d;
  std::unique_ptr<QMimeData> data = MakeClipDragData(&d.Area(), *d.clip);
  // Over its own place on its own track: refused, nothing dropped.
  EXPECT_FALSE(d.DropAt(*data, d.In(0, 300)));
  EXPECT_EQ(d.Clips(), 1);
  // On the mono track: refused.
  EXPECT_FALSE(d.DropAt(*data, d.In(2, 300)));
  EXPECT_EQ(d.Clips(), 1);
  // Just after its end it is taken.
  EXPECT_TRUE(d.DropAt(*data, d.In(0, 610)));
  EXPECT_EQ(d.Clips(), 2);
  EXPECT_GT(d.montage.Clips().At(1)->GetClipStart(), d.clip->GetClipEnd());
}

TEST(TrackAreaDrops, PlainTextBecomesAMarkerNamedWithItsFirstFiftyCharacters)
{
  TDrops d;
  QMimeData text;
  text.setText(QString(60, QLatin1Char('x')));
  EXPECT_TRUE(d.DropAt(text, d.In(1, 420)));
  const TMarkerSequence& markers = *d.montage.GetMarkerSequence();
  ASSERT_EQ(markers.Count(), 1);
  EXPECT_EQ(markers.At(0)->GetPosition(), 4200);
  EXPECT_EQ(markers.At(0)->GetName(), QString(50, QLatin1Char('x')));
}

TEST(TrackAreaDrops, ThePartOfAClipUnderTheTimeSelectionLandsAsAClipOfThatAudio)
{
  TDrops d;
  d.montage.GetTrack(0)->SetInTimeSelection(true);
  d.montage.SetSelection(2000, 2999, false);
  // The clip plays frames 0 to 4999 from 1000: the part is 1000 to 1999.
  std::unique_ptr<QMimeData> data = MakeClipDragData(&d.Area(), *d.clip, EDropItemKind::kClipSelectionPart);
  EXPECT_EQ(ReadClipDragData(data.get()).kind, EDropItemKind::kClipSelectionPart);
  ASSERT_TRUE(d.DropAt(*data, d.In(1, 700)));
  ASSERT_EQ(d.Clips(), 2);
  const TClip* part = d.montage.Clips().At(1);
  EXPECT_EQ(part->GetTrackIndex(), 1);
  EXPECT_EQ(part->GetPosition(), TFrameRange(7000, 7999));
  EXPECT_EQ(part->GetSourceRange(), TFrameRange(1000, 1999));
  EXPECT_EQ(d.montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Drop clips"));
  // Without a selection there is no part to drop.
  d.montage.ClearSelection();
  EXPECT_TRUE(d.DropAt(*data, d.In(1, 300)));
  EXPECT_EQ(d.Clips(), 2);
}

TEST(TrackAreaDrops, AMontageDroppedIsSavedFirstAndNeverIntoItself)
{
  TDrops d;
  TScopedScriptedMessages messages;
  // Onto itself: nothing happens, nothing is asked.
  TDocMimeData self(&d.montage);
  EXPECT_TRUE(d.DropAt(self, d.In(1, 300)));
  EXPECT_TRUE(messages->Shown().isEmpty());
  EXPECT_EQ(d.Clips(), 1);
  // Another montage is asked to be saved; cancelled, nothing is dropped.
  TMontage other{nullptr, TSamplePattern(kFormatInt16LE, 2, true, TMontageFixture::kRate), 0, QString()};
  TDocMimeData dragged(&other);
  messages->Expect(EMessageKind::kOkCancel, QStringLiteral("You have to save the audio montage"),
                   kMessageCancel);
  EXPECT_TRUE(d.DropAt(dragged, d.In(1, 300)));
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(d.Clips(), 1);
}

TEST(TrackAreaVisibleRange, ARangeIsShownWithItsMarginAndAShortOneAtMostThirtyTwoPixelsAFrame)
{
  TDrops d;
  TTrackArea& area = d.Area();
  // Shown already (frames 0 to about 9000): nothing moves when only hidden
  // ranges are to be shown.
  const TFrameRange before = area.VisibleFrameRange();
  area.ScrollToPosition(TFrameRange(2000, 3000), 10, true);
  EXPECT_EQ(area.VisibleFrameRange(), before);
  // Otherwise the range with 10 % on both sides fills the width.
  area.ScrollToPosition(TFrameRange(20000, 29999), 10, false);
  EXPECT_EQ(area.FirstVisibleFrame(), 19000);
  EXPECT_GE(area.LastVisibleFrame(), 30999);
  // Whole frames a pixel, the fewest that hold the range.
  const double perPixel = std::ceil(12000.0 / area.width());
  EXPECT_EQ(area.GetZoom().m_samplesPerPixel, perPixel);
  // Five frames across the width: 32 pixels a frame, no closer.
  area.ScrollToPosition(TFrameRange(100, 104), 0, false);
  EXPECT_DOUBLE_EQ(area.GetZoom().m_samplesPerPixel, 1.0 / 32);
  // A position beyond the right edge comes 20 pixels inside it.
  area.SetZoom(0, 0, 10.0);
  (void)area.ScrollTo(0);
  const frame_t far = area.LastVisibleFrame() + 5000;
  area.EnsurePositionVisible(far, 1);
  EXPECT_LE(far, area.LastVisibleFrame() - area.PixelsToFrames(19));
  EXPECT_GE(far, area.LastVisibleFrame() - area.PixelsToFrames(21));
}
