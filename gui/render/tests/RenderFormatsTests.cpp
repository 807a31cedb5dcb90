// The output formats of the render controls: a stored multi-format preset
// chosen in the format box renders every format of it in one job, and the
// format dialog edits the working formats.
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/render/tests/RenderControlsFixture.h"
#include "gui/render/tests/StoredFormatPresets.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TFileDataMemory.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace RenderControlsFixture;

namespace {

// Asks the external soxi program for one property of a file and returns its trimmed output. If the
// program is not installed or takes over ten seconds, the text returned matches no expected
// number, so the comparison fails with a readable reason.
QString Soxi(const char* what, const QString& file)
{
  QProcess info;
  info.start(QStringLiteral("soxi"), {QString::fromLatin1(what), file});
  if (!info.waitForFinished(10000))
    return QStringLiteral("(soxi did not answer)");
  return QString::fromUtf8(info.readAllStandardOutput().trimmed());
}

} // namespace

TEST_F(RenderControls, ATwoFormatPresetRendersBothFiles)
{
  // The single presets are stored first because the list refers to them by the strings returned
  // here.
  const QString wave = StoreFormatPreset("Wave 24", kFileTypeWave, 24);
  const QString flac = StoreFormatPreset("Flac 16", kFileTypeFlac, 16);
  const QString both = StoreMultiPreset("Archive and web", {wave, flac});
  const struct
  {
    int channels;
    int format;
  } sources[] = {{1, kFormatInt16LE}, {2, kFormatFloat32LE}, {6, kFormatInt24LE}, {8, kFormatInt16LE}};
  // The sources differ in channels and sample format while the presets fix the output: the mono 16
  // bit source must still give a 24 bit wave file.
  for (const auto& [channels, format] : sources) {
    SCOPED_TRACE(channels);
    std::unique_ptr<TWave> document = MakeDocument(channels, 12345, format);
    // Created after the document, so the controls are gone before the document they loaded.
    TControls controls;
    controls.helper.LoadContext(document.get());
    // The box's menu lists the stored lists of formats.
    TScriptedModalRunner runner;
    // The text returned is the entry the scripted menu picks.
    runner.onMenu = [](const QStringList& texts) {
      EXPECT_TRUE(texts.contains("Archive and web")) << texts.join(", ").toStdString();
      EXPECT_TRUE(texts.contains("FLAC 16 bit"));
      return QStringLiteral("Archive and web");
    };
    // The slot is called by name, so a renamed slot shows only at run time, as a missing menu in
    // the next check. On the same thread the call is direct: the choice has been made when it
    // returns.
    QMetaObject::invokeMethod(controls.formats, "_ShowPopup");
    ASSERT_EQ(runner.menus.size(), 1);
    EXPECT_TRUE(controls.helper.WorkingCopy().useMulti);
    EXPECT_EQ(controls.helper.WorkingCopy().GetFormatCount(), 2);
    EXPECT_EQ(controls.formats->ShownTitle(), QString("Archive and web"));

    // Each pass renders into a folder of its own, such as "6" for six channels, because the title
    // "Both" is used every time. The test does not create the folder, so the rendering has to.
    const QString folder = m_folder.filePath(QString::number(channels));
    controls.folder->SetFolder(folder);
    controls.title->setText("Both");
    TScopedScriptedMessages messages;
    bool finished = false, succeeded = false;
    QObject::connect(&controls.helper, &TRenderUiHelper::RenderFinished, [&](bool success, const QString&) {
      finished = true;
      succeeded = success;
    });
    ASSERT_TRUE(controls.helper.Start());
    // The lambda above writes to locals of this pass, so the signal must have arrived before the
    // pass ends.
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
    EXPECT_TRUE(succeeded);
    // Sorting by name puts the FLAC file first, although the preset lists the wave file first.
    EXPECT_EQ(QDir(folder).entryList({"Both.*"}, QDir::Files, QDir::Name),
              QStringList({"Both.flac", "Both.wav"}));
    // Another reader finds each file whole: frames, channels and bits.
    const struct
    {
      const char* name;
      const char* bits;
    } files[] = {{"Both.wav", "24"}, {"Both.flac", "16"}};
    for (const auto& file : files) {
      const QString path = QDir(folder).filePath(file.name);
      EXPECT_EQ(Soxi("-s", path), "12345") << file.name;
      EXPECT_EQ(Soxi("-c", path), QString::number(channels)) << file.name;
      EXPECT_EQ(Soxi("-b", path), file.bits) << file.name;
    }
    // The list of formats is what the next start of the kind renders.
    EXPECT_TRUE(GetRenderOptions(kRenderContextWave).useMulti);
    // The document is destroyed at the end of the pass, so the rendering must have let go of it by
    // then.
    EXPECT_TRUE(WaitUntil([&] { return !document->IsBeingProcessed(); }));
  }

  // A single format from the box replaces the list.
  TControls controls;
  std::unique_ptr<TWave> document = MakeDocument(2, 100);
  // The loop left a list of formats in the stored options, so useMulti turning false below is the
  // work of the menu choice.
  controls.helper.LoadContext(document.get());
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Ogg Vorbis"); };
  QMetaObject::invokeMethod(controls.formats, "_ShowPopup");
  EXPECT_FALSE(controls.helper.WorkingCopy().useMulti);
  EXPECT_EQ(controls.helper.WorkingCopy().single.FileType(), kFileTypeOgg);
  EXPECT_EQ(controls.formats->ShownTitle(), QString("Ogg Vorbis"));
}

// The format dialog opens on the working formats, for the rendering of an
// audio file, and only its OK changes them.
TEST_F(RenderControls, TheFormatDialogEditsTheWorkingFormats)
{
  // Recent formats and remembered file data outlive a single test, so both are cleared to keep
  // earlier choices out of the dialog.
  ResetRecentFormats();
  TFileDataMemory::Instance().Clear();
  std::unique_ptr<TWave> document = MakeDocument(2, 1000);
  TControls controls;
  controls.window.show();
  controls.helper.LoadContext(document.get());
  controls.helper.ChooseFormat(Choice("Wave 16 bit"));
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    // The cast is unchecked and relies on the format dialog being the only one this test opens.
    auto& d = static_cast<TAudioFileFormatDialog&>(dialog);
    EXPECT_FALSE(d.IsMultiFormatMode());
    // The rate is looked up by the item's data, not its label; -1 means the box does not offer it.
    // The assertion then leaves only this lambda, not the test.
    const int index = d.m_sampleRateBox->findData(48000);
    ASSERT_GE(index, 0);
    d.m_sampleRateBox->setCurrentIndex(index);
    dialog.resize(dialog.sizeHint());
    // Lets the resized dialog lay itself out before the picture is taken.
    QCoreApplication::processEvents();
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/render-format-dialog.png"));
    // Rejected after a real change of the rate, so the check below shows that the edit was
    // dropped, not that there was none.
    dialog.reject();
  };
  EXPECT_FALSE(controls.helper.EditFormats(TRenderUiHelper::kFormatSingle));
  EXPECT_NE(controls.helper.WorkingCopy().single.SampleRate(), 48000) << "cancel changes nothing";

  runner.onDialog = [](QDialog& dialog) {
    auto& d = static_cast<TAudioFileFormatDialog&>(dialog);
    d.m_sampleRateBox->setCurrentIndex(d.m_sampleRateBox->findData(48000));
    dialog.accept();
  };
  // The box's Edit entry runs the dialog.
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Edit..."); };
  QMetaObject::invokeMethod(controls.formats, "_ShowPopup");
  // One dialog came from the direct EditFormats call and one from the Edit entry.
  EXPECT_EQ(runner.dialogs, 2);
  EXPECT_EQ(controls.helper.WorkingCopy().single.SampleRate(), 48000);
  // Writes the working formats to the stored options, where the next check looks for the new rate.
  controls.helper.ReadOptions();
  EXPECT_EQ(GetRenderOptions(kRenderContextWave).single.SampleRate(), 48000);
  ResetRecentFormats();
}
