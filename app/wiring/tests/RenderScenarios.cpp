// Rendering as a user meets it: the Render tab of an open audio file, a
// name, a folder and a format (or a list of formats) chosen, and the Start
// command; the rendered files hold the file's samples as the master section
// makes them, open as documents and the user is told.
#include "app/wiring/tests/MasterSectionSupport.h"
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "engine/podcast/SoundSharingUpload.h"
#include "engine/podcast/tests/TRecordingHttpServer.h"
#include "engine/render/TRenderOptions.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TView.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/render/tests/StoredFormatPresets.h"
#include "gui/ribbon/TRenderSection.h"
#include "gui/widgets/TAppPixmaps.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

#include <cmath>

using namespace TRunningProgram;

namespace {

// A stereo tone of the encoding made in its own folder and opened, with the
// Render tab shown; null when it could not be opened.
TWave* OpenToneForRendering(const QString& folderName, const QString& encoding, double seconds,
                            QString& source)
{
  ShowMainWindowAt({1600, 1000});
  source = NewFolder(folderName) + "/tone.wav";
  if (!MakeToneFile(source, 2, encoding, seconds))
    return nullptr;
  TWave* wave = OpenFiles({source});
  ShowRibbonTab(QStringLiteral("Render"));
  return wave;
}

} // namespace

TEST(Rendering, TheRenderTabRendersTheActiveFileIntoTheChosenFormat)
{
  QString source;
  TWave* wave =
      OpenToneForRendering(QStringLiteral("render"), QStringLiteral("-b 16 -e signed-integer"), 1.5, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  QLineEdit* title = tab.title;
  EXPECT_EQ(title->text(), QString("tone")) << "the file's title is proposed";
  const QString output = NewFolder(QStringLiteral("rendered"));
  title->setText(QStringLiteral("tone master"));
  tab.location->SetFolder(output);
  EXPECT_TRUE(tab.ChooseFormat(QStringLiteral("FLAC 16 bit")).contains("FLAC 16 bit"));
  EXPECT_EQ(tab.formats->ShownTitle(), QString("FLAC 16 bit"));
  SettleEvents();
  {
    const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
    QDir().mkpath(pictures);
    EXPECT_TRUE(MainWindow().grab(QRect(0, 0, 1600, 200)).save(pictures + "/wiring-render-tab.png"));
  }
  // The Output panel takes the widest width the window leaves it.
  auto* section = MainWindow().findChild<TRenderSection*>(QStringLiteral("Render"));
  ASSERT_TRUE(section);
  const QList<int> widths = section->OutputPanel()->GetPreferredWidths();
  ASSERT_FALSE(widths.isEmpty());
  EXPECT_NEAR(section->OutputPanel()->width(), widths.last(), 10);

  TToldMessages messages;
  QStringList& told = messages.texts;
  QAction* start = Command("ActStartRender");
  ASSERT_TRUE(start);
  start->trigger();
  const QString rendered = output + "/tone master.flac";
  ASSERT_TRUE(RunUntil([&] { return !told.isEmpty(); }, 60));
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(rendered)) << "the message names the written file";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  EXPECT_EQ(SoxSamples(rendered), SoxSamples(source)) << "every sample of the file";
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  // The written file opened as a document of its own.
  TWave* result = ActiveWave();
  ASSERT_TRUE(result);
  EXPECT_NE(result, wave);
  EXPECT_EQ(result->GetFileName(), TFileName(rendered));
  EXPECT_EQ(result->GetLength(), wave->GetLength());

  // A name that is no file name is refused with its message; nothing is written.
  told.clear();
  title->setText(QStringLiteral(".."));
  start->trigger();
  EXPECT_TRUE(RunUntil([&] { return !told.isEmpty(); }, 5));
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0], QString("The output file name is not valid."));
  EXPECT_EQ(QDir(output).entryList({"*.flac", "*.wav"}, QDir::Files), QStringList({"tone master.flac"}));
  CloseAllDocuments();
  ASSERT_TRUE(RunUntil([] { return !ActiveWave(); }));

  // Without an audio file the command renders nothing and says nothing.
  told.clear();
  start->trigger();
  SettleEvents();
  EXPECT_TRUE(told.isEmpty());
}

// The options menu's "Upload to SoundCloud" sends the rendered file, whole,
// to the sound-sharing service once the rendering has ended.
TEST(Rendering, TheUploadOptionSendsTheRenderedFileToTheSoundSharingService)
{
  const TRecordingHttpServer service;
  ASSERT_TRUE(service.IsRunning());
  SoundSharingSettings().serviceAddress = service.Address();
  SoundSharingSettings().token = "render-token";
  const auto resetService = qScopeGuard([] { SoundSharingSettings() = TSoundSharingSettings(); });
  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-upload"),
                                     QStringLiteral("-b 16 -e signed-integer"), 0.5, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder(QStringLiteral("rendered-upload"));
  tab.title->setText(QStringLiteral("shared"));
  tab.location->SetFolder(output);
  tab.ChooseFormat(QStringLiteral("FLAC 24 bit"));
  QAction* upload = RenderOption(QStringLiteral("Upload to SoundCloud"));
  ASSERT_TRUE(upload);
  ASSERT_FALSE(upload->isChecked());
  upload->trigger();
  const auto uncheck = qScopeGuard([] {
    if (QAction* option = RenderOption(QStringLiteral("Upload to SoundCloud")); option && option->isChecked())
      option->trigger();
  });

  const QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering ends with a message";
  ASSERT_TRUE(RunUntil([&] { return service.RequestCount() == 1; }, 30)) << told.join("|").toStdString();
  const QString rendered = output + "/shared.flac";
  QFile file(rendered);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray body = service.Body(1);
  EXPECT_TRUE(body.contains(file.readAll())) << "the rendered file's bytes, whole";
  EXPECT_TRUE(body.contains("<MediaTrackTitle>shared</MediaTrackTitle>"));
  EXPECT_EQ(service.Request(1).value("headers").toObject().value("Authorization").toString(),
            "Bearer render-token");
  EXPECT_TRUE(RunUntil([] { return ActiveWave() && !ActiveWave()->IsBeingProcessed(); }));
  CloseAllDocuments();
}

// The master section's gain reaches the rendered file, unless the options
// menu bypasses the master section.
TEST(Rendering, TheRenderTabRendersThroughTheMasterSectionGain)
{
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-master"),
                                     QStringLiteral("-b 24 -e signed-integer"), 1.0, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder(QStringLiteral("rendered-master"));
  tab.title->setText(QStringLiteral("half"));
  tab.location->SetFolder(output);
  tab.ChooseFormat(QStringLiteral("FLAC 24 bit"));
  ASSERT_EQ(tab.formats->ShownTitle(), QString("FLAC 24 bit"));
  master->SetChannelGain(-1, 0.5f);
  const auto resetGains = qScopeGuard([master] { master->ResetChannelGains(); });

  QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering ends with a message";
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  const QString rendered = output + "/half.flac";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  const std::vector<float> in = SoxSamples(source), out = SoxSamples(rendered);
  ASSERT_EQ(out.size(), in.size()) << "the source's length";
  size_t wrong = 0;
  for (size_t i = 0; i < in.size(); ++i)
    wrong += std::abs(out[i] - 0.5f * in[i]) > 1.5f / 8388608.0f ? 1 : 0;
  EXPECT_EQ(wrong, 0u) << "every sample at half the level";
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));

  // The result is active now. Its name comes from the name's hint menu, and
  // the options menu's "Bypass Master Section" renders it as it is.
  const QString again = NewFolder(QStringLiteral("rendered-bypass"));
  tab.location->SetFolder(again);
  tab.ChooseFormat(QStringLiteral("FLAC 24 bit"));
  tab.title->setText(QStringLiteral("typed"));
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList& texts) {
      // The naming entries, then the variables a name may hold.
      EXPECT_EQ(texts.mid(0, 3), QStringList({"Auto Naming", "Set Source Name", "Set Region Name"}));
      EXPECT_TRUE(texts.contains("Edit Variables..."));
      return QStringLiteral("Set Source Name");
    };
    auto* hint = qobject_cast<TLineEdit*>(tab.title);
    ASSERT_TRUE(hint && hint->HasHintButton());
    for (QAction* action : hint->actions())
      action->trigger();
    EXPECT_EQ(runner.menus.size(), 1);
  }
  EXPECT_EQ(tab.title->text(), QString("half")) << "the source's name";
  auto* menu = MainWindow().findChild<TMenu*>(QStringLiteral("RenderOptionsMenu"));
  ASSERT_TRUE(menu);
  {
    // The menu as it opens below its button.
    QToolButton* button = nullptr;
    for (QToolButton* candidate : MainWindow().findChildren<QToolButton*>())
      if (candidate->defaultAction() == menu->menuAction())
        button = candidate;
    ASSERT_TRUE(button);
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    SettleEvents();
    EXPECT_TRUE(
        menu->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/wiring-render-options-menu.png"));
    menu->close();
  }
  QAction* bypass = RenderOption(QStringLiteral("Bypass Master Section"));
  ASSERT_TRUE(bypass);
  EXPECT_FALSE(bypass->isChecked());
  bypass->trigger();
  told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering ends with a message";
  EXPECT_TRUE(told[0].startsWith("Processing is complete for half")) << told[0].toStdString();
  ASSERT_TRUE(QFileInfo::exists(again + "/half.flac"));
  EXPECT_EQ(SoxSamples(again + "/half.flac"), out) << "the master section's gain is not applied";
  EXPECT_TRUE(GetRenderOptions(kRenderContextWave).skipMasterSection) << "the choice is kept";
  // The choice stays the controls' own for the next document too: the user
  // takes it back there.
  RenderOption(QStringLiteral("Bypass Master Section"))->trigger();
  EXPECT_TRUE(RunUntil([] { return ActiveWave() && !ActiveWave()->IsBeingProcessed(); }));
  OpenFiles({source});
  EXPECT_FALSE(GetRenderOptions(kRenderContextWave).skipMasterSection)
      << "written back as the next file shows";
  EXPECT_TRUE(RunUntil([] { return ActiveWave() && !ActiveWave()->IsBeingProcessed(); }));
  CloseAllDocuments();
}

namespace {

QString Ffprobe(const QString& path, const QString& entry)
{
  QProcess probe;
  probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "a:0", "-show_entries", entry,
                                          "-of", "default=noprint_wrappers=1:nokey=1", path});
  return probe.waitForFinished(20000) ? QString::fromUtf8(probe.readAllStandardOutput().trimmed())
                                      : QString();
}

} // namespace

// A list of formats, stored as a multi-format preset, chosen in the format
// box: one start writes every format of it, each holding the file's samples.
TEST(Rendering, TheFormatBoxRendersTwoFormatsInOneJob)
{
  StoreMultiPreset(QStringLiteral("Studio and web"),
                   {StoreFormatPreset(QStringLiteral("Render Wave 24"), kFileTypeWave, 24),
                    StoreFormatPreset(QStringLiteral("Render Flac 16"), kFileTypeFlac, 16)});

  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-two"), QStringLiteral("-b 16 -e signed-integer"),
                                     1.25, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder(QStringLiteral("rendered-two"));
  tab.title->setText(QStringLiteral("tone both"));
  tab.location->SetFolder(output);
  const QStringList offered = tab.ChooseFormat(QStringLiteral("Studio and web"));
  EXPECT_TRUE(offered.contains("Studio and web")) << offered.join(", ").toStdString();
  EXPECT_EQ(tab.formats->ShownTitle(), QString("Studio and web"));

  QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering ends with a message";
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  EXPECT_EQ(QDir(output).entryList(QDir::Files, QDir::Name),
            QStringList({"tone both.flac", "tone both.wav"}));
  const std::vector<float> in = SoxSamples(source);
  const struct
  {
    const char* name;
    const char* codec;
    const char* bitsEntry; // where ffprobe tells the bits of the codec
    const char* bits;
  } files[] = {{"tone both.wav", "pcm_s24le", "stream=bits_per_sample", "24"},
               {"tone both.flac", "flac", "stream=bits_per_raw_sample", "16"}};
  for (const auto& file : files) {
    const QString path = output + "/" + file.name;
    EXPECT_TRUE(told[0].contains(path)) << "the message names " << file.name;
    EXPECT_EQ(SoxSamples(path), in) << "every sample of the file in " << file.name;
    EXPECT_EQ(Ffprobe(path, "stream=codec_name"), QString(file.codec)) << file.name;
    EXPECT_EQ(Ffprobe(path, "stream=channels"), QString("2")) << file.name;
    EXPECT_EQ(Ffprobe(path, "stream=sample_rate"), QString("44100")) << file.name;
    EXPECT_EQ(Ffprobe(path, file.bitsEntry), QString(file.bits)) << file.name;
  }
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  // The next rendering of an audio file starts from the same list.
  EXPECT_TRUE(GetRenderOptions(kRenderContextWave).useMulti);
  GetRenderOptions(kRenderContextWave).useMulti = false;
  CloseAllDocuments();
}

// The format box's "Edit..." opens the format dialog on the rendering's
// format; what the user sets there is what is written.
TEST(Rendering, TheFormatDialogSetsTheRenderedFormat)
{
  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-dialog"),
                                     QStringLiteral("-b 16 -e signed-integer"), 0.5, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder(QStringLiteral("rendered-dialog"));
  tab.title->setText(QStringLiteral("tone 24"));
  tab.location->SetFolder(output);
  tab.ChooseFormat(QStringLiteral("Wave 16 bit"));
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QStringLiteral("Edit..."); };
    runner.onDialog = [](QDialog& dialog) {
      auto* d = qobject_cast<TAudioFileFormatDialog*>(&dialog);
      ASSERT_TRUE(d);
      EXPECT_FALSE(d->IsMultiFormatMode());
      const int bits = d->m_bitResolutionBox->findData(24);
      ASSERT_GE(bits, 0);
      d->m_bitResolutionBox->setCurrentIndex(bits);
      dialog.accept();
    };
    if (auto* button = tab.formats->findChild<QToolButton*>())
      button->click();
    EXPECT_EQ(runner.dialogs, 1);
  }
  QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering ends with a message";
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  const QString rendered = output + "/tone 24.wav";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  EXPECT_EQ(Ffprobe(rendered, "stream=codec_name"), QString("pcm_s24le"));
  EXPECT_EQ(SoxSamples(rendered), SoxSamples(source)) << "every sample of the file";
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  CloseAllDocuments();
}

TEST(Rendering, TheRenderTabRendersThroughAResamplingMasterSection)
{
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  ShowMainWindowAt({1600, 1000});
  const QString source = NewFolder(QStringLiteral("render-resampled")) + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, QStringLiteral("-b 24 -e signed-integer"), 1.25, 96000));
  TWave* wave = OpenFiles({source});
  ASSERT_TRUE(wave);
  ShowRibbonTab(QStringLiteral("Render"));
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder(QStringLiteral("rendered-resampled"));
  tab.title->setText(QStringLiteral("at 44.1"));
  tab.location->SetFolder(output);
  tab.ChooseFormat(QStringLiteral("FLAC 16 bit"));
  ASSERT_EQ(tab.formats->ShownTitle(), QString("FLAC 16 bit"));
  // The user switches the master section's resampling on, then from the
  // device's rate to a rate of its own (44.1 kHz is offered first). The
  // command shows the window, or hides it when an earlier scenario left it
  // shown.
  if (!MasterSection::TWindow::Instance() || !MasterSection::TWindow::Instance()->isVisible())
    ASSERT_TRUE(Commands().TriggerAction("ActShowMasterSection"));
  const auto button = [](const char* name) {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QLatin1String(name) && widget->isVisible())
        if (auto* found = qobject_cast<QToolButton*>(widget))
          return found;
    return static_cast<QToolButton*>(nullptr);
  };
  ASSERT_TRUE(RunUntil([&] { return button("m_resamplingOnOff") != nullptr; }, 10));
  button("m_resamplingOnOff")->click();
  ASSERT_TRUE(RunUntil([&] { return button("PreferredRate") != nullptr; }, 10));
  button("PreferredRate")->click();
  SettleEvents();
  ASSERT_EQ(master->ResamplingMode(), kResamplingFixed);

  TToldMessages messages;
  QStringList& told = messages.texts;
  Command("ActStartRender")->trigger();
  ASSERT_TRUE(RunUntil([&] { return !told.isEmpty(); }, 60));
  master->SetResampling(kResamplingOff, 0);
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  const QString rendered = output + "/at 44.1.flac";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  const auto soxi = [&](const char* option) {
    QProcess process;
    process.start("soxi", {option, rendered});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  };
  EXPECT_EQ(soxi("-r"), QString("44100"));
  EXPECT_EQ(soxi("-c"), QString("2"));
  EXPECT_EQ(soxi("-b"), QString("16"));
  EXPECT_EQ(soxi("-s"), QString::number(std::llround(1.25 * 44100))) << "the source's length at 44.1 kHz";
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  CloseAllDocuments();
  CloseMasterSectionWindow();
}

// The two results without a name: an unnamed file opens as a new untitled
// document (nothing is written beside the source), and in place the
// selected range comes back into the file as one step that Undo takes back.
TEST(Rendering, AnUnnamedResultIsANewDocumentAndInPlaceReplacesTheSelection)
{
  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-unnamed"),
                                     QStringLiteral("-b 16 -e signed-integer"), 1.0, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  auto* scope = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderSource"));
  ASSERT_TRUE(scope);
  // Later scenarios expect a named result again.
  const auto restore = qScopeGuard([&tab] { tab.named->click(); });
  const std::vector<std::vector<float>> original = DocumentSamples(*wave);

  tab.unnamed->click();
  tab.ChooseFormat(QStringLiteral("FLAC 24 bit"));
  TToldMessages messages;
  QStringList& told = messages.texts;
  Command("ActStartRender")->trigger();
  ASSERT_TRUE(RunUntil([&] { return !told.isEmpty() && ActiveWave() && ActiveWave() != wave; }, 60))
      << told.join(" / ").toStdString();
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  TWave* result = ActiveWave();
  EXPECT_FALSE(result->HasUserFileName());
  EXPECT_EQ(DocumentSamples(*result), original) << "every sample in the new document";
  EXPECT_EQ(QDir(QFileInfo(source).path()).entryList(QDir::Files), QStringList({"tone.wav"}));
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  result->SetChangedStatus(false);
  result->DeleteSelf();
  ASSERT_TRUE(RunUntil([&] { return ActiveWave() == wave; }, 5));

  // In place, the selected range only, through the master section's gain.
  TMasterSection* master = TMasterSection::Global();
  tab.inPlace->click();
  wave->SetSelection(10000, 29999, false);
  scope->setCurrentIndex(scope->findData(int(kRenderSelection)));
  master->SetChannelGain(-1, 0.5f);
  told.clear();
  Command("ActStartRender")->trigger();
  ASSERT_TRUE(
      RunUntil([&] { return wave->GetNumUndoableOperations() == 1 && !wave->IsBeingProcessed(); }, 60))
      << told.join(" / ").toStdString();
  master->ResetChannelGains();
  const std::vector<std::vector<float>> after = DocumentSamples(*wave);
  int wrong = 0;
  for (size_t c = 0; c < original.size(); ++c)
    for (size_t i = 0; i < original[c].size(); ++i) {
      const bool inside = i >= 10441 && i < 29559, outside = i < 10000 || i >= 30000;
      if ((inside && std::abs(after[c][i] - 0.5f * original[c][i]) > 1.f / 32768) ||
          (outside && after[c][i] != original[c][i]))
        wrong += 1;
    }
  EXPECT_EQ(wrong, 0) << "the selection at half the level, the rest untouched";
  Command("ActUndo")->trigger();
  SettleEvents();
  EXPECT_EQ(DocumentSamples(*wave), original) << "undo brings back every sample";
  CloseAllDocuments();
}

// Markers set with the marker commands, "Copy Markers" checked in the
// options menu: the selection's markers come with the rendered file, which
// opens with them moved to its start.
// A region made from the selection is offered in the Render section's region
// list by its name and its start, told as the file's main ruler tells it.
TEST(Rendering, TheRegionListNamesEachRegionWithItsStart)
{
  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-regions"), QStringLiteral("-b 16"), 1.5, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  wave->SetSelection(22050, 44099, false);
  {
    TToldMessages names; // a name asked for is accepted as proposed
    ASSERT_TRUE(Commands().TriggerAction("ActCreateGenericRegionFromSelection"));
    SettleEvents();
  }
  auto* scope = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderSource"));
  auto* regions = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderRegion"));
  ASSERT_TRUE(scope && regions);
  const auto restore = qScopeGuard([scope] { scope->setCurrentIndex(scope->findData(int(kRenderWhole))); });
  // Only named regions are offered.
  for (int i = 0; i < wave->GetMarkerSequence()->Count(); ++i)
    wave->GetMarkerSequence()->At(i)->SetName(QStringLiteral("Verse"));
  scope->setCurrentIndex(scope->findData(int(kRenderRange)));
  ASSERT_TRUE(regions->isEnabled()) << "no region offered at once";
  const QString start = wave->Media().FormatTime(22050);
  EXPECT_FALSE(start.isEmpty());
  EXPECT_EQ(regions->itemText(0).toStdString(), ("Verse > " + start).toStdString());
  // With the icon of its marker type.
  const int type = regions->itemData(0, Qt::UserRole + 1).toInt();
  ASSERT_TRUE(SharedAppPixmaps());
  EXPECT_EQ(regions->itemIcon(0).cacheKey(), SharedAppPixmaps()->markerIcons[type].cacheKey());
  EXPECT_FALSE(regions->itemIcon(0).isNull());
  CloseAllDocuments();
}

TEST(Rendering, CopyMarkersGivesTheRenderedFileTheMarkersOfItsRange)
{
  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-markers"),
                                     QStringLiteral("-b 24 -e signed-integer"), 1.5, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  {
    TToldMessages names; // a marker name asked for is accepted as proposed
    for (frame_t at : {frame_t(5000), frame_t(30000), frame_t(50000)}) {
      wave->SetCursorPosition(at, false);
      ASSERT_TRUE(Commands().TriggerAction("ActInsertGenericMarker"));
      SettleEvents();
    }
  }
  ASSERT_EQ(wave->GetMarkerSequence()->Count(), 3);
  wave->SetSelection(20000, 59999, false);
  auto* scope = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderSource"));
  ASSERT_TRUE(scope);
  scope->setCurrentIndex(scope->findData(int(kRenderSelection)));
  const auto restore = qScopeGuard([scope] {
    scope->setCurrentIndex(scope->findData(int(kRenderWhole)));
    GetRenderOptions(kRenderContextWave).copyMarkers = false;
  });
  const QString output = NewFolder(QStringLiteral("rendered-markers"));
  tab.NameFile(QStringLiteral("marked"), output, QStringLiteral("FLAC 24 bit"));

  QAction* copy = RenderOption(QStringLiteral("Copy Markers"));
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->isChecked());
  copy->trigger();

  const QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering ends with a message";
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  const QString rendered = output + "/marked.flac";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  EXPECT_TRUE(QFileInfo::exists(output + "/marked.mrk")) << "the companion file of a FLAC file";
  ASSERT_TRUE(RunUntil([&] { return ActiveWave() && ActiveWave() != wave; }, 10));
  TWave* result = ActiveWave();
  EXPECT_EQ(result->GetLength(), 40000);
  const TMarkerSequence& markers = *result->GetMarkerSequence();
  ASSERT_EQ(markers.Count(), 2) << "the markers inside the selection only";
  EXPECT_EQ(markers.At(0)->GetPosition(), 10000);
  EXPECT_EQ(markers.At(1)->GetPosition(), 30000);
  EXPECT_EQ(markers.At(0)->GetName(), wave->GetMarkerSequence()->At(1)->GetName());
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  CloseAllDocuments();
}

// While the Render tab's rendering runs, the source's window is closed for
// editing (its tab turns busy); the end opens it again.
TEST(Rendering, TheSourceIsClosedForEditingWhileItIsRendered)
{
  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-busy"), QStringLiteral("-b 16 -e signed-integer"),
                                     60, source);
  ASSERT_TRUE(wave);
  ASSERT_FALSE(wave->GetViews().isEmpty());
  // The peak file of a minute's audio may still be building, which holds
  // the document as a rendering would.
  ASSERT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }, 30));
  TView* view = TView::Of(wave->GetViews().front());
  EXPECT_TRUE(view->IsEditEnabled());
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  // The whole file into a named file, whatever was chosen before.
  auto* scope = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderSource"));
  ASSERT_TRUE(scope);
  scope->setCurrentIndex(scope->findData(int(kRenderWhole)));
  tab.named->click();
  const QString output = NewFolder(QStringLiteral("rendered-busy"));
  tab.title->setText(QStringLiteral("busy"));
  tab.location->SetFolder(output);
  EXPECT_TRUE(tab.ChooseFormat(QStringLiteral("Wave 24 bit")).contains("Wave 24 bit"));
  TToldMessages messages;
  Command("ActStartRender")->trigger();
  bool closed = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!closed && !view->IsEditEnabled()) {
          closed = true;
          const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
          QDir().mkpath(pictures);
          EXPECT_TRUE(MainWindow().grab().save(pictures + "/wiring-render-busy-source.png"));
        }
        return !messages.texts.isEmpty();
      },
      60));
  EXPECT_TRUE(messages.texts.front().startsWith("Processing is complete for tone"))
      << messages.texts.front().toStdString();
  EXPECT_TRUE(closed) << "the view was closed for editing while the file was rendered";
  EXPECT_TRUE(RunUntil([&] { return view->IsEditEnabled(); }, 5)) << "and opened again at the end";
  EXPECT_TRUE(QFileInfo::exists(output + "/busy.wav"));
  CloseAllDocuments();
}
