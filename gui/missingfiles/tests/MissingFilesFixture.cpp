/*
 * Gives each test its own folder and an empty memory, builds Wave files and links to missing ones,
 * and reads or operates the dialog's tables. The dialog is built over m_links, so a test adds its
 * links first and then calls Dialog(); the helpers for the tables go through m_dialog and work
 * only after that.
 */
#include "gui/missingfiles/tests/MissingFilesFixture.h"

#include "gui/widgets/TAppPixmaps.h"
#include "model/formats/AudioFormats.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QtTest/QTest>

#include <cmath>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

void MissingFilesTest::SetUpTestSuite()
{
  InstallAudioFormats();
  static TAppPixmaps images; // the application's images, the marks among them
}

void MissingFilesTest::SetUp()
{
  m_root = TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  // The memory is one object for the whole program, so what an earlier test learned could
  // otherwise put candidates into this one.
  TMissingFileMemory::Instance().Clear();
}

void MissingFilesTest::TearDown()
{
  m_dialog.reset();
  TMissingFileMemory::Instance().Clear();
}

QString MissingFilesTest::Wave(const QString& relative, int channels, int rate,
                               TWaveFileBuilder::ESampleFormat format)
{
  TWaveFileBuilder builder;
  builder.Channels(channels).Rate(rate).Format(format);
  if (channels > 2)
    builder.Extensible();
  // Channel n gets a sine of 0.2 * (n + 1) radians per frame, so the channels differ.
  builder.Samples(32, [](int frame, int channel) { return 0.3 * std::sin(0.2 * frame * (channel + 1)); });
  const QString path = m_root + "/" + relative;
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, builder.Bytes()));
  return path;
}

void MissingFilesTest::Missing(const QString& path, int channels, int rate)
{
  m_links.Links().emplace_back(
      TMediaFileInfo(TFileName(path), EMediaType::kAudio, TSamplePattern(0, channels, true, rate)));
}

TMissingFileDialog& MissingFilesTest::Dialog(const QString& montage)
{
  m_dialog = std::make_unique<TMissingFileDialog>(
      nullptr, TFileName(montage.isEmpty() ? m_root + "/montage/mix.mon" : montage), m_links);
  return *m_dialog;
}

TMissingFileDialog::EFileMark MissingFilesTest::Mark(int row) const
{
  return TMissingFileDialog::EFileMark(m_dialog->m_missingFiles->item(row, 0)->data(Qt::UserRole).toInt());
}

QStringList MissingFilesTest::CandidateTexts(int column) const
{
  QStringList texts;
  for (int row = 0; row < m_dialog->m_candidates->rowCount(); ++row)
    texts << m_dialog->m_candidates->item(row, column)->text();
  return texts;
}

void MissingFilesTest::SelectMissingRows(const QList<int>& rows)
{
  QTableWidget* table = m_dialog->m_missingFiles;
  table->clearSelection();
  // Select without clearing adds row to row, and the range over columns 0 to 2 makes each count as
  // a whole selected row.
  for (int row : rows)
    table->selectionModel()->select(
        QItemSelection(table->model()->index(row, 0), table->model()->index(row, 2)),
        QItemSelectionModel::Select);
}

void MissingFilesTest::ClickCandidate(int row)
{
  QTableWidget* table = m_dialog->m_candidates;
  // visualRect answers in coordinates of the viewport, which is why the click goes there.
  const QRect cell = table->visualRect(table->model()->index(row, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}
