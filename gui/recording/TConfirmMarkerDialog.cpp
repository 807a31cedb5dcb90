/*
 * Asks for the name of a new marker and for how far before the command it is to be placed. The
 * constructor builds the form, then fills in the given name or, with automatic naming on and no
 * name given, a default one from _AutoNaming(). SaveData() copies the controls back into the
 * members and keeps the state of the naming button, which the next dialog starts from.
 */
#include "gui/recording/TConfirmMarkerDialog.h"

#include "engine/recording/TRecordConfig.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/document/MarkersUiSettings.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("RecordConfirmMarker", text);
}

// Qt::Sheet makes the dialog slide out of its parent window on macOS; the hints ask for a title
// bar with system menu, help and close buttons.
constexpr Qt::WindowFlags kSheetFlags = Qt::Sheet | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint;

} // namespace

TConfirmMarkerDialog::TConfirmMarkerDialog(QWidget* parent, const QString& name, int type, int offsetMs,
                                           QSharedPointer<TContextualVariableSet> context)
    : TDialog(parent, kSheetFlags), m_context(std::move(context)), m_nameValue(name), m_offsetMs(offsetMs),
      m_type(type)
{
  // Must come first: the lines below use the controls it creates.
  SetUpForm();
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  connect(m_autoNaming, &QToolButton::clicked, this, &TConfirmMarkerDialog::_AutoNaming);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // setChecked() does not emit clicked, so this does not run _AutoNaming(); the branch below calls
  // it itself. A given name is kept even with automatic naming on, and an empty one stays empty
  // when it is off.
  m_autoNaming->setChecked(IsAutoMarkerNaming());
  if (!name.isEmpty() || !IsAutoMarkerNaming())
    m_name->setText(name);
  else
    _AutoNaming(true);
  m_delay->SetMs(offsetMs);
  SetStartFocus(m_name);
  m_name->setFocus();
  // Measured last, when the controls and their texts are in place. The height is fixed, while the
  // width can still be changed.
  setFixedHeight(sizeHint().height());
}

void TConfirmMarkerDialog::SetUpForm()
{
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("RecordConfirmMarker"));
  resize(403, 86);
  setSizeGripEnabled(true);
  auto* outer = new QGridLayout(this);
  outer->setObjectName(QStringLiteral("gridLayout_2"));
  // Captions are in row 0 and controls in row 2. Column 0 is the name, column 1 the naming button
  // and column 2 the offset.
  auto* grid = new QGridLayout;
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setVerticalSpacing(2);
  auto* nameLabel = new QLabel(this);
  nameLabel->setObjectName(QStringLiteral("m_2000"));
  grid->addWidget(nameLabel, 0, 0);
  auto* offsetLabel = new QLabel(this);
  offsetLabel->setObjectName(QStringLiteral("m_2001"));
  grid->addWidget(offsetLabel, 0, 2);
  // The offset reaches back at most 20 s and at least a tenth of a second.
  m_delay = new TTimeEditControl(this);
  m_delay->setObjectName(QStringLiteral("m_delay"));
  m_delay->SetMaxMilliseconds(20000);
  m_delay->SetMinMilliseconds(100);
  m_delay->SetFormat(TTimeEditControl::k_clock_ms);
  grid->addWidget(m_delay, 2, 2);
  m_autoNaming = new QToolButton(this);
  m_autoNaming->setObjectName(QStringLiteral("m_autoNaming"));
  const QString picture = QStringLiteral(":/icons/text_auto_naming 16.png");
  // Without its picture the button still says what it does.
  if (QFile::exists(picture)) {
    m_autoNaming->setIcon(QIcon(picture));
  } else {
    m_autoNaming->setText(Tr("Auto"));
    m_autoNaming->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  m_autoNaming->setCheckable(true);
  m_autoNaming->setAutoRaise(true);
  grid->addWidget(m_autoNaming, 2, 1);
  m_name = new TLineEdit(this);
  m_name->setObjectName(QStringLiteral("m_name"));
  m_name->setProperty("HintButton", true);
  m_name->setProperty("EraseButton", true);
  grid->addWidget(m_name, 2, 0);
  outer->addLayout(grid, 0, 0);
  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  outer->addWidget(m_buttonBox, 1, 0);
  offsetLabel->setBuddy(m_delay);

  setWindowTitle(Tr("Create Marker"));
  nameLabel->setText(Tr("Name"));
  offsetLabel->setText(Tr("Offset"));
  m_delay->setWhatsThis(Tr("Allows you place a marker at a specified time before you triggered the command. "
                           "For example, if you trigger the command at 13h15mn30s and want the marker at "
                           "13h15mn25s, specify an offset of 5s."));
  m_autoNaming->setWhatsThis(Tr("If this button is activated, a default name is suggested.\n\n$INFO$ Default "
                                "names can be edited using the functions in the Markers window."));
  m_name->setWhatsThis(Tr("The name of the marker that is going to be inserted."));
}

void TConfirmMarkerDialog::_AutoNaming(bool)
{
  // Reads the button instead of the argument, so the constructor must set the button before
  // calling. Switching it off leaves the name as it is; switching it on replaces whatever was
  // typed.
  if (!m_autoNaming->isChecked())
    return;
  QString name = DefaultMarkerName(m_type);
  // The default name is resolved against the context passed to the constructor, which the dialog
  // keeps alive through its shared pointer.
  TContextualVariableSet::ResolveText(m_context.data(), name);
  m_name->SetText5(name);
}

void TConfirmMarkerDialog::SaveData()
{
  // The control's maximum of 20000 ms fits an int easily; an offset of 5 s is stored as 5000.
  m_offsetMs = int(m_delay->GetMs());
  m_nameValue = m_name->text();
  SetAutoMarkerNaming(m_autoNaming->isChecked());
}
