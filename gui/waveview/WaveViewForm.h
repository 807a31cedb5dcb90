#pragma once

#include "gui/appkit/TSplitter.h"

#include <QGridLayout>
#include <QStatusBar>
#include <QVariant>

class TWaveControl;

namespace Ui {

// The form of an audio-file view: the two wave controls in a vertical
// splitter (the secondary, overview control first) over the status bar.
class WaveView
{
public:
  QGridLayout* gridLayout = nullptr;
  TSplitter* m_waveControls = nullptr;
  TWaveControl* m_mainWaveControl = nullptr;
  TWaveControl* m_topWaveControl = nullptr;
  QStatusBar* m_statusBar = nullptr;

  void setupUi(QWidget* view);
};

} // namespace Ui
