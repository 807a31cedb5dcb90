/*
 * Builds the form for a sample's key, detune, key range and velocity range, inside a scroll area,
 * with a Create button and a help button above. setupUi creates the widgets and layouts and ends
 * by calling retranslateUi, which gives them their texts; the small helpers keep the repeated
 * fields alike. Nothing is connected here and the note lists stay empty, so the user of the form
 * has to fill them and attach the behaviour.
 */
#include "gui/sampleattributes/SampleAttributesForm.h"

#include "gui/appkit/TDecimalNumberEditControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>

namespace Ui {

namespace {

// The English text is itself the lookup key within the "SampleAttributes" context. Rewording it
// loses the existing translation, and the English text is then returned unchanged.
QString Tr(const char* text)
{
  return QCoreApplication::translate("SampleAttributes", text);
}

// The user can type a note as well as pick one. NoInsert keeps typed text out of the list, so the
// entries stay those that the form's user filled in.
QComboBox* NewNoteCombo(QWidget* parent, const char* name)
{
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->setEditable(true);
  combo->setMaxVisibleItems(50);
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

TDecimalNumberEditControl* NewNumber(QWidget* parent, const char* name, int minimum, int maximum)
{
  auto* field = new TDecimalNumberEditControl(parent);
  field->setObjectName(QLatin1String(name));
  // The limits are set by property name, which the compiler can't check: a misspelt name would
  // only create a dynamic property and leave the field without its limit.
  field->setProperty("min", minimum);
  field->setProperty("max", maximum);
  return field;
}

QLabel* NewLabel(QWidget* parent, const char* name, QWidget* buddy)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  // The buddy gets the focus when the label's shortcut is used. It has to exist already, which is
  // why setupUi creates each field before its label.
  label->setBuddy(buddy);
  return label;
}

} // namespace

// Meant to be called once for a form, since a widget accepts only one layout. Widgets get their
// parent on creation, which also owns them. Qt's default tab order follows the order of creation,
// so moving these blocks about changes how the Tab key travels through the fields.
void SampleAttributes::setupUi(QWidget* form)
{
  // A name that the caller has already given is kept, so style sheets and lookups that use it go
  // on working.
  if (form->objectName().isEmpty())
    form->setObjectName(QStringLiteral("SampleAttributes"));
  form->resize(542, 264);
  gridLayout_4 = new QGridLayout(form);
  gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
  gridLayout_4->setContentsMargins(0, 0, 0, 0);
  gridLayout_4->setSpacing(0);

  scrollArea = new QScrollArea(form);
  scrollArea->setObjectName(QStringLiteral("scrollArea"));
  // The contents follow the size of the view, and scroll bars appear only when they can't shrink
  // any further.
  scrollArea->setWidgetResizable(true);
  scrollArea->setFrameShape(QFrame::NoFrame);
  // Has no parent yet; the scroll area takes ownership in setWidget near the end.
  scrollAreaWidgetContents = new QWidget();
  scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
  gridLayout_5 = new QGridLayout(scrollAreaWidgetContents);
  gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));

  // Created without a parent and adopted when it is added to gridLayout_5 below.
  gridLayout_2 = new QGridLayout();
  gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
  m_create = new QToolButton(scrollAreaWidgetContents);
  m_create->setObjectName(QStringLiteral("m_create"));
  m_create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_help = new QToolButton(scrollAreaWidgetContents);
  m_help->setObjectName(QStringLiteral("m_help"));
  // A question mark where the program has no help image.
  const QString helpImage = QStringLiteral(":/icons/help 16.png");
  if (QFile::exists(helpImage))
    m_help->setIcon(QIcon(helpImage));
  else
    m_help->setText(QStringLiteral("?"));
  m_help->setAutoRaise(true);
  gridLayout_2->addWidget(m_create, 0, 1);
  gridLayout_2->addWidget(m_help, 0, 2);
  // The stretching spacer takes the spare width of the row and keeps both buttons together on the
  // left.
  gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);

  // Holds all the value groups under one parent, so a single call can hide or disable them while
  // the Create and help buttons stay usable.
  m_sampleAttributes = new QWidget(scrollAreaWidgetContents);
  m_sampleAttributes->setObjectName(QStringLiteral("m_sampleAttributes"));
  gridLayout = new QGridLayout(m_sampleAttributes);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setContentsMargins(0, 0, 0, 0);

  m_2003 = new QGroupBox(m_sampleAttributes);
  m_2003->setObjectName(QStringLiteral("m_2003"));
  gridLayout_3 = new QGridLayout(m_2003);
  gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
  auto* formLayout_3 = new QFormLayout();
  formLayout_3->setObjectName(QStringLiteral("formLayout_3"));
  m_sampleKey = NewNoteCombo(m_2003, "m_sampleKey");
  m_2001 = NewLabel(m_2003, "m_2001", m_sampleKey);
  // Matches the help text's 50% of a semitone either way, so one step is a hundredth of a
  // semitone.
  m_sampleDetune = NewNumber(m_2003, "m_sampleDetune", -50, 50);
  m_2002 = NewLabel(m_2003, "m_2002", m_sampleDetune);
  formLayout_3->addRow(m_2001, m_sampleKey);
  formLayout_3->addRow(m_2002, m_sampleDetune);
  gridLayout_3->addLayout(formLayout_3, 0, 0);
  m_autoDetect = new QLabel(m_2003);
  m_autoDetect->setObjectName(QStringLiteral("m_autoDetect"));
  m_autoDetect->setTextFormat(Qt::RichText);
  // The label shows its text as a link. These flags let mouse and keyboard follow it, and QLabel
  // then emits linkActivated with the link's target.
  m_autoDetect->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  gridLayout_3->addWidget(m_autoDetect, 1, 0);
  // Spans two rows, so that the ranges to its right can take the upper row and a spacer the lower
  // one.
  gridLayout->addWidget(m_2003, 0, 0, 2, 1);

  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  m_2004 = new QGroupBox(m_sampleAttributes);
  m_2004->setObjectName(QStringLiteral("m_2004"));
  auto* formLayout_2 = new QFormLayout(m_2004);
  formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
  m_highKey = NewNoteCombo(m_2004, "m_highKey");
  m_2008 = NewLabel(m_2004, "m_2008", m_highKey);
  m_lowKey = NewNoteCombo(m_2004, "m_lowKey");
  m_2009 = NewLabel(m_2004, "m_2009", m_lowKey);
  formLayout_2->addRow(m_2008, m_highKey);
  formLayout_2->addRow(m_2009, m_lowKey);
  horizontalLayout->addWidget(m_2004);

  m_2005 = new QGroupBox(m_sampleAttributes);
  m_2005->setObjectName(QStringLiteral("m_2005"));
  auto* formLayout = new QFormLayout(m_2005);
  formLayout->setObjectName(QStringLiteral("formLayout"));
  // The upper limit starts at 1 and the lower one at 0. The fields know nothing of each other, so
  // a low value above the high one is not prevented here.
  m_highVelocity = NewNumber(m_2005, "m_highVelocity", 1, 127);
  m_2006 = NewLabel(m_2005, "m_2006", m_highVelocity);
  m_lowVelocity = NewNumber(m_2005, "m_lowVelocity", 0, 127);
  m_2007 = NewLabel(m_2005, "m_2007", m_lowVelocity);
  formLayout->addRow(m_2006, m_highVelocity);
  formLayout->addRow(m_2007, m_lowVelocity);
  horizontalLayout->addWidget(m_2005);
  gridLayout->addLayout(horizontalLayout, 0, 1);
  // Takes the spare height under the two range groups and keeps them at the top.
  gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);

  // Covers columns 0 to 3, the full width of the button row above, including its spacer.
  gridLayout_2->addWidget(m_sampleAttributes, 1, 0, 1, 4);
  gridLayout_5->addLayout(gridLayout_2, 0, 0);
  widget = new QWidget(scrollAreaWidgetContents);
  widget->setObjectName(QStringLiteral("widget"));
  widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  gridLayout_5->addWidget(widget, 0, 1, 2, 1);
  widget_2 = new QWidget(scrollAreaWidgetContents);
  widget_2->setObjectName(QStringLiteral("widget_2"));
  widget_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  gridLayout_5->addWidget(widget_2, 1, 0);
  // The fillers take the room the controls leave.
  gridLayout_5->setRowStretch(1, 1);
  gridLayout_5->setColumnStretch(1, 1);

  // Comes after the layout was installed on the contents, as QScrollArea requires for the contents
  // to show properly.
  scrollArea->setWidget(scrollAreaWidgetContents);
  gridLayout_4->addWidget(scrollArea, 0, 0);
  retranslateUi(form);
}

// Sets texts only and leaves entered values alone, so it can be called again after a change of
// language. It needs the widgets that setupUi creates.
void SampleAttributes::retranslateUi(QWidget*)
{
  m_2003->setTitle(Tr("Tune"));
  m_2001->setText(Tr("Key"));
  m_sampleKey->setWhatsThis(Tr("This specifies which key will trigger the sound at its basic pitch."));
  m_2002->setText(Tr("Detune"));
  m_sampleDetune->setWhatsThis(Tr(
      "This specifies whether the sample should be played back at a slightly different pitch. The range is "
      "+/-50% of a semitone, which translates into a quarter tone in each direction."));
  // The target "detect" stays outside the translated part, so whoever handles the link gets the
  // same word in every language.
  m_autoDetect->setText(QStringLiteral("<a href=\"detect\">%1</a>").arg(Tr("Detect from Audio Selection")));
  m_autoDetect->setWhatsThis(
      Tr("This will detect the pitch from an audio selection. For this to work "
         "accurately, make sure that the selected range contains a clearly defined pitch."));
  m_2004->setTitle(Tr("Key Range"));
  m_2008->setText(Tr("High"));
  m_2009->setText(Tr("Low"));
  // High and low share one explanation, translated once; the velocity fields below do the same.
  const QString keyRange =
      Tr("If a sample is part of a multi-sample key map, you can specify the key range for "
         "the sample (i.e. which keys should be able to play it).");
  m_highKey->setWhatsThis(keyRange);
  m_lowKey->setWhatsThis(keyRange);
  m_2005->setTitle(Tr("Velocity Range"));
  m_2006->setText(Tr("High"));
  m_2007->setText(Tr("Low"));
  const QString velocityRange = Tr(
      "If a sample is part of a multi-sample key map with velocity switchable samples, you can specify the "
      "velocity range for the sample (i.e. the minimum and maximum velocity values that should trigger the "
      "sample).");
  m_highVelocity->setWhatsThis(velocityRange);
  m_lowVelocity->setWhatsThis(velocityRange);
  // Only the explanation is set here, because the button's icon or question mark was chosen in
  // setupUi and doesn't depend on the language.
  m_help->setWhatsThis(Tr("Help about this window."));
  m_create->setText(Tr("Create"));
  m_create->setWhatsThis(Tr("Create sample attributes for this Audio File."));
}

} // namespace Ui
