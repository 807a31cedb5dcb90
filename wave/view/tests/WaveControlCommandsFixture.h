#pragma once

// An audio-file view over a Wave file written by the test and opened as
// the program opens files, with the main window's command registry serving
// the view's main control.

#include "app/ShellCommandTables.h"
#include "audio/file/EAudioFileType.h"
#include "audio/file/TAudioFile.h"
#include "audio/formats/AudioFormats.h"
#include "platform/zid/TActionRegistry.h"
#include "platform/zid/TMessageBox.h"
#include "wave/TSafeAudioFileWriter.h"
#include "wave/view/WaveViewPreferences.h"
#include "wave/view/tests/WaveViewFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// A sine of the amplitude in every channel, as a Wave file of the format.
inline TFileName WriteSineWave(const QString& path, int channels, qint32 format, frame_t frames,
                               float amplitude = 0.5f, int rate = 44100)
{
  InstallAudioFormats();
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = request.format.formatId = kFileTypeWave;
  request.pattern = TSamplePattern(format, channels, true, rate);
  request.frames = frames;
  auto done = std::make_shared<frame_t>(0);
  const bool written = TSafeAudioFileWriter::Write(request, [=](float* const* buffers, int64_t count) {
    const int64_t n = std::min<int64_t>(count, frames - *done);
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < n; ++i)
        buffers[c][i] = amplitude * float(std::sin(2 * M_PI * (440.0 - 20 * c) * double(*done + i) / rate));
    *done += n;
    return n;
  });
  EXPECT_TRUE(written) << path.toStdString();
  return TFileName(path);
}

// The main window's registry as far as the view asks for it.
class TRegistryWindow : public IWaveViewWindowHook
{
public:
  explicit TRegistryWindow(TActionRegistry* registry) : m_registry(registry) {}
  TActionRegistry* GetActionRegistry() const override { return m_registry; }

private:
  TActionRegistry* m_registry;
};

class TCommandHarness
{
public:
  explicit TCommandHarness(int channels = 2, qint32 format = kFormatInt16LE, frame_t frames = 44100 * 4,
                           QSize size = QSize(800, 600))
  {
    TActionRegistry::RegisterActionSeeds(kWaveNavigationCommandSeeds);
    RegisterWaveEditorActions(registry);
    const TFileName name = WriteSineWave(dir.filePath(QStringLiteral("sine.wav")), channels, format, frames);
    TAudioFile* file = TAudioFile::OpenOrDecode(nullptr, -1, name, TFileName(), false, false, nullptr, -1,
                                                kOriginOrdinary, false, nullptr, false, true, false);
    EXPECT_NE(file, nullptr);
    document = std::make_unique<TWave>(file, "sine", true);
    view = new TWaveView(nullptr, document.get());
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->resize(size);
    view->show();
    Settle();
    // The main window hands the editor's commands to the view's main control.
    registry.ConnectActions(&Main());
  }
  ~TCommandHarness()
  {
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
    delete view;
    document.reset();
    TAudioFile::DeletePendingAudioFiles();
    TActionRegistry::ClearRegisteredSeeds();
  }

  TWaveControl& Main() const { return *view->GetMainControl(); }
  TWaveControl& Secondary() const { return *view->GetSecondaryControl(); }
  TWaveScene& Scene() const { return *view->GetMainScene(); }
  TWave& Doc() const { return *document; }

  // The command's state as the framework refreshes it.
  bool Enabled(const char* key)
  {
    registry.UpdateAction(key);
    TAction* action = registry.Find(key);
    EXPECT_NE(action, nullptr) << key;
    return action && action->isEnabled();
  }
  QString Text(const char* key)
  {
    registry.UpdateAction(key);
    TAction* action = registry.Find(key);
    return action ? action->text() : QString();
  }
  void Run(const char* key) { EXPECT_TRUE(registry.TriggerAction(key)) << key; }
  TFrameRange Visible() const { return Scene().GetVisibleRange(); }
  frame_t Pixel() const { return Scene().ColumnsToSamples(1); }
  void Select(frame_t start, frame_t end, quint64 channels = 3)
  {
    Doc().SetSelection(start, end, channels, true, true);
  }

  // A box nobody expects fails the test instead of waiting for a click.
  TScopedScriptedMessages messages;
  QTemporaryDir dir;
  TActionRegistry registry{QStringLiteral("Main")};
  TRegistryWindow window{&registry};
  TScopedHook<decltype(g_waveViewWindowHook)> windowHook{g_waveViewWindowHook, &window};
  TScopedEditorPreferences preferences{NoZeroCrossings()};
  std::unique_ptr<TWave> document;
  TWaveView* view = nullptr;
};
