// A montage arranged by hand in the running program: a clip dragged to
// another track, a copy dragged out and dropped, an edge trimmed, a
// crossfade widened, a file dropped from outside, and tracks muted, soloed
// and renamed from their headers. Screenshots show a drag under way (the
// hint line and the zones) and the track headers.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/ClipDragData.h"
#include "gui/montage/EnvelopeActions.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackHeaders.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/ClipFades.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QUrl>

using namespace TRunningProgram;

namespace {

// The hand on the track area: press, moves in steps, release.
struct THand
{
  TTrackArea& area;
  void Press(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    QTest::mousePress(&area, Qt::LeftButton, keys, at);
    m_at = at;
  }
  void MoveTo(QPoint to)
  {
    const int steps = std::max(1, (to - m_at).manhattanLength() / 8);
    for (int i = 1; i <= steps; ++i) {
      const QPoint p = m_at + (to - m_at) * i / steps;
      QMouseEvent move(QEvent::MouseMove, p, area.mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(&area, &move);
    }
    m_at = to;
    SettleEvents();
  }
  void Release(Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    QTest::mouseRelease(&area, Qt::LeftButton, keys, m_at);
    SettleEvents();
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    Press(from, keys);
    MoveTo(to);
    Release(keys);
  }
  // A drop as the platform delivers one: enter, move, drop, then its
  // second pass from the event loop.
  void Drop(QMimeData& data, QPoint at) { DropOnTrackArea(area, data, at); }
  QPoint m_at;
};

// The headers: mute and solo, rename from a double click, and the track
// menu from the track number.
void EditTracksFromTheirHeaders(TMontageView& view, TMontage& montage)
{
  // The headers: mute and solo the second track, rename the first.
  TTrackHeaders& headers = *view.GetTrackHeaders();
  headers.repaint();
  ASSERT_TRUE(headers.FindButton(1, TTrackHeaders::kMute));
  headers.FindButton(1, TTrackHeaders::kMute)->click();
  EXPECT_TRUE(montage.GetTrack(1)->IsMuted());
  headers.FindButton(2, TTrackHeaders::kSolo)->click();
  EXPECT_TRUE(montage.GetTrack(2)->IsSolo());
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
        input->setTextValue(QStringLiteral("Drums"));
        input->accept();
      }
    };
    QTest::mouseDClick(&headers, Qt::LeftButton, Qt::NoModifier,
                       headers.HeaderRect(0).center() + QPoint(15, 0));
    SettleEvents();
  }
  EXPECT_EQ(montage.GetTrack(0)->GetName(), QStringLiteral("Drums"));
  // The track number opens the track menu: a mono track is added after it.
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QStringLiteral("Add Mono Track"); };
    const int tracks = montage.GetTrackCount();
    headers.FindButton(2, TTrackHeaders::kNumber)->click();
    SettleEvents();
    ASSERT_EQ(montage.GetTrackCount(), tracks + 1);
    EXPECT_EQ(montage.GetTrack(3)->GetChannelCount(), 1);
  }
  view.GetTrackArea()->RequestRepaint(true);
  SettleEvents();
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-headers.png"));
}

// A montage of three stereo tracks over the 20-second tone a.wav of a new
// folder, made as the user makes one.
TMontage* NewThreeTrackMontage(const char* folderName, QString& folder, TWave*& source)
{
  ShowMainWindowAt(QSize(1400, 900));
  folder = NewFolder(folderName);
  if (!MakeToneFile(folder + "/a.wav", 2, "-b 16 -e signed-integer", 20.0))
    return nullptr;
  source = OpenFiles({folder + "/a.wav"});
  TMontage* montage = source ? NewMontage() : nullptr;
  if (!montage)
    return nullptr;
  while (montage->GetTrackCount() < 3)
    montage->CreateTrack(montage->GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                         true);
  return montage;
}

// The first 12 seconds of the three tracks across the view.
TTrackArea& ShowTwelveSecondsOfThreeTracks(TMontageView& view, frame_t second)
{
  TTrackArea& area = *view.GetTrackArea();
  area.SetVisibleRange(TFrameRange(0, 12 * second - 1));
  view.GetTrackLayout().SetVisibleTracks(0, 3, -1);
  area.SetNeedsLayout();
  SettleEvents();
  return area;
}

// Where the pointer takes a point of the clip's envelope, looked for
// between the columns; x -1 when nowhere.
QPoint FindEnvelopePoint(TTrackArea& area, const TClip* clip, int point, int fromX, int toX)
{
  area.SetNeedsLayout();
  area.RebuildClipViews();
  for (const auto& clipView : area.ClipViews())
    if (clipView->clip == clip)
      for (int y = clipView->frame.top(); y <= clipView->frame.bottom(); ++y)
        for (int x = fromX; x <= toX; ++x)
          if (const TEnvelopeHit hit = HitTestEnvelopes(area, *clipView, QPoint(x, y));
              hit.onPoint && hit.point == point)
            return QPoint(x, y);
  return QPoint(-1, -1);
}

} // namespace

TEST(MontageMouse, ClipsAreDraggedCopiedTrimmedCrossfadedAndFilesDroppedAndTracksEditedFromTheirHeaders)
{
  QString folder;
  TWave* source = nullptr;
  TMontage* montage = NewThreeTrackMontage("montage-mouse", folder, source);
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  // The file dropped later has the montage's rate: it becomes a clip as it is.
  ASSERT_TRUE(MakeToneFile(folder + "/b.wav", 2, "-b 16 -e signed-integer", 6.0, montage->GetSampleRate()));
  TChannelSet channels;
  channels.SetChannelCount(2);
  TClip* first =
      montage->CreateClip(second, TMediaReference(&source->Media(), nullptr), QStringLiteral("Take"),
                          channels, TFrameRange(0, 4 * second - 1), 0, false, true);
  TClip* second_ =
      montage->CreateClip(6 * second, TMediaReference(&source->Media(), nullptr), QStringLiteral("Other"),
                          channels, TFrameRange(5 * second, 9 * second - 1), 0, false, true);
  ASSERT_TRUE(first && second_);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = ShowTwelveSecondsOfThreeTracks(*view, second);
  const auto column = [&](frame_t frame) { return int(area.FrameToX(frame)); };
  const auto rowY = [&](int row, double part) {
    const QRect& r = view->GetTrackLayout().rows[size_t(row)].rect;
    return r.top() + int(r.height() * part);
  };
  THand hand{area, {}};
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);

  // The first clip to the second track, 1 s later: one undo step.
  const int steps = montage->GetNumUndoableOperations();
  hand.Press(QPoint(column(2 * second), rowY(0, 0.35)));
  hand.MoveTo(QPoint(column(3 * second), rowY(1, 0.5)));
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-drag.png"));
  EXPECT_FALSE(view->StatusMessageLabel()->text().isEmpty()) << "the hint line tells where the clip starts";
  hand.Release();
  EXPECT_EQ(first->GetTrackIndex(), 1);
  EXPECT_NEAR(double(first->GetClipStart()), double(2 * second), double(second) / 50);
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  EXPECT_EQ(montage->FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Move clips"));

  // A copy of it dragged out and dropped on the third track.
  std::unique_ptr<QMimeData> copy = MakeClipDragData(&area, *first);
  hand.Drop(*copy, QPoint(column(8 * second), rowY(2, 0.5)));
  ASSERT_EQ(montage->Clips().Count(), 3);
  const TClip* copied = montage->Clips().At(2);
  EXPECT_EQ(copied->GetTrackIndex(), 2);
  EXPECT_EQ(copied->GetLength(), first->GetLength());

  // The second clip's end trimmed 1 s to the left.
  const frame_t end = second_->GetClipEnd();
  hand.Drag(QPoint(column(end) - 1, rowY(0, 0.35)), QPoint(column(end - second), rowY(0, 0.35)));
  EXPECT_NEAR(double(second_->GetClipEnd()), double(end - second), double(second) / 50);
  EXPECT_EQ(montage->FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Resize clip"));

  // The copy's start dragged into the moved clip's end, then the crossfade
  // widened with Shift.
  montage->Options().crossfadeModeOverride = 3;
  hand.Drag(QPoint(column(3 * second), rowY(1, 0.35)),
            QPoint(column(3 * second) + 1, rowY(1, 0.35))); // a click: nothing moves
  TClip* late =
      montage->CreateClip(5 * second, TMediaReference(&source->Media(), nullptr), QStringLiteral("Late"),
                          channels, TFrameRange(2 * second, 6 * second - 1), 1, false, true);
  ASSERT_TRUE(late);
  area.SetNeedsLayout();
  SettleEvents();
  const frame_t overlap = first->GetClipEnd() - late->GetClipStart() + 1;
  ASSERT_GT(overlap, 0);
  const int middle = column((late->GetClipStart() + first->GetClipEnd()) / 2);
  hand.Drag(QPoint(middle, rowY(1, 0.35)), QPoint(middle + 30, rowY(1, 0.35)), Qt::ShiftModifier);
  EXPECT_GT(first->GetClipEnd() - late->GetClipStart() + 1, overlap);
  EXPECT_EQ(ClipFades::GetFadeInLength(*late), first->GetClipEnd() - late->GetClipStart() + 1);
  EXPECT_EQ(montage->FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Crossfade clips"));

  // A fade-in of a second made by the fade command over the time
  // selection, then its junction dragged 40 pixels later.
  montage->SetFocusedTrack(0);
  montage->SetSelection(6 * second, 7 * second - 1, false);
  (void)montage->SetCursor(6 * second + second / 2, false, true);
  ASSERT_TRUE(Commands().TriggerAction("ActClipFadeInLinear"));
  SettleEvents();
  ASSERT_EQ(ClipFades::GetFadeInLength(*second_), second);
  const QPoint junction = FindEnvelopePoint(area, second_, 1, column(7 * second) - 3, column(7 * second) + 3);
  ASSERT_GE(junction.x(), 0) << "the fade-in junction is under the pointer";
  hand.Drag(junction, junction + QPoint(40, 0));
  EXPECT_GT(ClipFades::GetFadeInLength(*second_), second + second / 5);
  EXPECT_EQ(montage->FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Modify envelope"));

  // A file dropped from outside lands on the third track at 1 s.
  QMimeData file;
  file.setUrls({QUrl::fromLocalFile(folder + "/b.wav")});
  const int clipsBefore = montage->Clips().Count();
  hand.Drop(file, QPoint(column(second), rowY(2, 0.5)));
  ASSERT_TRUE(RunUntil([&] { return montage->Clips().Count() == clipsBefore + 1; }))
      << "montage at " << montage->GetSampleRate() << " Hz";
  EXPECT_EQ(montage->Clips().At(clipsBefore)->GetTrackIndex(), 2);
  ASSERT_TRUE(RunUntil([&] { return ActiveMontageView() == view; })) << "the montage comes back to the front";

  EditTracksFromTheirHeaders(*view, *montage);

  CloseMontageWithoutSaving();
}

// Time ranges and zooming by hand: the zoom tool's rubber band, a time
// range selected over two tracks and its end snapped to a clip's start, the
// part of a clip under it dragged to another track, and a fade junction
// dragged with its value following the pointer (screenshot).
TEST(MontageMouse, TimeRangesAreSelectedZoomedToAndTheirClipPartsDroppedAndFadesShowTheirValuesWhileDragged)
{
  QString folder;
  TWave* source = nullptr;
  TMontage* montage = NewThreeTrackMontage("montage-ranges", folder, source);
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  TChannelSet channels;
  channels.SetChannelCount(2);
  TClip* take =
      montage->CreateClip(second, TMediaReference(&source->Media(), nullptr), QStringLiteral("Take"),
                          channels, TFrameRange(0, 6 * second - 1), 0, true, true);
  TClip* later =
      montage->CreateClip(8 * second, TMediaReference(&source->Media(), nullptr), QStringLiteral("Later"),
                          channels, TFrameRange(0, 2 * second - 1), 1, false, true);
  ASSERT_TRUE(take && later);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = ShowTwelveSecondsOfThreeTracks(*view, second);
  const auto column = [&](frame_t frame) { return int(area.FrameToX(frame)); };
  const auto rowY = [&](int row, double part) {
    const QRect& r = view->GetTrackLayout().rows[size_t(row)].rect;
    return r.top() + int(r.height() * part);
  };
  THand hand{area, {}};
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  const int edits = montage->GetNumUndoableOperations();

  // Over the empty third row and up into the second: a range on both, its
  // end caught by the later clip's start.
  hand.Drag(QPoint(column(5 * second), rowY(2, 0.5)), QPoint(column(8 * second) + 2, rowY(1, 0.6)));
  EXPECT_NEAR(double(montage->GetSelectionStart()), double(5 * second), double(second) / 50);
  EXPECT_EQ(montage->GetSelectionEnd() + 1, later->GetClipStart()) << "the range ends where the clip starts";
  EXPECT_TRUE(montage->HasSelectionOnTrack(1) && montage->HasSelectionOnTrack(2));
  EXPECT_FALSE(montage->HasSelectionOnTrack(0));
  EXPECT_EQ(montage->GetNumUndoableOperations(), edits) << "a selection is no edit of the montage";
  ASSERT_TRUE(view->UndoOperation());
  EXPECT_FALSE(montage->HasSelection()) << "the view's history takes it back";

  // The part of the take under a range on its track dropped on the third.
  montage->GetTrack(0)->SetInTimeSelection(true);
  montage->SetSelection(2 * second, 3 * second - 1, false);
  std::unique_ptr<QMimeData> part = MakeClipDragData(&area, *take, EDropItemKind::kClipSelectionPart);
  hand.Drop(*part, QPoint(column(9 * second), rowY(2, 0.5)));
  ASSERT_EQ(montage->Clips().Count(), 3);
  const TClip* dropped = montage->Clips().At(2);
  EXPECT_EQ(dropped->GetTrackIndex(), 2);
  EXPECT_EQ(dropped->GetLength(), second);
  EXPECT_EQ(dropped->GetSourceRange().first, second) << "the take's audio from 1 s on";
  montage->ClearSelection();

  // The take's fade-in junction dragged: its value follows the pointer.
  const QPoint junction =
      FindEnvelopePoint(area, take, 1, column(take->GetClipStart()), column(take->GetClipStart()) + 200);
  ASSERT_GE(junction.x(), 0) << "the default fade-in's junction is under the pointer";
  hand.Press(junction);
  hand.MoveTo(junction + QPoint(60, 0));
  const QLabel* tip = area.findChild<QLabel*>(QStringLiteral("envelopeFlyingTip"));
  ASSERT_TRUE(tip && tip->isVisible());
  EXPECT_TRUE(tip->text().startsWith(QStringLiteral("Fade In: ")));
  // The tip is a window of its own: the screen shows it over the view.
  SettleEvents();
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString(SONMIRA_SCREENSHOT_DIR) +
                                                                   "/wiring-montage-flying-tip.png"));
  hand.Release();
  EXPECT_EQ(montage->FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Modify envelope"));

  // The zoom tool from its command: the band over seconds 2 to 4 of the
  // first two rows becomes the view, and the tool is used up.
  ASSERT_TRUE(Commands().TriggerAction("ActMontageToolZoom"));
  ASSERT_TRUE(area.IsZoomToolArmed());
  hand.Drag(QPoint(column(2 * second), rowY(0, 0.2)), QPoint(column(4 * second), rowY(1, 0.8)));
  EXPECT_FALSE(area.IsZoomToolArmed());
  EXPECT_NEAR(double(area.FirstVisibleFrame()), double(2 * second), double(second) / 20);
  EXPECT_NEAR(double(area.LastVisibleFrame()), double(4 * second), double(second) / 20);
  EXPECT_EQ(view->GetTrackLayout().rows.size(), 2u);

  CloseMontageWithoutSaving();
}
