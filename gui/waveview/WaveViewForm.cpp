/*
 * Builds the view's widgets in code: a grid without gaps holds the splitter in row 0 and the
 * status bar in row 1. Each widget gets a Qt parent under the given view, which therefore deletes
 * them; the struct only points at them. Call setupUi() once for a view that has no layout yet.
 */
#include "gui/waveview/WaveViewForm.h"

#include "gui/waveview/TWaveControl.h"

void Ui::WaveView::setupUi(QWidget* view)
{
  // A name the caller gave is kept.
  if (view->objectName().isEmpty())
    view->setObjectName(QStringLiteral("WaveView"));
  view->resize(823, 620);
  gridLayout = new QGridLayout(view);
  gridLayout->setSpacing(0);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  m_waveControls = new TSplitter(Qt::Vertical, view);
  m_waveControls->setObjectName(QStringLiteral("m_waveControls"));
  m_topWaveControl = new TWaveControl(m_waveControls);
  m_topWaveControl->setObjectName(QStringLiteral("m_topWaveControl"));
  QSizePolicy top(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Stretch 50 against the main control's 100 asks for height in the ratio 1 to 2.
  top.setVerticalStretch(50);
  m_topWaveControl->setSizePolicy(top);
  m_waveControls->addWidget(m_topWaveControl);
  m_mainWaveControl = new TWaveControl(m_waveControls);
  m_mainWaveControl->setObjectName(QStringLiteral("m_mainWaveControl"));
  QSizePolicy main(QSizePolicy::Preferred, QSizePolicy::Preferred);
  main.setVerticalStretch(100);
  m_mainWaveControl->setSizePolicy(main);
  m_waveControls->addWidget(m_mainWaveControl);
  gridLayout->addWidget(m_waveControls, 0, 0);
  m_statusBar = new QStatusBar(view);
  m_statusBar->setObjectName(QStringLiteral("m_statusBar"));
  m_statusBar->setSizeGripEnabled(false);
  m_statusBar->setProperty("_zid_StopLayoutPropagation", true);
  gridLayout->addWidget(m_statusBar, 1, 0);
}
