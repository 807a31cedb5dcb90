/*
 * Checks which rows the region list shows for a file, which range its current row stands for, and
 * what stays when a file has no regions. The fixture writes Wave files to a temporary folder and
 * their regions as markers to a companion file; ShowRegions then reads them into the widget. Tests
 * give a region by its first and last frame, both included.
 */
#include "foundation/core/TTimeMetrics.h"
#include "foundation/core/TimeTexts.h"
#include "gui/filebrowser/TAudioRegionWidget.h"
#include "gui/filebrowser/tests/AudioFileFixtures.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TWaveFactory.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AudioRegionWidgetTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
  }

  // A Wave file with regions made by the markers (name, start, end; an
  // empty list writes no markers).
  QString WriteFile(const char* name,
                    std::initializer_list<std::tuple<const char*, frame_t, frame_t>> regions,
                    const TFixtureFormat& format = {})
  {
    const QString path = m_folder.filePath(QString::fromLatin1(name));
    // 88200 frames leave room for the regions used below, the last of which ends at frame 60000.
    EXPECT_TRUE(TTestEnvironment::WriteFile(path, MakeWaveFile(format, 88200)));
    if (regions.size() != 0) {
      TMarkerSequence markers;
      // A region becomes two markers. The start marker carries the name; the end marker has none
      // and stands one frame after the last, so 0 to 44099 gives markers at 0 and 44100.
      for (const auto& [text, start, end] : regions) {
        markers.InsertSorted(std::make_unique<TMarker>(text, "", start, kMarkerRegionStart));
        markers.InsertSorted(std::make_unique<TMarker>("", "", end + 1, kMarkerRegionEnd));
      }
      EXPECT_TRUE(TMarkerCompanionFile::Write(&markers, TFileName(path), true, false, nullptr));
    }
    return path;
  }

  // Members are destroyed in reverse order: the list goes first and the folder with its files
  // last.
  QTemporaryDir m_folder;
  TWaveFactory m_factory;
  TAudioRegionWidget m_list;
};

// Writes a length the way the rows are expected to show it, so the tests hold no fixed time texts.
QString LengthText(frame_t frames, int rate)
{
  return QStringFromTime(
      double(frames), ETimeFormat(kTimeClock | kTimeHours | kTimeMinutes | kTimeSeconds | kTimeMilliseconds),
      TTimeMetrics(rate));
}

} // namespace

TEST_F(AudioRegionWidgetTest, ListsTheRegionsOfAFileWithTheirLengths)
{
  for (const TFixtureFormat& format :
       {TFixtureFormat{1, 16, false, 44100}, TFixtureFormat{2, 24, false, 44100},
        TFixtureFormat{6, 32, true, 44100}}) {
    SCOPED_TRACE(format.channels);
    // Each pass writes over the same file, so the list must also take up new contents under a path
    // it has already shown.
    const QString path = WriteFile("two.wav", {{"Intro", 0, 44099}, {"Verse", 50000, 60000}}, format);
    ASSERT_TRUE(m_list.ShowRegions(QFileInfo(path)));
    ASSERT_EQ(m_list.topLevelItemCount(), 2);
    // Both ends count: 0 to 44099 is 44100 frames, and 50000 to 60000 is 10001.
    EXPECT_EQ(m_list.topLevelItem(0)->text(1), "Intro   (" + LengthText(44100, 44100) + ")");
    EXPECT_EQ(m_list.topLevelItem(1)->text(1), "Verse   (" + LengthText(10001, 44100) + ")");
    // The frame range lies in column 0 under its own roles, while the text is in column 1. The end
    // is the last frame itself, not the marker position 60001.
    EXPECT_EQ(m_list.topLevelItem(1)->data(0, TAudioRegionWidget::kStartRole).toLongLong(), 50000);
    EXPECT_EQ(m_list.topLevelItem(1)->data(0, TAudioRegionWidget::kEndRole).toLongLong(), 60000);
    EXPECT_EQ(m_list.FileName().qString(), path);
  }
  EXPECT_EQ(LengthText(44100, 44100), LengthText(1000, 1000)) << "44100 frames at 44.1 kHz are one second";
}

TEST_F(AudioRegionWidgetTest, TheCurrentRowIsPlayedAndDragged)
{
  const QString path = WriteFile("two.wav", {{"Intro", 0, 44099}, {"Verse", 50000, 60000}});
  ASSERT_TRUE(m_list.ShowRegions(QFileInfo(path)));

  // Without a current row: the whole file.
  EXPECT_EQ(m_list.CurrentRegion().start, 0);
  // An end below the start stands for the whole file.
  EXPECT_EQ(m_list.CurrentRegion().end, -1);
  std::unique_ptr<QMimeData> data(m_list.mimeData({}));
  ASSERT_TRUE(data);
  // A drag without a current row is expected to carry the same block as a default region of this
  // file.
  EXPECT_EQ(data->data("AudioRange"), WriteAudioRangeBlock(TAudioRegion(), TFileName(path)));

  m_list.setCurrentItem(m_list.topLevelItem(1));
  EXPECT_EQ(m_list.CurrentRegion().name, "Verse");
  // The first row is handed over while the second is current, so the two possible answers differ.
  data.reset(m_list.mimeData({m_list.topLevelItem(0)}));
  EXPECT_EQ(data->data("AudioRange"), WriteAudioRangeBlock(m_list.Regions()[1], TFileName(path)))
      << "the current row decides, not the dragged items";
}

TEST_F(AudioRegionWidgetTest, AFileWithoutRegionsKeepsTheRowsShownBefore)
{
  const QString withRegions = WriteFile("two.wav", {{"Intro", 0, 44099}, {"Verse", 50000, 60000}});
  const QString without = WriteFile("none.wav", {});
  EXPECT_TRUE(TTestEnvironment::WriteFile(m_folder.filePath("notes.txt"), "no audio"));
  ASSERT_TRUE(m_list.ShowRegions(QFileInfo(withRegions)));
  m_list.setCurrentItem(m_list.topLevelItem(1));

  // Neither a folder nor a text file may disturb the list: the call returns false, and the row
  // chosen above still gives its region.
  EXPECT_FALSE(m_list.ShowRegions(QFileInfo(m_folder.path())));
  EXPECT_FALSE(m_list.ShowRegions(QFileInfo(m_folder.filePath("notes.txt"))));
  EXPECT_EQ(m_list.CurrentRegion().name, "Verse") << "a folder or a file without audio changes nothing";

  // Audio without regions also returns false and leaves the rows and the file name of the earlier
  // file. The difference shows in CurrentRegion, which no longer gives the range of the row that
  // is still current.
  EXPECT_FALSE(m_list.ShowRegions(QFileInfo(without)));
  EXPECT_EQ(m_list.topLevelItemCount(), 2);
  EXPECT_EQ(m_list.FileName().qString(), withRegions);
  EXPECT_EQ(m_list.CurrentRegion().end, -1) << "the stale row maps to the whole file";
}
