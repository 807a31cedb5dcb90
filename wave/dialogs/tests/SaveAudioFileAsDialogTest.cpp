/*
 * Tests the save dialog of audio files against real documents, without a user. TSave prepares
 * selector and mode as a save would, and TOpenSaveDialog shows the dialog on them, so that a test
 * can work its controls and then read the outcome from the same TSave. Where a dialog has to run
 * modally, a scripted runner answers it instead. The remembered format is shared by the whole
 * process, so the fixture switches it off around each test.
 */
#include "audio/codecs/FlacFormat.h"
#include "audio/core/TSampleFormat.h"
#include "audio/file/EAudioFileType.h"
#include "audio/file/TAudioFile.h"
#include "audio/formats/dialogs/TAudioFileFormatDialog.h"
#include "platform/testkit/TTestEnvironment.h"
#include "platform/zid/ComboBox.h"
#include "platform/zid/TFileTitleControl.h"
#include "platform/zid/TFolderNameControl.h"
#include "platform/zid/TMessageBox.h"
#include "platform/zid/TPresetBox.h"
#include "wave/RememberedSaveFormat.h"
#include "wave/TSafeAudioFileWriter.h"
#include "wave/TWave.h"
#include "wave/dialogs/TSaveAudioFileAsDialog.h"
#include "wave/dialogs/tests/WaveDialogTestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

const char* const kHighResolution =
    "High-resolution audio data in the editor will remain unchanged (for further editing and exports)";
const char* const kACopy = "A copy will be saved. The active audio file will remain unchanged.";

// The format information is refreshed after the reset, so that it belongs to the new type.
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
  // The start name is Take.wav whatever the format, which lets the tests see the dialog adapt the
  // extension. The defaults describe an ordinary save as of the whole document.
  TSave(TWave& wave, const QString& folder, int kind = TSaveMode::kSaveAs, const QString& text = {},
        int channel = 0, std::shared_ptr<TFileFormat> proposed = nullptr)
      : mode(kind, text, channel)
  {
    selector.SetMode(TFileSelector::kSave);
    selector.SetStartName(TFileName(folder + "/Take.wav"));
    selector.SetDocument(&wave);
    // Without an explicit proposal the document is asked, with the same mode, so its own chosen
    // format or the remembered one comes into play as in a real save.
    selector.SetProposedFormat(proposed ? proposed : wave.FileFormat(mode, nullptr));
  }
  TFileSelector selector;
  TSaveMode mode;
};

// Opens the dialog without a modal loop, so the test continues while it is visible. The dialog
// keeps working on the TSave's selector and mode, so the TSave must be declared first and outlive
// it.
struct TOpenSaveDialog
{
  TOpenSaveDialog(TSave& save) : dialog(save.selector, QString(), save.mode, true)
  {
    dialog.ShowProposal(&*save.selector.GetDocument());
    dialog.show();
    // Handles the pending show events before a test asks what is visible.
    QApplication::processEvents();
  }
  QString Info() const { return dialog.InformationText(); }
  TSaveAudioFileAsDialog dialog;
};

class SaveAudioFileAsDialog : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A flag left on by an earlier test would make FileFormat propose the remembered format
    // instead of the document's own.
    KeepsRememberedSaveFormat() = false;
    // The folder is named after the running test, which keeps the files of different tests apart.
    m_folder = TTestEnvironment::NewFolder(QString::fromLatin1(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override { KeepsRememberedSaveFormat() = false; }
  QString m_folder;
};

} // namespace

TEST_F(SaveAudioFileAsDialog, APcmSaveAsNeedsNoCopyForEveryChannelCountAndSampleFormat)
{
  const int codes[] = {kFormatInt16LE, 0x20105, 0x40105, 0x40111};
  for (int channels : {1, 2}) {
    for (int code : codes) {
      // A failure inside the loops names the channel count and sample format it happened with.
      SCOPED_TRACE(testing::Message() << channels << " channels, code " << code);
      TWave wave(TSamplePattern(code, channels, true, 48000), false, "Take");
      TSave save(wave, m_folder);
      TOpenSaveDialog open(save);
      TSaveAudioFileAsDialog& d = open.dialog;
      // No text at first: a PCM wave file can take over the document's audio, so there is nothing
      // to explain.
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
      d.accept();
      // The mode went in as kSaveAs; accepting with the box checked by the user turns it into
      // kSaveCopy.
      EXPECT_EQ(save.mode.kind, TSaveMode::kSaveCopy);
      const TFileName chosen = d.BuildChosenName();
      EXPECT_EQ(chosen.qString(), m_folder + "/Take.wav");
      // The selector holds the general format type, so the cast also proves that the dialog stored
      // an audio format. The assertion after it ends the whole test, not just this round, before a
      // null pointer could be used.
      auto* format = dynamic_cast<TAudioFileFormatConfig*>(save.selector.GetFileFormat().get());
      ASSERT_NE(format, nullptr);
      EXPECT_EQ(format->FileType(), kFileTypeWave);
    }
  }
}

TEST_F(SaveAudioFileAsDialog, ALossyFormatAlwaysMeansACopyShownCheckedAndDisabled)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "Take");
  // The format is proposed explicitly, because the document itself would propose its own type.
  TSave save(wave, m_folder, TSaveMode::kSaveAs, {}, 0,
             std::make_shared<TAudioFileFormatConfig>(PresetOfType(kFileTypeOgg)));
  TOpenSaveDialog open(save);
  TSaveAudioFileAsDialog& d = open.dialog;
  EXPECT_TRUE(open.Info().contains(kHighResolution));
  EXPECT_TRUE(open.Info().startsWith("<img src=\":/icons/info 16.png\">"));
  EXPECT_TRUE(open.Info().contains("#000080"));
  // The box is checked and locked: the user is told about the copy but can't decline it.
  EXPECT_TRUE(d.m_saveCopy->isChecked());
  EXPECT_FALSE(d.m_saveCopy->isEnabled());
  // The start name was Take.wav; the extension has followed the proposed format.
  EXPECT_EQ(d.m_fileTitle->text(), "Take.ogg");
  d.accept();
  // A copy forced by the format does not change the mode. Only the user's own choice gives
  // kSaveCopy, as in the PCM test.
  EXPECT_EQ(save.mode.kind, TSaveMode::kSaveAs);
}

// Writes a short FLAC file, opens it as a decoded document and proposes saving it under the same
// name and then another. Both keep the decoded audio, but the explanation differs.
TEST_F(SaveAudioFileAsDialog, ADecodedDocumentSavedUnderItsOwnNameKeepsItsDecodedAudio)
{
  TAudioWriteRequest request;
  request.destination = TFileName(m_folder + "/Take.flac");
  request.format.type = request.format.formatId = kFileTypeFlac;
  const TFlacEncoderSettings settings;
  // The encoder settings travel as the raw bytes of the structure; QByteArray makes its own copy
  // of them.
  request.format.encoderSettings = QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
  request.pattern = TSamplePattern(kFormatInt16LE, 2, true, 44100);
  // 4410 frames at 44100 Hz are a tenth of a second, enough for a real file.
  request.frames = 4410;
  // The source fills both channels with a constant level and returns the full count, so every
  // request is met completely.
  ASSERT_TRUE(TSafeAudioFileWriter::Write(request, [](float* const* buffers, int64_t frames) {
    for (int c = 0; c < 2; ++c)
      std::fill(buffers[c], buffers[c] + frames, 0.25f);
    return frames;
  }));
  TAudioFile* file = TAudioFile::OpenOrDecode(nullptr, -1, request.destination, TFileName(), false, false,
                                              nullptr, 0, kOriginOrdinary, true, nullptr, false, false, false);
  ASSERT_NE(file, nullptr);
  // The test depends on this: the document must read decoded audio from a cached copy, not the
  // FLAC file itself.
  ASSERT_TRUE(file->IsCachedCopy());
  TWave wave(file, "Take", true);
  wave.SetFileName(request.destination);
  ASSERT_TRUE(wave.IsCachedCopy());
  EXPECT_EQ(wave.GetFileName().qString(), request.destination.qString());

  TSave save(wave, m_folder, TSaveMode::kSaveAs, {}, 0,
             std::make_shared<TAudioFileFormatConfig>(PresetOfType(kFileTypeFlac)));
  // Replaces the Take.wav set by TSave, so that the proposed name is the file the document came
  // from.
  save.selector.SetStartName(request.destination);
  TOpenSaveDialog open(save);
  EXPECT_EQ(open.dialog.m_fileTitle->text(), "Take.flac");
  EXPECT_TRUE(open.Info().contains("The decoded audio data in the editor will remain unchanged.")) << open.Info().toStdString();
  EXPECT_FALSE(open.dialog.m_saveCopy->isEnabled());
  EXPECT_TRUE(open.dialog.m_saveCopy->isChecked());

  // Only the name changes, not the format. The information is then refreshed explicitly before the
  // new text is checked.
  open.dialog.m_fileTitle->setText("Other.flac");
  open.dialog.ShowCopyInformation();
  EXPECT_TRUE(open.Info().contains(
      "The audio will be encoded in a new file; the audio data in the editor will remain unchanged."));
}

TEST_F(SaveAudioFileAsDialog, AKeptFormatIsProposedAgainAndTheDocumentKeepsItsOwn)
{
  TWave first(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "First");
  {
    // The inner block ends the selector and the dialog before the checks below, so what is found
    // there was kept by the document or the shared settings.
    TSave save(first, m_folder);
    TSaveAudioFileAsDialog dialog(save.selector, QString(), save.mode, true);
    TScriptedModalRunner runner;
    // Called in place of the user once the dialog runs. The cast relies on this being the only
    // dialog shown while the runner exists.
    runner.onDialog = [](QDialog& shown) {
      auto& d = static_cast<TSaveAudioFileAsDialog&>(shown);
      // ChosenFormat gives a reference, so this replaces the format within the dialog. The name
      // doesn't follow by itself here; FitNameToFormat turns Take.wav into Take.aif.
      d.ChosenFormat() = PresetOfType(kFileTypeAiff);
      d.FitNameToFormat();
      d.m_keepSettings->setChecked(true);
      d.accept();
    };
    // Select runs the dialog and takes over its name and format, so the runner must already exist.
    ASSERT_TRUE(save.selector.Select(&dialog));
    EXPECT_EQ(save.selector.GetFileName().qString(), m_folder + "/Take.aif");
    EXPECT_EQ(save.selector.ChosenFileTypeText(), "aif");
  }
  EXPECT_TRUE(KeepsRememberedSaveFormat());
  ASSERT_TRUE(first.GetSaveFormat());
  EXPECT_EQ(first.GetSaveFormat()->FileType(), kFileTypeAiff);
  TFileName name;
  const auto proposed = first.FileFormat(TSaveMode(TSaveMode::kSaveAs), &name);
  // The same object is expected, not an equal one: the document's own chosen format goes before
  // the remembered one.
  EXPECT_EQ(proposed.get(), first.GetSaveFormat().get());
  // The name came back through the pointer, from the one kept at the first save.
  EXPECT_EQ(name.qString(), m_folder + "/Take.aif");

  // Another document without a format of its own is offered the kept one.
  TWave second(TSamplePattern(kFormatInt16LE, 1, true, 44100), false, "Second");
  // This document has no chosen format, so the proposal comes from RememberedSaveFormat, although
  // its own type is not AIFF.
  TSave save(second, m_folder);
  TOpenSaveDialog open(save);
  EXPECT_EQ(open.dialog.ChosenFormat().FileType(), kFileTypeAiff);
  EXPECT_TRUE(open.dialog.m_keepSettings->isChecked());
  EXPECT_EQ(open.dialog.m_fileTitle->text(), "Take.aif");
}

TEST_F(SaveAudioFileAsDialog, SavingOneChannelMakesTheSourceMonoAndTheTitleNamesTheChannel)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "Take");
  // Channel 1 with its text stands for saving the left channel alone out of a stereo document.
  TSave save(wave, m_folder, TSaveMode::kSaveCopy, "Left Channel", 1);
  TOpenSaveDialog open(save);
  // The dialog's source is mono although the document still has two channels, so formats are
  // judged by what will be written.
  EXPECT_EQ(open.dialog.SourcePattern().GetChannelCount(), 1);
  // Nothing was accepted yet: opening the dialog for one channel is enough for the shared format
  // to have this mode.
  EXPECT_EQ(RememberedSaveFormat().ChannelMode(), 3);
  EXPECT_EQ(open.dialog.windowTitle(), "Save Audio File (Left Channel)");
  // isVisibleTo asks about the box itself relative to its dialog, whether or not the dialog is on
  // screen.
  EXPECT_FALSE(open.dialog.m_saveCopy->isVisibleTo(&open.dialog)) << "only a save as may become a copy";

  TSave captioned(wave, m_folder);
  // A caption set on the selector replaces the standard title; with neither caption nor channel
  // text the plain title remains.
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
  TScriptedModalRunner runner;
  // Edit opens the format dialog modally; the runner picks Ogg there and accepts.
  runner.onDialog = [](QDialog& shown) {
    auto& format = static_cast<TAudioFileFormatDialog&>(shown);
    // Matching the source type is not offered here, as a save needs a definite file type.
    EXPECT_FALSE(ComboBox::HasIntValue(format.m_fileTypeBox, TAudioFileFormatConfig::kMatchSourceType));
    const int ogg = format.m_fileTypeBox->findData(kFileTypeOgg);
    // findData returns -1 for a missing entry, and selecting that would clear the box.
    ASSERT_GE(ogg, 0);
    format.m_fileTypeBox->setCurrentIndex(ogg);
    format.accept();
  };
  ASSERT_TRUE(open.dialog.m_presetBox->Edit());
  EXPECT_EQ(open.dialog.ChosenFormat().FileType(), kFileTypeOgg);
  // Accepting the format dialog is enough: title, explanation and the locked copy box follow
  // without a further call.
  EXPECT_EQ(open.dialog.m_fileTitle->text(), "Take.ogg");
  EXPECT_TRUE(open.Info().contains(kHighResolution));
  EXPECT_FALSE(open.dialog.m_saveCopy->isEnabled());
}

TEST_F(SaveAudioFileAsDialog, AnInvalidTitleOrFolderKeepsTheDialogOpen)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 2, true, 44100), false, "Take");
  TSave save(wave, m_folder);
  TOpenSaveDialog open(save);
  // Messages are answered by the script instead of being shown; each expected one is announced
  // before the accept that causes it.
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kStop, "Please enter a file name.");
  // A title of blanks counts as none, and BuildChosenName then gives an empty name.
  open.dialog.m_fileTitle->setText("  ");
  open.dialog.accept();
  EXPECT_TRUE(open.dialog.isVisible());
  EXPECT_TRUE(open.dialog.BuildChosenName().IsEmpty());
  script->Expect(EMessageKind::kStop, "Please enter the whole path of the folder.");
  // The title has to be valid again, or the second accept would stop at the name and never reach
  // the folder.
  open.dialog.m_fileTitle->setText("Take.wav");
  open.dialog.m_folderName->SetFolder("relative/folder");
  open.dialog.accept();
  EXPECT_TRUE(open.dialog.isVisible());
  // Both announced messages came, and no others.
  EXPECT_EQ(script->PendingSteps(), 0);
  EXPECT_TRUE(script->Unexpected().isEmpty());
  // A refused accept leaves the caller's mode alone.
  EXPECT_EQ(save.mode.kind, TSaveMode::kSaveAs);
}
