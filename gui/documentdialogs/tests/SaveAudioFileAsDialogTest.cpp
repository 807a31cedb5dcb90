/*
 * Tests the save dialog of audio files, first by itself and then through the document's own save
 * calls. The first tests fill a selector as a save would, open the dialog without a modal loop and
 * check its texts, its copy option and the mode it leaves behind. The later ones install the
 * dialog editors, let a scripted runner answer, and compare the written files with what sox reads
 * from them. A format kept for the next time is global state, so the fixture clears that flag
 * before and after each test.
 */
#include "foundation/core/tests/StatusOutcome.h"
#include "foundation/testkit/SoxReading.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/OverwriteQuestion.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/documentdialogs/DocumentDialogAnswers.h"
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"
#include "gui/documentdialogs/WaveDialogAnswers.h"
#include "gui/documentdialogs/tests/WaveDialogTestSupport.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "model/audio/TSampleFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/RememberedSaveFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The texts are searched for inside the information line, which also holds an icon and a color.
const char* const kHighResolution =
    "High-resolution audio data in the editor will remain unchanged (for further editing and exports)";
const char* const kACopy = "A copy will be saved. The active audio file will remain unchanged.";

// The format details are refreshed after the type is set, so that they belong to the new type.
TAudioFileFormatConfig PresetOfType(int type)
{
  TAudioFileFormatConfig preset;
  preset.ResetToType(type);
  preset.RefreshFormatInfo();
  return preset;
}

// A selector as the document framework fills it for a save of the document.
struct TSave
{
  // The start name is "Take.wav" in the given folder, whatever the document's title or format, so
  // a different name in the dialog comes from the dialog itself. Without a proposed format the
  // document is asked for one; that call reads mode, which is already set because members are
  // initialized before this body runs.
  TSave(TWave& wave, const QString& folder, int kind = TSaveMode::kSaveAs, const QString& text = {},
        int channel = 0, std::shared_ptr<TFileFormat> proposed = nullptr)
      : mode(kind, text, channel)
  {
    selector.SetMode(TFileSelector::kSave);
    selector.SetStartName(TFileName(folder + "/Take.wav"));
    selector.SetDocument(&wave);
    selector.SetProposedFormat(proposed ? proposed : wave.FileFormat(mode, nullptr));
  }
  TFileSelector selector;
  TSaveMode mode;
};

// Opens the dialog without running it modally, so that a test can work the controls and call
// accept() step by step. The dialog gets the mode of the TSave by reference and changes it when
// accepted, so the TSave must outlive this object.
struct TOpenSaveDialog
{
  TOpenSaveDialog(TSave& save) : dialog(save.selector, QString(), save.mode, true)
  {
    dialog.Begin(&*save.selector.GetDocument());
    dialog.show();
    QApplication::processEvents();
  }
  QString Info() const { return dialog.InformationText(); }
  TSaveAudioFileAsDialog dialog;
};

// Clears the flag that keeps a format, as otherwise one test's format would be proposed in the
// next, and gives each test a folder named after it.
class SaveAudioFileAsDialog : public ::testing::Test
{
protected:
  void SetUp() override
  {
    KeepsRememberedSaveFormat() = false;
    m_folder = TTestEnvironment::NewFolder(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override { KeepsRememberedSaveFormat() = false; }
  QString m_folder;
};

} // namespace

TEST_F(SaveAudioFileAsDialog, APcmSaveAsNeedsNoCopyForEveryChannelCountAndSampleFormat)
{
  // The file is a WAVE in each case, so no combination may force a copy or show a line of
  // information; that line appears only once the user asks for a copy.
  const int codes[] = {kFormatInt16LE, 0x20105, 0x40105, 0x40111};
  for (int channels : {1, 2}) {
    for (int code : codes) {
      SCOPED_TRACE(testing::Message() << channels << " channels, code " << code);
      TWave wave(TSamplePattern(code, channels, true, 48000), false, "Take");
      TSave save(wave, m_folder);
      TOpenSaveDialog open(save);
      TSaveAudioFileAsDialog& d = open.dialog;
      EXPECT_TRUE(open.Info().isEmpty());
      EXPECT_TRUE(d.m_saveCopy->isVisible());
      EXPECT_TRUE(d.m_saveCopy->isEnabled());
      EXPECT_FALSE(d.m_saveCopy->isChecked());
      EXPECT_EQ(d.m_fileTitle->text(), "Take.wav");
      EXPECT_EQ(d.m_folderName->GetFolder(), m_folder);
      EXPECT_EQ(d.ChosenFormat().FileType(), kFileTypeWave);
      EXPECT_EQ(d.SourcePattern().GetChannelCount(), channels);

      // Asking for a copy says so and can be taken back; confirming saves a copy.
      d.m_saveCopy->click();
      EXPECT_TRUE(open.Info().contains(kACopy));
      EXPECT_TRUE(d.m_saveCopy->isEnabled());
      EXPECT_TRUE(d.m_saveCopy->isChecked());
      // Accepting writes the user's choice into the mode the caller passed in, which turns from a
      // save as into a save of a copy.
      d.accept();
      EXPECT_EQ(save.mode.kind, TSaveMode::kSaveCopy);
      const TFileName chosen = d.ChosenPath();
      EXPECT_EQ(chosen.qString(), m_folder + "/Take.wav");
      // The selector holds the general format type, so the cast also checks that the dialog handed
      // over an audio format.
      auto* format = dynamic_cast<TAudioFileFormatConfig*>(save.selector.GetFileFormat().get());
      ASSERT_NE(format, nullptr);
      EXPECT_EQ(format->FileType(), kFileTypeWave);
    }
  }
}

TEST_F(SaveAudioFileAsDialog, ALossyFormatAlwaysMeansACopyShownCheckedAndDisabled)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "Take");
  // An Ogg format is proposed while the start name still ends in ".wav"; the dialog has to change
  // the extension by itself to show "Take.ogg".
  TSave save(wave, m_folder, TSaveMode::kSaveAs, {}, 0,
             std::make_shared<TAudioFileFormatConfig>(PresetOfType(kFileTypeOgg)));
  TOpenSaveDialog open(save);
  TSaveAudioFileAsDialog& d = open.dialog;
  EXPECT_TRUE(open.Info().contains(kHighResolution));
  EXPECT_TRUE(open.Info().startsWith("<img src=\":/icons/info 16.png\">"));
  EXPECT_TRUE(open.Info().contains("#000080"));
  EXPECT_TRUE(d.m_saveCopy->isChecked());
  EXPECT_FALSE(d.m_saveCopy->isEnabled());
  EXPECT_EQ(d.m_fileTitle->text(), "Take.ogg");
  d.accept();
  // The box is checked because the format leaves no choice, not because the user asked for a copy,
  // so the mode stays a save as. Code that reads the mode cannot tell from it that the editor
  // keeps its own audio.
  EXPECT_EQ(save.mode.kind, TSaveMode::kSaveAs);
}

TEST_F(SaveAudioFileAsDialog, ADecodedDocumentSavedUnderItsOwnNameKeepsItsDecodedAudio)
{
  // Writes a real FLAC file first, because a document counts as a decoded copy only when it was
  // opened from an encoded file.
  TAudioWriteRequest request;
  request.destination = TFileName(m_folder + "/Take.flac");
  request.format.type = request.format.formatId = kFileTypeFlac;
  const TFlacEncoderSettings settings;
  // The encoder settings travel as the raw bytes of their structure, here with its default values.
  request.format.encoderSettings = QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
  request.pattern = TSamplePattern(kFormatInt16LE, 2, true, 44100);
  request.frames = 4410;
  // The writer asks for audio in blocks. The callback fills one float buffer per channel and
  // returns the number of frames it delivered; 4410 frames at 44100 Hz make a tenth of a second.
  ASSERT_TRUE(TSafeAudioFileWriter::Write(request, [](float* const* buffers, int64_t frames) {
    for (int c = 0; c < 2; ++c)
      std::fill(buffers[c], buffers[c] + frames, 0.25f);
    return frames;
  }));
  TAudioFile* file = TAudioFile::OpenOrDecode({.name = request.destination}).ValueOr(nullptr);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->IsCachedCopy());
  TWave wave(file, "Take", true);
  wave.SetFileName(request.destination);
  ASSERT_TRUE(wave.IsCachedCopy());
  EXPECT_EQ(wave.GetFileName().qString(), request.destination.qString());

  TSave save(wave, m_folder, TSaveMode::kSaveAs, {}, 0,
             std::make_shared<TAudioFileFormatConfig>(PresetOfType(kFileTypeFlac)));
  // The proposed name must be the document's own for the first text to appear; another name leads
  // to the text about a new file.
  save.selector.SetStartName(request.destination);
  TOpenSaveDialog open(save);
  EXPECT_EQ(open.dialog.m_fileTitle->text(), "Take.flac");
  EXPECT_TRUE(open.Info().contains("The decoded audio data in the editor will remain unchanged."))
      << open.Info().toStdString();
  EXPECT_FALSE(open.dialog.m_saveCopy->isEnabled());
  EXPECT_TRUE(open.dialog.m_saveCopy->isChecked());

  open.dialog.m_fileTitle->setText("Other.flac");
  // The text was set by code, so the dialog is told to work out its information line again from
  // the new name.
  open.dialog.UpdateCopyOption();
  EXPECT_TRUE(open.Info().contains(
      "The audio will be encoded in a new file; the audio data in the editor will remain unchanged."));
}

TEST_F(SaveAudioFileAsDialog, AKeptFormatIsProposedAgainAndTheDocumentKeepsItsOwn)
{
  TWave first(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "First");
  {
    TSave save(first, m_folder);
    // The dialog is built here but run by Select(), as in a real save, so that the selector's name
    // and type can be checked afterwards.
    TSaveAudioFileAsDialog dialog(save.selector, QString(), save.mode, true);
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& shown) {
      auto& d = static_cast<TSaveAudioFileAsDialog&>(shown);
      // ChosenFormat() gives access to the dialog's own format, so assigning to it replaces the
      // choice. The name does not follow from that alone, which is why ApplyExtensionToName()
      // comes next.
      d.ChosenFormat() = PresetOfType(kFileTypeAiff);
      d.ApplyExtensionToName();
      d.m_keepSettings->setChecked(true);
      d.accept();
    };
    ASSERT_TRUE(save.selector.Select(&dialog));
    EXPECT_EQ(save.selector.GetFileName().qString(), m_folder + "/Take.aif");
    EXPECT_EQ(save.selector.ChosenFileTypeText(), "aif");
  }
  EXPECT_TRUE(KeepsRememberedSaveFormat());
  // No audio has been written at this point: accepting the dialog is enough to store the format
  // and the name in the document.
  ASSERT_TRUE(first.SaveState().format);
  EXPECT_EQ(first.SaveState().format->FileType(), kFileTypeAiff);
  TFileName name;
  const auto proposed = first.FileFormat(TSaveMode(TSaveMode::kSaveAs), &name);
  // The pointers are compared, not just the contents: the document proposes the very format it
  // stored.
  EXPECT_EQ(proposed.get(), first.SaveState().format.get());
  EXPECT_EQ(name.qString(), m_folder + "/Take.aif");

  // Another document without a format of its own is offered the kept one.
  TWave second(TSamplePattern(kFormatInt16LE, 1, true, 44100), false, "Second");
  TSave save(second, m_folder);
  TOpenSaveDialog open(save);
  // The second document has only the flag and the remembered format to go by. Its start name
  // "Take.wav" again becomes "Take.aif", and the option to keep the format starts out checked.
  EXPECT_EQ(open.dialog.ChosenFormat().FileType(), kFileTypeAiff);
  EXPECT_TRUE(open.dialog.m_keepSettings->isChecked());
  EXPECT_EQ(open.dialog.m_fileTitle->text(), "Take.aif");
}

TEST_F(SaveAudioFileAsDialog, SavingOneChannelMakesTheSourceMonoAndTheTitleNamesTheChannel)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "Take");
  // Channel 1 of a stereo document is saved, so the source the dialog works with has one channel
  // although the document has two.
  TSave save(wave, m_folder, TSaveMode::kSaveCopy, "Left Channel", 1);
  TOpenSaveDialog open(save);
  EXPECT_EQ(open.dialog.SourcePattern().GetChannelCount(), 1);
  EXPECT_EQ(RememberedSaveFormat().ChannelMode(), 3);
  EXPECT_EQ(open.dialog.windowTitle(), "Save Audio File (Left Channel)");
  EXPECT_FALSE(open.dialog.m_saveCopy->isVisibleTo(&open.dialog)) << "only a save as may become a copy";

  TSave captioned(wave, m_folder);
  // A caption set on the selector replaces the default title, whereas a text in the mode is only
  // added to it in parentheses.
  captioned.selector.SetCaption("Save Selection As");
  TOpenSaveDialog withCaption(captioned);
  EXPECT_EQ(withCaption.dialog.windowTitle(), "Save Selection As");
  TSave plain(wave, m_folder);
  TOpenSaveDialog withoutText(plain);
  EXPECT_EQ(withoutText.dialog.windowTitle(), "Save Audio File");
}

TEST_F(SaveAudioFileAsDialog, TheFormatBoxEditsTheFormatAndTheNameFollows)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "Take");
  TSave save(wave, m_folder);
  TOpenSaveDialog open(save);
  // The save dialog is already open and not run by the runner, so the only dialog that arrives
  // here is the format dialog opened by Edit().
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    auto& format = static_cast<TAudioFileFormatDialog&>(shown);
    // Matching the source is no choice when saving, so the list must not offer it.
    EXPECT_FALSE(ComboBox::HasIntValue(format.m_fileTypeBox, TAudioFileFormatConfig::kMatchSourceType));
    // The type is found by its item data, since its place in the list may change.
    const int ogg = format.m_fileTypeBox->findData(kFileTypeOgg);
    ASSERT_GE(ogg, 0);
    format.m_fileTypeBox->setCurrentIndex(ogg);
    format.accept();
  };
  // Edit() stands for the preset box's edit command. Once it is accepted, the format, the
  // extension, the information line and the copy option must all have followed.
  ASSERT_TRUE(open.dialog.m_presetBox->Edit());
  EXPECT_EQ(open.dialog.ChosenFormat().FileType(), kFileTypeOgg);
  EXPECT_EQ(open.dialog.m_fileTitle->text(), "Take.ogg");
  EXPECT_TRUE(open.Info().contains(kHighResolution));
  EXPECT_FALSE(open.dialog.m_saveCopy->isEnabled());
}

// Two kinds of bad input are tried one after the other in the same dialog: a blank title and a
// relative folder. Each must raise its own stop message and leave the dialog usable.
TEST_F(SaveAudioFileAsDialog, AnInvalidTitleOrFolderKeepsTheDialogOpen)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "Take");
  TSave save(wave, m_folder);
  TOpenSaveDialog open(save);
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kStop, "Please enter a file name.");
  open.dialog.m_fileTitle->setText("  ");
  open.dialog.accept();
  EXPECT_TRUE(open.dialog.isVisible());
  // No path is chosen when the title is refused, so a caller cannot pick up half an answer.
  EXPECT_TRUE(open.dialog.ChosenPath().IsEmpty());
  script->Expect(EMessageKind::kStop, "Please enter the whole path of the folder.");
  open.dialog.m_fileTitle->setText("Take.wav");
  open.dialog.m_folderName->SetFolder("relative/folder");
  open.dialog.accept();
  EXPECT_TRUE(open.dialog.isVisible());
  EXPECT_EQ(script->PendingSteps(), 0);
  EXPECT_TRUE(script->Unexpected().isEmpty());
  // A refused attempt must not change the mode; it is still the save as it started with.
  EXPECT_EQ(save.mode.kind, TSaveMode::kSaveAs);
}

namespace {

// A file that sox made, opened as the program opens an audio file.
struct TSoxMadeDocument
{
  // Makes the file with sox, reads its samples with sox as the reference, and only then opens it
  // as a document. The program's own reader thus plays no part in the samples that later files are
  // compared with.
  TSoxMadeDocument(const QString& path, int channels, bool floating)
  {
    // The option -n tells sox to use no input file; the audio comes from the synth effect after
    // the output path.
    QStringList make = {"-V1", "-n", "-r", "44100", "-c", QString::number(channels)};
    make << (floating ? QStringList{"-e", "floating-point", "-b", "32"}
                      : QStringList{"-e", "signed-integer", "-b", "16"});
    make << path << "synth"
         << "0.05";
    // Each channel its own tone, so that a channel mix-up shows.
    for (int c = 0; c < channels; ++c)
      make << "sine" << QString::number(300 + 110 * c);
    make << "vol"
         << "0.5";
    QString errors;
    made = RunSox(make, &errors);
    EXPECT_TRUE(made) << errors.toStdString();
    samples = SoxSamples(path);
    TAudioFile* file = TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr);
    EXPECT_NE(file, nullptr);
    // The ASSERT macros cannot be used in a constructor, so a failed opening leaves wave null and
    // each test checks it before going on.
    if (!file)
      return;
    wave = std::make_unique<TWave>(file, "Take", true);
    wave->SetFileName(TFileName(path));
  }
  bool made = false;
  std::vector<float> samples;
  std::unique_ptr<TWave> wave;
};

// The folder's files, without the ones a test made to compare.
QStringList FilesIn(const QString& folder)
{
  QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
  files.erase(std::remove_if(files.begin(), files.end(), [](const QString& f) { return f.endsWith(".f32"); }),
              files.end());
  return files;
}

} // namespace

// Saves a document under a new name and then again under that name, for 1, 2 and 6 channels in
// 16-bit and float. Both times the samples read by sox must equal those of the source exactly, as
// the format stays uncompressed and no conversion is needed.
TEST_F(SaveAudioFileAsDialog, SaveAsAndSaveWriteTheSamplesSoxReadsBackInEveryLayout)
{
  TInteractionAnswer answer;
  AddDocumentDialogEditors(answer);
  // The document asks for a name through this hook; with the editors installed, the request
  // reaches the real save dialog, which the runner then answers.
  TScopedHook hook(g_interaction, &answer);
  for (int channels : {1, 2, 6}) {
    for (bool floating : {false, true}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << (floating ? "float" : "16-bit"));
      const QString folder = TTestEnvironment::NewFolder(QString("layout-%1-%2").arg(channels).arg(floating));
      TSoxMadeDocument source(folder + "/Take.wav", channels, floating);
      ASSERT_TRUE(source.wave);
      ASSERT_FALSE(source.samples.empty());

      TScriptedModalRunner runner;
      runner.onDialog = [](QDialog& shown) {
        static_cast<TSaveAudioFileAsDialog&>(shown).m_fileTitle->setText("Copy.wav");
        shown.accept();
      };
      TSaveMode mode(TSaveMode::kSaveAs);
      ASSERT_EQ(Outcome(source.wave->UserSelectsNameAndSave(true, mode, nullptr, 0, nullptr)), "ok");
      // After a save as the document goes by the new name, so the next save writes to Copy.wav and
      // not to Take.wav.
      EXPECT_EQ(source.wave->GetFileName().qString(), folder + "/Copy.wav");
      EXPECT_FALSE(source.wave->HasUnsavedChanges());
      EXPECT_EQ(SoxSamples(folder + "/Copy.wav"), source.samples);

      // Saved again under its name, the file is replaced by the same audio.
      source.wave->SetChangedStatus(true);
      // A name already exists, so this call saves without a dialog; the file is overwritten with
      // the same samples.
      ASSERT_EQ(Outcome(source.wave->SaveUnderCurrentNameElseSelect(QString(), false, true, 0)), "ok");
      EXPECT_FALSE(source.wave->HasUnsavedChanges());
      EXPECT_EQ(SoxSamples(folder + "/Copy.wav"), source.samples);
      QString info;
      EXPECT_TRUE(RunSox({"--i", "-c", folder + "/Copy.wav"}, &info));
      // The complete list of files is compared, so a leftover from the replacement would show, and
      // so would a missing source.
      EXPECT_EQ(FilesIn(folder), QStringList({"Copy.wav", "Take.wav"})) << "no temporary file is left";
    }
  }
}

// Each case combines a typed name with a chosen format and states the one file that may result.
// The format decides the extension: "Other.flac" with the proposed WAVE format gives "Other.wav",
// neither "Other.flac.wav" nor a WAVE named ".flac".
TEST_F(SaveAudioFileAsDialog, SaveAsNeverDoublesTheExtension)
{
  TInteractionAnswer answer;
  AddDocumentDialogEditors(answer);
  TScopedHook hook(g_interaction, &answer);
  const struct
  {
    const char* typed; // none: the proposal stays
    int format;        // 0: the proposed format stays
    const char* written;
  } cases[] = {
      {nullptr, kFileTypeFlac, "Take.flac"},
      {nullptr, kFileTypeAiff, "Take.aif"},
      {"Other", 0, "Other.wav"},
      {"Other.flac", 0, "Other.wav"},
      {"Other.wav", kFileTypeFlac, "Other.flac"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const QString folder = TTestEnvironment::NewFolder(QString("extension-%1").arg(c.written));
    TSoxMadeDocument source(folder + "/Take.wav", 2, false);
    ASSERT_TRUE(source.wave);
    TScriptedModalRunner runner;
    runner.onDialog = [&c](QDialog& shown) {
      auto& d = static_cast<TSaveAudioFileAsDialog&>(shown);
      if (c.typed)
        d.m_fileTitle->setText(c.typed);
      // The extension is applied by hand only when the format changes. In the other cases accept()
      // has to complete or correct the typed name.
      if (c.format) {
        d.ChosenFormat() = PresetOfType(c.format);
        d.ApplyExtensionToName();
      }
      d.accept();
    };
    TSaveMode mode(TSaveMode::kSaveAs);
    EXPECT_EQ(Outcome(source.wave->UserSelectsNameAndSave(true, mode, nullptr, 0, nullptr)), "ok");
    QStringList files = FilesIn(folder);
    // With the source file taken out, what remains must be exactly one file, so a second one under
    // a doubled extension would fail the test.
    files.removeAll("Take.wav");
    EXPECT_EQ(files, QStringList({c.written}));
    QString errors;
    // Only the number of samples is compared here; it shows that sox can read the file under its
    // new extension and that it is complete.
    EXPECT_EQ(SoxSamples(folder + "/" + c.written, &errors).size(), source.samples.size())
        << errors.toStdString();
  }
}

// A save as onto an existing file is first refused and then allowed. The expected run is: dialog,
// question answered "Cancel", dialog again, question answered "Replace", and then the file is
// written.
TEST_F(SaveAudioFileAsDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
  TInteractionAnswer answer;
  AddDocumentDialogEditors(answer);
  TScopedHook hook(g_interaction, &answer);
  TOverwriteQuestion question;
  // The question whether to replace a file has its own hook; installed here, it opens a message
  // box that the runner answers too.
  TScopedHook asked(g_overwriteQuestionHook, &question);
  TSoxMadeDocument source(m_folder + "/Take.wav", 1, false);
  ASSERT_TRUE(source.wave);
  // The old content is no audio, so the samples read at the end can only come from the new file.
  ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + "/Other.wav", "keep me"));
  QStringList questions;
  QStringList presses = {"Cancel", "Replace"};
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& shown) {
    // One handler gets both kinds of dialog and tells them apart by the cast; whatever is not the
    // save dialog is taken as the message box.
    if (auto* save = qobject_cast<TSaveAudioFileAsDialog*>(&shown)) {
      save->m_fileTitle->setText("Other.wav");
      save->accept();
      return;
    }
    questions << static_cast<QMessageBox&>(shown).text();
    for (QAbstractButton* button : static_cast<QMessageBox&>(shown).buttons())
      if (button->text() == presses.first()) {
        // Each answer is used once, so the next question gets the next one.
        presses.removeFirst();
        button->click();
        // Leaving the loop matters: the list has moved on, so the remaining buttons of this box
        // would be compared with the next answer, or with the first entry of an empty list.
        break;
      }
  };
  // Cancel asks for another name; the second dialog is answered the same way.
  TSaveMode mode(TSaveMode::kSaveAs);
  EXPECT_EQ(Outcome(source.wave->UserSelectsNameAndSave(true, mode, nullptr, 0, nullptr)), "ok");
  ASSERT_EQ(questions.size(), 2);
  EXPECT_EQ(questions.first(), "Do you want to replace " + m_folder + "/Other.wav?");
  EXPECT_EQ(SoxSamples(m_folder + "/Other.wav"), source.samples);
  // Saving under its own name asks nothing.
  source.wave->SetChangedStatus(true);
  EXPECT_EQ(Outcome(source.wave->SaveUnderCurrentNameElseSelect(QString(), false, true, 0)), "ok");
  // The count is still 2: the document owns this name since the save above, so replacing its file
  // raises no question.
  EXPECT_EQ(questions.size(), 2);
}
