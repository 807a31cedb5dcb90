// The render controls over a generated document: what they show for it, what
// they write back into the render options, and a start that renders the
// chosen format into the chosen folder and tells the user.
#include "engine/processing/TAudioEngine.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/render/TRenderUiHelper.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TWave> MakeDocument(int channels, frame_t frames)
{
  std::vector<std::vector<float>> samples(static_cast<size_t>(channels),
                                          std::vector<float>(static_cast<size_t>(frames)));
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c) {
    for (frame_t i = 0; i < frames; ++i)
      samples[size_t(c)][size_t(i)] = float((i + c * 7) % 64 - 32) / 64.0f;
    pointers.push_back(samples[size_t(c)].data());
  }
  TAudioFile* file = TAudioFile::CreateFromFloatBuffer(
      channels, frames, pointers.data(), TSamplePattern(kFormatFloat32LE, channels, true, 44100));
  return std::make_unique<TWave>(file, QStringLiteral("Song"), true);
}

// The controls in a plain form, as the ribbon section lays them out.
struct TControls
{
  QWidget window;
  QComboBox* source = new QComboBox;
  QComboBox* regions = new QComboBox;
  QRadioButton* unnamed = new QRadioButton;
  QRadioButton* named = new QRadioButton;
  QLineEdit* title = new QLineEdit;
  QLineEdit* folder = new QLineEdit;
  QComboBox* formats = new QComboBox;
  QPushButton* start = new QPushButton;
  TRenderUiHelper helper;

  TControls()
  {
    auto* form = new QFormLayout(&window);
    form->addRow("Source", source);
    form->addRow("Region", regions);
    form->addRow(unnamed, named);
    form->addRow("Name", title);
    form->addRow("Location", folder);
    form->addRow("Format", formats);
    form->addRow(start);
    helper.SetSourceControls(source, regions);
    helper.SetResultButtons(unnamed, named);
    helper.SetFileTitleControl(title);
    helper.SetFolderControl(folder);
    helper.SetFormatBox(formats);
    helper.SetStartButton(start);
    QObject::connect(start, &QPushButton::clicked, &helper, [this] { helper.Start(); });
  }
};

class RenderControls : public ::testing::Test
{
protected:
  RenderControls()
  {
    static const bool registered = (RegisterFioFormats(RegisterFlacFormat), true);
    (void)registered;
    m_previous = SetAudioEngine(&m_engine);
    m_engine.Start();
    // No document kinds are registered here to open the results with.
    GetRenderOptions(kRenderContextWave) = TRenderOptions();
    GetRenderOptions(kRenderContextWave).openResult = false;
  }
  ~RenderControls() override
  {
    m_engine.KillAllQueues();
    m_engine.WaitForEnd();
    SetAudioEngine(m_previous);
  }

  static bool WaitUntil(const std::function<bool()>& done)
  {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 60000) {
      QCoreApplication::processEvents();
      QThread::msleep(2);
    }
    return done();
  }

  QTemporaryDir m_folder;
  TAudioEngine m_engine;
  TAudioEngine* m_previous = nullptr;
};

} // namespace

TEST_F(RenderControls, ShowTheDocumentAndWriteTheChoicesBack)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 30000);
  document->GetMarkerSequence()->AddMarker(
      document.get(), std::make_unique<TMarker>("Chorus", QString(), 1000, kMarkerRegionStart));
  document->GetMarkerSequence()->AddMarker(document.get(),
                                           std::make_unique<TMarker>("", QString(), 5000, kMarkerRegionEnd));
  TControls controls;
  controls.helper.LoadContext(document.get());
  EXPECT_EQ(controls.title->text(), QString()) << "a document never saved proposes no title";
  EXPECT_EQ(controls.source->currentText(), QString("Whole File"));
  EXPECT_FALSE(controls.regions->isEnabled());
  ASSERT_EQ(controls.regions->count(), 1);
  EXPECT_EQ(controls.regions->itemText(0), "Chorus > " + document->GetTitle());

  controls.source->setCurrentIndex(controls.source->findText("Specific Region"));
  EXPECT_TRUE(controls.regions->isEnabled());
  controls.title->setText("  Single edit ");
  controls.folder->setText(m_folder.path());
  controls.formats->setCurrentIndex(controls.formats->findText("FLAC 24 bit"));
  controls.helper.ReadOptions();
  const TRenderOptions& stored = GetRenderOptions(kRenderContextWave);
  EXPECT_EQ(stored.scope, int(kRenderRange));
  EXPECT_EQ(stored.leftBound, 1000);
  EXPECT_EQ(stored.rightBound, 4999);
  EXPECT_EQ(stored.fileTitle, QString("Single edit"));
  EXPECT_EQ(stored.folder, TFileName(m_folder.path()));
  EXPECT_EQ(stored.single.FileType(), kFileTypeFlac);
  EXPECT_EQ(stored.single.Bits(), 24);
  EXPECT_TRUE(stored.useSpecifiedFile);

  // Another document shows the stored choices, but its own title.
  std::unique_ptr<TWave> other = MakeDocument(1, 100);
  controls.helper.LoadContext(other.get());
  EXPECT_EQ(controls.title->text(), QString());
  EXPECT_EQ(controls.folder->text(), m_folder.path());
  EXPECT_EQ(controls.formats->currentText(), QString("FLAC 24 bit"));
  EXPECT_EQ(controls.regions->itemText(0), QString("No Region"));
}

TEST_F(RenderControls, StartRendersAndTellsTheUser)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 20000);
  TControls controls;
  controls.window.resize(420, 260);
  controls.window.show();
  controls.helper.LoadContext(document.get());
  controls.folder->setText(m_folder.path());
  controls.title->setText("Song");
  controls.formats->setCurrentIndex(controls.formats->findText("FLAC 16 bit"));

  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(controls.window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/render-controls.png"));

  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, "Processing is complete for " + document->GetTitle() + ".");
  bool finished = false, succeeded = false;
  QObject::connect(&controls.helper, &TRenderUiHelper::RenderFinished, [&](bool success, const QString&) {
    finished = true;
    succeeded = success;
  });
  controls.start->click();
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(QFileInfo::exists(m_folder.filePath("Song.flac")));
  EXPECT_EQ(messages->Unexpected(), QStringList());
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(controls.start->text(), QString("Start"));
  EXPECT_TRUE(WaitUntil([&] { return !document->IsBeingProcessed(); }));

  // A name that is no file name is refused with its message, and nothing runs.
  messages->Expect(EMessageKind::kStop, "The output file name is not valid.");
  controls.title->setText("..");
  EXPECT_FALSE(controls.helper.Start());
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_FALSE(controls.helper.RunningJob());
}

// Start while a rendering runs stops it: nothing is written and nothing is
// said (the user asked for it).
TEST_F(RenderControls, StartDuringARenderingStopsIt)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 120 * 44100);
  TControls controls;
  controls.helper.LoadContext(document.get());
  controls.title->setText("long");
  controls.folder->setText(m_folder.path());
  controls.formats->setCurrentIndex(controls.formats->findText("Wave 24 bit"));
  TScopedScriptedMessages messages;
  bool finished = false, succeeded = true;
  QObject::connect(&controls.helper, &TRenderUiHelper::RenderFinished, [&](bool success, const QString&) {
    finished = true;
    succeeded = success;
  });
  ASSERT_TRUE(controls.helper.Start());
  EXPECT_EQ(controls.start->text(), QString("Stop"));
  ASSERT_TRUE(WaitUntil(
      [&] { return controls.helper.RunningJob() && controls.helper.RunningJob()->framesDone > 0; }));
  controls.start->click();
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(messages->Shown(), QStringList());
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_EQ(controls.start->text(), QString("Start"));
}
