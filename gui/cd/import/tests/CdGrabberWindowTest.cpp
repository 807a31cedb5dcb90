// The Import Audio CD window over the kit's image drive: the listed
// tracks, the single-track range and its limits, renaming across a change
// of the time display, and the buttons that follow the selection.
#include "engine/cd/device/tests/CdDeviceFixture.h"
#include "engine/cd/devo/tests/CdImageFixture.h"
#include "gui/appkit/tests/ScrollBarGeometry.h"
#include "gui/cd/import/IsrcScanProgress.h"
#include "gui/cd/import/TCdGrabberWindow.h"
#include "gui/widgets/TAppPixmaps.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/cd/CdImportSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace CdDeviceTest;

namespace {

struct CdGrabberWindowTest : ::testing::Test, TCdDevice
{
  CdGrabberWindowTest() : TCdDevice(false)
  {
    RegisterAppImages(); // as the program does at its start
    CdGrabbingSettings() = {};
    EXPECT_FALSE(CdImageFixture::Make(configFolder).isEmpty());
    Start();
    window = ShowCdGrabberWindow();
    QElapsedTimer timer;
    timer.start();
    while (window->TrackList()->topLevelItemCount() != 3 && timer.elapsed() < 20000)
      QTest::qWait(10);
  }
  ~CdGrabberWindowTest() override { delete window.data(); }
  void Select(std::initializer_list<int> rows)
  {
    window->TrackList()->clearSelection();
    for (int row : rows)
      window->TrackList()->topLevelItem(row)->setSelected(true);
  }

  QPointer<TCdGrabberWindow> window;
};

TEST_F(CdGrabberWindowTest, TheDiscsTracksAreListed)
{
  QTreeWidget* list = window->TrackList();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Track 02"));
  EXPECT_TRUE(list->topLevelItem(1)->text(5).isEmpty()) << "ISRC codes come with their scan";
  window->_ActCddaISRC();
  EXPECT_EQ(list->topLevelItem(1)->text(5), QStringLiteral("DEA129900002"));
  EXPECT_TRUE(list->topLevelItem(2)->text(5).isEmpty());
  EXPECT_FALSE(list->topLevelItem(2)->icon(4).isNull()) << "track three has pre-emphasis";
  EXPECT_TRUE(list->topLevelItem(0)->icon(4).isNull());
  EXPECT_FALSE(list->headerItem()->icon(3).isNull() || list->headerItem()->icon(4).isNull())
      << "the flag columns are named by their icons";
  EXPECT_FALSE(window->SaveButton()->isEnabled()) << "nothing selected yet";
  EXPECT_TRUE(window->SelectAllButton()->isEnabled());
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().save(SONMIRA_SCREENSHOT_DIR "/cd-import-window.png"));
}

TEST_F(CdGrabberWindowTest, OneTrackHasARangeWithinItsLength)
{
  Select({1}); // 225 sectors: three seconds
  EXPECT_TRUE(window->RangeGroup()->isEnabled());
  EXPECT_TRUE(window->PlayButton()->isEnabled());
  EXPECT_EQ(window->StartControl()->Maximum(), 225 * 588 - 44100);
  EXPECT_EQ(window->LengthControl()->Minimum(), 44100);
  EXPECT_EQ(window->LengthControl()->Maximum(), 3 * 44100);
  EXPECT_EQ(window->RangeLengthFrames(), 225 * 588);
  // A start that leaves less than a second to the end shortens the length,
  // never below a second.
  window->_NewStart(150 * 588);
  EXPECT_EQ(window->RangeLengthFrames(), 75 * 588);

  Select({0, 1});
  EXPECT_FALSE(window->RangeGroup()->isEnabled());
  EXPECT_FALSE(window->PlayButton()->isEnabled());
  EXPECT_TRUE(window->SaveButton()->isEnabled());
  window->_SelectAll();
  EXPECT_FALSE(window->SelectAllButton()->isEnabled()) << "all are selected";
}

// The ISRC scan under its progress window (shown at once here, a drive's
// scan lasts long enough for the usual delay): the codes reach the record.
TEST_F(CdGrabberWindowTest, TheIsrcScanRunsUnderItsProgressWindow)
{
  QString shownTitle;
  // The image's scan may end before the window's first look; a few tries see it.
  for (int attempt = 0; attempt < 5 && shownTitle.isEmpty(); ++attempt) {
    TCddaDiscInfo disc = window->Disc();
    for (TCddaTrackEntry& track : disc.tracks)
      track.isrc.clear();
    TScanCD scan(window->Drive(), disc);
    const bool read = RunIsrcScan(window, scan, 0, [&shownTitle](TProgressDialog& dialog) {
      if (!dialog.isVisible() || !shownTitle.isEmpty())
        return;
      shownTitle = dialog.windowTitle();
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      EXPECT_TRUE(dialog.grab().save(SONMIRA_SCREENSHOT_DIR "/cd-import-isrc-scan.png"));
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(disc.tracks[1].isrc, QByteArray("DEA129900002"));
  }
  EXPECT_EQ(shownTitle, QStringLiteral("Scanning ISRC codes"));
}

// Presses an end of the range bar's slider, drags it by dx and lets go.
void DragSliderEnd(TScrollBar& bar, bool startEnd, int dx)
{
  const QRect slider = ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider);
  const QPoint from(startEnd ? slider.left() + 1 : slider.right() - 1, slider.center().y());
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, from);
  const QPoint to = from + QPoint(dx, 0);
  QMouseEvent move(QEvent::MouseMove, to, bar.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&bar, &move);
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, to);
}

// Dragging the start end of the range bar moves the start and keeps the
// end; the end's end keeps the start; neither gives less than a second.
TEST_F(CdGrabberWindowTest, ResizingTheRangeBarMovesOneEndOfTheRange)
{
  window->resize(900, 700);
  Select({1}); // 225 sectors
  TScrollBar& bar = *window->RangeBar();
  QApplication::processEvents();
  ASSERT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.GetMetrics().total, 225);
  EXPECT_EQ(bar.GetMetrics().page, 225);
  const QRect groove = ScrollBarPartRect(bar, QStyle::SC_ScrollBarGroove);

  DragSliderEnd(bar, true, groove.width() / 3);
  const int64_t start = window->RangeStartFrames() / 588;
  EXPECT_GT(start, 50);
  EXPECT_EQ(start + window->RangeLengthFrames() / 588, 225) << "the end stays";
  EXPECT_EQ(bar.GetMetrics().position, start);
  EXPECT_EQ(bar.GetMetrics().page, window->RangeLengthFrames() / 588);

  DragSliderEnd(bar, false, -groove.width());
  EXPECT_EQ(window->RangeStartFrames() / 588, start) << "the start stays";
  EXPECT_EQ(window->RangeLengthFrames(), 75 * 588) << "never below a second";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().save(SONMIRA_SCREENSHOT_DIR "/cd-import-range-resized.png"));
}

TEST_F(CdGrabberWindowTest, ARenamedTrackKeepsItsNameWhenTheTimesChangeStyle)
{
  QTreeWidgetItem* row = window->TrackList()->topLevelItem(0);
  const QString clockStart = window->TrackList()->topLevelItem(1)->text(1);
  row->setText(0, QStringLiteral("Overture"));
  QTest::mouseClick(window->CdFramesBox(), Qt::LeftButton);
  EXPECT_EQ(CdGrabbingSettings().timeStyle, int(ECdTimeStyle::kCdFrames));
  EXPECT_EQ(window->TrackList()->topLevelItem(0)->text(0), QStringLiteral("Overture"));
  EXPECT_NE(window->TrackList()->topLevelItem(1)->text(1), clockStart) << "the times show CD frames";
  EXPECT_EQ(window->Disc().names.front(), QStringLiteral("Overture"));
}

// A drag of two rows hands out the files they are saved as, and the drop
// target's first look at them writes them; without a usable folder no drag
// starts.
TEST_F(CdGrabberWindowTest, DraggedTracksAreTheirFilesWrittenWhenDropped)
{
  CdGrabbingSettings().openTracks = false;
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("dragged"));
  window->FolderField()->setText(folder);
  window->TrackList()->setCurrentItem(nullptr);
  Select({0, 2});
  QAbstractItemModel* model = window->TrackList()->model();
  const QModelIndexList rows{model->index(0, 0), model->index(2, 0)};
  std::unique_ptr<QMimeData> data(model->mimeData(rows));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->formats(), QStringList({"text/uri-list"}));
  EXPECT_TRUE(QDir(folder).entryList({"*.wav"}, QDir::Files).isEmpty())
      << "nothing is written before the drop";
  const QList<QUrl> urls = data->urls();
  ASSERT_EQ(urls.size(), 2);
  EXPECT_EQ(urls[0].toLocalFile(), folder + "/Track 01.wav");
  EXPECT_EQ(urls[1].toLocalFile(), folder + "/Track 03.wav");
  EXPECT_EQ(QDir(folder).entryList({"*.wav"}, QDir::Files), QStringList({"Track 01.wav", "Track 03.wav"}));

  window->FolderField()->setText(QStringLiteral("relative/../folder"));
  EXPECT_EQ(model->mimeData(rows), nullptr);
}

} // namespace
