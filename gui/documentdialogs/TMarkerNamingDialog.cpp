/*
 * Edits a private copy of the table of default marker names, one type at a time. Choosing a type
 * loads its name into the field, and typing writes the field back into the copy, so edits to
 * several types gather before Ok. Run opens the dialog over the process-wide table and replaces
 * that table only on Ok and only if the copy was written to.
 */
#include "gui/documentdialogs/TMarkerNamingDialog.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/documentdialogs/MarkerTypeMenus.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// This helper and Text live in an unnamed namespace, so other sources can have their own versions
// with the same names and a different translation context.
template <typename T> T* Named(T* object, const char* name)
{
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

QString Text(const char* text)
{
  return QCoreApplication::translate("MarkerNaming", text);
}

} // namespace

void Ui::MarkerNaming::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("MarkerNaming"));
  dialog->resize(329, 129);
  dialog->setSizeGripEnabled(true);
  dialog->setProperty("WhatsThisButtonWin", true);
  dialog->setWindowTitle(Text("Default Marker Names"));
  auto* grid = Named(new QGridLayout(dialog), "gridLayout");
  m_markerType = Named(new QComboBox(dialog), "m_markerType");
  m_markerType->setMaxVisibleItems(30);
  m_markerType->setWhatsThis(
      Text("Here, you select the type of marker to which you want to assign a default name."));
  grid->addWidget(m_markerType, 0, 0);
  verticalLayout = Named(new QVBoxLayout, "verticalLayout");
  verticalLayout->setSpacing(3);
  label = Named(new QLabel(Text("Default Name for This Marker Type"), dialog), "label");
  verticalLayout->addWidget(label);
  m_name = Named(new TLineEdit(dialog), "m_name");
  m_name->setProperty("HintButton", true);
  m_name->setProperty("EraseButton", true);
  m_name->setProperty("CanVariables", true);
  m_name->setWhatsThis(Text("Here, you specify the default name for the selected marker type."));
  verticalLayout->addWidget(m_name);
  grid->addLayout(verticalLayout, 1, 0);
  grid->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
  m_buttonBox = Named(new QDialogButtonBox(dialog), "m_buttonBox");
  m_buttonBox->setOrientation(Qt::Horizontal);
  m_buttonBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  grid->addWidget(m_buttonBox, 3, 0);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

TMarkerNamingDialog::TMarkerNamingDialog(QWidget* parent, const TDefaultMarkerNames& names, bool isMontage)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_names(names)
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // Filled before the connection below, so the first name is loaded by the explicit call at the
  // end and not by the filling.
  SetupMarkerTypeCombo(m_markerType, kAllMarkerTypesMask, isMontage, kComboSingleTypes);
  connect(m_markerType, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TMarkerNamingDialog::_OnMarkerType);
  // textEdited reports the user's typing but not a text set with setText, unlike textChanged,
  // which would also report names that are merely loaded.
  connect(m_name, &QLineEdit::textEdited, this, &TMarkerNamingDialog::_TextChanged);
  _OnMarkerType();
}

int TMarkerNamingDialog::CurrentType() const
{
  // The value -1 stands for no selection and keeps an invalid entry from being taken for type 0.
  return m_markerType->currentData().isValid() ? m_markerType->currentData().toInt() : -1;
}

void TMarkerNamingDialog::_OnMarkerType()
{
  // value only reads: an unknown type gives an empty name and adds no entry. Using operator[] here
  // could detach the copy, and Run would then take mere browsing for a change.
  m_name->SetText5(m_names.value(CurrentType()));
  m_name->setFocus();
}

void TMarkerNamingDialog::_TextChanged(const QString&)
{
  // The first insert detaches the copy from the shared table, which is how Run learns of an edit.
  // If the user types "A" for one type and then goes to another, "A" stays in the copy. An erased
  // name is stored as an empty text, not removed.
  const int type = CurrentType();
  if (type >= 0)
    m_names.insert(type, m_name->Text());
}

void TMarkerNamingDialog::Run(QWidget* parent, const TAudioObject* document)
{
  // The dialog's table starts as an implicitly shared copy of the defaults, so nothing is
  // duplicated until an edit. Without a document the type list is the one for a document that is
  // no montage.
  TMarkerNamingDialog dialog(parent, DefaultMarkerNames(), document && document->IsMontage());
  // isSharedWith compares the storage, not the contents. A name changed and then typed back to its
  // old text still counts as edited, and the assignment then stores equal contents.
  if (RunModalDialog(dialog) == QDialog::Accepted && !dialog.GetNames().isSharedWith(DefaultMarkerNames()))
    DefaultMarkerNames() = dialog.GetNames();
}

void OpenMarkerNaming(QWidget* parent, TWave* document, const TActionRegistry* registry)
{
  // When the registry declines, the command ends without showing the dialog.
  if (registry && !registry->IsExecuteContext(true))
    return;
  TMarkerNamingDialog::Run(parent, document);
}
