// Ripping an audio CD as a user does it, with a disc image standing for
// the drive's disc: File > Import Audio CD... opens the Import Audio CD
// window on the image drive, which lists the disc's tracks; the CD-Text
// command names them; two tracks picked with the mouse are saved into the
// folder typed in, sample for sample; the whole disc becomes a montage
// with a clip for each track; a disc that can no longer be read shows the
// reason and leaves no file behind; FreeDB names the tracks.
#include "app/wiring/tests/CdDriveListScope.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/devo/tests/CdImageFixture.h"
#include "engine/cd/freedb/FreeDbSettings.h"
#include "engine/cd/freedb/tests/TCddbTestServer.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/tests/ScrollBarGeometry.h"
#include "gui/cd/import/TCdGrabberWindow.h"
#include "gui/cd/import/TImportTrackProgressDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TSampleFormat.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace TRunningProgram;

namespace {

// The image drive of the kit's configuration for the length of a scenario.
struct TScopedImageDrive
{
  TScopedImageDrive()
  {
    EXPECT_TRUE(QDir().mkpath(DefaultCdKitConfigFolder()));
    cue = CdImageFixture::Make(DefaultCdKitConfigFolder());
    EXPECT_FALSE(cue.isEmpty());
    ExitCdKit(); // the window starts the kit again and finds the drive
  }
  ~TScopedImageDrive()
  {
    if (TCdGrabberWindow* window = CdGrabberWindow())
      window->close();
    SettleEvents();
    ExitCdKit();
    QFile::remove(QDir(DefaultCdKitConfigFolder()).filePath(QStringLiteral("ImageDrives.txt")));
  }
  QString Bin() const { return QFileInfo(cue).dir().filePath(QStringLiteral("album.bin")); }
  TCdKitConfigLock lock;
  QString cue;
};

// File > Import Audio CD..., as the user chooses it; the window once it
// lists the disc.
TCdGrabberWindow* OpenImportAudioCdWindow()
{
  QAction* entry = FileMenuEntry("Import Audio CD...");
  if (!entry)
    return nullptr;
  entry->trigger();
  TCdGrabberWindow* window = nullptr;
  RunUntil([&] {
    window = CdGrabberWindow();
    return window && window->isVisible() && window->TrackList()->topLevelItemCount() == 3;
  });
  return window;
}

void TriggerWindowCommand(TCdGrabberWindow& window, const char* name)
{
  QAction* action = window.MenuBar()->findChild<QAction*>(QLatin1String(name));
  ASSERT_TRUE(action) << name;
  action->trigger();
}

void ClickRow(TCdGrabberWindow& window, int row, Qt::KeyboardModifiers modifiers = {})
{
  QTreeWidget* list = window.TrackList();
  const QRect rect = list->visualItemRect(list->topLevelItem(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void TypeFolder(TCdGrabberWindow& window, const QString& folder)
{
  ASSERT_TRUE(FocusForTyping(*window.FolderField()));
  TypeIntoFocus(QKeySequence::SelectAll);
  TypeIntoFocus(folder);
}

// The image's samples of the track (sectors from its start), as floats of
// sox's reading.
std::vector<float> ImageSamples(int firstSector, int sectors)
{
  const QByteArray bin = CdImageFixture::TonesBin();
  std::vector<float> samples;
  const auto* data = reinterpret_cast<const int16_t*>(bin.constData()) + size_t(firstSector) * 588 * 2;
  for (int i = 0; i < sectors * 588 * 2; ++i)
    samples.push_back(float(data[i]) / 32768.0f);
  return samples;
}

// The window starts from the format last used for ripping: a scenario
// before this one may have left another there.
void StartFromCdQualityWave()
{
  (void)AddRecentFormat("CdReader",
                        TAudioFileFormatConfig(TSamplePattern(kFormatInt16LE, 2, true, 44100), false));
}

// Works the progress window as a user who wants no windows of the files:
// the open box is unchecked, then the reading is left to end.
void WatchTheReading(QDialog& dialog, bool& shown)
{
  auto* progress = qobject_cast<TImportTrackProgressDialog*>(&dialog);
  if (!progress)
    return;
  shown = true;
  if (auto* open = progress->findChild<QCheckBox*>(QStringLiteral("m_openImportedTracks"));
      open && open->isChecked())
    QTest::mouseClick(open, Qt::LeftButton);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  progress->grab().save(SONMIRA_SCREENSHOT_DIR "/wiring-cd-import-progress.png");
  RunUntil([progress] { return !progress->isVisible(); }, 60);
}

TEST(CdImport, TracksPickedInTheWindowAreSavedAsFilesAndTheDiscBecomesAMontage)
{
  ShowMainWindowAt(QSize(1400, 900));
  StartFromCdQualityWave();
  TScopedImageDrive drive;
  const QString folder = NewFolder("cd-import-files");
  TCdGrabberWindow* window = OpenImportAudioCdWindow();
  ASSERT_TRUE(window) << "the window lists the image's three tracks";
  QTreeWidget* list = window->TrackList();
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Track 01"));
  TriggerWindowCommand(*window, "ActCddaISRC");
  EXPECT_EQ(list->topLevelItem(0)->text(5), QStringLiteral("DEA129900001"));
  TriggerWindowCommand(*window, "ActExtractCDText");
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("First Tone"));
  EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("Third Tone"));
  EXPECT_EQ(list->topLevelItem(0)->text(6), QStringLiteral("Band One"));

  ASSERT_NO_FATAL_FAILURE(TypeFolder(*window, folder));
  ClickRow(*window, 0);
  ClickRow(*window, 2, Qt::ControlModifier);
  ASSERT_TRUE(window->SaveButton()->isEnabled());
  EXPECT_FALSE(window->RangeGroup()->isEnabled()) << "two tracks have no range";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  window->grab().save(SONMIRA_SCREENSHOT_DIR "/wiring-cd-import-window.png");

  bool progressShown = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) { WatchTheReading(dialog, progressShown); };
  TScopedScriptedMessages messages;
  QTest::mouseClick(window->SaveButton(), Qt::LeftButton);
  EXPECT_TRUE(progressShown);
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("; ").toStdString();
  // The files take their names once their writing has ended, after the window closed.
  RunUntil([&] { return QDir(folder).entryList({"*.wav"}, QDir::Files).size() == 2; }, 60);
  EXPECT_EQ(QDir(folder).entryList({"*.wav"}, QDir::Files),
            QStringList({"First Tone.wav", "Third Tone.wav"}));
  EXPECT_TRUE(SoxSamples(folder + "/First Tone.wav") == ImageSamples(0, 150));
  EXPECT_TRUE(SoxSamples(folder + "/Third Tone.wav") == ImageSamples(375, 75));

  // The whole disc as a montage: a clip for each track, two seconds apart.
  const QList<TDocument*> before = TDocManager::Instance().Documents();
  TriggerWindowCommand(*window, "ActConvertToMontage");
  TMontage* montage = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (TDocument* document : TDocManager::Instance().Documents())
      if (!before.contains(document))
        if (auto* made = dynamic_cast<TMontage*>(document))
          montage = made;
    return montage != nullptr;
  })) << "the montage is opened";
  ASSERT_EQ(montage->Clips().Count(), 3);
  const int sectors[] = {150, 225, 75};
  frame_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const TClip& clip = *montage->Clips().At(i);
    EXPECT_EQ(clip.GetPosition().first, start) << "clip " << i;
    EXPECT_EQ(clip.GetLength(), sectors[i] * 588) << "clip " << i;
    start += clip.GetLength() + 88200;
  }
  window->close();
  CloseMontageWithoutSaving();
}

TEST(CdImport, ADiscThatCannotBeReadShowsTheReasonAndLeavesNoFile)
{
  ShowMainWindowAt(QSize(1400, 900));
  TScopedImageDrive drive;
  const QString folder = NewFolder("cd-import-failure");
  TCdGrabberWindow* window = OpenImportAudioCdWindow();
  ASSERT_TRUE(window);
  ASSERT_NO_FATAL_FAILURE(TypeFolder(*window, folder));
  // The disc is damaged after its table of contents was read: nothing past
  // its first second can be read any more.
  QFile bin(drive.Bin());
  ASSERT_TRUE(bin.resize(75 * 2352));
  ClickRow(*window, 1);
  ASSERT_TRUE(window->PlayButton()->isEnabled() && window->RangeGroup()->isEnabled());

  bool progressShown = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) { WatchTheReading(dialog, progressShown); };
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kExclam, QStringLiteral("A read error was detected."));
  QTest::mouseClick(window->SaveButton(), Qt::LeftButton);
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join("; ").toStdString();
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
      << "no file, whole or half-written";
}

// The range of one track narrowed with the mouse: dragging the start end
// of the range bar moves the start and keeps the track's end, and Save
// writes just that range.
TEST(CdImport, DraggingTheRangeBarsStartSavesTheRestOfTheTrack)
{
  ShowMainWindowAt(QSize(1400, 900));
  StartFromCdQualityWave();
  TScopedImageDrive drive;
  const QString folder = NewFolder("cd-import-range");
  TCdGrabberWindow* window = OpenImportAudioCdWindow();
  ASSERT_TRUE(window);
  ASSERT_NO_FATAL_FAILURE(TypeFolder(*window, folder));
  ClickRow(*window, 1); // 225 sectors from sector 150
  ASSERT_TRUE(window->RangeGroup()->isEnabled());
  TScrollBar& bar = *window->RangeBar();
  const QRect slider = ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider);
  const QPoint from(slider.left() + 1, slider.center().y());
  const QPoint to = from + QPoint(slider.width() / 3, 0);
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, from);
  for (const QPoint& at : {(from + to) / 2, to}) {
    QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    SettleEvents();
  }
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, to);
  const int start = int(window->RangeStartFrames() / 588);
  const int length = int(window->RangeLengthFrames() / 588);
  EXPECT_GT(start, 30);
  EXPECT_EQ(start + length, 225) << "the end of the track stays";

  bool progressShown = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) { WatchTheReading(dialog, progressShown); };
  TScopedScriptedMessages messages;
  QTest::mouseClick(window->SaveButton(), Qt::LeftButton);
  EXPECT_TRUE(progressShown);
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("; ").toStdString();
  const QString file = folder + "/Track 02.wav";
  ASSERT_TRUE(RunUntil([&] { return QFileInfo::exists(file); }, 60));
  EXPECT_TRUE(SoxSamples(file) == ImageSamples(150 + start, length));
  window->close();
  CloseAllDocuments();
}

} // namespace

namespace {

// The preview of one track: Play streams it to the playback while it is
// read, under the window titled for playing, whose button stops; no file
// is made of it. A disc that can no longer be read ends the preview with
// the reason.
TEST(CdImport, PlayStreamsTheSelectedTrackAndTellsAReadError)
{
  ShowMainWindowAt(QSize(1400, 900));
  TScopedImageDrive drive;
  TCdGrabberWindow* window = OpenImportAudioCdWindow();
  ASSERT_TRUE(window);
  ClickRow(*window, 2);
  ASSERT_TRUE(window->PlayButton()->isEnabled());
  QString title, button;
  bool playedWhileRead = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    auto* progress = qobject_cast<TImportTrackProgressDialog*>(&dialog);
    if (!progress)
      return;
    title = progress->windowTitle();
    button = progress->CloseButton()->text();
    playedWhileRead = IsPlaybackRunning();
    RunUntil([progress] { return !progress->isVisible(); }, 60);
  };
  const int sessions = PlaybackSessions();
  const QList<TDocument*> before = TDocManager::Instance().Documents();
  QTest::mouseClick(window->PlayButton(), Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral("Playing CD Track"));
  EXPECT_EQ(button, QStringLiteral("Stop"));
  EXPECT_TRUE(playedWhileRead) << "the track plays while it is read";
  EXPECT_GT(PlaybackSessions(), sessions);
  EXPECT_FALSE(IsPlaybackRunning()) << "the preview ends with its window";
  EXPECT_EQ(TDocManager::Instance().Documents(), before) << "no document is made of the preview";

  // The disc is damaged after its table of contents was read.
  QFile bin(drive.Bin());
  ASSERT_TRUE(bin.resize(75 * 2352));
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kExclam, QStringLiteral("A read error was detected."));
  QTest::mouseClick(window->PlayButton(), Qt::LeftButton);
  EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join("; ").toStdString();
  EXPECT_FALSE(IsPlaybackRunning());
  window->close();
}

} // namespace

namespace {

// FreeDB, as the user asks it from the window's FreeDB menu, against a
// server on this machine named in the settings: the tracks take the titles
// of the disc's entry, and the submission of names that were never changed
// is refused with the reason.
TEST(CdImport, FreeDbNamesTheTracksFromTheDiscsEntryAndRefusesUnchangedNames)
{
  TCddbTestServer server;
  ASSERT_TRUE(server.IsRunning()) << "python3 did not start the test server";
  const TFreeDbSettings saved = FreeDbSettings();
  FreeDbSettings().server = server.Address();
  ShowMainWindowAt(QSize(1400, 900));
  TScopedImageDrive drive;
  TCdGrabberWindow* window = OpenImportAudioCdWindow();
  ASSERT_TRUE(window);
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam,
                     QStringLiteral("To submit the CD information to FreeDB, you must rename every track."));
    TriggerWindowCommand(*window, "ActCddbSubmit");
    EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join("; ").toStdString();
    EXPECT_TRUE(server.Requests().isEmpty()) << "nothing is sent";
  }
  const QByteArray id =
      QByteArray::number(Cddb::DiscId(TableOfContentsOf(window->Disc())), 16).rightJustified(8, '0');
  server.SetAnswers({{200, "200 rock " + id + " Band / Album\r\n"},
                     {200, "210 rock " + id +
                               " CD database entry follows\r\n# xmcd\r\n#\r\n"
                               "# Track frame offsets:\r\n#\t150\r\n#\t1650\r\n#\t3150\r\n#\r\n"
                               "DTITLE=Band / Album\r\nDYEAR=1999\r\nDGENRE=Rock\r\n"
                               "TTITLE0=Opening\r\nTTITLE1=Middle\r\nTTITLE2=Closing\r\n.\r\n"}});
  {
    TScopedScriptedMessages messages;
    TriggerWindowCommand(*window, "ActCddbLookup");
    EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("; ").toStdString();
  }
  QTreeWidget* list = window->TrackList();
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Opening"));
  EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("Closing"));
  ASSERT_EQ(server.Requests().size(), 2);
  EXPECT_TRUE(server.Requests().at(0).body.startsWith("cmd=cddb+query+" + id))
      << server.Requests().at(0).body.data();
  EXPECT_TRUE(server.Requests().at(1).body.startsWith("cmd=cddb+read+rock+" + id))
      << server.Requests().at(1).body.data();
  FreeDbSettings() = saved;
}

} // namespace
