/*
 * Covers the three ways to reach a folder by path: the combo with recent folders, the completer
 * behind its line edit, and the tool button whose menu lists a history. Folders are created below
 * the test environment's root, so the expected paths are derived at run time instead of written
 * out. The menu tests call _BeforeShowMenu() themselves, because the menu's entries are rebuilt
 * there and a change of paths or highlighting shows only afterwards.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/RecentFolders.h"
#include "gui/filebrowser/TFileBrowserCompleter.h"
#include "gui/filebrowser/TLookInComboWidget.h"
#include "gui/filebrowser/TPathAction.h"
#include "gui/filebrowser/TPathToolButton.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Expects an absolute path: "/tmp/x" splits into "", "tmp", "x", and the empty first part becomes
// "/", the form in which the completer names the root.
QStringList Parts(const QString& path)
{
  QStringList parts = path.split('/');
  parts[0] = "/";
  return parts;
}

// QIcon has no comparison, so both are drawn at the same size and their pixels compared.
bool SameIcon(const QIcon& a, const QIcon& b)
{
  return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}

TEST(LookInComboTest, SetPathSelectsARecentFolderOrPutsTheFolderOnTop)
{
  const QString a = TTestEnvironment::NewFolder("recentA");
  const QString b = TTestEnvironment::NewFolder("recentB");
  // Never created, so the combo has to list a recent folder that doesn't exist.
  const QString gone = TTestEnvironment::Root() + "/recentGone";
  // The latest addition comes first, so adding in this order gives the rows a, b, gone, and b is
  // found in row 1.
  AddRecentFolder(gone);
  AddRecentFolder(b);
  AddRecentFolder(a);
  QWidget browser;
  QFileSystemModel model;
  TLookInComboWidget combo(&browser, &model);
  combo.SetPath(b);
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(combo.itemText(0), a);
  EXPECT_FALSE(combo.itemIcon(2).isNull()); // greyed, not missing

  const QString other = TTestEnvironment::NewFolder("other");
  // A folder that isn't among the recent ones gets a row of its own on top, making four.
  combo.SetPath(other);
  EXPECT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.currentText(), other);

  const QString computer = model.myComputer().toString();
  combo.SetPath(computer);
  EXPECT_EQ(combo.currentText(), computer);
  EXPECT_TRUE(SameIcon(combo.itemIcon(0), combo.style()->standardIcon(QStyle::SP_ComputerIcon)));
}

TEST(LookInComboTest, ReturnReportsTheTypedPathAsTyped)
{
  QWidget browser;
  QFileSystemModel model;
  TLookInComboWidget combo(&browser, &model);
  EXPECT_TRUE(combo.isEditable());
  EXPECT_NE(dynamic_cast<TFileBrowserCompleter*>(combo.lineEdit()->completer()), nullptr);
  QSignalSpy activated(&combo, &TLookInComboWidget::SignalLookInActivated);
  combo.lineEdit()->setText("/no/such/folder");
  QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
  ASSERT_GE(activated.count(), 1);
  // The path doesn't exist and is still passed on unchanged; judging it is left to the receiver.
  EXPECT_EQ(activated.last()[0].toString(), "/no/such/folder");
  EXPECT_EQ(combo.findText("/no/such/folder"), -1);
}

TEST(FileBrowserCompleterTest, SplitsTildeRelativeAndAbsolutePaths)
{
  const QString root = TTestEnvironment::NewFolder("one") + "/two/three";
  QDir().mkpath(root);
  QFileSystemModel model;
  model.setRootPath(root);
  TFileBrowserCompleter completer(&model, nullptr);
  const QString home = QDir::homePath();
  const QStringList rootParts = Parts(root);

  // Relative input is resolved against the model's root path, ".../one/two/three": "../x" drops
  // "three" and "../../x" drops "two" as well. A name right after the tilde is ignored, so
  // "~someone/Mu" equals "~/Mu".
  const struct
  {
    QString typed;
    QStringList parts;
  } cases[] = {
      {"~/Mu", Parts(home) << "Mu"},
      {"~", Parts(home)},
      {"~someone/Mu", Parts(home) << "Mu"},
      {"/tmp/x", {"/", "tmp", "x"}},
      {"x", rootParts + QStringList{"x"}},
      {"../x", rootParts.mid(0, rootParts.size() - 1) << "x"},
      {"../../x", rootParts.mid(0, rootParts.size() - 2) << "x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(completer.splitPath(c.typed), c.parts) << c.typed.toStdString();
  EXPECT_EQ(completer.splitPath(""), QStringList({completer.completionPrefix()}));
  // Starts as true so that the false below proves the function wrote it; a tilde is expanded only
  // at the start of the path.
  bool expanded = true;
  EXPECT_EQ(TFileBrowserCompleter::ExpandTilde("/a/~", &expanded), "/a/~");
  EXPECT_FALSE(expanded);
  EXPECT_EQ(completer.pathFromIndex(model.index(root)), root);
}

class PathToolButtonTest : public ::testing::Test
{
protected:
  QStringList MenuTexts() const
  {
    QStringList texts;
    for (QAction* action : m_button.PathMenu()->actions())
      texts << action->text();
    return texts;
  }
  // 75 is the weight of QFont::Bold on the Qt 5 scale.
  QStringList BoldTexts() const
  {
    QStringList texts;
    for (QAction* action : m_button.PathMenu()->actions())
      if (action->font().weight() == 75)
        texts << action->text();
    return texts;
  }

  QWidget m_browser;
  // Owned by m_browser as its parent, so the fixture doesn't delete it.
  QFileSystemModel* m_model = new QFileSystemModel(&m_browser);
  TPathToolButton m_button{&m_browser, "/Volumes"};
};

TEST_F(PathToolButtonTest, TheBackMenuShowsTheHistoryWithTheCurrentFolderInBold)
{
  m_button.SetPaths({"/c", "/b", "/a"});
  m_button.SetUseHighlighting(true);
  m_button.SetHighlightingIndex(0);
  m_button._BeforeShowMenu();
  EXPECT_EQ(MenuTexts(), QStringList({"/c", "/b", "/a"}));
  EXPECT_EQ(BoldTexts(), QStringList({"/c"}));

  // Both signals write into one list because their order matters: the index must arrive before the
  // path.
  QStringList order;
  QObject::connect(&m_button, &TPathToolButton::SignalIndexChanged,
                   [&](int index) { order << QString::number(index); });
  QObject::connect(&m_button, &TPathToolButton::SignalOpenPath, [&](const QString& path) { order << path; });
  m_button.PathMenu()->actions().at(2)->trigger();
  EXPECT_EQ(order, QStringList({"2", "/a"}));
  // Triggering an entry moved the highlight to it. The count of three shows that a rebuild
  // replaces the old entries instead of adding to them.
  m_button._BeforeShowMenu();
  EXPECT_EQ(BoldTexts(), QStringList({"/a"}));
  EXPECT_EQ(m_button.PathMenu()->actions().size(), 3);
}

TEST_F(PathToolButtonTest, WithoutHighlightingNothingIsBoldAndNoPathsGiveAnEmptyMenu)
{
  m_button.SetPaths({"/Volumes", "/a/"});
  // An index alone has no effect while highlighting is switched off.
  m_button.SetHighlightingIndex(1);
  m_button._BeforeShowMenu();
  EXPECT_TRUE(BoldTexts().isEmpty());
  // The first path equals the one given to the button's constructor, which is shown with the
  // computer icon.
  EXPECT_TRUE(SameIcon(m_button.PathMenu()->actions().at(0)->icon(),
                       m_button.style()->standardIcon(QStyle::SP_ComputerIcon)));
  EXPECT_EQ(m_button.property("m_paths").toStringList(), QStringList({"/Volumes", "/a/"}));
  m_button.setProperty("m_paths", QStringList());
  m_button._BeforeShowMenu();
  EXPECT_TRUE(m_button.PathMenu()->actions().isEmpty());
}

} // namespace
