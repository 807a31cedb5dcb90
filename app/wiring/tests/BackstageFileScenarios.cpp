// The backstage's pages about the open file as a user meets them: the Info
// page shows the file's facts and renames it, the Export page says what it
// can do yet, the New page makes copies of the current file, and the file
// group's menu closes some of its files, renames it and the file's own
// commands copy its path or move it to the trash.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/podcast/SoundSharingUpload.h"
#include "engine/podcast/tests/TRecordingHttpServer.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/TBackstageInfoPage.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TInfoMetaDataView.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/workspace/FileGroupMenu.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TProjectTabBar.h"
#include "gui/workspace/TSelectFilesToCloseDialog.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QUrl>

#include <numeric>
#include <vector>

using namespace TRunningProgram;

namespace {

// Runs soxi for one header field and blocks for up to 20 seconds. If the tool gives no output the
// result is an empty string, which toInt() turns into 0, so a comparison with a real rate or
// length fails instead of passing unnoticed.
QString Soxi(const char* option, const QString& path)
{
  QProcess soxi;
  soxi.start("soxi", {option, path});
  soxi.waitForFinished(20000);
  return QString::fromUtf8(soxi.readAllStandardOutput()).trimmed();
}

// May return null, which HideBackstage and ShowInfo check for. The tests that use the result
// directly do so after they have opened a backstage page.
TSonmiraBackstageView* View()
{
  return MainWindow().OwnBackstage().ExistingView();
}

// Can be called when there is no view: only the hiding is skipped, and pending events are still
// handled.
void HideBackstage()
{
  if (TSonmiraBackstageView* view = View())
    view->_Hide();
  SettleEvents();
}

// The name includes the extension, which selects the picture format. Events are settled before the
// grab so that pending layout and painting are in the picture; a failed save is reported but the
// test goes on.
void Screenshot(const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

// Runs each scenario on a freshly made take.wav for each file kind, with that file open as m_wave.
// The pointer is not guarded: a scenario that gets the document deleted must stop using it.
class BackstageFiles : public ::testing::TestWithParam<TFileKind>
{
protected:
  void SetUp() override
  {
    ShowMainWindowAt({1600, 1000});
    // The kind's name is part of the folder name, so the instances of one scenario do not share a
    // take.wav.
    m_folder = NewFolder(QString("backstage-") + GetParam().name);
    m_path = m_folder + "/take.wav";
    // 1.5 seconds at 48000 Hz makes 72000 samples per channel; the kind decides only the channels
    // and the encoding.
    ASSERT_TRUE(MakeToneFile(m_path, GetParam().channels, GetParam().encoding, 1.5, 48000));
    m_wave = OpenFiles({m_path});
    ASSERT_TRUE(m_wave);
  }
  void TearDown() override
  {
    // GoogleTest also calls TearDown after a fatal failure in SetUp or in the scenario, so this
    // has to work whether or not the backstage was ever opened.
    HideBackstage();
    CloseAllDocuments();
  }
  // Opens the page on the active file and answers null when there is no view, so callers assert on
  // the result before using it.
  TBackstageInfoPage* ShowInfo()
  {
    MainWindow().OpenBackstagePage(kBackstageInfo, kSubPageNone);
    SettleEvents();
    return View() ? View()->InfoPage() : nullptr;
  }

  QString m_folder;
  QString m_path;
  TWave* m_wave = nullptr;
};

} // namespace

TEST_P(BackstageFiles, TheInfoPageShowsTheOpenFilesFactsAsSoxReadsThem)
{
  TBackstageInfoPage* page = ShowInfo();
  ASSERT_TRUE(page && page->isVisible());
  EXPECT_EQ(page->m_sampleRateWave->currentData().toInt(), Soxi("-r", m_path).toInt());
  EXPECT_EQ(page->m_channelsWave->currentData().toInt(), Soxi("-c", m_path).toInt());
  // The box's data may carry a sign, which soxi's plain bit count does not have, so only the
  // magnitude is compared.
  EXPECT_EQ(std::abs(page->m_bits->currentData().toInt()), Soxi("-b", m_path).toInt());
  // Takes the bare digits from the length text: "(72000 samples)" yields "72000". They are
  // compared with soxi's answer as text, so digit grouping inside the parentheses would make the
  // match fail.
  const QRegularExpressionMatch samples =
      QRegularExpression("\\((\\d+) samples\\)").match(page->m_fileLength->text());
  ASSERT_TRUE(samples.hasMatch()) << page->m_fileLength->text().toStdString();
  EXPECT_EQ(samples.captured(1), Soxi("-s", m_path));
  EXPECT_EQ(page->m_fileTitleControl->text(), "take");
  // Both folders are made canonical first, so a trailing slash or a symbolic link in either one
  // does not count as a difference.
  EXPECT_EQ(QDir(page->m_pathControl->GetFolder()).canonicalPath(), QDir(m_folder).canonicalPath());
  EXPECT_FALSE(page->m_fileSize->text().isEmpty());
  EXPECT_TRUE(page->m_butDelete->isEnabled() && page->m_exploreTo->isEnabled());
  EXPECT_EQ(page->m_copyToClipboard->menu()->actions().size(), 4);
  // The picture has one fixed name, so a later two-channel kind replaces the one before it.
  if (GetParam().channels == 2)
    Screenshot("wiring-backstage-info.png");
}

TEST_P(BackstageFiles, RenamingOnTheInfoPageMovesTheFileAndLaterSavesGoThere)
{
  TBackstageInfoPage* page = ShowInfo();
  ASSERT_TRUE(page);
  // Read before the rename, because afterwards nothing is left under the old path to compare with.
  const std::vector<float> before = SoxSamples(m_path);
  page->m_fileTitleControl->selectAll();
  // Only the title is typed. The colon becomes a dash and the extension is kept, so "take: final"
  // ends up as "take- final.wav".
  QTest::keyClicks(page->m_fileTitleControl, "take: final");
  ASSERT_TRUE(page->m_rename->isEnabled())
      << page->m_fileTitleControl->text().toStdString() << " " << page->ComposeNewFileName().toStdString()
      << " " << page->m_fileTitleControl->isEnabled();
  QTest::keyClick(page->m_fileTitleControl, Qt::Key_Return);
  const QString renamed = m_folder + "/take- final.wav";
  ASSERT_TRUE(QFileInfo::exists(renamed))
      << QDir(m_folder).entryList(QDir::Files).join(",").toStdString() << " | "
      << page->ComposeNewFileName().toStdString() << " | " << m_wave->GetFileName().qString().toStdString();
  EXPECT_FALSE(QFileInfo::exists(m_path));
  EXPECT_EQ(m_wave->GetFileName().qString(), renamed);
  EXPECT_EQ(SoxSamples(renamed), before);
  HideBackstage();

  // An edit saved afterwards goes to the file's new name.
  CutAPartOfTheActiveFile();
  const frame_t length = m_wave->GetLength();
  // Shows that the file on disk still has its full length after the cut. Without this, the equal
  // lengths checked after Ctrl+S would not prove that the save wrote anything.
  ASSERT_LT(length, Soxi("-s", renamed).toLongLong());
  PressKeys(QKeySequence("Ctrl+S"));
  ASSERT_TRUE(RunUntil([&] { return !m_wave->HasUnsavedChanges(); }));
  EXPECT_EQ(Soxi("-s", renamed).toLongLong(), length);
  EXPECT_FALSE(QFileInfo::exists(m_path)) << "nothing is written under the old name";
}

// Works through a table of expected copies. Each round opens the New page on the source, creates
// one copy, compares it with the source and deletes it again, so that the next round starts from
// the source.
TEST_P(BackstageFiles, TheNewPageMakesCopiesOfTheCurrentFile)
{
  // Read once before the loop; every copy is compared with these samples.
  const WaveTestAudio::TChannels source = WaveTestAudio::ReadChannels(*m_wave);
  const qint32 format = m_wave->GetSamplePattern().Format().code;
  // Each copy the file's layout offers, and the channels it holds.
  struct TCopy
  {
    const char* key;
    bool empty;
    std::vector<int> from; // the source channel of each channel of the copy
  };
  // Becomes the identity mapping, {0, 1} for a stereo file, for the copies that keep the channel
  // layout.
  std::vector<int> all(size_t(GetParam().channels));
  std::iota(all.begin(), all.end(), 0);
  // A stereo file gets four entries in all, a mono file three and any other layout just these two.
  // The mono file's stereo copy maps to {0, 0}, so both of its channels must equal the source's
  // only channel.
  std::vector<TCopy> copies = {{"ActWaveCopyAsIs", false, all}, {"ActWaveEmptyCopy", true, all}};
  if (GetParam().channels == 2)
    copies.insert(copies.end(),
                  {{"ActWaveLeftChannelCopy", false, {0}}, {"ActWaveRightChannelCopy", false, {1}}});
  if (GetParam().channels == 1)
    copies.push_back({"ActWaveCopyToStereo", false, {0, 0}});
  for (const TCopy& copy : copies) {
    // The page copies the active file, so the source has to be active again at the start of each
    // round.
    ASSERT_TRUE(ActiveWave() == m_wave) << copy.key;
    MainWindow().OpenBackstagePage(kBackstageNew, kSubPageNone);
    SettleEvents();
    TBackstageNewPage* page = View()->NewPage();
    ASSERT_TRUE(page->Navigator()->TriggerParentAndChild("Wave", int(TBackstageNewPage::kWaveFromCurrent)));
    SettleEvents();
    ASSERT_EQ(page->m_stack->currentIndex(), int(TBackstageNewPage::kMenuPage));
    QListWidgetItem* entry = nullptr;
    // The entry is found by the command key in its user data, so the label shown to the user can
    // change without breaking this.
    for (int i = 0; i < page->m_list->count(); ++i)
      if (page->m_list->item(i)->data(Qt::UserRole).toByteArray() == copy.key)
        entry = page->m_list->item(i);
    ASSERT_TRUE(entry) << copy.key;
    ASSERT_TRUE(entry->flags() & Qt::ItemIsEnabled) << copy.key << " is offered for the file";
    if (!copy.empty && GetParam().channels == 2)
      Screenshot("wiring-backstage-new-from-current.png");
    page->m_list->setCurrentItem(entry);
    page->m_create->click();
    // Both conditions are needed: the active wave may be null for a moment, or still be the
    // source.
    ASSERT_TRUE(RunUntil([&] { return ActiveWave() && ActiveWave() != m_wave; })) << copy.key;
    EXPECT_FALSE(View()->isVisible()) << "the copy is shown";
    TWave* made = ActiveWave();
    // An empty copy is checked here too: it has no samples but keeps the source's channel count,
    // rate and sample format.
    EXPECT_EQ(made->GetChannelCount(), int(copy.from.size())) << copy.key;
    EXPECT_EQ(made->GetSampleRate(), 48000);
    EXPECT_EQ(made->GetSamplePattern().Format().code, format) << copy.key;
    if (copy.empty) {
      EXPECT_EQ(made->GetLength(), 0);
    } else {
      const WaveTestAudio::TChannels samples = WaveTestAudio::ReadChannels(*made);
      ASSERT_EQ(samples.size(), copy.from.size());
      // For the right channel's copy, from is {1}, so its channel 0 is compared with the source's
      // channel 1.
      for (size_t c = 0; c < samples.size(); ++c)
        EXPECT_EQ(samples[c], source[size_t(copy.from[c])]) << copy.key << " channel " << c;
    }
    // The copy was never saved, so its changed state is cleared before it is deleted. The wait
    // that follows lets the source become active again for the next round.
    made->SetChangedStatus(false);
    made->DeleteSelf();
    ASSERT_TRUE(RunUntil([&] { return ActiveWave() == m_wave; }));
  }
}

TEST_P(BackstageFiles, TheFilesCommandsCopyItsPathAndMoveItToTheTrash)
{
  for (const auto& [key, text] :
       {std::pair{"ActCopyPathAndName", QDir::toNativeSeparators(m_path)},
        std::pair{"ActCopyPath", QDir::toNativeSeparators(m_folder)},
        std::pair{"ActCopyName", QString("take.wav")}, std::pair{"ActCopyNameNoExt", QString("take")}}) {
    // Cleared before each command, so text left by the previous one cannot pass for this one's
    // result.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(Commands().TriggerAction(key));
    EXPECT_EQ(QApplication::clipboard()->text(), text) << key;
  }

  // Asked first; "No" keeps everything.
  TScriptedModalRunner runner;
  QStringList asked;
  // The handler captures this by reference; setting it to true later changes the answer without
  // installing another handler.
  bool yes = false;
  runner.onDialog = [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box);
    asked << box->text();
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
  };
  ASSERT_TRUE(Commands().TriggerAction("ActDeleteDoc"));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains("trash")) << asked[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(m_path));
  EXPECT_EQ(ActiveWave(), m_wave);

  yes = true;
  // QPointer becomes null when the document is destroyed, so the wait can see the deletion without
  // touching freed memory. The fixture's plain pointer would dangle and is cleared afterwards.
  QPointer<TWave> wave = m_wave;
  ASSERT_TRUE(Commands().TriggerAction("ActDeleteDoc"));
  ASSERT_TRUE(RunUntil([&] { return !wave; }));
  m_wave = nullptr;
  EXPECT_FALSE(QFileInfo::exists(m_path)) << "moved to the trash";
  // The trash knows where the file came from, so it can be taken back;
  // the scenario then empties it of this file alone.
  const QString trash = QDir::homePath() + "/.local/share/Trash";
  QString found;
  // The trash may store a file under another name, so the record is found by its percent-encoded
  // original path. Without its last suffix the record's name is the stored file's name:
  // "take.wav.trashinfo" gives "take.wav".
  for (const QFileInfo& info : QDir(trash + "/info").entryInfoList({"*.trashinfo"}, QDir::Files)) {
    QFile record(info.filePath());
    if (record.open(QIODevice::ReadOnly) &&
        QUrl::fromPercentEncoding(record.readAll()).contains("Path=" + QFileInfo(m_path).absoluteFilePath()))
      found = info.completeBaseName();
  }
  ASSERT_FALSE(found.isEmpty()) << "the file can be taken back from the trash";
  EXPECT_TRUE(QFileInfo::exists(trash + "/files/" + found));
  QFile::remove(trash + "/files/" + found);
  QFile::remove(trash + "/info/" + found + ".trashinfo");
}

// Runs every BackstageFiles scenario once for each entry of kFileKinds; FileKindName supplies the
// instance's name.
INSTANTIATE_TEST_SUITE_P(Kinds, BackstageFiles, ::testing::ValuesIn(kFileKinds), FileKindName);

TEST(BackstageExport, TheExportPageRendersAndUploadsTheOpenFile)
{
  ShowMainWindowAt({1600, 1000});
  const QString path = NewFolder("export") + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({path}));
  MainWindow().OpenBackstagePage(kBackstageExport, kSubPageRender);
  SettleEvents();
  TBackstageExportPage* page = View()->ExportPage();
  ASSERT_TRUE(page->isVisible());
  EXPECT_EQ(page->Navigator()->ActiveFolderId(), "Render");
  EXPECT_TRUE(page->m_start->isEnabled()) << "the open file renders from here";
  QAction* soundCloud = page->Navigator()->StableAction("SoundCloud");
  ASSERT_TRUE(soundCloud);
  EXPECT_TRUE(soundCloud->isEnabled()) << "an audio file is open";
  Screenshot("wiring-backstage-export.png");

  // The upload asks for the service's token, which the user types, and the
  // service receives the file whole with its description.
  const TRecordingHttpServer service;
  ASSERT_TRUE(service.IsRunning());
  // These settings are shared by the whole program. The address sends the upload to the local
  // server, and the empty token makes the program ask for one; both are put back to defaults at
  // the end.
  SoundSharingSettings().serviceAddress = service.Address();
  SoundSharingSettings().token.clear();
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    // The token must not be readable on the screen while it is typed.
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(edit, "user-token-1");
    QTest::keyClick(edit, Qt::Key_Return);
  };
  soundCloud->trigger();
  ASSERT_TRUE(RunUntil([&] { return service.RequestCount() == 1; }, 30));
  EXPECT_EQ(runner.dialogs, 1);
  const QJsonObject request = service.Request(1);
  EXPECT_EQ(request.value("path").toString(), "/upload");
  EXPECT_EQ(request.value("headers").toObject().value("Authorization").toString(), "Bearer user-token-1");
  QFile original(path);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray body = service.Body(1);
  // The body also carries the description, so the file's bytes are looked for as one unbroken run
  // inside it. Requests and bodies are numbered from 1.
  EXPECT_TRUE(body.contains(original.readAll())) << "the file's bytes, whole";
  EXPECT_TRUE(body.contains("<MediaTrackTitle>take</MediaTrackTitle>"));
  EXPECT_TRUE(body.contains("<RequireLogin>true</RequireLogin>"));
  SoundSharingSettings() = TSoundSharingSettings();

  CloseAllDocuments();
}

TEST(FileGroupMenuScenario, TheGroupsMenuClosesTheChosenFilesAndRenamesTheGroup)
{
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder("filegroup");
  QStringList paths;
  for (const char* name : {"one.wav", "two.wav", "three.wav"}) {
    paths << folder + "/" + name;
    ASSERT_TRUE(MakeToneFile(paths.last(), 1, "-b 16 -e signed-integer", 0.5));
  }
  ASSERT_TRUE(OpenFiles(paths));
  TProject& project = TProject::Instance();
  TFileGroup* group = project.ActiveFileGroup();
  ASSERT_TRUE(group);
  // The group may already hold other files, so the later counts are relative to this one.
  const int before = int(group->items.size());
  ASSERT_GE(before, 3);

  TScriptedModalRunner runner;
  // The menu handler reads this by reference each time a menu is shown; assigning another text
  // chooses the next entry.
  QString entry = "Select Files to Close...";
  runner.onMenu = [&](const QStringList&) { return entry; };
  runner.onDialog = [&](QDialog& dialog) {
    auto* choose = qobject_cast<TSelectFilesToCloseDialog*>(&dialog);
    ASSERT_TRUE(choose) << dialog.metaObject()->className();
    QListWidget* files = choose->FileList();
    ASSERT_EQ(files->count(), before);
    // Only unchecks, so two.wav must come checked from the dialog for the group to shrink by
    // exactly one.
    for (int i = 0; i < files->count(); ++i)
      if (!files->item(i)->text().startsWith("two"))
        files->item(i)->setCheckState(Qt::Unchecked);
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(choose->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-select-files-to-close.png"));
    dialog.accept();
  };
  ShowFileGroupMenu(&MainWindow(), group, MainWindow().geometry().center(), true);
  ASSERT_EQ(runner.menus.size(), 1);
  EXPECT_TRUE(runner.menus[0].contains("Select Files to Close..."));
  ASSERT_TRUE(RunUntil([&] { return group->items.size() == before - 1; }));
  // Asks the document manager as well, since a file could leave the group and still be open as a
  // document.
  QStringList open;
  for (TDocument* document : TDocManager::Instance().Documents())
    open << QFileInfo(document->GetFileName().qString()).fileName();
  EXPECT_FALSE(open.contains("two.wav"));
  EXPECT_TRUE(open.contains("one.wav") && open.contains("three.wav"));

  // Renamed from the same menu; the tab bar of the groups follows.
  entry = "Rename...";
  runner.onDialog = [&](QDialog& dialog) {
    auto* ask = qobject_cast<QInputDialog*>(&dialog);
    ASSERT_TRUE(ask) << dialog.metaObject()->className();
    EXPECT_EQ(ask->textValue(), group->Title());
    // The surrounding blanks are deliberate: the group's title must come out trimmed, as
    // "Mastering".
    ask->setTextValue("  Mastering  ");
    dialog.accept();
  };
  ShowFileGroupMenu(&MainWindow(), group, MainWindow().geometry().center(), true);
  EXPECT_EQ(group->Title(), "Mastering");
  auto* bar = MainWindow().findChild<TProjectTabBar*>();
  ASSERT_TRUE(bar);
  // The tab is looked up by the group's key, which does not depend on the title being changed.
  EXPECT_EQ(bar->TabBar()->tabText(bar->TabIndexOfGroup(group->key)), "Mastering");

  // Its files' names go to a text file from the Export page, named after
  // the group unless the user types another name; Return writes it.
  entry = "Export File Names...";
  ShowFileGroupMenu(&MainWindow(), group, MainWindow().geometry().center(), true);
  TBackstageExportPage* page = nullptr;
  // The page is looked up again on each pass, and the wait ends only when it is visible on its
  // file sub-page.
  ASSERT_TRUE(RunUntil([&] {
    page = View() ? View()->ExportPage() : nullptr;
    return page && page->isVisible() &&
           page->m_subPages->currentIndex() == int(TBackstageExportPage::kFileSubPage);
  }));
  EXPECT_EQ(page->m_fileTitle1->text(), "Mastering");
  const QString lists = NewFolder("filegroup-lists");
  TFileBrowser::Instance()->ShowFolder(lists);
  // TypeIntoFocus sends keys to whichever widget has the focus, so the title field must hold it
  // first. Selecting all then makes the typing replace the proposed name.
  ASSERT_TRUE(FocusForTyping(*page->m_fileTitle1));
  page->m_fileTitle1->selectAll();
  TypeIntoFocus(QStringLiteral("mastering list"));
  Screenshot("wiring-export-file-group-names.png");
  TypeIntoFocus(QKeySequence(Qt::Key_Return));
  const QString written = lists + "/mastering list.txt";
  // Waits for the backstage to close as well as for the file to appear, before the list is read.
  ASSERT_TRUE(RunUntil([&] { return QFileInfo::exists(written) && !View()->isVisible(); }));
  QFile list(written);
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  // Skipping empty parts drops the piece after a final line break. Each line is then cut down to
  // its file name and the names are sorted, so neither folders nor the order in the list matter.
  QStringList names = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
  for (QString& name : names)
    name = QFileInfo(name).fileName();
  names.sort();
  EXPECT_EQ(names, (QStringList{"one.wav", "three.wav"})) << "the files the group holds";
  CloseAllDocuments();
}
