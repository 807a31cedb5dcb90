// A montage written as a DDP image as a user does it: a DDP drive that the
// kit's configuration folder names is offered in the Write Audio CD
// dialog; chosen, the montage streams through the master section (at half
// gain here) into the image's files, whose checksums md5sum accepts, whose
// tracks and pauses are the montage's disc layout, and whose audio is the
// montage's tone at half its level. Opened again, the image is a montage
// that writes the same image. The preferences' "DDP Creation" group chooses
// the level and the checksum and log files, and asks before an earlier
// image is replaced.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/CdDriveListScope.h"
#include "app/wiring/tests/GlobalPreferencesSupport.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/cd/devo/DevoDdpDrives.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/master/TMasterSection.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/TMontageCdImportDialog.h"
#include "gui/cd/write/TWriteCdAudioDialog.h"
#include "gui/cd/write/TWriteCdAudioProgressDialog.h"
#include "gui/montage/TClipListControl.h"
#include "gui/preferences/CdWritingSettings.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/cd/MontageCdData.h"
#include "model/cd/TDiscLayout.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

using namespace TRunningProgram;

namespace {

// Writes the active montage to the DDP drive through the Write Audio CD
// dialog of its CD window, as a user does; the error tells what went wrong.
TStatus WriteWithDialog(TClipListControl& cd, const QString& drive, bool throughMasterSection,
                        const char* picture,
                        const std::vector<TScriptedMessagePresenter::TStep>& questions = {})
{
  // The dialogs run inside callbacks, so these two flags carry the outcome out of them. They
  // decide after the command which error, if any, is returned.
  bool offered = false;
  bool finished = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* write = qobject_cast<TWriteCdAudioDialog*>(&dialog)) {
      QComboBox* devices = write->DeviceCombo();
      const int index = devices->findText(drive, Qt::MatchContains);
      offered = index >= 0;
      // The dialog is rejected when the drive is not listed, or when it comes up again after a
      // finished write. Accepting it in the second case would write the image once more.
      if (!offered || finished) {
        write->reject();
        return;
      }
      devices->setCurrentIndex(index);
      // Test mode is switched off so that files are really written. The bypass box means the
      // opposite of the parameter, and with rendering first switched off the montage is streamed
      // during the write.
      write->TestMode()->setChecked(false);
      write->BypassMasterSection()->setChecked(!throughMasterSection);
      write->RenderFirst()->setChecked(false);
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      write->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + picture);
      write->accept();
    } else if (auto* progress = qobject_cast<TWriteCdAudioProgressDialog*>(&dialog)) {
      // Waits until the progress dialog reports its end or has gone from the screen. The result is
      // read before the exit button is clicked, and the button is left alone if the dialog is
      // already hidden.
      RunUntil([progress] { return progress->Finished() || !progress->isVisible(); }, 60);
      finished = progress->Finished();
      progress->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/write-cd-progress-ddp.png");
      if (progress->isVisible())
        progress->ExitButton()->click();
    }
  };
  TScopedScriptedMessages messages;
  // The answers must be lined up before the command, because the questions come while the click is
  // still being handled.
  for (const TScriptedMessagePresenter::TStep& question : questions)
    messages->Expect(question.kind, question.fragment, question.answer);
  ClickToolBarCommand(cd.Bars(), "ActWriteAudioCd");
  const QString shown = messages->Shown().join("; ");
  // An unasked question is reported ahead of the other errors. The pending steps are the last ones
  // of the list: with two questions and one pending, index 2 - 1 = 1 names the second.
  if (messages->PendingSteps() > 0)
    return TError{QStringLiteral("the question “%1” was not asked; shown: %2")
                      .arg(questions[questions.size() - size_t(messages->PendingSteps())].fragment, shown)};
  if (!offered)
    return TError{QStringLiteral("the DDP drive is no recorder of the dialog; shown: %1 / dialogs %2")
                      .arg(shown)
                      .arg(runner.dialogs)};
  // An unfinished write returns the messages that were shown as its error text. A caller that
  // expects a refusal can thus look for the question in it.
  if (!finished)
    return TError{shown};
  // Even a finished write counts as failed if a message came up that was not in the script.
  if (!messages->Unexpected().isEmpty())
    return TError{messages->Unexpected().join("; ")};
  return {};
}

} // namespace

TEST(CdDdpImage, TheMontageIsWrittenThroughTheMasterSectionAsADdpImageOfItsLayout)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("cd-ddp");
  // The folder's last part becomes the name of the drive, so the dialog is searched for "DDP
  // (Album)".
  const QString ddp = folder + "/Album";
  TScopedCdDriveList drives(kDdpDriveListName, ddp);
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 5.0));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 0));
  // At 44100 frames a second the second clip starts at 7 s, two seconds after the end of the
  // five-second first one, which leaves a gap between the tracks.
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 7 * 44100));
  TDiscLayout layout;
  // The expected layout is worked out from the montage before the write, and the image read back
  // is measured against it.
  BuildDiscLayout(*montage, layout);
  ASSERT_EQ(layout.tracks.size(), 2u);
  TClipListControl* cd = ShownCdWindow();
  ASSERT_TRUE(cd);
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  master->SetChannelGain(-1, 0.5f);

  const TStatus written = WriteWithDialog(*cd, "DDP (Album)", true, "write-audio-cd-ddp-drive.png");
  // The level is shared by the whole program, so it is put back right after the write and before
  // any assertion can leave the test.
  master->ResetChannelGains();
  // A failed write ends the test at the next assertion, so the CD window is closed here first and
  // does not stay open for the tests that follow.
  if (!written && cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  ASSERT_TRUE(written) << qPrintable(written.Error().text);
  // The whole listing is compared, so a file too many, such as a leftover temporary one, fails
  // just as a missing one does.
  EXPECT_EQ(QDir(ddp).entryList(QDir::Files, QDir::Name),
            QStringList({"CHECKSUM.MD5", "DDPID", "DDPMS", "IMAGE.DAT", "PQDESCR"}))
      << "the image's files, none half-written";
  QProcess md5sum;
  // The checksum file is opened by its bare name, and md5sum looks up relative names in it from
  // the working directory, so the process runs in the image's folder. With --strict, malformed
  // lines also make the exit code non-zero.
  md5sum.setWorkingDirectory(ddp);
  md5sum.start(QStringLiteral("md5sum"), {"--strict", "-c", "CHECKSUM.MD5"});
  ASSERT_TRUE(md5sum.waitForFinished(60000));
  EXPECT_EQ(md5sum.exitCode(), 0) << md5sum.readAll().constData();

  // Read back, the image is the montage's disc layout.
  TResult<TDdpImage> read = ReadDdpImage(ddp, true);
  ASSERT_TRUE(read) << qPrintable(read.Error().text);
  const TDdpImage& image = read.Value();
  ASSERT_EQ(image.tracks.size(), layout.tracks.size());
  // Runs along the disc as the sum of the pauses and lengths so far, which is where the next
  // track's pause has to start.
  int64_t sectors = 0;
  for (size_t t = 0; t < layout.tracks.size(); ++t) {
    SCOPED_TRACE(t + 1);
    // The first track has 150 more sectors of pause than the layout states, two seconds at 75
    // sectors a second. With no pause of its own and a length of 375, track 1 would have its pause
    // at 0 and its start at 150, and the pause of track 2 would begin at 525.
    const int pause = layout.tracks[t].pauseFrames + (t == 0 ? 150 : 0);
    EXPECT_EQ(image.tracks[t].pauseStart, sectors);
    EXPECT_EQ(image.tracks[t].start - image.tracks[t].pauseStart, pause);
    EXPECT_EQ(image.tracks[t].length, layout.tracks[t].lengthFrames);
    sectors += pause + layout.tracks[t].lengthFrames;
  }
  EXPECT_EQ(image.audioSectors, sectors);

  // The first track's audio is the tone through the section's half gain.
  const std::vector<float> tone = SoxSamples(folder + "/tone.wav");
  QFile audio(QDir(ddp).filePath("IMAGE.DAT"));
  ASSERT_TRUE(audio.open(QIODevice::ReadOnly));
  const QByteArray bytes = audio.readAll();
  // Counts 16-bit samples of both channels, not frames or bytes. With sectors of 2352 bytes, a
  // start at sector 150 is sample 150 * 2352 / 2 = 176400.
  const qint64 first = image.tracks[0].start * kDevoSectorBytes / 2;
  // Takes the shorter of the tone and the track, so the loop does not read beyond the tone's
  // samples or into the next track.
  const qint64 samples =
      std::min<qint64>(qint64(tone.size()), image.tracks[0].length * kDevoFramesPerSector * 2);
  // Without a lower bound, an empty or very short track would pass the comparison with nothing
  // compared.
  ASSERT_GT(samples, 44100);
  int wrong = 0;
  for (qint64 i = 0; i < samples; ++i) {
    // The sample is copied out of the byte array, which avoids reading it through a pointer of
    // another type. A tone value of 0.25 should give 0.5 * 0.25 * 32768 = 4096, and 4095 to 4097
    // are accepted.
    int16_t written;
    std::memcpy(&written, bytes.constData() + (first + i) * 2, 2);
    wrong += std::abs(float(written) - 0.5f * tone[size_t(i)] * 32768.0f) > 1.0f;
  }
  EXPECT_EQ(wrong, 0) << "of " << samples << " samples";

  // The command toggles, so it is sent just when the window is visible; on a hidden window it
  // would open it.
  if (cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  CloseMontageWithoutSaving();
}

namespace {

// The active montage written, bypassing the master section, as a DDP image
// into the folder, whose drive the kit lists for the length of the write.
TStatus WriteToDdpFolder(const QString& folder, const char* picture,
                         const std::vector<TScriptedMessagePresenter::TStep>& questions = {})
{
  // The drive is listed for as long as this object lives, so each call offers its own folder and
  // the list is released on return.
  TScopedCdDriveList drives(kDdpDriveListName, folder);
  TClipListControl* cd = ShownCdWindow();
  if (!cd)
    return TError{QStringLiteral("the montage shows no CD window")};
  // The drive's name comes from the last part of the path: a folder ending in /Again is looked for
  // as "DDP (Again)".
  const TStatus done = WriteWithDialog(*cd, QStringLiteral("DDP (%1)").arg(QFileInfo(folder).fileName()),
                                       false, picture, questions);
  // The result is kept while the window is closed, so that the next write starts from the same
  // state whether this one succeeded or not.
  if (cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  return done;
}

QByteArray FileBytes(const QString& folder, const char* name)
{
  // A file that cannot be opened gives the text "(missing)", which sets it apart from an empty
  // file in a comparison.
  QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void ExpectSameLayout(const TDiscLayout& read, const TDiscLayout& written)
{
  EXPECT_EQ(FixedTextOf(read.ean), FixedTextOf(written.ean));
  EXPECT_EQ(FixedTextOf(read.albumTexts[kCdTextTitle]), FixedTextOf(written.albumTexts[kCdTextTitle]));
  // The track counts must agree before the loop, which indexes both lists. The other checks are
  // EXPECTs, so one run reports every field that differs, with its track number counted from 1.
  ASSERT_EQ(read.tracks.size(), written.tracks.size());
  for (size_t t = 0; t < read.tracks.size(); ++t) {
    SCOPED_TRACE(t + 1);
    const TDiscLayoutTrack& a = read.tracks[t];
    const TDiscLayoutTrack& b = written.tracks[t];
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.lengthFrames, b.lengthFrames);
    EXPECT_EQ(a.pauseFrames, b.pauseFrames);
    EXPECT_EQ(FixedTextOf(a.isrc), FixedTextOf(b.isrc));
    EXPECT_EQ(a.emphasis, b.emphasis);
    EXPECT_EQ(a.copyPermitted, b.copyPermitted);
    for (size_t field = 0; field < a.texts.size(); ++field)
      EXPECT_EQ(FixedTextOf(a.texts[field]), FixedTextOf(b.texts[field])) << "text " << field;
  }
}

} // namespace

// A DDP image opens as the montage it was written from: its DDPID opened
// asks how (with the checksum choice), and the montage it gives has the
// written layout and writes the very same image again.
TEST(CdDdpImage, ADdpImageOpensAsTheMontageItWasWrittenFrom)
{
  ShowMainWindowAt(QSize(1400, 900));
  CloseAllDocuments();
  const QString folder = NewFolder("cd-ddp-open");
  const QString album = folder + "/Album";
  const QString again = folder + "/Again";
  // A length of 4.3 s is 322.5 sectors at 75 a second, so the tone does not end on a sector
  // boundary.
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 4.3));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  // Together with the first clip's start at one second, this gives the layout an opening pause to
  // carry through the image.
  montage->Options().firstTrackPause = true;
  TClip* first = AddWholeFile(*montage, *wave, 44100);
  // The start is 353800 frames, about 601.7 sectors of 588 frames, so this clip does not begin on
  // a sector boundary either.
  TClip* second = AddWholeFile(*montage, *wave, 8 * 44100 + 1000);
  ASSERT_TRUE(first && second);
  // The two tracks get different texts and flags, so that a value lost or put on the wrong track
  // shows in the comparison. The accented letter also tests how CD-Text characters are encoded and
  // read back.
  montage->CdData().album.texts[kCdTextTitle] = QStringLiteral("Tones");
  first->CdTrackInfo().isrc = QStringLiteral("DEA120000001");
  first->CdTrackInfo().cdText.texts[kCdTextTitle] = QString::fromUtf8("Première");
  second->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("Second");
  second->CdTrackInfo().cdText.texts[kCdTextPerformer] = QStringLiteral("Band");
  second->CdTrackInfo().emphasis = true;
  second->CdTrackInfo().copyProtected = false;
  ASSERT_TRUE(SetMontageUpcEan(*montage, "4006381333931"));
  TDiscLayout written;
  // The layout is kept from before the montage is closed; the imported one is compared with it
  // later.
  BuildDiscLayout(*montage, written);
  ASSERT_EQ(written.tracks.size(), 2u);
  {
    const TStatus done = WriteToDdpFolder(album, "write-audio-cd-ddp-open.png");
    ASSERT_TRUE(done) << qPrintable(done.Error().text);
  }
  // With everything closed, a montage that becomes the active document later can only have come
  // from the import.
  CloseMontageWithoutSaving();
  CloseAllDocuments();

  bool checksumOffered = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& shown) {
    auto* dialog = qobject_cast<TMontageCdImportDialog*>(&shown);
    // Any other dialog is dismissed, so that it does not hold up the wait for the montage.
    if (!dialog) {
      shown.reject();
      return;
    }
    auto* verify = dialog->findChild<QCheckBox*>("m_verifyChecksums");
    // isVisibleTo asks whether the box would show if the dialog did, so the answer does not depend
    // on the dialog being on screen at this moment. The state is recorded before the box is ticked
    // and is checked after the import.
    checksumOffered = verify && verify->isVisibleTo(dialog) && verify->isEnabled();
    if (verify)
      verify->setChecked(true);
    dialog->findChild<QRadioButton*>("m_standard")->click();
    SettleEvents();
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    dialog->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/montage-ddp-import.png");
    dialog->accept();
  };
  TScopedScriptedMessages messages;
  // The DDPID path is queued like a file named on the command line. The slot is called by name
  // through the event loop, so the import runs during the wait below and not inside this call.
  Application().AppendPendingCommandLine({album + "/DDPID"});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  ASSERT_TRUE(RunUntil([] {
    return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc()) != nullptr;
  })) << "the image opens as a montage; shown: "
      << messages->Shown().join("; ").toStdString();
  EXPECT_TRUE(checksumOffered) << "the import asks whether the image's checksums are verified";
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
  TMontage* read = qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
  EXPECT_TRUE(read->GetTitle().contains("Album"));
  // The title comes from the image's folder, but the montage counts as one without a file name of
  // its own.
  EXPECT_FALSE(read->HasUserFileName());
  EXPECT_EQ(GetMontageUpcEan(*read), "4006381333931");
  TDiscLayout layout;
  BuildDiscLayout(*read, layout);
  ExpectSameLayout(layout, written);

  // Written again, the image is the same, sample for sample.
  {
    // The imported montage is the active document now, so it is the one this call writes, to a
    // folder of its own beside the first image.
    const TStatus done = WriteToDdpFolder(again, "write-audio-cd-ddp-again.png");
    ASSERT_TRUE(done) << qPrintable(done.Error().text);
  }
  for (const char* name : {kDdpIdName, kDdpPqName, kDdpCdTextName, kDdpAudioName}) {
    SCOPED_TRACE(name);
    const QByteArray original = FileBytes(album, name);
    EXPECT_GT(original.size(), 0);
    // The byte arrays are compared inside EXPECT_TRUE, so a difference does not print whole audio
    // files into the log.
    EXPECT_TRUE(FileBytes(again, name) == original);
  }
  CloseMontageWithoutSaving();
}

namespace {

std::map<QString, QByteArray> FolderBytes(const QString& folder)
{
  // A snapshot keyed by file name: two of them are equal only if the folders hold the same names
  // with the same bytes, so added, removed and altered files all show.
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files))
    files[name] = FileBytes(folder, name.toLatin1().constData());
  return files;
}

} // namespace

// The user sets the "DDP Creation" group in the preferences (level 1.0,
// CRC-32 sums and the log, no MD5 sums) and writes a montage with CD-Text to
// a DDP folder: told that level 1.0 leaves the CD-Text out, the folder holds
// what the options ask for. A second write asks before replacing that
// image; No leaves it byte for byte, Yes replaces it.
TEST(CdDdpImage, TheDdpCreationPreferencesChooseTheFilesAndAReplacementIsAskedFirst)
{
  ShowMainWindowAt(QSize(1400, 900));
  CloseAllDocuments();
  // The next scenarios write with the group's defaults again, whatever happens here.
  struct TDefaultDdpSettingsAfter
  {
    // Runs on every way out of the test, including a failed ASSERT, since the settings are shared
    // by the whole program.
    ~TDefaultDdpSettingsAfter() { CdWritingSettings() = TCdWritingSettings{}; }
  } defaultsAfter;
  QWidget* preferences = OpenGlobalPreferences("CD Writing");
  ASSERT_TRUE(preferences);
  auto* level1 = preferences->findChild<QRadioButton*>("m_ddp1");
  auto* warn = preferences->findChild<QCheckBox*>("m_ddpWarnIfExist");
  auto* crc = preferences->findChild<QCheckBox*>("m_ddpWriteChecksumCrc32");
  auto* log = preferences->findChild<QCheckBox*>("m_ddpWriteLog");
  auto* md5 = preferences->findChild<QCheckBox*>("m_ddpWriteChecksumMd5");
  // The controls are looked up by object name, and a name that is not found gives null, so all
  // five are checked before any is used.
  ASSERT_TRUE(level1 && warn && crc && log && md5);
  for (QWidget* control : std::initializer_list<QWidget*>{level1, warn, crc, log, md5})
    ASSERT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  // Clicks toggle check boxes, so the starting states have to be known. From here the clicks turn
  // the CRC-32 sums and the log on and the MD5 sums off, while the warning about existing images
  // stays on.
  ASSERT_TRUE(warn->isChecked() && md5->isChecked() && !crc->isChecked() && !log->isChecked());
  QTest::mouseClick(level1, Qt::LeftButton, {}, QPoint(8, level1->height() / 2));
  ClickCheckBox(crc);
  ClickCheckBox(log);
  ClickCheckBox(md5);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  preferences->window()->grab().save(QString(SONMIRA_SCREENSHOT_DIR) +
                                     "/wiring-preferences-cd-writing-ddp.png");
  // The dialog has to be accepted before the montage is written, so that the choices made in it
  // are in force.
  ASSERT_TRUE(AcceptGlobalPreferences());

  const QString folder = NewFolder("cd-ddp-options");
  const QString album = folder + "/Album";
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 4.5));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TClip* clip = AddWholeFile(*montage, *wave, 0);
  ASSERT_TRUE(clip);
  // The album and track titles give the montage CD-Text, without which there would be nothing to
  // warn about at level 1.0.
  montage->CdData().album.texts[kCdTextTitle] = QStringLiteral("Tones");
  clip->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("Tone");
  const TScriptedMessagePresenter::TStep noCdText{EMessageKind::kOkCancel, "DDP 1.0 images carry no CD-Text",
                                                  kMessageOk};
  {
    const TStatus done = WriteToDdpFolder(album, "write-audio-cd-ddp-options.png", {noCdText});
    ASSERT_TRUE(done) << qPrintable(done.Error().text);
  }
  // The CRC list and the log stand where the default run has CHECKSUM.MD5, and no CD-Text file is
  // among them. These six files are the number the replacement question names further down.
  EXPECT_EQ(QDir(album).entryList(QDir::Files, QDir::Name),
            QStringList({"CHECKSUM.CHK", "DDPID", "DDPMS", "IMAGE.DAT", "PQDESCR", "devo.log"}));
  EXPECT_TRUE(FileBytes(album, kDdpIdName).startsWith("DDP 1.00"));
  EXPECT_TRUE(FileBytes(album, kDdpLogName).contains("Format: DDP 1.00"));
  TResult<TDdpImage> read = ReadDdpImage(album, true);
  EXPECT_TRUE(read) << qPrintable(read.Error().text);

  // Taken before the second write, so that a refusal can be shown to have left each file as it
  // was.
  const std::map<QString, QByteArray> first = FolderBytes(album);
  const TScriptedMessagePresenter::TStep no{EMessageKind::kYesNo, "already holds 6 files of a DDP image",
                                            kMessageNo};
  {
    // The steps are listed in the order the questions come: the CD-Text warning first, then the
    // replacement. After No the write does not finish, so the error text holds the shown messages,
    // with the question among them.
    const TStatus refused = WriteToDdpFolder(album, "write-audio-cd-ddp-refused.png", {noCdText, no});
    EXPECT_FALSE(refused) << "No stops the write";
    if (!refused)
      EXPECT_TRUE(refused.Error().text.contains("Replace them?")) << qPrintable(refused.Error().text);
  }
  EXPECT_TRUE(FolderBytes(album) == first) << "the first image, byte for byte";

  const TScriptedMessagePresenter::TStep yes{EMessageKind::kYesNo, "already holds 6 files", kMessageYes};
  {
    // The same write with Yes must finish, and the image in the folder must then be readable
    // again.
    const TStatus replaced = WriteToDdpFolder(album, "write-audio-cd-ddp-replaced.png", {noCdText, yes});
    EXPECT_TRUE(replaced) << qPrintable(replaced.Error().text);
  }
  EXPECT_TRUE(ReadDdpImage(album, true));
  CloseMontageWithoutSaving();
}
