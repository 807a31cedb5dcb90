// The recent files as a user reaches them beyond the menu: "Open recent..."
// lists the audio files used lately, newest first, and opens the one chosen.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/backstage/TLruItemModel.h"
#include "gui/backstage/TRecentFilesDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace TRunningProgram;

namespace {

// The menu bar's File menu.
QMenu* FileMenu()
{
  for (QAction* entry : MainWindow().menuBar()->actions())
    if (entry->menu() && entry->text().remove('&') == "File")
      return entry->menu();
  return nullptr;
}

} // namespace

TEST(RecentFiles, OpenRecentListsTheAudioFilesUsedLatelyAndOpensTheOneChosen)
{
  const QString folder = NewFolder("recent");
  const QString older = folder + "/older take.wav";
  const QString newer = folder + "/newer take.wav";
  ASSERT_TRUE(MakeToneFile(older, 1, "-b 16 -e signed-integer", 0.5));
  ASSERT_TRUE(MakeToneFile(newer, 2, "-b 24 -e signed-integer", 0.5));
  ASSERT_TRUE(OpenFiles({older}));
  CloseAllDocuments();
  // The list keeps when a file was used to the second: the newer one is used
  // a second later, so that the order says which came last.
  const qint64 olderUse = QDateTime::currentSecsSinceEpoch();
  ASSERT_TRUE(RunUntil([&] { return QDateTime::currentSecsSinceEpoch() > olderUse; }));
  ASSERT_TRUE(OpenFiles({newer}));
  CloseAllDocuments();

  QAction* command = Command("ActLruDialogWave");
  ASSERT_TRUE(command);
  EXPECT_EQ(command->text(), "Open recent...");
  ASSERT_TRUE(FileMenu());
  EXPECT_TRUE(FileMenu()->actions().contains(command)) << "the File menu offers it";

  QStringList listed;
  bool answered = false;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(
        RunUntil([] { return qobject_cast<TRecentFilesDialog*>(QApplication::activeModalWidget()); }));
    auto* dialog = qobject_cast<TRecentFilesDialog*>(QApplication::activeModalWidget());
    const QAbstractItemModel* model = dialog->m_lruItems->model();
    int olderRow = -1;
    // Other scenarios' files may be listed too; only this folder's are judged.
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString name = model->index(row, TLruItemModel::kName).data().toString();
      if (name == "older take.wav")
        olderRow = row;
      if (name.endsWith(" take.wav"))
        listed << name;
    }
    ASSERT_GE(olderRow, 0);
    dialog->m_lruItems->selectionModel()->select(
        model->index(olderRow, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    SettleEvents();
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(dialog->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-recent-files-dialog.png"));
    answered = true;
    dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  command->trigger();
  EXPECT_TRUE(answered);
  EXPECT_EQ(listed, (QStringList{"newer take.wav", "older take.wav"})) << "newest first";
  EXPECT_TRUE(RunUntil([&] { return ActiveWave() && ActiveWave()->GetFileName() == TFileName(older); }))
      << "the chosen file opens";
  ASSERT_TRUE(ActiveWave());
  EXPECT_EQ(ActiveWave()->GetChannelCount(), 1);
  CloseAllDocuments();

  // Cancel opens nothing.
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(
        RunUntil([] { return qobject_cast<TRecentFilesDialog*>(QApplication::activeModalWidget()); }));
    qobject_cast<TRecentFilesDialog*>(QApplication::activeModalWidget())
        ->m_buttonBox->button(QDialogButtonBox::Cancel)
        ->click();
  });
  command->trigger();
  SettleEvents();
  EXPECT_EQ(ActiveWave(), nullptr);
}
