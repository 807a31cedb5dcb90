/*
 * Tests the dialog for headerless audio files, the template dialog and the notice for a malformed
 * header. Some tests build a dialog and work its controls directly; others go through the calling
 * function and let a scripted runner answer the dialog in place of a user. Message boxes are
 * caught in a similar way, by a script or by a recording presenter. Factories, hooks and template
 * folders are shared by the whole process, so the tests put them back before they end.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TTemplateHelper.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/documentdialogs/DocumentDialogAnswers.h"
#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"
#include "gui/documentdialogs/TWaveTemplateDialog.h"
#include "gui/documentdialogs/WaveDialogAnswers.h"
#include "gui/documentdialogs/tests/WaveDialogTestSupport.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveSaver.h"
#include "model/document/TWaveTemplate.h"
#include "model/file/HeaderlessAudioFileConfig.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Handling the pending events lets work that a dialog put off to the event loop, such as the
// template dialog's adjustSize, run before the checks.
void Show(QDialog& dialog)
{
  dialog.show();
  QApplication::processEvents();
}

} // namespace

TEST(SpecialFileDialog, ControlsShowTheSettingsWithinTheirLimits)
{
  // Values that a default is unlikely to match in every field, so that a control which ignored its
  // setting would show.
  TSpecialAudioFileConfig settings;
  settings.sampleRate = 22050;
  settings.channelCount = 2;
  settings.sampleFormat = 2;
  settings.headerSize = 100;
  settings.tailSize = 4;
  settings.littleEndian = false;
  settings.extension = "pcm";
  TOpenSpecialAudioFileDialog d(nullptr, &settings);
  Show(d);
  EXPECT_EQ(d.windowTitle(), "Special File Format");
  EXPECT_TRUE(d.m_8bitSigned->isChecked());
  EXPECT_TRUE(d.m_stereo->isChecked());
  EXPECT_TRUE(d.m_bigEndian->isChecked());
  EXPECT_EQ(d.m_sampleRate->GetSafeValueInt(), 22050);
  EXPECT_EQ(d.m_headerSize->GetSafeValueInt(), 100);
  EXPECT_EQ(d.m_fileExtension->text(), "pcm");
  EXPECT_EQ(d.m_sampleRate->Minimum(), 1200);
  EXPECT_EQ(d.m_sampleRate->Maximum(), 384000);
  EXPECT_EQ(d.m_headerSize->Maximum(), 1000000);
  EXPECT_EQ(d.m_tailSize->Maximum(), 1000000);
  EXPECT_FALSE(d.m_presetBox->isVisible());

  // Only samples of 16 bits or more have a byte order.
  struct Case
  {
    QRadioButton* button;
    bool byteOrder;
  };
  const Case cases[] = {{d.m_8bitAlaw, false}, {d.m_8bitUnsigned, false}, {d.m_16bit, true},
                        {d.m_24bit, true},     {d.m_32bitFloat, true},    {d.m_64bitFloat, true},
                        {d.m_8bitUlaw, false}};
  for (const Case& c : cases) {
    // Checking one radio button unchecks the others, so each step of the loop is a change of
    // sample format as the user would make it.
    c.button->setChecked(true);
    EXPECT_EQ(d.m_byteOrder->isEnabled(), c.byteOrder) << c.button->objectName().toStdString();
  }
  // The loop ended on a format without byte order. Choosing 24 bits enables the group again, and
  // the big-endian choice from the given settings must still be there after accept().
  d.m_24bit->setChecked(true);
  d.m_sampleRate->SetInitValueInt(48000);
  d.accept();
  EXPECT_EQ(d.Settings().sampleFormat, 6);
  EXPECT_EQ(d.Settings().sampleRate, 48000);
  EXPECT_FALSE(d.Settings().littleEndian);
  EXPECT_EQ(settings.sampleFormat, 2) << "the given settings stay as they were";
}

// Runs the dialog twice. The first run is accepted with starting settings and must hand back their
// mode, which the controls used here do not set; the second gets no settings and so shows what the
// first one stored.
TEST(SpecialFileDialog, TheAnswerKeepsTheStartingModeAndTheLastUsedSettingsPersist)
{
  TScriptedModalRunner runner;
  // The runner calls this in place of a modal loop, and accept() or reject() decides what the
  // caller sees.
  runner.onDialog = [](QDialog& shown) {
    auto& d = static_cast<TOpenSpecialAudioFileDialog&>(shown);
    d.m_32bit->setChecked(true);
    d.m_stereo->setChecked(true);
    d.accept();
  };
  TSpecialAudioFileConfig start;
  start.mode = TSpecialAudioFileConfig::kModeFallback;
  TSpecialAudioFileConfig answer;
  ASSERT_TRUE(EditSpecialAudioFileSettings(nullptr, &start, answer));
  EXPECT_EQ(answer.mode, TSpecialAudioFileConfig::kModeFallback);
  EXPECT_EQ(answer.sampleFormat, 7);
  EXPECT_EQ(answer.channelCount, 2);

  // Without starting settings the dialog starts from the last used ones.
  int shownFormat = -1;
  // The format is read before reject(), while the dialog still shows what it started with.
  runner.onDialog = [&](QDialog& shown) {
    auto& d = static_cast<TOpenSpecialAudioFileDialog&>(shown);
    shownFormat = d.Settings().sampleFormat;
    d.reject();
  };
  TSpecialAudioFileConfig untouched;
  untouched.sampleRate = 8000;
  // 8000 is a marker value: if a cancelled dialog wrote to the answer, it would be gone. The
  // format 7 seen at the start is the 32-bit choice accepted above.
  EXPECT_FALSE(EditSpecialAudioFileSettings(nullptr, nullptr, untouched));
  EXPECT_EQ(shownFormat, 7);
  EXPECT_EQ(untouched.sampleRate, 8000);
}

TEST(SpecialFileDialog, OpenAsSpecialAudioFileReadsTheFileWithTheChosenSettings)
{
  const QString name = TTestEnvironment::NewFolder("special") + "/take.raw";
  {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content does not matter, only the size: 1000 bytes from which header and tail are taken
    // off.
    file.write(QByteArray(1000, char(0x10)));
  }
  TWaveFactory factory;
  TDocManager::Instance().RegisterFactory(&factory);
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    auto& d = static_cast<TOpenSpecialAudioFileDialog&>(shown);
    d.m_16bit->setChecked(true);
    d.m_stereo->setChecked(true);
    d.m_headerSize->SetInitValueInt(100);
    d.m_tailSize->SetInitValueInt(4);
    d.m_sampleRate->SetInitValueInt(44100);
    d.accept();
  };
  TDocument* document = OpenAsSpecialAudioFile(nullptr, TFileName(name));
  auto* wave = dynamic_cast<TWave*>(document);
  ASSERT_NE(wave, nullptr);
  // 1000 bytes less 100 of header and 4 of tail leave 896; at 2 channels of 2 bytes a frame takes
  // 4 bytes, which makes 224 frames.
  EXPECT_EQ(wave->GetLength(), (1000 - 104) / 4);
  EXPECT_EQ(wave->GetSamplePattern().GetChannelCount(), 2);
  delete document;

  runner.onDialog = nullptr; // cancelled
  EXPECT_EQ(OpenAsSpecialAudioFile(nullptr, TFileName(name)), nullptr);
  // The factory lives on this test's stack while the manager outlasts the test, so it must be
  // taken out before the function returns.
  TDocManager::Instance().UnregisterFactory(&factory);
}

TEST(WaveTemplateDialog, AsksForAValidNameAndOffersTheDocumentsFormat)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 2, true, 48000), false, "Take");
  // This format stands in for one from an earlier save. Its type 4 differs from what the document
  // would propose by itself, if the dialog fell back to the file type, and its metadata makes the
  // constructor switch the metadata mode.
  auto format = std::make_shared<TAudioFileFormatConfig>();
  format->ResetToType(4);
  format->SetMetadata("INAM");
  wave.SaveState().format = format;
  TWaveTemplateDialog d(nullptr, &wave);
  Show(d);
  EXPECT_EQ(d.windowTitle(), "Audio File Template");
  EXPECT_EQ(d.m_buttonBox->button(QDialogButtonBox::Ok)->text(), "Save");
  EXPECT_TRUE(d.m_properties->text().startsWith("<b>"));
  EXPECT_TRUE(d.m_properties->text().contains(wave.GetSamplePattern().GetLongDescription().toHtmlEscaped()));
  EXPECT_EQ(d.Format().FileType(), 4);
  EXPECT_EQ(d.Format().MetadataMode(), 3) << "a format with metadata writes it";
  EXPECT_EQ(d.Format().EncodingLink(), nullptr);

  TScopedScriptedMessages script;
  // The expected message must be scripted before accept() raises it. Three blanks are no name, so
  // done() returns early and the dialog stays visible.
  script->Expect(EMessageKind::kExclam, "Please enter a valid name for the template.");
  d.m_name->setText("   ");
  d.accept();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(script->PendingSteps(), 0);
  // The same dialog accepts a second try; the slash, which would otherwise split the name into a
  // folder and a file, becomes a hyphen.
  d.m_name->setText("Voice/Over");
  d.accept();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.TemplateName(), "Voice-Over");
  EXPECT_TRUE(script->Unexpected().isEmpty());
}

TEST(WaveTemplateDialog, TheNameCompletesFromTheExistingTemplates)
{
  TWave wave(TSamplePattern(kFormatInt16LE, 1, true, 44100), false, "Take");
  // Returns what the completer offers for a prefix, in the order it would list it.
  auto completions = [](TWaveTemplateDialog& d, const QString& prefix) {
    QCompleter* completer = d.m_name->completer();
    EXPECT_NE(completer, nullptr);
    QStringList found;
    // EXPECT_NE does not end the function, and the ASSERT macros cannot be used where a value is
    // returned, so a missing completer is handled here to avoid a crash.
    if (!completer)
      return found;
    completer->setCompletionPrefix(prefix);
    // setCurrentRow returns false past the last match, which ends the loop.
    for (int row = 0; completer->setCurrentRow(row); ++row)
      found << completer->currentCompletion();
    return found;
  };
  {
    // No audio-file factory is registered: nothing to offer.
    TWaveTemplateDialog d(nullptr, &wave);
    EXPECT_TRUE(completions(d, "").isEmpty());
  }

  TWaveFactory factory;
  TDocManager::Instance().RegisterFactory(&factory);
  TTemplateHelper helper(&factory);
  // One letter is no real template, which is enough here because only the file names matter. The
  // two are written in reverse alphabetical order, so the sorted list expected below does not come
  // from the order of creation.
  ASSERT_TRUE(TTestEnvironment::WriteFile(helper.TemplateFile("Podcast voice").qString(), "x"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(helper.TemplateFile("CD master").qString(), "x"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(helper.TemplateFolder() + "/notes.txt", "x")); // not a template
  {
    // The constructor reads the template names once, so a new dialog is needed to see the files
    // written above.
    TWaveTemplateDialog d(nullptr, &wave);
    EXPECT_EQ(completions(d, ""), QStringList({"CD master", "Podcast voice"}));
    EXPECT_EQ(completions(d, "cd"), QStringList({"CD master"})) << "any case";
    EXPECT_TRUE(completions(d, "x").isEmpty());
  }
  TDocManager::Instance().UnregisterFactory(&factory);
  // Other tests that use the same template folder must not find these names.
  QDir(helper.TemplateFolder()).removeRecursively();
}

TEST(WaveTemplateDialog, CreateTemplateTakesTheDocumentsPatternAndTheDialogsChoices)
{
  TInteractionAnswer answer;
  // CreateTemplate reaches its dialog through g_interaction, so the editors must be installed
  // there first; the scoped hook takes them out again at the end.
  AddDocumentDialogEditors(answer);
  TScopedHook installed(g_interaction, &answer);
  TWave wave(TSamplePattern(0x20105, 1, true, 96000), false, "Take");
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    auto& d = static_cast<TWaveTemplateDialog&>(shown);
    // Unchecked here so that attachFormat can be seen to follow the dialog; the pattern, by
    // contrast, comes from the document and has no control to change it.
    d.m_useDefFormat->setChecked(false);
    d.m_name->setText("Mono 96k");
    d.accept();
  };
  QString name;
  bool created = false;
  std::unique_ptr<TWaveTemplate> made = TWaveSaver::CreateTemplate(wave, name, created);
  ASSERT_TRUE(made);
  EXPECT_TRUE(created);
  EXPECT_EQ(name, "Mono 96k");
  EXPECT_FALSE(made->attachFormat);
  EXPECT_EQ(made->pattern, wave.GetSamplePattern());

  // Without a handler the runner counts as a cancel. As created is still true from the first call,
  // the last check proves that CreateTemplate sets it back.
  runner.onDialog = nullptr;
  EXPECT_FALSE(TWaveSaver::CreateTemplate(wave, name, created));
  EXPECT_FALSE(created);
}

// A file that opens although its header is malformed: opening hands the
// notice up, and the user is told in an exclamation box they can silence.
TEST(OpeningNotices, AMalformedHeaderIsAnExclamationBoxTheUserCanSilence)
{
  // Keeps each request instead of showing a box and returns a default answer, so the test can
  // count the boxes and read their fields.
  struct TRecorded : IMessagePresenter
  {
    TMessageAnswer Present(const TMessageRequest& request) override
    {
      requests.push_back(request);
      return {};
    }
    std::vector<TMessageRequest> requests;
  } recorded;
  // If the "RiffError" box had been silenced before, the notice would never reach the presenter
  // and the count would be 0.
  ResetMessageBoxOptions();
  TScopedHook<decltype(g_messagePresenter)> shown(g_messagePresenter, &recorded);
  TError notice;
  notice.text = "This file has an invalid setting in its header.";
  ShowMalformedHeaderNotice(notice);
  ShowMalformedHeaderNotice(TError{});
  ASSERT_EQ(recorded.requests.size(), 1u) << "a notice without text shows nothing";
  EXPECT_EQ(recorded.requests[0].kind, EMessageKind::kExclam);
  EXPECT_EQ(recorded.requests[0].text, notice.text);
  EXPECT_EQ(recorded.requests[0].optionKey, "RiffError");
}
