#pragma once

// The navigation commands' view: a Wave file of sines that the test writes,
// opened as the program opens files and shown with the editor's commands
// routed to it; edits land exactly where the test puts them, and a message
// box that nobody expects fails the test instead of waiting for a click.

#include "framework/appkit/TMessageBox.h"
#include "gui/waveview/tests/WaveCommandFixtures.h"
#include "model/document/tests/WaveTestAudio.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// What must exist before the view: the file's folder and the answers to
// the editor preferences and to message boxes.
struct TSineFolder
{
  QTemporaryDir dir;
  TScopedScriptedMessages messages;
  TTestWaveEditorPreferences preferences{NoZeroCrossings()};
};

class TNavigationHarness : public TSineFolder, public TCommandHarness
{
public:
  explicit TNavigationHarness(int channels = 2, qint32 format = kFormatInt16LE, frame_t frames = 44100 * 4)
      : TCommandHarness(WaveTestAudio::OpenWaveDocument(
            WriteSineWaveFile(dir.path(), "sine.wav", channels, format, frames)))
  {
  }
  ~TNavigationHarness()
  {
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
  }

  TActionRegistry& Registry() { return window.registry; }
  QString Text(const char* key) { return Refreshed(key)->text(); }
  TFrameRange Visible() const { return Scene().GetVisibleRange(); }
  frame_t Pixel() const { return Scene().ColumnsToSamples(1); }
  // The largest sample of the file, whatever channel holds it.
  float Peak() const
  {
    float peak = 0;
    for (const std::vector<float>& channel : WaveTestAudio::ReadChannels(Doc()))
      for (float sample : channel)
        peak = std::max(peak, std::fabs(sample));
    return peak;
  }
  void Select(frame_t start, frame_t end, quint64 channels = 3)
  {
    Doc().SetSelection(start, end, channels, true, true);
  }
};
