/*
 * Gives the save tests a shown window with a backstage view, real documents opened from files that
 * sox generates, and a way to run outside programs on the results. The audio formats are installed
 * once before the tests run. Each fixture then opens documents through the document manager, and
 * its destructor closes them before the pending audio files are deleted. The switch for the
 * remembered save format is turned off at both ends, so a test does not pass it on to the next.
 */
#include "gui/backstage/tests/SavingFixture.h"

#include "foundation/testkit/SoxReading.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/OggFormat.h"
#include "model/document/RememberedSaveFormat.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTest>

namespace {
struct TInstallFormats : ::testing::Environment
{
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFioFormats(RegisterFlacFormat);
    RegisterFioFormats(RegisterOggFormat);
    BuildKnownExtensionLists();
  }
};
// GoogleTest takes ownership of the environment and runs its SetUp before the first test; the
// constant only serves to make this call happen at start-up.
const auto* const kInstallFormats = ::testing::AddGlobalTestEnvironment(new TInstallFormats);
} // namespace

QString RunTool(const QString& program, const QStringList& arguments, bool* ok)
{
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  const bool ended = process.waitForFinished(30000);
  // A run cut off after 30 seconds, a crash and a non-zero exit code all give false.
  if (ok)
    *ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return QString::fromUtf8(process.readAll()).trimmed();
}

SavingFixture::SavingFixture()
{
  KeepsRememberedSaveFormat() = false;
  m_window.resize(1200, 850);
  m_window.show();
}

SavingFixture::~SavingFixture()
{
  m_view._Hide();
  // Copied first, since deleting documents changes the manager's list; a QPointer turns null if
  // closing one document takes another with it.
  QList<QPointer<TDocument>> documents;
  for (TDocument* document : TDocManager::Instance().Documents())
    documents << document;
  for (const QPointer<TDocument>& document : documents)
    if (document)
      document->DeleteSelf();
  TFileBrowser::DestroyInstance();
  // No event loop runs here, so objects waiting on deleteLater are deleted by hand before the
  // audio files go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  TAudioFile::DeletePendingAudioFiles();
  KeepsRememberedSaveFormat() = false;
}

QString SavingFixture::MakeSoxFile(const QString& path, int channels, int bits, double seconds)
{
  QStringList make = {"-V1", "-n", "-r", "44100", "-c", QString::number(channels)};
  make << (bits == 32 ? QStringList{"-e", "floating-point", "-b", "32"}
                      : QStringList{"-e", "signed-integer", "-b", QString::number(bits)});
  make << path << "synth" << QString::number(seconds);
  // Two channels get 300 and 410 Hz, so swapped channels can be told apart.
  for (int c = 0; c < channels; ++c)
    make << "sine" << QString::number(300 + 110 * c);
  make << "vol"
       << "0.5";
  QString errors;
  EXPECT_TRUE(RunSox(make, &errors)) << errors.toStdString();
  return path;
}

TWave* SavingFixture::Open(const QString& path)
{
  const TResult<TDocument*> opened =
      TDocManager::Instance().OpenDocument(&m_waveFactory, TFileName(path), nullptr, TDocManager::kVisible,
                                           false, 1, nullptr, TFilePlacement::DefaultValid());
  EXPECT_TRUE(opened) << (opened ? std::string() : opened.Error().text.toStdString());
  return opened ? dynamic_cast<TWave*>(opened.Value()) : nullptr;
}

TWave* SavingFixture::OpenEdited(const QString& path, int channels, int bits, double seconds)
{
  TWave* wave = Open(MakeSoxFile(path, channels, bits, seconds));
  if (wave)
    wave->SetChangedStatus(true);
  return wave;
}

void SavingFixture::KeepPicture(const QString& name)
{
  Run(50);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(m_window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"));
}

void SavingFixture::Run(int ms)
{
  QTest::qWait(ms);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
