#pragma once

// The editor's commands run as the main window runs them: through a real
// action registry with the application's command and menu tables, routed
// to the main pane of a view (or its second pane when the triggering asks
// for it), over documents opened from Wave files the test writes.

#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "gui/widgets/TTimeFormatSupplier.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"

#include <QDir>
#include <QSignalSpy>

#include <cmath>
#include <memory>
#include <vector>

// Every box, answered with its default button and kept for the test to read;
// a save-file selection takes the next name of saveAs (cancelled without one).
class TRecordingMessages : public IMessagePresenter
{
public:
  TMessageAnswer Present(const TMessageRequest& request) override
  {
    requests.push_back(request);
    if (request.kind == EMessageKind::kSaveFile && !saveAs.isEmpty())
      return {kMessageOk, false, {saveAs.takeFirst()}};
    return {request.defaultButton, false, {}};
  }
  QStringList Texts() const
  {
    QStringList texts;
    for (const TMessageRequest& request : requests)
      texts << request.text;
    return texts;
  }

  std::vector<TMessageRequest> requests;
  QStringList saveAs;

private:
  TScopedHook<decltype(g_messagePresenter)> m_installed{g_messagePresenter, this};
};

// The main window as the view sees it: its registry and its time-format
// announcements.
class TCommandWindow : public IWaveViewWindow
{
public:
  TCommandWindow()
  {
    static const bool registered = [] {
      RegisterShellActionSeeds();
      RegisterShellMenuSeeds();
      return true;
    }();
    Q_UNUSED(registered);
  }
  TActionRegistry* GetActionRegistry() const override { return const_cast<TActionRegistry*>(&registry); }
  TTimeFormatNotifier* GetTimeFormatNotifier() const override
  {
    return const_cast<TTimeFormatNotifier*>(&notifier);
  }

  TActionRegistry registry{"test"};
  TTimeFormatNotifier notifier{nullptr};

private:
  TScopedWaveViewWindow m_installed{*this};
};

// The main window, there before the view is made and gone after it.
struct TCommandWindowHolder
{
  TCommandWindow window;
};

// A view over a document, with the audio-file editor's commands routed to it.
struct TCommandHarness : TCommandWindowHolder, TViewHarness
{
  explicit TCommandHarness(std::unique_ptr<TWave> wave, QSize size = QSize(800, 600))
      : TViewHarness(std::move(wave), size)
  {
    RegisterWaveEditorActions(window.registry);
    window.registry.SetTargetLookup([this](const TAction& action, const QVariant& data) -> QObject* {
      return view->EditPaneReceiver(data.toInt() == 1 ? 1 : 0, action.Key());
    });
  }

  TAction* Refreshed(const char* key)
  {
    TAction* action = window.registry.CreateAction(key);
    window.registry.UpdateAction(key);
    return action;
  }
  bool Enabled(const char* key) { return Refreshed(key)->isEnabled(); }
  bool Checked(const char* key) { return Refreshed(key)->isChecked(); }
  bool Run(const char* key, const QVariant& data = QVariant())
  {
    window.registry.CreateAction(key);
    return window.registry.TriggerAction(key, data);
  }
};

// A Wave file of sines (each channel its own pitch, amplitude 0.6) in the
// folder; the name of the file, empty when it could not be written.
inline QString WriteSineWaveFile(const QString& folder, const QString& name, int channels, qint32 format,
                                 frame_t frames, int rate = 44100)
{
  const QString path = QDir(folder).filePath(name);
  const auto sine = [rate](int c, frame_t i) {
    return float(0.6 * std::sin(2 * M_PI * (440.0 + 110 * c) * double(i) / rate));
  };
  return WaveTestAudio::WriteGeneratedWave(path, channels, format, frames, sine, rate) ? path : QString();
}

// The channel count and sample format of a test's Wave file.
struct TWaveFileCase
{
  int channels;
  qint32 format;
};

// A view over a Wave file of sines written into the folder as "take.wav"
// (its name into name when asked); null when the file cannot be made.
inline std::unique_ptr<TCommandHarness> OpenCommandHarness(const QString& folder, const TWaveFileCase& file,
                                                           frame_t frames, QString* name = nullptr)
{
  const QString written = WriteSineWaveFile(folder, "take.wav", file.channels, file.format, frames);
  std::unique_ptr<TWave> document = written.isEmpty() ? nullptr : WaveTestAudio::OpenWaveDocument(written);
  if (!document)
    return nullptr;
  if (name)
    *name = written;
  return std::make_unique<TCommandHarness>(std::move(document));
}
