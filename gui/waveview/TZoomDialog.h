#pragma once

#include "gui/appkit/TDialog.h"

class QButtonGroup;
class QDialogButtonBox;
class QRadioButton;
class TDecimalNumberEditControl;
class TTimeEditControl;

// The zoom-factor dialog: the user gives the horizontal zoom as a time
// span to show, as frames per screen point or as screen points per frame
// (the deep zoom). Closing with OK yields a new factor, or rejects when
// nothing would change. The last mode is kept for the process.
class TZoomDialog : public TDialog
{
  Q_OBJECT
public:
  enum EMode
  {
    kModeTimeSpan = 0,
    kModeFramesPerPoint = 1,
    kModePointsPerFrame = 2,
  };

  // width: the scene's width in screen points; factors are frames per point.
  TZoomDialog(QWidget* parent, int width, int sampleRate, double currentFactor, double largestFactor);
  ~TZoomDialog() override;

  // The chosen factor after an accepted close; 0 otherwise.
  double ResultFactor() const { return m_result; }
  int Mode() const;
  void SelectMode(int mode);
  TDecimalNumberEditControl* FactorEdit() const { return m_zoomFactor; }
  TTimeEditControl* TimeEdit() const { return m_time; }
  void done(int result) override;

public slots:
  void _NewMode();

private:
  void BuildForm();
  void ShowModeControls();

  double m_result = 0;
  double m_current;
  double m_largest;
  double m_initialSpanMs = 0;
  int m_sampleRate;
  int m_width;
  QButtonGroup* m_modes = nullptr;
  QRadioButton* m_zoomTimeRange = nullptr;
  QRadioButton* m_zoomSamplesPerPixel = nullptr;
  QRadioButton* m_zoomPixelsPerSample = nullptr;
  TDecimalNumberEditControl* m_zoomFactor = nullptr;
  TTimeEditControl* m_time = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};

// Runs the dialog modally; on OK the factor takes the result and the
// answer is true. The montage view uses it for its own zoom factor too.
bool ExecZoomDialog(QWidget* parent, double& factor, int width, int sampleRate, double largestFactor);
