#pragma once

// Audio-file documents over generated audio and views of them, shown
// offscreen and given the time to finish their start-up.

#include "foundation/core/TMemoryFile.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/file/TAudioFile.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

// A sine of the amplitude in every channel (each channel a little slower),
// or silence for amplitude 0.
inline std::unique_ptr<TWave> MakeSineDocument(int channels, qint32 format, frame_t frames,
                                               float amplitude = 0.5f, int rate = 44100)
{
  std::vector<std::vector<float>> data(static_cast<size_t>(channels));
  for (auto& channel : data)
    channel.resize(size_t(frames));
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c) {
    for (frame_t i = 0; i < frames; ++i)
      data[size_t(c)][size_t(i)] =
          amplitude * float(std::sin(2 * M_PI * (440.0 - 20 * c) * double(i) / rate));
    pointers.push_back(data[size_t(c)].data());
  }
  const TSamplePattern pattern(format, channels, true, rate);
  auto memory = std::make_unique<TMemoryFile>(frames * pattern.GetBytesPerFrame());
  ConvertFromFloat(pointers.data(), channels, frames, memory->GetData(), format);
  return std::make_unique<TWave>(TAudioFile::CreateFromMemoryFile(std::move(memory), pattern), "doc", true);
}

// Edits land exactly where the mouse or the test put them: no snapping of
// positions to zero crossings.
inline TWaveEditorPreferences NoZeroCrossings()
{
  TWaveEditorPreferences preferences;
  preferences.snapToZeroCrossing = false;
  return preferences;
}

// Lets queued start-up work (the controls' end of initialisation) run.
inline void Settle()
{
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
}

// A move with the button held, straight to the widget.
inline void MoveMouse(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
  QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, button,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

struct TViewHarness
{
  std::unique_ptr<TWave> document;
  TWaveView* view = nullptr;

  explicit TViewHarness(int channels = 2, frame_t frames = 44100 * 4, qint32 format = kFormatInt16LE,
                        QSize size = QSize(800, 600), const TWaveViewMemento* memento = nullptr)
      : TViewHarness(MakeSineDocument(channels, format, frames), size, memento)
  {
  }
  // A view of the document (one opened from a file, say).
  TViewHarness(std::unique_ptr<TWave> shown, QSize size = QSize(800, 600),
               const TWaveViewMemento* memento = nullptr)
      : document(std::move(shown))
  {
    view = new TWaveView(nullptr, document.get(), memento);
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->resize(size);
    view->show();
    Settle();
  }
  ~TViewHarness()
  {
    delete view;
    document.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  TWaveControl& Main() const { return *view->GetMainControl(); }
  TWaveControl& Secondary() const { return *view->GetSecondaryControl(); }
  TWaveScene& Scene() const { return *view->GetMainScene(); }
  TWave& Doc() const { return *document; }

  // Left-button gestures on the main scene.
  void Press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
  {
    QTest::mousePress(&Scene(), Qt::LeftButton, m, p);
  }
  void Move(QPoint p) { MoveMouse(&Scene(), p); }
  void Release(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
  {
    QTest::mouseRelease(&Scene(), Qt::LeftButton, m, p);
  }
  frame_t At(int x) const { return Scene().ColumnToSample(qint64(x)); }
  int Column(frame_t position) const { return int(Scene().SampleToColumn(position, TWaveScene::kNoClamp)); }
};
