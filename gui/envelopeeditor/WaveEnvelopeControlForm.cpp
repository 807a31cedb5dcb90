/*
 * Builds the widgets of the envelope editor in code: a row of tool buttons and an information
 * label above a framed panel that holds the ruler and the scene. setupUi creates the widgets, has
 * retranslateUi fill in the texts and then connects the buttons to slots of the scene, so a click
 * goes straight to the scene. It has to run first, because retranslateUi and Buttons use the
 * pointers it sets. The form holds plain pointers; the widgets belong to their Qt parents and are
 * deleted with them.
 */
#include "gui/envelopeeditor/WaveEnvelopeControlForm.h"

#include "framework/appkit/TTranslator.h"
#include "gui/envelopeeditor/TVerticalRulerControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeScene.h"

#include <QCoreApplication>
#include <QIcon>
#include <QSpacerItem>

namespace {

// The parent owns the button. The object name passed in repeats the member's name, so that the
// widget can be found by it at run time.
QToolButton* NewButton(QWidget* parent, const char* name, const char* icon, bool checkable = false)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setIcon(QIcon(QLatin1String(icon)));
  button->setCheckable(checkable);
  return button;
}

// A separator for the button row. The height limit of 16 pixels keeps the line from growing with
// the row, and the minimum width of 10 leaves some space on both sides of it.
QFrame* NewLine(QWidget* parent, const char* name)
{
  auto* line = new QFrame(parent);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setMinimumWidth(10);
  line->setMaximumHeight(16);
  return line;
}

// Looks the text up in the context "WaveEnvelopeControl" and then replaces the tokens in the
// result. The English text is the key of the lookup, so rewording it at a call loses its
// translation, and with no translation found the English text itself is used.
QString Tr(const char* text)
{
  // The tokens are replaced here too: without the application's translator
  // (a dialog shown in a tool) the keys still read as keys.
  return TTranslator::ReplaceTokenVariables(QCoreApplication::translate("WaveEnvelopeControl", text));
}

} // namespace

namespace Ui {

// Meant to run once for a widget that has no layout yet. The widgets come first, then the texts,
// then the connections, since the later parts use the pointers set by the earlier ones.
void WaveEnvelopeControl::setupUi(QWidget* widget)
{
  // A name the caller has already given is kept.
  if (widget->objectName().isEmpty())
    widget->setObjectName(QStringLiteral("WaveEnvelopeControl"));
  // A starting size only; a layout or a later resize around the widget may change it.
  widget->resize(700, 353);
  gridLayout = new QGridLayout(widget);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setHorizontalSpacing(0);
  gridLayout->setVerticalSpacing(4);
  gridLayout->setContentsMargins(0, 0, 0, 0);

  // Created without a parent, because addLayout below hands the row to the grid, which then owns
  // it.
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  horizontalLayout->setSpacing(2);
  m_undo = NewButton(widget, "m_undo", ":/icons/undo 16.png");
  m_redo = NewButton(widget, "m_redo", ":/icons/redo 16.png");
  line = NewLine(widget, "line");
  m_deselectPoints = NewButton(widget, "m_deselectPoints", ":/icons/deselect_points 16.png");
  m_deleteSelectedPoints = NewButton(widget, "m_deleteSelectedPoints", ":/icons/delete_sel_points 16.png");
  m_resetSelectedPoints = NewButton(widget, "m_resetSelectedPoints", ":/icons/reset 16.png");
  m_resetWholeEnvelope = NewButton(widget, "m_resetWholeEnvelope", ":/icons/reset_all_points 16.png");
  line_2 = NewLine(widget, "line_2");
  m_flipVertically = NewButton(widget, "m_flipVertically", ":/icons/switch_vertical 16.png");
  m_flipHorizontally = NewButton(widget, "m_flipHorizontally", ":/icons/switch_horizontal 16.png");
  line_3 = NewLine(widget, "line_3");
  // The one checkable button of the row. Qt flips its checked state on a click before it emits
  // clicked, so the state has to be brought in line with the envelopes when the command ends
  // differently.
  m_smoothEnvelope = NewButton(widget, "m_smoothEnvelope", ":/icons/smooth_env 16.png", true);
  line_4 = NewLine(widget, "line_4");
  m_infoText = new QLabel(widget);
  m_infoText->setObjectName(QStringLiteral("m_infoText"));
  // An explicit minimum takes the place of the label's own, which is the width of its text. A long
  // information text is therefore cut off instead of forcing the whole editor wider.
  m_infoText->setMinimumWidth(5);
  // The order here is the order on screen from left to right. Buttons() repeats it without the
  // lines and the label, so a button added here belongs there too.
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_undo, m_redo, line, m_deselectPoints, m_deleteSelectedPoints,
                                       m_resetSelectedPoints, m_resetWholeEnvelope, line_2, m_flipVertically,
                                       m_flipHorizontally, line_3, m_smoothEnvelope, line_4, m_infoText})
    horizontalLayout->addWidget(w);
  // Takes up the spare width, so that the buttons stay together at the left when the editor grows.
  horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  gridLayout->addLayout(horizontalLayout, 0, 0);

  frame = new QFrame(widget);
  frame->setObjectName(QStringLiteral("frame"));
  frame->setFrameShape(QFrame::StyledPanel);
  horizontalLayout_2 = new QHBoxLayout(frame);
  horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
  horizontalLayout_2->setSpacing(0);
  horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
  m_verticalRuler = new TVerticalRulerControl(frame);
  m_verticalRuler->setObjectName(QStringLiteral("m_verticalRuler"));
  // A fixed horizontal policy keeps the ruler at its preferred width, at least 40 pixels, and
  // leaves the remaining width to the scene.
  m_verticalRuler->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_verticalRuler->setMinimumSize(40, 100);
  horizontalLayout_2->addWidget(m_verticalRuler);
  m_envelopeScene = new TWaveEnvelopeScene(frame);
  m_envelopeScene->setObjectName(QStringLiteral("m_envelopeScene"));
  QSizePolicy scenePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  scenePolicy.setVerticalStretch(1);
  m_envelopeScene->setSizePolicy(scenePolicy);
  m_envelopeScene->setMinimumSize(100, 100);
  // Without tracking Qt delivers mouse moves only while a button is held, and the cursor shape and
  // the information text could not follow a hovering mouse.
  m_envelopeScene->setMouseTracking(true);
  horizontalLayout_2->addWidget(m_envelopeScene);
  gridLayout->addWidget(frame, 1, 0);

  // Comes after the last widget is created, because it uses the buttons and the scene without a
  // null check.
  retranslateUi(widget);

  QObject::connect(m_undo, &QToolButton::clicked, m_envelopeScene, &TWaveEnvelopeScene::_Undo);
  QObject::connect(m_redo, &QToolButton::clicked, m_envelopeScene, &TWaveEnvelopeScene::_Redo);
  QObject::connect(m_deselectPoints, &QToolButton::clicked, m_envelopeScene,
                   &TWaveEnvelopeScene::_DeselectPoints);
  QObject::connect(m_deleteSelectedPoints, &QToolButton::clicked, m_envelopeScene,
                   &TWaveEnvelopeScene::_DeleteSelectedPoints);
  QObject::connect(m_resetSelectedPoints, &QToolButton::clicked, m_envelopeScene,
                   &TWaveEnvelopeScene::_ResetSelectedPoints);
  QObject::connect(m_resetWholeEnvelope, &QToolButton::clicked, m_envelopeScene,
                   &TWaveEnvelopeScene::_ResetWholeEnvelope);
  QObject::connect(m_flipVertically, &QToolButton::clicked, m_envelopeScene,
                   &TWaveEnvelopeScene::_FlipVertically);
  QObject::connect(m_flipHorizontally, &QToolButton::clicked, m_envelopeScene,
                   &TWaveEnvelopeScene::_FlipHorizontally);
  // clicked comes from the user or from click(), not from setChecked(), so code can update the
  // check mark without running the command again.
  QObject::connect(m_smoothEnvelope, &QToolButton::clicked, m_envelopeScene,
                   &TWaveEnvelopeScene::_SmoothEnvelope);
}

// Sets texts and nothing else, so it can be called again after a change of language. The
// information label is left alone, as its text depends on the mouse.
void WaveEnvelopeControl::retranslateUi(QWidget*)
{
  m_undo->setToolTip(Tr("Undo the Last Operation"));
  m_redo->setToolTip(Tr("Redo the Last Undone Operation"));
  m_deselectPoints->setToolTip(Tr("Deselect the Envelope Points"));
  m_deleteSelectedPoints->setToolTip(Tr("Delete the Selected Envelope Points"));
  m_resetSelectedPoints->setToolTip(Tr("Reset the Selected Envelope Points"));
  m_resetWholeEnvelope->setToolTip(Tr("Reset the Whole Envelope"));
  m_flipVertically->setToolTip(Tr("Flip the Envelope Around the Horizontal Axis"));
  m_flipHorizontally->setToolTip(Tr("Reverse the Envelope Time Sequence"));
  m_smoothEnvelope->setToolTip(Tr("Toggle the Envelope Smoothing"));
  // The adjacent literals form one string and one translation key, so an edit to any piece changes
  // the key of the whole help text. $CtrlKey$ and $ShiftKey$ are replaced by Tr after the lookup,
  // so a translation has to keep these tokens.
  m_envelopeScene->setWhatsThis(Tr(
      "<ul><li>Create and erase points by <b>double-clicking</b>.</li>\n<li>Select points by clicking on "
      "them. "
      "By pressing the $CtrlKey$ when clicking, you can select more than one point and later move them "
      "together. Selected points don't have to be contiguous.\nYou can also click and drag anywhere in the "
      "panel to create a selection rectangle around the desired envelope points.\n<li>You can drag any "
      "segment to move the whole envelope curve up and down.\n<li>You can drag a single segment "
      "<b>vertically</b> by pressing the $CtrlKey$ and moving the segment up and down.\n<li>You can drag a "
      "single segment <b>horizontally</b> by pressing both the $CtrlKey$ and $ShiftKey$ and moving the "
      "segment left and right.</ul>"));
}

// A new vector of pointers the caller does not own. Before setupUi has run, the entries are null.
std::vector<QToolButton*> WaveEnvelopeControl::Buttons() const
{
  return {m_undo,
          m_redo,
          m_deselectPoints,
          m_deleteSelectedPoints,
          m_resetSelectedPoints,
          m_resetWholeEnvelope,
          m_flipVertically,
          m_flipHorizontally,
          m_smoothEnvelope};
}

} // namespace Ui
