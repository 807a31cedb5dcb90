/*
 * Builds the child widgets of a wave control and lays them out as two rows of a grid. The work
 * comes in two stages: setupUi makes what is there from the start, and setupBarButtons later puts
 * the small buttons at the front of the bottom row, reaching it through the stored hboxLayout1.
 * Both end with retranslateUi, which sets the texts of whatever exists by then. The widgets belong
 * to the control through Qt's parent relation, so the form deletes nothing and its pointers are
 * valid only while the control lives.
 */
#include "gui/waveview/WaveControlForm.h"

#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/WaveViewIcons.h"

#include <QCoreApplication>

void Ui::WaveControl::setupUi(TWaveControl* control)
{
  // A name the control already carries is kept; the default goes only to an unnamed one.
  if (control->objectName().isEmpty())
    control->setObjectName(QStringLiteral("WaveControl"));
  control->resize(1031, 527);
  gridLayout = new QGridLayout(control);
  gridLayout->setSpacing(0);
  gridLayout->setContentsMargins(0, 0, 0, 0);

  // Made without a parent: addLayout below hands the row to the grid, which then owns it.
  hboxLayout = new QHBoxLayout();
  hboxLayout->setSpacing(0);
  m_levelRuler = new TLevelRuler(control);
  m_levelRuler->setObjectName(QStringLiteral("m_levelRuler"));
  m_levelRuler->setMinimumSize(32, 16);
  hboxLayout->addWidget(m_levelRuler);
  m_scene = new TWaveScene(control, control);
  m_scene->setObjectName(QStringLiteral("m_scene"));
  hboxLayout->addWidget(m_scene);
  vboxLayout = new QVBoxLayout();
  vboxLayout->setSpacing(1);
  // The setter takes all four sides at once, so the present margins are read and passed back to
  // change just the bottom one.
  const QMargins margins = vboxLayout->contentsMargins();
  vboxLayout->setContentsMargins(margins.left(), margins.top(), margins.right(), 1);
  m_vertScrollBar = new TScrollBar(Qt::Vertical, control);
  m_vertScrollBar->setObjectName(QStringLiteral("m_vertScrollBar"));
  vboxLayout->addWidget(m_vertScrollBar);
  m_vertZoom = new QtThumbWheel(Qt::Vertical, control);
  m_vertZoom->setObjectName(QStringLiteral("m_vertZoom"));
  m_vertZoom->setMaximumSize(30, 72);
  // Turning the wheel with the mouse leaves the keyboard focus where it was.
  m_vertZoom->setFocusPolicy(Qt::NoFocus);
  vboxLayout->addWidget(m_vertZoom);
  hboxLayout->addLayout(vboxLayout);
  gridLayout->addLayout(hboxLayout, 0, 0);

  hboxLayout1 = new QHBoxLayout();
  hboxLayout1->setSpacing(1);
  const QMargins bottom = hboxLayout1->contentsMargins();
  hboxLayout1->setContentsMargins(bottom.left(), bottom.top(), 2, bottom.bottom());
  m_horzScrollBar = new TScrollBar(Qt::Horizontal, control);
  m_horzScrollBar->setObjectName(QStringLiteral("m_horzScrollBar"));
  hboxLayout1->addWidget(m_horzScrollBar);
  m_horzZoom = new QtThumbWheel(Qt::Horizontal, control);
  m_horzZoom->setObjectName(QStringLiteral("m_horzZoom"));
  m_horzZoom->setMaximumSize(72, 30);
  m_horzZoom->setFocusPolicy(Qt::NoFocus);
  hboxLayout1->addWidget(m_horzZoom);
  gridLayout->addLayout(hboxLayout1, 1, 0);

  // The control connects its children by hand: it has no slots named after them.
  retranslateUi(control);
}

// Needs setupUi first, and runs once per control: another call would add a second set of buttons
// to the row and lose the pointers to the first.
void Ui::WaveControl::setupBarButtons(TWaveControl* control)
{
  // Hidden before they join the row of a control that may be showing.
  m_midSide = new QToolButton(control);
  m_midSide->hide();
  m_midSide->setObjectName(QStringLiteral("m_midSide"));
  m_midSide->setMinimumWidth(28);
  m_midSide->setIcon(WaveViewResourceIcon(QStringLiteral(":/icons/left_right 12.png")));
  m_midSide->setCheckable(true);
  m_midSide->setAutoRaise(true);
  // Positions 0 to 3 keep the new widgets ahead of the existing ones: the scroll bar moves from 0
  // to 4, the zoom wheel from 1 to 5.
  hboxLayout1->insertWidget(0, m_midSide);
  m_sceneSwitches = new QTabBar(control);
  m_sceneSwitches->hide();
  m_sceneSwitches->setObjectName(QStringLiteral("m_sceneSwitches"));
  m_sceneSwitches->setMinimumWidth(50);
  hboxLayout1->insertWidget(1, m_sceneSwitches);
  m_viewSettings = new QToolButton(control);
  m_viewSettings->hide();
  m_viewSettings->setObjectName(QStringLiteral("m_viewSettings"));
  m_viewSettings->setIcon(WaveViewResourceIcon(QStringLiteral(":/icons/settings 12.png")));
  m_viewSettings->setAutoRaise(true);
  hboxLayout1->insertWidget(2, m_viewSettings);
  m_sync = new QToolButton(control);
  m_sync->hide();
  m_sync->setObjectName(QStringLiteral("m_sync"));
  m_sync->setIcon(WaveViewResourceIcon(QStringLiteral(":/icons/switch_vertical 12.png")));
  m_sync->setCheckable(true);
  m_sync->setAutoRaise(true);
  hboxLayout1->insertWidget(3, m_sync);
  // The call in setupUi came before these buttons existed, so their texts are set now.
  retranslateUi(control);
}

void Ui::WaveControl::retranslateUi(QWidget*)
{
  const char* context = "WaveControl";
  m_vertZoom->setToolTip(QCoreApplication::translate(context, "Vertical Zoom"));
  m_horzZoom->setToolTip(QCoreApplication::translate(context, "Horizontal Zoom"));
  // One pointer answers for all the small widgets, since setupBarButtons makes them together
  // before it calls here.
  if (!m_midSide)
    return;
  const QString settings = QCoreApplication::translate(context, "View settings");
  const QString settingsHelp = QCoreApplication::translate(
      context, "This opens a different dialog according to the selected display type.");
  m_midSide->setToolTip(settings);
  m_midSide->setWhatsThis(settingsHelp);
  m_viewSettings->setToolTip(settings);
  m_viewSettings->setWhatsThis(settingsHelp);
  m_sync->setToolTip(QCoreApplication::translate(context, "Synchronize top and bottom views"));
  m_sync->setWhatsThis(QCoreApplication::translate(
      context, "When activated, the top and bottom views automatically display the same audio range."));
}
