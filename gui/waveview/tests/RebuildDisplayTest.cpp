// "Rebuild Display" over a file whose peak file went stale without its time
// stamp showing it (the audio was rewritten and its time set back): the
// command starts a new build in the background, and once that ends both
// panes paint the audio as it now is.
#include "foundation/core/tests/MainThreadWaits.h"
#include "gui/waveview/tests/WaveCommandFixtures.h"
#include "model/document/TWavePeakFileNotices.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/file/PeakFiles.h"
#include "model/file/TPeakSlot.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Long enough for a peak file built in the background, and for panes that
// draw it (more frames per column than a peak record holds).
constexpr frame_t kFrames = 44100 * 12;
const QSize kViewSize(500, 400);

// Counts the paint events a widget gets.
class TPaintCounter : public QObject
{
public:
  explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
  int paints = 0;
};

// The waveform part of the pane as painted now, without the left edge where
// the blinking edit cursor stands.
QImage Waveform(TWaveScene& scene)
{
  const QImage image = scene.grab().toImage();
  return image.copy(8, 0, image.width() - 8, image.height());
}

// A Wave file of silence with the layout of the sine files, written over
// the file of the name in place (the same file, not a new one in its stead).
void WriteSilence(const QString& name, int channels)
{
  const QString silence = name + ".silence";
  ASSERT_TRUE(WaveTestAudio::WriteGeneratedWave(silence, channels, kFormatInt16LE, kFrames,
                                                [](int, frame_t) { return 0.0f; }));
  ASSERT_TRUE(TTestEnvironment::WriteFile(name, TTestEnvironment::ReadFile(silence)));
  QFile::remove(silence);
}

} // namespace

TEST(RebuildDisplay, TheRebuildStartsAndBothPanesRepaintFromTheNewPeaks)
{
  InstallAudioFormats();
  TWavePeakFileNotices notices;
  TRecordingMessages messages;
  for (const int channels : {1, 2, 6}) {
    SCOPED_TRACE(testing::Message() << channels << " channels");
    const QString folder = TTestEnvironment::NewFolder(QString("rebuild-%1").arg(channels));

    // What the panes show of a silent file with peaks of its own.
    QImage silentMain, silentOverview;
    {
      const QString silent = QDir(folder).filePath("silent.wav");
      WriteSilence(silent, channels);
      std::unique_ptr<TWave> document = WaveTestAudio::OpenWaveDocument(silent);
      ASSERT_TRUE(document);
      TCommandHarness h(std::move(document), kViewSize);
      ASSERT_TRUE(RunMainThreadUntil([] { return IsPeakBuildQueueIdle(); }));
      silentMain = Waveform(*h.view->GetMainScene());
      silentOverview = Waveform(*h.view->GetSecondaryScene());
    }

    // The peak file of a sine, then silence written over the sine with the
    // old time stamp: the peak file still looks valid for it.
    const QString name = WriteSineWaveFile(folder, "take.wav", channels, kFormatInt16LE, kFrames);
    ASSERT_FALSE(name.isEmpty());
    {
      std::unique_ptr<TWave> sine = WaveTestAudio::OpenWaveDocument(name);
      ASSERT_EQ(sine->GetMainFile()->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1);
    }
    TAudioFile::DeletePendingAudioFiles();
    const QDateTime stamp = QFileInfo(name).lastModified();
    WriteSilence(name, channels);
    {
      QFile file(name);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    std::unique_ptr<TWave> document = WaveTestAudio::OpenWaveDocument(name);
    ASSERT_TRUE(document);
    TCommandHarness h(std::move(document), kViewSize);
    ASSERT_TRUE(RunMainThreadUntil([] { return IsPeakBuildQueueIdle(); }));
    TWaveScene& main = *h.view->GetMainScene();
    TWaveScene& overview = *h.view->GetSecondaryScene();
    ASSERT_NE(Waveform(main), silentMain) << "the stale peaks show the sine";
    ASSERT_NE(Waveform(overview), silentOverview);

    TAudioFile& file = *h.document->GetMainFile();
    ASSERT_TRUE(h.Run("ActRebuildPeakDisplay"));
    EXPECT_NE(file.GetPeakState(0), TAudioFile::kPeakIdle) << "a build was queued";
    EXPECT_FALSE(IsPeakBuildQueueIdle());
    EXPECT_TRUE(h.document->IsBeingProcessed()) << "busy while its peaks are built";
    TPaintCounter mainPaints(&main), overviewPaints(&overview);
    ASSERT_TRUE(RunMainThreadUntil(
        [&] { return IsPeakBuildQueueIdle() && file.GetPeakState(0) == TAudioFile::kPeakIdle; }));
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
    EXPECT_TRUE(file.GetPeakSlot(0).HasData());
    EXPECT_GT(mainPaints.paints, 0) << "the end of the build repaints the main pane";
    EXPECT_GT(overviewPaints.paints, 0) << "and the overview";
    EXPECT_EQ(Waveform(main), silentMain);
    EXPECT_EQ(Waveform(overview), silentOverview);
    EXPECT_FALSE(h.document->IsBeingProcessed()) << "the build's busy mark is gone";
  }
}
