/*
 * Builds the file list view over small item models and checks its header menu, hidden columns and
 * column widths, then its drag signal and selection settings. The menu is read from the header's
 * actions, and the tests move the sort indicator first so that the menu matches the model just
 * set. Width checks compare section sizes with text measured in the view's own font, so they don't
 * depend on the font the platform picks. The view only points at its model; each test owns both.
 */
#include "gui/filebrowser/TFileBrowserFileView.h"
#include "gui/filebrowser/TFileSystemModel.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// A model with the file list's header texts and `columns` columns.
std::unique_ptr<QStandardItemModel> ListModel(int columns)
{
  // The position in this list is the column number used by the tests, so Bit Rate is column 6 and
  // Length is column 7.
  const QStringList titles = {"Name", "Size",     "Type",   "Date Modified", "Sample Rate",
                              "Bits", "Bit Rate", "Length", "Channels"};
  auto model = std::make_unique<QStandardItemModel>(2, columns);
  model->setHorizontalHeaderLabels(titles.mid(0, columns));
  // The model takes ownership of the items, so they go away with it.
  model->setItem(0, 0, new QStandardItem("a"));
  model->setItem(1, 0, new QStandardItem("b"));
  return model;
}

QStringList MenuTexts(const QHeaderView* header)
{
  QStringList texts;
  // The actions come in column order without the name, so action n belongs to column n + 1.
  for (const QAction* action : header->actions())
    texts << action->text();
  return texts;
}

TEST(FileBrowserFileViewTest, TheHeaderMenuHasOneItemPerColumnButTheNameAndFollowsTheColumnCount)
{
  TFileBrowserFileView view;
  auto plain = ListModel(4);
  view.setModel(plain.get());
  view.header()->setSortIndicator(1, Qt::AscendingOrder);
  EXPECT_EQ(MenuTexts(view.header()), QStringList({"Show Size", "Show Type", "Show Date Modified"}));

  auto audio = ListModel(9);
  view.setModel(audio.get());
  // Section and order both differ from the call above. QHeaderView signals nothing when neither
  // changes, and the tests count on that change to get a new menu.
  view.header()->setSortIndicator(0, Qt::DescendingOrder);
  ASSERT_EQ(view.header()->actions().size(), 8);
  EXPECT_EQ(view.header()->actions().at(5)->text(), "Show Bit Rate");
}

TEST(FileBrowserFileViewTest, UncheckingAnItemHidesOnlyItsColumnAndCheckingShowsItAgain)
{
  TFileBrowserFileView view;
  auto model = ListModel(9);
  view.setModel(model.get());
  view.header()->setSortIndicator(2, Qt::AscendingOrder);
  // Action 5 stands for column 6. The pointer is used only until the sort indicator moves again,
  // because a rebuilt menu may hold other actions.
  QAction* bitRate = view.header()->actions().at(5);
  bitRate->trigger();
  EXPECT_TRUE(view.header()->isSectionHidden(6));
  for (int column : {0, 1, 2, 3, 4, 5, 7, 8})
    EXPECT_FALSE(view.header()->isSectionHidden(column)) << column;
  bitRate->trigger();
  EXPECT_FALSE(view.header()->isSectionHidden(6));
  // A rebuilt menu shows the hidden state.
  view.header()->actions().at(0)->trigger();
  view.header()->setSortIndicator(3, Qt::AscendingOrder);
  // Action 0 is Size, which was just hidden, and action 1 is Type, which is still shown.
  EXPECT_FALSE(view.header()->actions().at(0)->isChecked());
  EXPECT_TRUE(view.header()->actions().at(1)->isChecked());
}

TEST(FileBrowserFileViewTest, ColumnsAreNeverNarrowerThanTheirSampleText)
{
  TFileBrowserFileView view;
  auto model = ListModel(9);
  view.setModel(model.get());
  const QFontMetrics metrics(view.font());
  EXPECT_GE(view.header()->sectionSize(0), metrics.horizontalAdvance(QString(26, 'w')));
  EXPECT_GE(view.header()->sectionSize(7), metrics.horizontalAdvance("140 mn 25 s"));
  // Hidden columns keep their size, the others are sized again.
  view.header()->setSectionHidden(1, true);
  // Much too narrow on purpose, so the check below passes only if ResizeSectionsToHints really
  // widens the column.
  view.header()->resizeSection(2, 3);
  view.header()->resizeSection(1, 3);
  view.ResizeSectionsToHints();
  EXPECT_GE(view.header()->sectionSize(2), metrics.horizontalAdvance("Typew"));
}

TEST(FileBrowserFileViewTest, SizeAndDateColumnsFitTheFileSystemModelsOwnTexts)
{
  // Sized before any row is loaded, as the browser does at start.
  TFileBrowserFileView view;
  auto model = ListModel(9);
  // Without rows the widths cannot come from cell contents.
  model->removeRows(0, model->rowCount());
  view.setModel(model.get());
  const QFontMetrics metrics(view.font());
  const QLocale locale = QLocale::system();
  // About 517 KiB, just under 1 GiB and just under 1000 GiB. The strict comparison asks for some
  // room beyond the bare text.
  for (const QString& text :
       {TFileSystemModel::SizeText(529182), TFileSystemModel::SizeText(qint64(1023.99 * 1024 * 1024)),
        TFileSystemModel::SizeText(qint64(999.99 * 1024 * 1024 * 1024))})
    EXPECT_GT(view.header()->sectionSize(1), metrics.horizontalAdvance(text)) << text.toStdString();
  // The system locale decides how the date looks, so months with one and two digits are tried,
  // each with a two-digit day.
  for (int month : {5, 10, 12}) {
    const QString date =
        locale.toString(QDateTime(QDate(2026, month, 27), QTime(8, 18, 19)), QLocale::ShortFormat);
    EXPECT_GT(view.header()->sectionSize(3), metrics.horizontalAdvance(date)) << date.toStdString();
  }
}

// Opens startDrag to the test.
class TDraggedView : public TFileBrowserFileView
{
public:
  using TFileBrowserFileView::startDrag;
};

TEST(FileBrowserFileViewTest, AStartingDragIsAnnouncedFirst)
{
  TDraggedView view;
  auto model = ListModel(4);
  view.setModel(model.get());
  // The spy records only what is emitted after it was made, so it comes before the drag.
  QSignalSpy starts(&view, &TFileBrowserFileView::SignalUserStartsDragging);
  // Nothing is selected, so the drag itself ends at once.
  view.startDrag(Qt::CopyAction);
  EXPECT_EQ(starts.count(), 1);
}

TEST(FileBrowserFileViewTest, TheListIsADragSourceOnlyWithWholeRowsSelected)
{
  TFileBrowserFileView view;
  EXPECT_EQ(view.dragDropMode(), QAbstractItemView::DragOnly);
  EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(view.editTriggers(), QAbstractItemView::EditKeyPressed);
  EXPECT_FALSE(view.header()->stretchLastSection());
}

} // namespace
