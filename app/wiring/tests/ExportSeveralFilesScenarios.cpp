// The Export page's rendering of several files as a user meets it: the
// Render folder's "Several Files" lists the project's files with their
// check boxes, and Start renders the checked ones one after the other, each
// whole and named after itself; a file whose output cannot be written is
// named in the report while the others are written.
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace TRunningProgram;

namespace {

TBackstageExportPage* ShownExportPage()
{
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  TBackstageExportPage* page = view ? view->ExportPage() : nullptr;
  return page && page->isVisible() ? page : nullptr;
}

// File > Export, then the Render folder's "Several Files", as a user clicks them.
TBackstageExportPage* OpenSeveralFiles()
{
  Command("ActExportBk")->trigger();
  if (!RunUntil([] { return ShownExportPage(); })) {
    ADD_FAILURE() << "File > Export showed no page";
    return nullptr;
  }
  TBackstageExportPage* page = ShownExportPage();
  // The folder's children are laid out once the page has shown.
  SettleEvents();
  for (QToolButton* button : page->Navigator()->findChildren<QToolButton*>())
    if (button->isVisible() && button->text() == "Several Files")
      QTest::mouseClick(button, Qt::LeftButton);
  if (!RunUntil([page] { return page->m_projectTreeContainer->isVisible(); })) {
    QStringList seen;
    for (QToolButton* button : page->Navigator()->findChildren<QToolButton*>())
      seen << button->text() + (button->isVisible() ? "" : " (hidden)");
    ADD_FAILURE() << "\"Several Files\" showed no list; the navigator shows "
                  << seen.join(", ").toStdString();
    return nullptr;
  }
  return page;
}

// The listed files by name, the checked ones marked.
QStringList Listed(const QTreeWidget& tree)
{
  QStringList names;
  for (int g = 0; g < tree.topLevelItemCount(); ++g)
    for (int i = 0; i < tree.topLevelItem(g)->childCount(); ++i) {
      const QTreeWidgetItem* item = tree.topLevelItem(g)->child(i);
      names << item->text(0) + (item->checkState(0) == Qt::Checked ? " [x]" : "");
    }
  return names;
}

// Clicks the check box of the listed file.
void ClickCheckBoxOf(QTreeWidget& tree, QTreeWidgetItem* item)
{
  tree.scrollToItem(item);
  QStyleOptionViewItem option;
  option.initFrom(&tree);
  option.rect = tree.visualItemRect(item);
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
}

// Checks exactly the first listed files of the names (the sources, listed
// before the rendered files that opened), clicking as a user does.
void CheckOnly(QTreeWidget& tree, const QStringList& names)
{
  QStringList met;
  for (int g = 0; g < tree.topLevelItemCount(); ++g)
    for (int i = 0; i < tree.topLevelItem(g)->childCount(); ++i) {
      QTreeWidgetItem* item = tree.topLevelItem(g)->child(i);
      const bool wanted = names.contains(item->text(0)) && !met.contains(item->text(0));
      met << item->text(0);
      if ((item->checkState(0) == Qt::Checked) != wanted)
        ClickCheckBoxOf(tree, item);
    }
}

void TypeFolder(TFolderNameControl& location, const QString& folder)
{
  ASSERT_TRUE(FocusForTyping(*location.LineEdit()));
  TypeIntoFocus(QKeySequence::SelectAll);
  TypeIntoFocus(folder);
}

QString Soxi(const char* option, const QString& path)
{
  QProcess soxi;
  soxi.start("soxi", {option, path});
  soxi.waitForFinished(20000);
  return QString::fromUtf8(soxi.readAllStandardOutput()).trimmed();
}

// Starts the page's rendering and answers its report (empty when none came
// within two minutes).
QString StartAndReport(TBackstageExportPage& page)
{
  TToldMessages told;
  QTest::mouseClick(page.m_start, Qt::LeftButton);
  RunUntil([&] { return !told.texts.isEmpty(); }, 120);
  return told.texts.value(0);
}

} // namespace

TEST(ExportSeveralFiles, TheCheckedFilesRenderOneAfterTheOtherAndAFileThatCannotBeWrittenIsNamed)
{
  ShowMainWindowAt({1600, 1000});
  // Each file in a folder of its own, of each channel layout and sample format.
  const QString root = NewFolder("export-several");
  const QStringList names{"one", "two", "three"};
  QStringList paths;
  for (int n = 0; n < 3; ++n) {
    const QString folder = root + "/" + names[n];
    ASSERT_TRUE(QDir().mkpath(folder));
    paths << folder + "/" + names[n] + ".wav";
    ASSERT_TRUE(MakeToneFile(paths.last(), kFileKinds[n].channels, kFileKinds[n].encoding, 0.5 + 0.25 * n));
  }
  ASSERT_TRUE(OpenFiles(paths));

  TBackstageExportPage* page = OpenSeveralFiles();
  ASSERT_TRUE(page);
  QTreeWidget& list = *page->m_projectFiles;
  EXPECT_EQ(Listed(list), QStringList({"one.wav", "two.wav", "three.wav [x]"})) << "the active file checked";
  EXPECT_FALSE(page->m_parts->isEnabled()) << "several files render whole";
  CheckOnly(list, {});
  EXPECT_FALSE(page->m_start->isEnabled()) << "nothing checked, nothing to render";
  CheckOnly(list, {"one.wav", "two.wav"});
  EXPECT_EQ(Listed(list), QStringList({"one.wav [x]", "two.wav [x]", "three.wav"}));
  ASSERT_TRUE(page->m_start->isEnabled());

  const TRenderTab controls = TRenderTab::OfExportPage(*page);
  ASSERT_TRUE(controls.Found());
  QTest::mouseClick(controls.named, Qt::LeftButton);
  const QString output = NewFolder("export-several-out");
  TypeFolder(*controls.location, output);
  controls.ChooseFormat("Wave 32 bit float");
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-export-several-files.png"));

  QString report = StartAndReport(*page);
  EXPECT_TRUE(report.startsWith("Processing is complete for 2 of 2 files.")) << report.toStdString();
  EXPECT_FALSE(ShownExportPage()) << "a started rendering closes the backstage";
  for (int n = 0; n < 2; ++n) {
    const QString rendered = output + "/" + names[n] + ".wav";
    ASSERT_TRUE(QFileInfo::exists(rendered)) << rendered.toStdString();
    EXPECT_TRUE(report.contains(rendered));
    EXPECT_EQ(Soxi("-c", rendered), QString::number(kFileKinds[n].channels));
    EXPECT_EQ(Soxi("-e", rendered), "Floating Point PCM");
    EXPECT_EQ(SoxSamples(rendered), SoxSamples(paths[n])) << "the whole file, sample for sample";
  }
  EXPECT_FALSE(QFileInfo::exists(output + "/three.wav")) << "not checked";

  // Into each file's own folder: the first one's folder has gone, a plain
  // file in its place, so its output cannot be made; the second is written
  // after it all the same.
  page = OpenSeveralFiles();
  ASSERT_TRUE(page);
  CheckOnly(*page->m_projectFiles, {"one.wav", "two.wav"});
  auto* ownFolders = page->findChild<QCheckBox*>("m_ownFolders");
  ASSERT_TRUE(ownFolders && ownFolders->isVisible());
  QTest::mouseClick(ownFolders, Qt::LeftButton, {}, QPoint(8, ownFolders->height() / 2));
  ASSERT_TRUE(ownFolders->isChecked());
  EXPECT_FALSE(controls.location->isEnabled());
  controls.ChooseFormat("FLAC 24 bit");
  const QString blocked = root + "/one";
  ASSERT_TRUE(QDir().rename(blocked, root + "/one-moved"));
  QFile plain(blocked);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();

  report = StartAndReport(*page);
  EXPECT_TRUE(report.startsWith("Processing is complete for 1 of 2 files.")) << report.toStdString();
  EXPECT_TRUE(QFileInfo::exists(root + "/two/two.flac"));
  EXPECT_EQ(Soxi("-c", root + "/two/two.flac"), "2");
  EXPECT_EQ(Soxi("-b", root + "/two/two.flac"), "24");
  const int notRendered = report.indexOf("Not rendered:");
  ASSERT_GE(notRendered, 0) << report.toStdString();
  const QString failures = report.mid(notRendered);
  EXPECT_TRUE(failures.contains("\"one\": ")) << "named by its file: " << failures.toStdString();
  EXPECT_TRUE(failures.contains(blocked)) << "with the output it could not make: " << failures.toStdString();
  EXPECT_FALSE(failures.contains("\"two\"")) << failures.toStdString();

  QFile::remove(blocked);
  QDir().rename(root + "/one-moved", blocked);
  CloseAllDocuments();
}
