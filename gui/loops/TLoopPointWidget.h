#pragma once
// The loop-point display of the loop tweaker: the audio just before the
// loop end in its left half and the audio from the loop start in its right
// half, so that the joint of the loop shows as it will sound. Dragging a
// half moves that loop point (both with the points linked), the waveform
// following the pointer.
#include "engine/loops/TLoopTuner.h"

#include <QFrame>

#include <functional>
#include <vector>

struct TLoopPointViewOptions
{
  int zoom = 1; // frames per pixel: 1, 2, 4 or 8
  bool merge = false;
  bool overlap = true;
  bool autoZoom = true;
  bool processed = false; // the present audio instead of the unprocessed copy
  bool linked = false;
};

class TLoopPointWidget : public QFrame
{
  Q_OBJECT
public:
  explicit TLoopPointWidget(QWidget* parent = nullptr);
  ~TLoopPointWidget() override;

  // The host and the options are the dialog's; moved runs after an
  // accepted drag step.
  void SetHost(TLoopTuner* host, const TLoopPointViewOptions* options, std::function<bool()> hasLoop,
               std::function<void()> moved);
  void DropBuffers();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // Reads a view of zoom x width frames centred on the point into columns
  // (one value per column per channel); false when the read failed.
  bool ReadView(frame_t point, int width, std::vector<std::vector<float>>& columns, int& fileEndColumn);

  TLoopTuner* m_host = nullptr;
  const TLoopPointViewOptions* m_options = nullptr;
  std::function<bool()> m_hasLoop;
  std::function<void()> m_moved;
  std::vector<std::vector<float>> m_frames;
  int m_dragged = -1; // 0 the loop end, 1 the loop start
  int m_pressedX = 0;
  frame_t m_pressedEnd = 0;
  frame_t m_pressedStart = 0;
};
