#pragma once
// An envelope editor over the selected range of an active audio file in
// memory, with the mouse driven through the scene's own events and the
// pixel positions worked out from the scene's layout and zoom.
#include "gui/appkit/TView.h"
#include "gui/envelopeeditor/TVerticalRulerControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeScene.h"
#include "model/document/TWaveSignaler.h"
#include "model/document/tests/WaveTestAudio.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

inline float EditorTestSample(int channel, frame_t frame)
{
  return float(0.6 * std::sin(double(frame) * 0.05 + channel));
}

class EnvelopeEditorFixture : public ::testing::Test
{
protected:
  // A 4000-frame file with frames 1000 ... 2999 selected, and one envelope
  // of the function over them.
  explicit EnvelopeEditorFixture(int channels = 1, qint32 function = kEnvelopePan, int mode = 1)
  {
    m_wave = WaveTestAudio::MakeWave(channels, 4000, EditorTestSample);
    m_view = std::make_unique<TView>(m_wave.get());
    m_wave->SetSelection(1000, 2999, channels == 2 ? 3 : 1, false, false);
    TWaveSignaler::Instance().SetActiveView(m_view.get());
    m_envelopes.resize(1);
    m_envelopes[0].SetFunction(function);
    m_envelopes[0].InitFlatPoints(1999);
    m_control.resize(700, 353);
    m_control.AttachWave(&m_envelopes, mode);
    m_control.show();
    Paint();
  }
  ~EnvelopeEditorFixture() override { TWaveSignaler::Instance().SetActiveView(nullptr); }

  TWaveEnvelopeScene& Scene() { return *m_control.Scene(); }
  TEnvelope& Envelope(int i = 0) { return m_envelopes[size_t(i)]; }
  // Offscreen widgets paint only when grabbed.
  void Paint() { (void)Scene().grab(); }

  // Where a frame of the range (counted from its start) and a value lie.
  QPoint At(double frame, double value, int envelope = 0)
  {
    const int x = Scene().Layout().left + int(Scene().Zoom().SampleToPixel(qint64(frame)));
    return QPoint(x, Scene().LaneOf(envelope).ValueToY(value));
  }
  QPoint AtPoint(int index, int envelope = 0)
  {
    const TEnvelopePoint& p = Envelope(envelope).Points()[size_t(index)];
    return At(p.position, p.value, envelope);
  }
  double ValueAtY(int y, int envelope = 0) { return Scene().LaneOf(envelope).YToValue(y); }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
  {
    QMouseEvent event(type, at, Scene().mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(&Scene(), &event);
  }
  void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
  }
  void Release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    Send(QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
    Paint();
  }
  void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    Press(at, modifiers);
    Release(at, modifiers);
  }
  void DoubleClick(QPoint at)
  {
    Click(at);
    Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::NoModifier);
    Release(at);
  }
  // Press, moves in steps to the end point, release.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    Press(from, modifiers);
    for (int i = 1; i <= 4; ++i)
      Send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton, modifiers);
    Release(to, modifiers);
  }
  void Hover(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoModifier); }

  std::vector<bool> Selection(int envelope = 0)
  {
    std::vector<bool> selected;
    for (const TEnvelopePoint& p : Envelope(envelope).Points())
      selected.push_back(p.IsSelected());
    return selected;
  }
  // Adds inner points at the frames with the values, without an undo step.
  void AddPoints(std::initializer_list<std::pair<double, float>> points, int envelope = 0)
  {
    for (const auto& [frame, value] : points)
      Envelope(envelope).InsertPoint(frame, 0, value);
    m_control.Invalidate();
    Paint();
  }

  std::unique_ptr<TWave> m_wave;
  std::unique_ptr<TView> m_view;
  TEnvelopeSet m_envelopes;
  TWaveEnvelopeControl m_control;
};
