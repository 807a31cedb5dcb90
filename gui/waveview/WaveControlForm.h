#pragma once

#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TScrollBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

class TLevelRuler;
class TWaveControl;
class TWaveScene;

namespace Ui {

// The form of a wave control: the level ruler, the scene and the vertical
// scroll bar and zoom wheel in the top row; the small buttons, the
// horizontal scroll bar and zoom wheel in the bottom row. The small buttons
// and the display-type tab bar are hidden while the waveform is the only
// display: setupBarButtons makes them, hidden, when first needed (null
// until then).
class WaveControl
{
public:
  QGridLayout* gridLayout = nullptr;
  QHBoxLayout* hboxLayout = nullptr;
  TLevelRuler* m_levelRuler = nullptr;
  TWaveScene* m_scene = nullptr;
  QVBoxLayout* vboxLayout = nullptr;
  TScrollBar* m_vertScrollBar = nullptr;
  QtThumbWheel* m_vertZoom = nullptr;
  QHBoxLayout* hboxLayout1 = nullptr;
  QToolButton* m_midSide = nullptr;
  QTabBar* m_sceneSwitches = nullptr;
  QToolButton* m_viewSettings = nullptr;
  QToolButton* m_sync = nullptr;
  TScrollBar* m_horzScrollBar = nullptr;
  QtThumbWheel* m_horzZoom = nullptr;

  void setupUi(TWaveControl* control);
  void setupBarButtons(TWaveControl* control);
  void retranslateUi(QWidget* control);
};

} // namespace Ui
