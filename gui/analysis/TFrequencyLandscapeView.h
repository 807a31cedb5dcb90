#pragma once
// The window of a 3D frequency analysis: the landscape of its slices in
// perspective, time along one horizontal axis, frequency along the other,
// height and colour for the level. A wheel turns it about the vertical axis
// (a double click sets it back to 30 degrees); the options button opens
// "3D Analysis Options", whose range analyses the file again while it is
// open. The options and the window's place are kept for the next view.
#include "engine/analysis/FrequencyLandscape.h"
#include "gui/analysis/FrequencyLandscapeOptions.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QDial;
class QPushButton;
class TWave;

class TFrequencyLandscapeView : public QWidget
{
  Q_OBJECT
public:
  enum EColorStyle
  {
    kBlackAndWhite = 0,
    kGrayscale = 1,
    kColors = 2
  };

  TFrequencyLandscapeView(QWidget* parent, std::unique_ptr<Spectrum3dData> analysis, const QString& title,
                          TWave* document);
  ~TFrequencyLandscapeView() override;

  const Spectrum3dData& Analysis() const { return *m_analysis; }
  int ViewAngle() const { return m_viewAngle; }
  QDial* AngleWheel() const { return m_wheel; }
  QPushButton* OptionsButton() const { return m_optionsButton; }
  int ColorStyle() const { return m_colorStyle; }
  int Background() const { return m_background; }
  int HeightScale() const { return m_heightScale; }
  // The colour of a value on the scale red (0), yellow (200), green (400),
  // cyan (600), blue (800), magenta (1000).
  static quint32 SpectrumColor(int value);
  // Whether the first label of an axis is put to the left of its point:
  // when a point far out from the grid, across the axis from the start of
  // the label line, lies to the left of that start on the screen, a label
  // to its right would run into the grid. Not at angles of 0 and 180
  // degrees, where the axes lie across the screen.
  static bool PutsFirstLabelToTheLeft(QPointF lineStart, QPointF farOut, int angle);
  // The landscape as it is painted, at the size.
  QImage Render(QSize size) const;

  // Takes the options the dialog left: the range (analysed again while
  // the file is open), the heights, the colours and the background.
  void ApplyOptions(const TFrequencyLandscapeOptions& options);

public slots:
  void _Update();
  void _EditFreq();
  void _NewAngle(int angle);
  void _ResetAngle();
  void _NewPointOfViewX(int x);
  void _NewPointOfViewY(int y);
  void _NewPointOfViewZ(int z);

protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void PaintLandscape(QPainter& painter, QSize size) const;
  void UpdateRangeButton();

  int m_colorStyle = kColors;
  int m_background = 0;  // 0 black, 1 white
  int m_heightScale = 0; // 0 linear, 1 decibels
  int m_viewAngle = 30;
  int m_pointOfView[3] = {60, 100, 200};
  std::unique_ptr<Spectrum3dData> m_analysis;
  QDial* m_wheel;
  QPushButton* m_optionsButton;
  QPointer<TWave> m_document;
};

// Analyses the file's process range and opens a view of it; nothing when
// the analysis is cancelled or fails (the failure is shown).
void ShowSpectrum3d(QWidget* parent, TWave& document);
