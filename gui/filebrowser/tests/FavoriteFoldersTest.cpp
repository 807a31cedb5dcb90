/*
 * Tests the favourites list through its widget and its URL model: dropping, refusing, choosing and
 * deleting folders, lists kept for each document type, theme changes and folders that appear
 * later. Each test works in a folder of its own on disk, because the model treats existing
 * folders, missing ones and files differently. Drop() hands the data straight to the model, while
 * drag and key events are sent to the widget. Names() reduces the rows to their last path names,
 * so that their order can be compared.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocFactory.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/filebrowser/TFavoriteFoldersWidget.h"
#include "gui/filebrowser/TUrlModel.h"
#include "gui/filebrowser/tests/AudioFileFixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class FavoriteFoldersTest : public ::testing::Test
{
protected:
  FavoriteFoldersTest() : m_widget(&m_browser, &m_browserModel)
  {
    // Naming the folder after the running test keeps the tests apart.
    m_root = TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    m_browserModel.setRootPath(m_root);
  }
  QString Folder(const QString& name)
  {
    const QString path = m_root + "/" + name;
    // The folder has to exist for the model to list it enabled. mkpath also succeeds for an
    // existing folder, so a test may ask for the same name again.
    QDir().mkpath(path);
    return path;
  }
  QStringList Names() const
  {
    QStringList names;
    for (const QUrl& url : m_widget.UrlModel()->Urls())
      names << QFileInfo(url.toLocalFile()).fileName();
    return names;
  }
  bool Drop(const QStringList& paths, int row)
  {
    QMimeData data;
    QList<QUrl> urls;
    // A text with "://" is taken as a complete URL, which lets a test drop a web address among
    // local paths.
    for (const QString& path : paths)
      urls << (path.contains("://") ? QUrl(path) : QUrl::fromLocalFile(path));
    data.setUrls(urls);
    return m_widget.UrlModel()->dropMimeData(&data, Qt::CopyAction, row, 0, {});
  }

  QString m_root;
  // The browser and its model come before the widget because its constructor is given their
  // addresses; they also outlive it.
  QWidget m_browser;
  QFileSystemModel m_browserModel;
  TFavoriteFoldersWidget m_widget;
};

TEST_F(FavoriteFoldersTest, DroppedFoldersGoToTheDropRowInDragOrderAndAreNeverListedTwice)
{
  // Row -1 appends to the list.
  EXPECT_TRUE(Drop({Folder("x"), Folder("y")}, -1));
  EXPECT_TRUE(Drop({Folder("a"), Folder("b")}, 1));
  EXPECT_EQ(Names(), QStringList({"x", "a", "b", "y"}));
  // x leaves row 0, which is above the drop row, so the target falls from 4 to 3, the end of the
  // three rows left.
  EXPECT_TRUE(Drop({Folder("x")}, 4));
  EXPECT_EQ(Names(), QStringList({"a", "b", "y", "x"}));
  // y comes from row 2, below the drop row, so the target stays 0.
  EXPECT_TRUE(Drop({Folder("y")}, 0));
  EXPECT_EQ(Names(), QStringList({"y", "a", "b", "x"}));
  // Dropped where it already is: the list stays as it was.
  EXPECT_TRUE(Drop({Folder("a")}, 1));
  EXPECT_EQ(Names(), QStringList({"y", "a", "b", "x"}));
  // The path is cleaned to that of b, and row 99 lies past the end and becomes 4. Taking b from
  // row 2 lowers this to 3, behind x.
  EXPECT_TRUE(Drop({m_root + "/a/../b/"}, 99));
  EXPECT_EQ(Names(), QStringList({"y", "a", "x", "b"}));
}

TEST_F(FavoriteFoldersTest, FilesAndOtherUrlsAreNotAdded)
{
  const QString file = m_root + "/take.wav";
  EXPECT_TRUE(TTestEnvironment::WriteFile(file, "x"));
  // The drop itself succeeds, since the data holds URLs, but neither entry is added: one is an
  // existing file, the other is not local.
  EXPECT_TRUE(Drop({file, "https://example.org/music"}, 0));
  EXPECT_TRUE(Names().isEmpty());
  QMimeData text;
  text.setText("/music");
  // Plain text has no URL list, so here the drop as a whole is refused, even though the text looks
  // like a path.
  EXPECT_FALSE(m_widget.UrlModel()->dropMimeData(&text, Qt::CopyAction, 0, 0, {}));

  // One file among the folders is enough for the widget to refuse the drag, whereas the model
  // would skip just the file.
  QMimeData withFile;
  withFile.setUrls({QUrl::fromLocalFile(Folder("a")), QUrl::fromLocalFile(file)});
  QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &withFile, Qt::LeftButton, Qt::NoModifier);
  // An item view gets its drag events through the viewport, so they are sent there and not to the
  // widget.
  QApplication::sendEvent(m_widget.viewport(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  QMimeData folders;
  folders.setUrls({QUrl::fromLocalFile(Folder("a"))});
  QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &folders, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m_widget.viewport(), &accepted);
  EXPECT_TRUE(accepted.isAccepted());
}

TEST_F(FavoriteFoldersTest, AMissingFolderIsListedDisabledByItsLastNameAndCannotBeChosen)
{
  // Neither this folder nor its parent is created, so the model finds no index for it.
  const QString gone = m_root + "/Sessions/Gone Folder";
  m_widget.UrlModel()->SetUrls({QUrl::fromLocalFile(gone), QUrl::fromLocalFile(Folder("here"))});
  ASSERT_EQ(m_widget.UrlModel()->rowCount(), 2);
  const QModelIndex missing = m_widget.UrlModel()->index(0, 0);
  EXPECT_EQ(missing.data().toString(), "Gone Folder");
  // The row has an icon although it is disabled, so its state cannot come from the icon test in
  // flags().
  EXPECT_FALSE(missing.data(Qt::DecorationRole).isNull());
  EXPECT_FALSE(m_widget.UrlModel()->flags(missing) & Qt::ItemIsEnabled);
  const QModelIndex present = m_widget.UrlModel()->index(1, 0);
  EXPECT_EQ(present.data().toString(), "here");
  EXPECT_EQ(present.data(Qt::ToolTipRole).toString(), m_root + "/here");
  EXPECT_TRUE(m_widget.UrlModel()->flags(present) & Qt::ItemIsEnabled);

  QSignalSpy go(&m_widget, &TFavoriteFoldersWidget::SignalGoToUrl);
  // The slot is called directly with the disabled row, so the widget has to refuse it by itself.
  m_widget._Clicked(missing);
  EXPECT_EQ(go.count(), 0);
  // Making an entry current navigates without a click.
  m_widget.setCurrentIndex(present);
  ASSERT_EQ(go.count(), 1);
  EXPECT_EQ(go[0][0].toUrl(), QUrl::fromLocalFile(m_root + "/here"));
  // Selecting that favourite again does not navigate a second time.
  m_widget.SelectUrl(QUrl::fromLocalFile(m_root + "/here"));
  EXPECT_EQ(go.count(), 1);
  EXPECT_TRUE(m_widget.selectionModel()->isSelected(present));
}

TEST_F(FavoriteFoldersTest, DeleteRemovesTheSelectedFavouritesAndTheMenuSparesTheComputerEntry)
{
  Drop({Folder("a"), Folder("b"), Folder("c")}, 0);
  // The event is the release of the key, not the press. It is sent twice, first with nothing
  // selected, which must remove nothing, and then with b selected.
  QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
  m_widget.selectionModel()->clear();
  QApplication::sendEvent(&m_widget, &del);
  EXPECT_EQ(Names(), QStringList({"a", "b", "c"}));
  m_widget.selectionModel()->select(m_widget.UrlModel()->index(1, 0), QItemSelectionModel::Select);
  QApplication::sendEvent(&m_widget, &del);
  EXPECT_EQ(Names(), QStringList({"a", "c"}));

  // The computer's own entry has an empty path.
  TUrlModel* model = m_widget.UrlModel();
  // Puts the computer's entry above a and c, so these are now rows 1 and 2.
  model->insertRows(0, 1);
  model->SetUrl(model->index(0, 0), QUrl("file:"), {});
  // The size gives the rows positions for visualRect and leaves empty space below them for the
  // last check.
  m_widget.resize(200, 200);
  m_widget.selectionModel()->clear();
  std::unique_ptr<QMenu> menu(m_widget.CreateEntryMenu(m_widget.visualRect(model->index(0, 0)).center()));
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "Remove");
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
  menu.reset(m_widget.CreateEntryMenu(m_widget.visualRect(model->index(2, 0)).center()));
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->actions()[0]->isEnabled());
  // Removes c, the entry under the menu, which leaves the computer and a.
  menu->actions()[0]->trigger();
  EXPECT_EQ(model->rowCount(), 2);
  EXPECT_EQ(Names().last(), "a");
  // A point below the last entry gets no menu.
  EXPECT_EQ(m_widget.CreateEntryMenu(QPoint(5, 190)), nullptr);
}

TEST_F(FavoriteFoldersTest, EachTypeKeepsItsOwnFavourites)
{
  TDocFactory audio("Wave", 1, "wave"), montages("AudioMontage", 2, "montage");
  // One favourite is placed in the factory beforehand, so loading is tested apart from what the
  // widget saved.
  audio.FavoriteFolders() = {TFileName(Folder("samples"))};
  m_widget.LoadFromFactory(&audio);
  Drop({Folder("takes")}, -1);
  m_widget.SaveToFactory(&audio);
  // The second type has no favourites yet, so loading it must also clear away those of the first.
  m_widget.LoadFromFactory(&montages);
  EXPECT_TRUE(Names().isEmpty());
  Drop({Folder("mixes")}, -1);
  m_widget.SaveToFactory(&montages);
  m_widget.LoadFromFactory(&audio);
  EXPECT_EQ(Names(), QStringList({"samples", "takes"}));
  m_widget.LoadFromFactory(&montages);
  EXPECT_EQ(Names(), QStringList({"mixes"}));
  // Without a factory the list stays as it was.
  m_widget.LoadFromFactory(nullptr);
  EXPECT_EQ(Names(), QStringList({"mixes"}));
}

TEST_F(FavoriteFoldersTest, AThemeChangeRemakesEveryEntryAndIgnoresListsThatAreGone)
{
  // The middle folder is not created, so the new rows must include a disabled one again.
  Drop({Folder("a"), m_root + "/missing", Folder("b")}, 0);
  {
    // This list registers for theme changes and is destroyed at the end of the block. The
    // registration stays, so the call below also reaches the function of a model that is gone,
    // which has to notice this through its weak pointer.
    TFavoriteFoldersWidget closed(nullptr, &m_browserModel);
    closed.UrlModel()->SetUrls({QUrl::fromLocalFile(Folder("a"))});
  }
  TGuiApplication::CallFunctionsOnUpdatedTheme();
  EXPECT_EQ(Names(), QStringList({"a", "missing", "b"}));
  EXPECT_FALSE(m_widget.UrlModel()->flags(m_widget.UrlModel()->index(1, 0)) & Qt::ItemIsEnabled);
  EXPECT_FALSE(m_widget.UrlModel()->index(0, 0).data(Qt::DecorationRole).isNull());
}

TEST_F(FavoriteFoldersTest, AFolderThatAppearsLaterIsRefreshedWhenTheModelLearnsOfIt)
{
  const QString later = m_root + "/later";
  // The folder does not exist yet, so it is watched by its path with an invalid index.
  m_widget.UrlModel()->SetUrls({QUrl::fromLocalFile(later)});
  EXPECT_FALSE(m_widget.UrlModel()->flags(m_widget.UrlModel()->index(0, 0)) & Qt::ItemIsEnabled);
  QDir().mkpath(later);
  // Emitted by hand so that the watched paths are looked up now and the test need not wait for the
  // file system to report the new folder.
  emit m_widget.UrlModel()->FileSystemModel()->layoutChanged();
  m_widget.UrlModel()->Changed(later);
  EXPECT_TRUE(m_widget.UrlModel()->flags(m_widget.UrlModel()->index(0, 0)) & Qt::ItemIsEnabled);
  // The tool tip is set for existing folders only, so it shows that the row was filled again from
  // a valid index.
  EXPECT_EQ(m_widget.UrlModel()->index(0, 0).data(Qt::ToolTipRole).toString(), later);
}

} // namespace
