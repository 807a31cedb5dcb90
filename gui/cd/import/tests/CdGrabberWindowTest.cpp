// The Import Audio CD window over the kit's image drive: the listed
// tracks, the single-track range and its limits, renaming across a change
// of the time display, and the buttons that follow the selection.
#include "engine/cd/device/tests/CdDeviceFixture.h"
#include "engine/cd/devo/tests/CdImageFixture.h"
#include "gui/cd/import/TCdGrabberWindow.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/cd/CdImportSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace CdDeviceTest;

namespace {

struct CdGrabberWindowTest : ::testing::Test, TCdDevice
{
  CdGrabberWindowTest() : TCdDevice(false)
  {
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
  EXPECT_FALSE(list->topLevelItem(2)->text(4).isEmpty()) << "track three has pre-emphasis";
  EXPECT_TRUE(list->topLevelItem(0)->text(4).isEmpty());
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
