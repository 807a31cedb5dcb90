// A montage rendered as a user renders it: made from an audio file through
// its dialog, named in the Render tab or in the Export page's Render entry,
// and started; the written file holds what a rendering stream of the
// montage gives, frame for frame, as sox and ffmpeg read it, while the
// montage, rendered from a copy, takes edits. A montage set
// to bypass its plug-ins asks first, and a refusal writes nothing. A CD
// track renders as a region, with its pause. A pitch preset shifts the
// montage's focused clip.

#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/render/TRenderOptions.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/EMarkerType.h"
#include "model/document/TWave.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cmath>
#include <cstring>

using namespace TRunningProgram;

namespace {

std::vector<float> FfmpegSamples(const QString& path)
{
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-v", "error", "-i", path, "-f", "f32le", "-"});
  if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
    return {};
  const QByteArray bytes = ffmpeg.readAllStandardOutput();
  std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
  std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
  return samples;
}

// The largest difference, or infinity when the lengths differ.
float WorstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
  if (a.size() != b.size())
    return INFINITY;
  float worst = 0;
  for (size_t i = 0; i < a.size(); ++i)
    worst = std::max(worst, std::fabs(a[i] - b[i]));
  return worst;
}

void Screenshot(QWidget& widget, const QString& name, const QRect& part = QRect(QPoint(0, 0), QSize(-1, -1)))
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(widget.grab(part).save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

} // namespace

TEST(MontageRendering, TheRenderTabRendersTheMontageAsItsStream)
{
  TMontage* montage = MontageOfAToneFile("montage-render");
  ASSERT_TRUE(montage);
  ShowRibbonTab(QStringLiteral("Render"));
  SettleEvents();
  auto* source = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderSource"));
  ASSERT_TRUE(source);
  QStringList sources;
  for (int i = 0; i < source->count(); ++i)
    sources << source->itemText(i);
  EXPECT_EQ(sources, QStringList({"Whole Montage", "Specific Region"}));
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  EXPECT_EQ(tab.inPlace->text(), QString("CD"));
  const QString output = NewFolder("montage-rendered");
  tab.NameFile(QStringLiteral("mix"), output, QStringLiteral("Wave 32 bit float"));
  Screenshot(MainWindow(), "wiring-render-tab-montage.png", QRect(0, 0, 1600, 200));

  const std::vector<float> expected = StreamOf(*montage);
  ASSERT_FALSE(expected.empty());
  TToldMessages messages;
  ASSERT_TRUE(montage->GetOptions().renderFromCopy);
  const int steps = montage->GetNumUndoableOperations();
  Command("ActStartRender")->trigger();
  // Rendered from a copy, the montage stays open: an edit made while the
  // rendering runs is the montage's and not the file's.
  EXPECT_FALSE(montage->IsBeingProcessed());
  ASSERT_TRUE(WasDone(TOp_AdjustMultiGain::Submit(*montage, {{montage->Clips().At(0), 0.25f}})));
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  ASSERT_TRUE(RunUntil([&] { return !messages.texts.isEmpty(); }, 60));
  EXPECT_TRUE(messages.texts[0].startsWith("Processing is complete for " + montage->GetTitle()))
      << messages.texts[0].toStdString();
  const QString rendered = output + "/mix.wav";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  EXPECT_EQ(WorstDifference(SoxSamples(rendered), expected), 0.0f) << "sox reads the stream, frame for frame";
  if (!QStandardPaths::findExecutable("ffmpeg").isEmpty())
    EXPECT_EQ(WorstDifference(FfmpegSamples(rendered), expected), 0.0f) << "and so does ffmpeg";
  EXPECT_GT(WorstDifference(StreamOf(*montage), expected), 0.0f) << "the edit is the montage's";
  EXPECT_TRUE(montage->UndoOperation());
  EXPECT_TRUE(RunUntil([&] { return !montage->IsBeingProcessed(); }));
  CloseAllDocuments();
}

TEST(MontageRendering, TheExportPageRendersTheMontageAndAskedBypassesWriteNothingWhenRefused)
{
  TMontage* montage = MontageOfAToneFile("montage-export");
  ASSERT_TRUE(montage);
  MainWindow().OpenBackstagePage(kBackstageExport, kSubPageRender);
  SettleEvents();
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  ASSERT_TRUE(view);
  TBackstageExportPage* page = view->ExportPage();
  ASSERT_TRUE(page && page->isVisible());
  EXPECT_TRUE(page->m_start->isEnabled()) << "the active montage renders from here";
  EXPECT_EQ(page->m_what->itemText(0), QString("Whole Montage"));
  const TRenderTab controls = TRenderTab::OfExportPage(*page);
  ASSERT_TRUE(controls.Found());
  const QString output = NewFolder("montage-exported");
  controls.NameFile(QStringLiteral("export"), output, QStringLiteral("FLAC 24 bit"));
  Screenshot(MainWindow(), "wiring-backstage-export-montage.png");

  // Set to bypass all plug-ins, the montage asks; a refusal keeps the page.
  montage->Options().allPluginsBypassed = true;
  {
    QStringList asked;
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        asked << box->text();
        box->button(QMessageBox::Cancel)->click();
      }
    };
    page->m_start->click();
    SettleEvents();
    EXPECT_EQ(asked, QStringList({"The Audio Montage is set to bypass all plug-ins."}));
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(QFileInfo::exists(output + "/export.flac"));
  }
  montage->Options().allPluginsBypassed = false;

  const std::vector<float> expected = StreamOf(*montage);
  TToldMessages messages;
  page->m_start->click();
  ASSERT_TRUE(RunUntil([&] { return !messages.texts.isEmpty(); }, 60));
  EXPECT_TRUE(messages.texts[0].startsWith("Processing is complete for")) << messages.texts[0].toStdString();
  const QString rendered = output + "/export.flac";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  EXPECT_LE(WorstDifference(SoxSamples(rendered), expected), 1.0f / 8388608) << "24-bit steps of the stream";
  EXPECT_TRUE(RunUntil([&] { return !montage->IsBeingProcessed(); }));
  CloseAllDocuments();
}

// A CD track of the montage rendered as its "Specific Region", with the
// pause before it: the file holds the montage's stream from the end of the
// track before to the end of this one.
TEST(MontageRendering, ACdTrackRendersAsASpecificRegionWithThePauseBeforeIt)
{
  TMontage* montage = MontageOfAToneFile("montage-cd-track");
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  const frame_t pauseStart = second / 5, trackStart = second / 2, trackEnd = second * 9 / 10;
  ASSERT_TRUE(InsertMarker(*montage, kMarkerCdTrackEnd, QString(), pauseStart));
  ASSERT_TRUE(InsertMarker(*montage, kMarkerCdTrackStart, QStringLiteral("Track 1"), trackStart));
  ASSERT_TRUE(InsertMarker(*montage, kMarkerCdTrackEnd, QString(), trackEnd));
  ShowRibbonTab(QStringLiteral("Render"));
  SettleEvents();
  auto* source = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderSource"));
  auto* regions = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderRegion"));
  ASSERT_TRUE(source && regions);
  const auto restore = qScopeGuard([source] {
    source->setCurrentIndex(source->findData(int(kRenderWhole)));
    GetRenderOptions(kRenderContextMontage).includePauseBefore = false;
  });
  source->setCurrentIndex(source->findData(int(kRenderRange)));
  const int track = regions->findText(QStringLiteral("Track 1"), Qt::MatchStartsWith);
  ASSERT_GE(track, 0) << "the CD track is offered";
  regions->setCurrentIndex(track);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder("montage-cd-track-rendered");
  tab.NameFile(QStringLiteral("track"), output, QStringLiteral("Wave 32 bit float"));
  QAction* pause = RenderOption(QStringLiteral("Include Pause before Track"));
  ASSERT_TRUE(pause) << "a CD track offers its pauses";
  pause->trigger();

  const std::vector<float> whole = StreamOf(*montage);
  const QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering ends with a message";
  EXPECT_TRUE(told[0].startsWith("Processing is complete for")) << told[0].toStdString();
  const QString rendered = output + "/track.wav";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  const std::vector<float> expected(whole.begin() + 2 * pauseStart, whole.begin() + 2 * trackEnd);
  EXPECT_EQ(WorstDifference(SoxSamples(rendered), expected), 0.0f)
      << "sox reads the pause and the track, frame for frame";
  EXPECT_TRUE(RunUntil([&] { return !montage->IsBeingProcessed(); }));
  CloseAllDocuments();
}

// A pitch-correction preset chosen while a montage is active (and no audio
// file) shifts the montage's focused clip in the background: the clip then
// plays a file of its own, one undo step takes it back.
TEST(MontageClipPitch, APitchPresetShiftsTheFocusedClipThroughOneUndoStep)
{
  TMontage* montage = MontageOfAToneFile("montage-pitch");
  ASSERT_TRUE(montage);
  TClip* clip = montage->Clips().At(0);
  montage->SetActiveClip(clip, true);
  TAbstractMedia* before = clip->GetMediaReference().GetMedia();
  const frame_t length = clip->GetLength();
  TPitchCorrectionConfig octave;
  octave.m_semitones = 12;
  ASSERT_TRUE(QDir().mkpath(octave.UserFolder()) && octave.SaveWithName(octave.UserFolder() + "Octave.dat"));
  Commands().RegisterCustomAction("ActExplicitPitchCorrection>Octave.dat", 0, 0, QStringLiteral("Octave.dat"),
                                  QIcon(), true);
  // Whatever it tells the user is answered and kept.
  TToldMessages told;
  ASSERT_TRUE(Commands().TriggerAction("ActExplicitPitchCorrection>Octave.dat"));
  ASSERT_TRUE(RunUntil([&] { return clip->GetMediaReference().GetMedia() != before; }, 60))
      << "the clip plays its transformed file " << told.texts.join(", ").toStdString();
  EXPECT_TRUE(RunUntil([&] { return !montage->IsBeingProcessed(); }));
  EXPECT_EQ(clip->GetLength(), length) << "a pitch shift keeps the length";
  EXPECT_TRUE(montage->FirstUndoableOperation()->GetDetailedDescription().contains("12 semitones 0 cents"));
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), before);
  QFile::remove(octave.UserFolder() + "Octave.dat");
  delete montage; // before the audio file its clip plays
  SettleEvents();
  CloseAllDocuments();
}
