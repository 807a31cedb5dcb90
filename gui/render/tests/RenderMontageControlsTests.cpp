// The render controls over a montage: the montage's own source list, its
// "CD" result, its options menu and proposed title, the montage's own
// render options, and a start that renders it through the render queue,
// after the question of a montage set to bypass its plug-ins.
#include "engine/montage/MontagePlaybackAnswers.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "engine/render/TNamingSchemeConfig.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/render/ClipFileGeneration.h"
#include "gui/render/tests/RenderControlsFixture.h"
#include "model/file/EAudioFileType.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "engine/render/TNamingSchemeConfig.h"
#include <cstring>

#include <gtest/gtest.h>

using namespace RenderControlsFixture;

namespace {

class RenderMontageControls : public RenderControls
{
protected:
  RenderMontageControls()
  {
    // Montages render through the rendering their kind registers.
    InstallMontageStreamAnswers();
    GetRenderOptions(kRenderContextMontage) = TRenderOptions();
    GetRenderOptions(kRenderContextMontage).openResult = false;
    StreamFixture::AddTracks(m_montage, 1);
    StreamFixture::AddClip(m_montage, m_media, 0, 0, 0, 20000)->SetName(QStringLiteral("Intro"));
    m_montage.UpdateRangeFromClips();
  }
  ~RenderMontageControls() override { RemoveMontageStreamAnswers(); }

  StreamFixture::TGeneratedMedia m_media{0.0f, 2, 30000, 44100};
  StreamFixture::TGeneratedMedia m_second{0.5f, 2, 30000, 44100};
  TMontage m_montage{nullptr, TSamplePattern(StreamFixture::kFloatFormat, 2, true, 44100), 0,
                     QStringLiteral("Mix")};
};

TEST_F(RenderMontageControls, AMontageShowsItsOwnSourcesResultsAndOptions)
{
  TControls controls;
  controls.window.resize(520, 300);
  controls.window.show();
  GetRenderOptions(kRenderContextMontage).scope = kRenderClipByClip;
  controls.helper.LoadContext(&m_montage);
  EXPECT_EQ(controls.helper.Document(), &m_montage);
  EXPECT_TRUE(controls.helper.RendersMontage());
  EXPECT_EQ(ItemTexts(controls.source), QStringList({"Whole Montage", "Specific Region"}));
  EXPECT_EQ(controls.source->itemData(0, Qt::ToolTipRole).toString(),
            QString("The whole audio montage will be rendered"));
  EXPECT_EQ(controls.helper.WorkingCopy().scope, int(kRenderWhole)) << "a clip-by-clip scope shows whole";
  // An unsaved montage of one clip proposes the clip's name.
  EXPECT_EQ(controls.title->text(), QString("Intro"));

  EXPECT_EQ(controls.inPlace->text(), QString("CD"));
  EXPECT_EQ(controls.inPlace->whatsThis(), QString("Burn a CD from the Audio Montage"));
  EXPECT_TRUE(controls.inPlace->isEnabled());
  controls.inPlace->click();
  EXPECT_TRUE(controls.helper.WorkingCopy().inPlace);
  controls.helper._UpdateOptionsMenu();
  const QStringList entries = EntryTexts(*controls.menu);
  EXPECT_TRUE(entries.contains("|Artifacts")) << entries.join(", ").toStdString();
  EXPECT_FALSE(entries.contains("Fade In/Out at Boundaries"));
  EXPECT_FALSE(entries.contains("Skip Exclusion Regions"));

  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(controls.window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/render-controls-montage.png"));

  // A region cannot go to CD: the result becomes a named file.
  controls.source->setCurrentIndex(1);
  EXPECT_FALSE(controls.inPlace->isEnabled());
  EXPECT_FALSE(controls.helper.WorkingCopy().inPlace);
  EXPECT_TRUE(controls.helper.WorkingCopy().useSpecifiedFile);
  EXPECT_TRUE(controls.named->isChecked());

  // The montage's choices are its own; an audio file's stay as they were.
  controls.helper.ReadOptions();
  EXPECT_EQ(GetRenderOptions(kRenderContextMontage).scope, int(kRenderRange));
  EXPECT_EQ(GetRenderOptions(kRenderContextWave).scope, int(kRenderWhole));
  std::unique_ptr<TWave> wave = MakeDocument(2, 1000);
  controls.helper.LoadContext(wave.get());
  EXPECT_EQ(ItemTexts(controls.source),
            QStringList({"Whole File", "Selected Audio Range", "Specific Region"}));
  EXPECT_EQ(controls.inPlace->text(), QString("In Place"));
}

TEST_F(RenderMontageControls, StartRendersTheMontageThroughTheQueueAfterTheBypassQuestion)
{
  TControls controls;
  controls.helper.LoadContext(&m_montage);
  controls.folder->SetFolder(m_folder.path());
  controls.title->setText("Mix");
  controls.helper.ChooseFormat(Choice("FLAC 16 bit"));

  m_montage.Options().allPluginsBypassed = true;
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, "The Audio Montage is set to bypass all plug-ins.",
                     kMessageCancel);
    EXPECT_FALSE(controls.helper.Start());
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_FALSE(controls.helper.RunningJob());
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath("Mix.flac")));
  }
  m_montage.Options().allPluginsBypassed = false;

  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, "Processing is complete for Mix.");
  bool finished = false, succeeded = false;
  QObject::connect(&controls.helper, &TRenderUiHelper::RenderFinished, [&](bool success, const QString&) {
    finished = true;
    succeeded = success;
  });
  controls.start->click();
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(QFileInfo::exists(m_folder.filePath("Mix.flac")));
  EXPECT_EQ(messages->Unexpected(), QStringList());
  EXPECT_TRUE(WaitUntil([&] { return !m_montage.IsBeingProcessed(); }));
}

} // namespace

namespace {

// The first channel of a stereo file, as sox reads it.
std::vector<float> SoxLeftChannel(const QString& path)
{
  QProcess sox;
  sox.start("sox", {path, "-t", "f32", "-"});
  sox.waitForFinished(30000);
  const QByteArray bytes = sox.readAllStandardOutput();
  std::vector<float> left;
  for (int at = 0; at + 8 <= bytes.size(); at += 8) {
    float value = 0;
    std::memcpy(&value, bytes.constData() + at, 4);
    left.push_back(value);
  }
  return left;
}

// Each selected clip goes to a file of its own named after it, holding the
// clip alone; the user confirms the list of files first.
TEST_F(RenderMontageControls, TheSelectedClipsRenderEachToAFileOfItsOwn)
{
  TRenderOptions settings;
  settings.folder = TFileName(m_folder.path());
  settings.single.ResetToType(kFileTypeWave);
  settings.single.RefreshFormatInfo();
  settings.single.SetKeepBits(false);
  settings.single.SetBits(-32);
  settings.makePeakFile = false;
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam, "This operation requires at least one selected clip.");
    EXPECT_EQ(GenerateClipFiles(m_montage, settings), 0);
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  TClip* outro = StreamFixture::AddClip(m_montage, m_second, 0, 25000, 100, 5000);
  outro->SetName(QStringLiteral("Outro"));
  StreamFixture::AddClip(m_montage, m_second, 0, 40000, 0, 1000)->SetName(QStringLiteral("unselected"));
  m_montage.UpdateRangeFromClips();
  m_montage.Clips().At(0)->SetSelected(true);
  outro->SetSelected(true);

  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kOkCancel, "The following files are going to be created:");
  EXPECT_EQ(GenerateClipFiles(m_montage, settings), 2);
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(messages->Unexpected(), QStringList());
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList({"Intro.wav", "Outro.wav"}));

  // A scheme that makes every title one text would write both clips into
  // one file: refused before anything is written.
  {
    TRenderOptions oneName = settings;
    oneName.folder = TFileName(m_folder.filePath("one-name"));
    QDir().mkpath(oneName.folder.qString());
    TNamingToken fixed;
    fixed.kind = TNamingToken::kText;
    fixed.text = QStringLiteral("take");
    oneName.namingScheme.tokens = {fixed};
    TScopedScriptedMessages refused;
    refused->Expect(EMessageKind::kStop, "used twice");
    EXPECT_EQ(GenerateClipFiles(m_montage, oneName), 0);
    EXPECT_EQ(refused->PendingSteps(), 0);
    EXPECT_EQ(refused->Unexpected(), QStringList());
    EXPECT_TRUE(QDir(oneName.folder.qString()).entryList(QDir::Files).isEmpty());
  }
  // The outro's file is the outro alone over its range.
  TMontageStreamOptions alone;
  alone.rendering = true;
  alone.singleClip = outro;
  const StreamFixture::TPulled expected = StreamFixture::Pull(m_montage, alone, 25000, 30000, 2048);
  const std::vector<float> left = SoxLeftChannel(m_folder.filePath("Outro.wav"));
  ASSERT_EQ(left.size(), 5000u);
  EXPECT_EQ(left, std::vector<float>(expected.channels[0].begin(), expected.channels[0].begin() + 5000));
  EXPECT_FALSE(m_montage.IsBeingProcessed());

  // Replacing: each clip then plays its own file, all of it one undo step.
  settings.replaceClips = true;
  settings.folder = TFileName(m_folder.filePath("replaced"));
  QDir().mkpath(settings.folder.qString());
  TAbstractMedia* before = outro->GetMediaReference().GetMedia();
  const int steps = m_montage.GetNumUndoableOperations();
  messages->Expect(EMessageKind::kOkCancel, "The following files are going to be created:");
  EXPECT_EQ(GenerateClipFiles(m_montage, settings), 2);
  EXPECT_NE(outro->GetMediaReference().GetMedia(), before);
  EXPECT_EQ(outro->GetClipStart(), 25000) << "the clip stays where it was";
  EXPECT_EQ(outro->GetLength(), 5000);
  EXPECT_EQ(m_montage.GetNumUndoableOperations(), steps + 1);
  ASSERT_TRUE(m_montage.UndoOperation());
  EXPECT_EQ(outro->GetMediaReference().GetMedia(), before);
}

} // namespace
