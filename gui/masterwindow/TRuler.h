#pragma once

#include <QWidget>

namespace MasterSection {

class TLevelSliderHost;

// The dB marks beside the faders, at the rows the shared scale placed for
// the current fader height; major marks are long and, with labels, named.
class TRuler : public QWidget
{
  Q_OBJECT

public:
  enum EAlignment
  {
    kTicksLeft = 1,
    kTicksRight = 2,
    kCentred = 132
  };
  TRuler(QWidget* parent, bool withLabels, int alignment);

  void SetAlignment(int alignment);
  int Alignment() const { return m_alignment; }
  int TickLength() const { return m_tickLength; }
  // Whether a mark of that level (hundredths of a dB) is a major one.
  static bool IsMajorMark(int hundredths);
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int m_alignment;
  bool m_withLabels;
  int m_tickLength;
  TLevelSliderHost* m_host;
};

} // namespace MasterSection
