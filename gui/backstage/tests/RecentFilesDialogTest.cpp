/*
 * Tests the dialog that lists the recent or favourite files of one document type, using a history
 * that the fixture's constructor fills with three files for each of two types. Most tests build
 * the dialog on the stack and work its widgets directly, while one runs it modally through
 * RunRecentFilesDialog. Rows are read and marked through the view's own model, so row numbers mean
 * what is on screen after sorting, search and filter. The type given to the dialog decides both
 * which files are listed and whether separate blocks of rows may be chosen together.
 */
#include "gui/backstage/TLruItemModel.h"
#include "gui/backstage/TRecentFilesDialog.h"
#include "gui/backstage/tests/BackstageFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

namespace {

class RecentFilesDialogTest : public BackstageFixture
{
protected:
  RecentFilesDialogTest()
  {
    // The third argument rises with each file and the dialog lists the highest first, so 10, 20,
    // 30 appear as newest, rendered, oldest.
    AddRecent(m_waves, MakeFile("oldest.wav"), 10);
    // The extra argument sets this file apart: it is the one that remains when the list is
    // narrowed to created files.
    AddRecent(m_waves, MakeFile("rendered.wav"), 20, 2);
    AddRecent(m_waves, MakeFile("newest.wav"), 30);
    AddRecent(m_podcasts, MakeFile("one.pdc"), 40);
    AddRecent(m_podcasts, MakeFile("two.pdc"), 50);
    AddRecent(m_podcasts, MakeFile("three.pdc"), 60);
  }

  static QStringList Shown(const TRecentFilesDialog& dialog)
  {
    QStringList names;
    const QAbstractItemModel* model = dialog.m_lruItems->model();
    for (int row = 0; row < model->rowCount(); ++row)
      names << model->index(row, TLruItemModel::kName).data().toString();
    return names;
  }
  static QStringList Titles(const QList<TFileName>& files)
  {
    QStringList names;
    for (const TFileName& file : files)
      names << file.GetTitleExQ();
    return names;
  }
  static void SelectRows(TRecentFilesDialog& dialog, int first, int last, bool add = false)
  {
    const QAbstractItemModel* model = dialog.m_lruItems->model();
    // The range runs from column 0 to the last column, hidden ones included, so whole rows are
    // marked. Without add the earlier marks are dropped.
    dialog.m_lruItems->selectionModel()->select(
        QItemSelection(model->index(first, 0), model->index(last, model->columnCount() - 1)),
        add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  }
  static QPushButton* Ok(const TRecentFilesDialog& dialog)
  {
    return dialog.m_buttonBox->button(QDialogButtonBox::Ok);
  }

  // Both factories are initialised before the constructor body runs, which is why AddRecent can
  // already use them there. The last argument differs: the wave type accepts several separate
  // rows, the podcast type one block.
  TRecordingFactory m_waves{"Wave", kDocTypeWave, "w", true};
  TRecordingFactory m_podcasts{"Podcast", kDocTypePodcast, "p", false};
};

} // namespace

TEST_F(RecentFilesDialogTest, ListsTheTypesRecentFilesNewestFirstAndAnswersTheMarkedOnesInTheOrderShown)
{
  TRecentFilesDialog dialog(nullptr, kFileHistoryRecent, kDocTypeWave, 1);
  EXPECT_EQ(dialog.windowTitle(), "Recently Used Files");
  EXPECT_FALSE(dialog.m_onlyShowRecentlyCreatedFiles->isHidden());
  EXPECT_EQ(Shown(dialog), (QStringList{"newest.wav", "rendered.wav", "oldest.wav"}));
  // The model has more columns than the user sees: 0 to 2 are shown, and those from 3 on stay
  // hidden.
  for (int column = 0; column < dialog.Model()->columnCount(); ++column)
    EXPECT_EQ(dialog.m_lruItems->isColumnHidden(column), column >= 3) << column;
  EXPECT_FALSE(Ok(dialog)->isEnabled());

  // Row 2 is marked before row 0, so the expected answer, newest before oldest, proves that the
  // order comes from the list and not from the marking.
  SelectRows(dialog, 2, 2);
  SelectRows(dialog, 0, 0, true);
  EXPECT_TRUE(Ok(dialog)->isEnabled()) << "this type opens several files at once";
  Ok(dialog)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Titles(dialog.ChosenFiles()), (QStringList{"newest.wav", "oldest.wav"}));
  EXPECT_EQ(dialog.ChosenFiles().first().qString(), Path("newest.wav"));
  EXPECT_EQ(TFileHistorian::Instance().ExtractSubSet(kFileHistoryRecent, kDocTypeWave).size(), 3u)
      << "the dialog removes nothing";
}

TEST_F(RecentFilesDialogTest, TheSearchAndTheCreatedNotOpenedFilterNarrowTheList)
{
  TRecentFilesDialog dialog(nullptr, kFileHistoryRecent, kDocTypeWave, 1);
  dialog.m_onlyShowRecentlyCreatedFiles->click();
  EXPECT_EQ(Shown(dialog), QStringList{"rendered.wav"});
  // The second click lifts the filter again, so the search runs over all three files; "est" occurs
  // in newest and oldest but not in rendered.
  dialog.m_onlyShowRecentlyCreatedFiles->click();
  QTest::keyClicks(dialog.m_searchField, "est");
  EXPECT_EQ(Shown(dialog), (QStringList{"newest.wav", "oldest.wav"}));
}

TEST_F(RecentFilesDialogTest, FavouritesHaveTheirTitleAndNoFilter)
{
  TFileHistorian::Instance().SetFavourite(TFileName(Path("oldest.wav")), true);
  TRecentFilesDialog dialog(nullptr, kFileHistoryFavourites, kDocTypeWave, 1);
  EXPECT_EQ(dialog.windowTitle(), "Favorite Files");
  EXPECT_TRUE(dialog.m_onlyShowRecentlyCreatedFiles->isHidden());
  EXPECT_EQ(Shown(dialog), QStringList{"oldest.wav"});
}

TEST_F(RecentFilesDialogTest, ATypeThatOpensOneFileTakesOneRangeWhichMayHoldSeveralRows)
{
  TRecentFilesDialog dialog(nullptr, kFileHistoryRecent, kDocTypePodcast, 1);
  // Rows 0 and 2 leave a gap and count as two blocks. Adding row 1 turns them into the single
  // block 0 to 2.
  SelectRows(dialog, 0, 0);
  SelectRows(dialog, 2, 2, true);
  EXPECT_FALSE(Ok(dialog)->isEnabled()) << "two ranges";
  SelectRows(dialog, 1, 1, true);
  EXPECT_TRUE(Ok(dialog)->isEnabled()) << "the gap closed: one block of rows";
  // This replaces the marks instead of adding to them: row 0, three.pdc, is dropped and rows 1 and
  // 2 are answered.
  SelectRows(dialog, 1, 2);
  EXPECT_TRUE(Ok(dialog)->isEnabled());
  Ok(dialog)->click();
  EXPECT_EQ(Titles(dialog.ChosenFiles()), (QStringList{"two.pdc", "one.pdc"}));
}

TEST_F(RecentFilesDialogTest, AnActivationAcceptsWithWhateverIsMarkedEvenNothing)
{
  TRecentFilesDialog dialog(nullptr, kFileHistoryRecent, kDocTypeWave, 1);
  // The signal is emitted without marking a row, so the activated index itself does not become a
  // choice. Callers must therefore expect an empty list even from an accepted dialog.
  emit dialog.m_lruItems->activated(dialog.m_lruItems->model()->index(0, 0));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.ChosenFiles().isEmpty());
}

TEST_F(RecentFilesDialogTest, RunningTheDialogAnswersTheChosenFilesAndCancelAnswersNothing)
{
  const auto answer = [this](bool ok) {
    // The step is queued before the dialog runs, because the call that opens it blocks. The timer
    // then fires inside the dialog's own event loop, where it is the active modal widget.
    QTimer::singleShot(0, [this, ok] {
      auto* dialog = qobject_cast<TRecentFilesDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      // The row is marked in both runs, so the empty answer after Cancel comes from the button and
      // not from a missing choice.
      SelectRows(*dialog, 1, 1);
      dialog->m_buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
  };
  answer(true);
  EXPECT_EQ(Titles(RunRecentFilesDialog(nullptr, kFileHistoryRecent, kDocTypeWave, 1)),
            QStringList{"rendered.wav"});
  answer(false);
  EXPECT_TRUE(RunRecentFilesDialog(nullptr, kFileHistoryRecent, kDocTypeWave, 1).isEmpty());
}

TEST_F(RecentFilesDialogTest, ThePictureOfTheDialog)
{
  TRecentFilesDialog dialog(nullptr, kFileHistoryRecent, kDocTypeWave, 1);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  SelectRows(dialog, 0, 0);
  // Saving a pixmap does not create missing folders, so the folder is made first. The picture is
  // written but not compared with anything.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/recent-files.png"));
}
