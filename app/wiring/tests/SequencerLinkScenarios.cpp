// The link to a sequencer on the same computer, with the stand-in sequencer
// program of engine/link as the peer: the sequencer announces itself and is
// found, hands a file over, the user edits it and gives it back with the
// quick-access button, and the sequencer's end is seen. The Edit tab's Edit
// Project button opens the project an audio file was rendered from in the
// installed sequencer, or, while one is connected, asks it to; so does the
// montage Edit tab's Source menu for the focused clip; their pictures are
// left in build/screenshots/. A montage clip of a rendered file opens the
// same project from its menu. Another program's driver-release trigger
// stops playback and lets the audio driver go.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/link/SequencerRemote.h"
#include "engine/link/TriggerListener.h"
#include "engine/link/tests/LinkTestSupport.h"
#include "framework/appkit/TDocManager.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QtEndian>

using namespace TRunningProgram;

namespace {

// The variable that holds the installed-programs folder of the child run.
const char kInstalledSequencer[] = "XDG_DATA_DIRS";
const char kChildFolderName[] = "sequencer-machine-library";

// The quick-access button of the command, as it shows above the ribbon.
QToolButton* QuickAccessButton(const char* key)
{
  QAction* command = Command(key);
  for (QToolButton* button : MainWindow().findChildren<QToolButton*>())
    if (button->defaultAction() == command && button->isVisible())
      return button;
  ADD_FAILURE() << "no quick-access button for " << key;
  return nullptr;
}

// A Wave file whose iXML names the sequencer project that rendered it.
bool MakeRenderedFile(const QString& path, const QString& project)
{
  if (!MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0))
    return false;
  const QByteArray ixml = "<?xml version=\"1.0\"?><BWFXML><VANTORELL><ATTR_LIST>"
                          "<ATTR><NAME>GACProjectPath</NAME><VALUE>" +
                          project.toUtf8() +
                          "</VALUE></ATTR>"
                          "<ATTR><NAME>GACAssetLength</NAME><VALUE>12.5</VALUE></ATTR>"
                          "<ATTR><NAME>GACAssetStartTime</NAME><VALUE>3.25</VALUE></ATTR>"
                          "</ATTR_LIST></VANTORELL></BWFXML>";
  QByteArray bytes = TTestEnvironment::ReadFile(path);
  QByteArray chunk = "iXML" + QByteArray(4, '\0') + ixml;
  qToLittleEndian<quint32>(quint32(ixml.size()), chunk.data() + 4);
  if (ixml.size() % 2)
    chunk += '\0';
  bytes += chunk;
  qToLittleEndian<quint32>(quint32(bytes.size() - 8), bytes.data() + 4);
  return TTestEnvironment::WriteFile(path, bytes);
}

} // namespace

TEST(SequencerLink, TheClipMenuAsksTheConnectedSequencerToOpenTheProjectOfTheClipsFile)
{
  if (!qEnvironmentVariableIsEmpty("SONMIRA_SEQUENCER_CHILD"))
    GTEST_SKIP() << "the child's own run";
  ShowMainWindowAt({1400, 900});
  const QString folder = NewFolder("clip-sequencer-project");
  const QString project = folder + "/Song.hxp";
  ASSERT_TRUE(TTestEnvironment::WriteFile(project, "project"));
  ASSERT_TRUE(MakeRenderedFile(folder + "/Mixdown.wav", project));
  ASSERT_TRUE(MakeToneFile(folder + "/Plain.wav", 2, "-b 16 -e signed-integer", 2.0));
  TWave* rendered = OpenFiles({folder + "/Mixdown.wav"});
  TWave* plain = OpenFiles({folder + "/Plain.wav"});
  ASSERT_TRUE(rendered && plain);
  TFakeSequencer sequencer({}, {});
  ASSERT_TRUE(sequencer.IsReady());
  SequencerRemote& link = SequencerRemote::instance();
  ASSERT_TRUE(RunUntil([&] { return link.isConnected() && link.channel().isAttached(); }));

  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  TClip* clip = AddWholeFile(*montage, *rendered, second);
  TClip* other = AddWholeFile(*montage, *plain, 4 * second);
  ASSERT_TRUE(clip && other);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  view->GetTrackArea()->ShowWhole(true);
  SettleEvents();

  // A clip of a file that names no project leaves the command off.
  ChooseFromClipMenu(*view, *other, "Edit Hexmor/Palrix Project");
  EXPECT_FALSE(sequencer.WaitForLine("received", 0));

  // The rendered file's clip asks the sequencer for its project, at the
  // times the file names.
  ChooseFromClipMenu(*view, *clip, "Edit Hexmor/Palrix Project");
  EXPECT_EQ(montage->GetFocusedClip(false), clip);
  ASSERT_TRUE(RunUntil([&] { return sequencer.WaitForLine("received", 0); }))
      << "the sequencer is asked to open the clip's project";
  EXPECT_EQ(sequencer.LastLine(), "received 2;openProject;" + project.toUtf8() + ";3.250000;12.500000;");
  // Quitting withdraws its service, so that no later run waits for it.
  EXPECT_TRUE(sequencer.Quit());
  EXPECT_TRUE(RunUntil([&] { return !link.isConnected(); })) << "the link is free for the next sequencer";
  CloseMontageWithoutSaving();
}

TEST(SequencerLink, TheDriverReleaseTriggerStopsPlaybackAndLetsTheDriverGo)
{
  if (!qEnvironmentVariableIsEmpty("SONMIRA_SEQUENCER_CHILD"))
    GTEST_SKIP() << "the child's own run";
  ShowMainWindowAt({1400, 900});
  const QString folder = NewFolder("release-driver");
  ASSERT_TRUE(MakeToneFile(folder + "/Long.wav", 2, "-b 16 -e signed-integer", 20.0));
  TWave* wave = OpenFiles({folder + "/Long.wav"});
  ASSERT_TRUE(wave);
  PressKeys(QKeySequence(Qt::Key_Space));
  ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "playback starts";
  ASSERT_TRUE(QuiloEngine());
  EXPECT_FALSE(QuiloEngine()->IsSuspended());

  // What another program posts to ask for the driver.
  PostServiceTrigger("broadcast_release_kedu_driver");
  EXPECT_TRUE(RunUntil([&] { return !wave->IsPlaying() && QuiloEngine()->IsSuspended(); }, 10))
      << "playback stops and the device engine lets the driver go";
  QuiloEngine()->Suspend(false);
  CloseAllDocuments();
}

TEST(SequencerLink, AFileHandedOverIsEditedAndGivenBackToTheSequencer)
{
  if (!qEnvironmentVariableIsEmpty("SONMIRA_SEQUENCER_CHILD"))
    GTEST_SKIP() << "the child's own run";
  ShowMainWindowAt({1400, 900});
  SequencerRemote& link = SequencerRemote::instance();
  ASSERT_FALSE(link.isConnected());
  // The sequencer's files lie in the user's folders; it may name no other.
  const QString sessions = QDir::homePath() + "/Sequencer Sessions";
  ASSERT_TRUE(QDir().mkpath(sessions));
  const QString take = sessions + "/Audio 01.wav";
  ASSERT_TRUE(MakeToneFile(take, 2, "-b 24 -e signed-integer", 3.0));
  const QByteArray before = TTestEnvironment::ReadFile(take);

  // The sequencer starts in the user's own service folder and endpoint.
  TFakeSequencer sequencer({}, {});
  ASSERT_TRUE(sequencer.IsReady());
  ASSERT_TRUE(RunUntil([&] { return link.isConnected() && link.channel().isAttached(); }))
      << "the running program finds the sequencer and connects";
  const int documentsBefore = TDocManager::Instance().Documents().size();
  // What a hostile peer sends is refused; the program and the peer go on.
  for (const QByteArray& hostile :
       {QByteArray("2;openFile;/etc/passwd;"), "2;openFile;" + QByteArray(70000, 'a') + ";",
        QByteArray("2;openFile"), QByteArray("2;formatDisk;/;"),
        QByteArray("9;openFile;") + take.toUtf8() + ";"})
    sequencer.Tell("send " + hostile);
  sequencer.Tell("send 2;openFile;" + take.toUtf8() + ";");
  ASSERT_TRUE(RunUntil([&] { return ActiveWave() && ActiveWave()->GetFileName().qString() == take; }))
      << "the file the sequencer handed over opens";
  EXPECT_EQ(TDocManager::Instance().Documents().size(), documentsBefore + 1) << "and nothing else";
  SettleEvents();
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  EXPECT_TRUE(MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/sequencer-file.png"));

  CutAPartOfTheActiveFile();
  QToolButton* giveBack = QuickAccessButton("ActTriggerSequencerEventUpdate");
  ASSERT_TRUE(giveBack);
  ASSERT_TRUE(RunUntil([&] { return giveBack->isEnabled(); })) << "the handed-over file may be given back";
  QTest::mouseClick(giveBack, Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return sequencer.WaitForLine("received", 0); }))
      << "the sequencer hears of the finished edit";
  EXPECT_EQ(sequencer.LastLine(), "received 2;finishedFileEdit;" + take.toUtf8() + ";");
  EXPECT_NE(TTestEnvironment::ReadFile(take), before) << "the edit was saved before it was given back";

  sequencer.Kill();
  EXPECT_TRUE(RunUntil([&] { return !link.isConnected(); })) << "the sequencer's end is seen";
  CloseAllDocuments();
}

// Last: the child run's own sequencer and driver-release listener share the
// user's service names with this process.
TEST(SequencerLink, ChildOpensTheProjectOfARenderedFileOrClipWithEditProject)
{
  // The last folder of the machine-wide ones is the machine library.
  const QString library = qEnvironmentVariable(kInstalledSequencer).split(':').last();
  if (qEnvironmentVariableIsEmpty("SONMIRA_SEQUENCER_CHILD"))
    GTEST_SKIP() << "run only as the child of the Edit Project scenario";
  ShowMainWindowAt({1400, 900});
  const QString folder = QFileInfo(library).path();
  const QString arguments = folder + "/arguments";
  const QString project = folder + "/Song.hxp";
  const QString rendered = folder + "/Mixdown.wav";
  const QByteArray asked = "received 2;openProject;" + project.toUtf8() + ";3.250000;12.500000;";
  ASSERT_TRUE(TTestEnvironment::WriteFile(project, "project"));
  ASSERT_TRUE(MakeRenderedFile(rendered, project));
  TWave* wave = OpenFiles({rendered});
  ASSERT_TRUE(wave);
  ShowRibbonTab("Edit");
  QToolButton* editProject = MainWindow().findChild<QToolButton*>("EditProject");
  if (!editProject)
    for (QToolButton* button : MainWindow().findChildren<QToolButton*>())
      if (button->defaultAction() && button->defaultAction()->objectName() == "EditProject")
        editProject = button;
  ASSERT_TRUE(editProject);
  ASSERT_TRUE(RunUntil([&] { return editProject->isVisible() && editProject->isEnabled(); }))
      << "a rendered file's project can be edited in the installed sequencer";
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  EXPECT_TRUE(MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/edit-project.png"));

  // No sequencer runs: the installed one starts with the project.
  QTest::mouseClick(editProject, Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(arguments); }));
  EXPECT_EQ(TTestEnvironment::ReadFile(arguments), "-open\n" + project.toUtf8() + "\n");
  QFile::remove(arguments);

  // The same from a montage: its Edit tab's Source menu has an entry for
  // the installed sequencer, for the focused clip of the rendered file.
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TClip* clip = AddWholeFile(*montage, *wave, montage->GetSampleRate());
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(clip && view);
  view->GetTrackArea()->ShowWhole(true);
  SettleEvents();
  const QPoint onClip = PointOnClip(*view, *clip);
  QTest::mouseClick(view->GetTrackArea(), Qt::LeftButton, Qt::NoModifier, onClip);
  ASSERT_TRUE(RunUntil([&] { return montage->GetFocusedClip(false) == clip; }))
      << "the click focuses the clip";
  ShowRibbonTab("Edit");
  QMenu* source = MainWindow().findChild<QMenu*>("SourceMenu");
  ASSERT_TRUE(source);
  QToolButton* sourceButton = nullptr;
  for (QToolButton* button : MainWindow().findChildren<QToolButton*>())
    if (button->menu() == source && button->isVisible())
      sourceButton = button;
  ASSERT_TRUE(sourceButton) << "the montage's Source button shows";
  const auto chooseEditProject = [&](const QString& text, const char* picture) {
    TWhenShown answer(
        "the montage's Source menu",
        [source]() -> QWidget* { return source->isVisible() ? source : nullptr; },
        [&](QWidget&) {
          QAction* entry = nullptr;
          for (QAction* action : source->actions())
            if (action->text() == text)
              entry = action;
          ASSERT_TRUE(entry) << "an entry for each installed sequencer";
          EXPECT_TRUE(entry->isEnabled()) << "the focused clip's file has a project";
          if (picture)
            EXPECT_TRUE(source->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/" + picture));
          QTest::mouseClick(source, Qt::LeftButton, Qt::NoModifier, source->actionGeometry(entry).center());
        });
    // The arrow part of the button opens its menu.
    QStyleOptionToolButton option;
    option.initFrom(sourceButton);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    const QRect arrow = sourceButton->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                              QStyle::SC_ToolButtonMenu, sourceButton);
    QTest::mouseClick(sourceButton, Qt::LeftButton, Qt::NoModifier, arrow.center());
    EXPECT_TRUE(answer.Wait());
  };
  // The entry of the other installed sequencer starts that one, not the
  // newest that the link chose.
  chooseEditProject("Edit Project in Palrix 7.5", "montage-edit-project.png");
  const QString otherArguments = folder + "/palrix-arguments";
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(otherArguments); })) << "the chosen sequencer starts";
  EXPECT_EQ(TTestEnvironment::ReadFile(otherArguments), "-open\n" + project.toUtf8() + "\n");
  EXPECT_FALSE(QFile::exists(arguments));
  QFile::remove(otherArguments);

  // A sequencer runs: it is asked to open the project, from the file and
  // from the clip.
  TFakeSequencer sequencer({}, {});
  ASSERT_TRUE(sequencer.IsReady());
  SequencerRemote& link = SequencerRemote::instance();
  ASSERT_TRUE(RunUntil([&] { return link.isConnected() && link.channel().isAttached(); }));
  chooseEditProject("Edit Project in Hexmor 12.0", nullptr);
  ASSERT_TRUE(RunUntil([&] { return sequencer.WaitForLine("received", 0); }));
  EXPECT_EQ(sequencer.LastLine(), asked);
  CloseActiveMontageWithoutSaving();
  ShowRibbonTab("Edit");
  ASSERT_TRUE(RunUntil([&] { return editProject->isVisible() && editProject->isEnabled(); }));
  QTest::mouseClick(editProject, Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return sequencer.WaitForLine("received", 0); }));
  EXPECT_EQ(sequencer.LastLine(), asked);
  CloseAllDocuments();
  std::printf("edit-project-done\n");
  std::fflush(stdout);
}

TEST(SequencerLink, EditProjectOpensTheProjectOfARenderedFileOrClipInTheInstalledSequencer)
{
  if (!qEnvironmentVariableIsEmpty("SONMIRA_SEQUENCER_CHILD"))
    GTEST_SKIP() << "the child's own run";
  // The machine-wide folder of installed programs, in a tree of the suite's.
  const QString folder = NewFolder("installed-sequencer");
  const QString library = folder + "/" + kChildFolderName;
  const QString descriptions = library + "/Vantorell/Audio Export Post Process Scripts";
  ASSERT_TRUE(QDir().mkpath(descriptions));
  const QString program = folder + "/hexmor";
  ASSERT_TRUE(WriteArgumentRecorder(program, folder + "/arguments"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(descriptions + "/Hexmor.aepp",
                                          AeppDescription("Hexmor", "12.0.20", QFile::encodeName(program))));
  const QString other = folder + "/palrix";
  ASSERT_TRUE(WriteArgumentRecorder(other, folder + "/palrix-arguments"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(descriptions + "/Palrix.aepp",
                                          AeppDescription("Palrix", "7.5.0", QFile::encodeName(other))));
  qputenv("SONMIRA_SEQUENCER_CHILD", "1");
  const QByteArray log =
      RunScenarioAsChild("SequencerLink.ChildOpensTheProjectOfARenderedFileOrClipWithEditProject",
                         kInstalledSequencer, "/usr/local/share:/usr/share:" + library);
  qunsetenv("SONMIRA_SEQUENCER_CHILD");
  EXPECT_TRUE(log.contains("edit-project-done") && log.contains("[  PASSED  ] 1 test")) << log.constData();
}
