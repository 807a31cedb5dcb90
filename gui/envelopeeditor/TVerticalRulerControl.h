#pragma once

#include <QFrame>
#include <QString>

#include <vector>

class TWaveEnvelopeControl;

// The vertical axis of the envelope editor: labels in the unit of the
// editor's mode beside the scene, with the zero line where the scene's
// layout puts it. Main thread.
class TVerticalRulerControl : public QFrame
{
  Q_OBJECT
public:
  explicit TVerticalRulerControl(QWidget* parent = nullptr);

  // The value at the top of the ruler. A change repaints the ruler and
  // marks the scene's curves dirty.
  void SetScale(double scale);
  double GetScale() const { return m_scale; }
  void SetControl(TWaveEnvelopeControl* control) { m_control = control; }
  // 0 semitones, 1 level, 2 pan ratio, 3 percentage, 4 one-sided percentage.
  void SetMode(int mode);
  int GetMode() const { return m_mode; }
  // The y of the zero line; 0 puts it in the middle of the envelope area.
  // Repaints when it changed.
  void SetZeroLine(int y);
  int GetZeroLine() const { return m_zeroLine; }

  // One label as painted: its text, the y of its tick and of the short tick
  // half a step nearer the zero line (-1 when it has none).
  struct TLabel
  {
    QString text;
    int y = 0;
    int halfTickY = -1;
  };
  std::vector<TLabel> Labels() const;

  // Wide enough for the labels of the mode and scale at any height.
  QSize sizeHint() const override;

public slots:
  void _SetScale(double range);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int SceneFrameWidth() const;

  double m_scale = 1.0;
  TWaveEnvelopeControl* m_control = nullptr;
  int m_zeroLine = 0;
  int m_mode = 0;
};
