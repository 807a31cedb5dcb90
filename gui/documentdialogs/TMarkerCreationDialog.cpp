/*
 * Lets the user put markers into the active audio document while the window stays open. Both
 * "Create" and "Create and close" end in _Create, the first directly and the second through accept
 * and done, and the free function FindMarkerCreationDialog calls it as well when the window is
 * already visible. The type box drives the rest: a change of type can refill the name, and a
 * successful creation can move the box to the partner type. The choices are read from the shared
 * marker settings at opening and written back in done, so the next window starts where this one
 * ended.
 */
#include "gui/documentdialogs/TMarkerCreationDialog.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/documentdialogs/MarkerTypeMenus.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioObject.h"
#include "model/document/MarkersUiSettings.h"
#include "model/document/TWave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kDialogName = "MarkerCreationDialog";

// Returns the object it named, so that creation, naming and assignment fit in one expression.
template <typename T> T* Named(T* object, const char* name)
{
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

// The translation is looked up by this context and the exact English text, so a reworded literal
// loses its translation until the catalogues follow.
QString Text(const char* text)
{
  return QCoreApplication::translate("MarkerCreationDialog", text);
}

} // namespace

void Ui::MarkerCreationDialog::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QString::fromLatin1(kDialogName));
  dialog->resize(457, 157);
  dialog->setSizeGripEnabled(true);
  dialog->setProperty("WhatsThisButtonWin", true);
  dialog->setWindowTitle(Text("Create Marker"));
  // The grid has three columns: the fields, a vertical line and the buttons. Layouts made without
  // a parent get their owner when they are added to another layout.
  auto* grid = Named(new QGridLayout(dialog), "gridLayout");
  auto* left = Named(new QVBoxLayout, "verticalLayout");
  label = Named(new QLabel(Text("Name"), dialog), "label");
  left->addWidget(label);
  auto* nameRow = Named(new QHBoxLayout, "m_nameLayout");
  m_name = Named(new TLineEdit(dialog), "m_name");
  m_name->setProperty("HintButton", true);
  m_name->setProperty("EraseButton", true);
  m_name->setProperty("CanVariables", true);
  m_name->setWhatsThis(
      Text("Here, you can enter the name of the marker. If nothing is entered, a generic name is created."));
  nameRow->addWidget(m_name);
  m_autoNaming = Named(new QToolButton(dialog), "m_autoNaming");
  m_autoNaming->setIcon(QIcon(":/icons/text_auto_naming 16.png"));
  m_autoNaming->setCheckable(true);
  m_autoNaming->setAutoRaise(true);
  m_autoNaming->setWhatsThis(
      Text("If this button is activated, a default name is suggested.\n\n$INFO$ Default "
           "names can be edited using the functions in the Markers window."));
  nameRow->addWidget(m_autoNaming);
  left->addLayout(nameRow);
  auto* typeColumn = Named(new QVBoxLayout, "verticalLayout_2");
  typeColumn->setSpacing(3);
  m_labRegionType = Named(new QLabel(Text("Type"), dialog), "m_labRegionType");
  typeColumn->addWidget(m_labRegionType);
  m_markerType = Named(new QComboBox(dialog), "m_markerType");
  m_markerType->setMaxVisibleItems(30);
  m_markerType->setWhatsThis(Text("Here, you can select the type of marker you want to create."));
  m_labRegionType->setBuddy(m_markerType);
  typeColumn->addWidget(m_markerType);
  typeColumn->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
  m_toggleStartEnd = Named(new QCheckBox(Text("Toggle start/end markers"), dialog), "m_toggleStartEnd");
  m_toggleStartEnd->setWhatsThis(
      Text("If this option is activated, everytime you create a <b>start</b> marker, the related <b>end</b> "
           "marker will be selected for creation, and vice versa."));
  typeColumn->addWidget(m_toggleStartEnd);
  left->addLayout(typeColumn);
  left->addItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
  grid->addLayout(left, 0, 0);
  m_thxk0 = Named(new QFrame(dialog), "m_thxk0");
  m_thxk0->setFrameShape(QFrame::VLine);
  m_thxk0->setFrameShadow(QFrame::Sunken);
  grid->addWidget(m_thxk0, 0, 1);
  auto* buttons = Named(new QVBoxLayout, "verticalLayout_4");
  pushButton =
      Named(new QPushButton(QIcon(":/icons/check 16.png"), Text("Create and close"), dialog), "pushButton");
  pushButton->setWhatsThis(Text("Create the marker and close the dialog box."));
  buttons->addWidget(pushButton);
  m_create =
      Named(new QPushButton(QIcon(":/icons/arrow_act_down 16.png"), Text("Create"), dialog), "m_create");
  m_create->setWhatsThis(Text("Create the marker without closing the dialog box."));
  buttons->addWidget(m_create);
  buttons->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
  m_buttonBox = Named(new QDialogButtonBox(dialog), "m_buttonBox");
  m_buttonBox->setOrientation(Qt::Vertical);
  m_buttonBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  m_buttonBox->setStandardButtons(QDialogButtonBox::Close | QDialogButtonBox::Help);
  buttons->addWidget(m_buttonBox);
  grid->addLayout(buttons, 0, 2);
  // accept and reject both arrive in the virtual done, which does the creating and the saving of
  // choices. The "Create" button is not connected here but in the dialog's constructor, since it
  // must not close the window.
  QObject::connect(pushButton, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

TMarkerCreationDialog::TMarkerCreationDialog(QWidget* parent) : TDialog(parent, Qt::Tool), m_parent(parent)
{
  setWindowFlags(windowFlags() | Qt::Tool);
  setupUi(this);
  m_buttonBox->button(QDialogButtonBox::Close)->hide();
  setAttribute(Qt::WA_DeleteOnClose);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // There may be no active document; the window opens all the same, and _Create looks the document
  // up again each time. The playback position is taken now, because playback moves on while the
  // user types a name.
  TAudioObject* document = GetActiveAudioObject();
  if (document && document->IsBeingPlayed())
    m_explicitPosition = document->GetPlaybackPosition();
  const TMarkersUiSettings& settings = MarkersUiSettings();
  m_autoNaming->setChecked(settings.autoMarkerName);
  m_toggleStartEnd->setChecked(settings.toggleStartEnd);
  // The box is filled before its signal is connected, so filling it does not run _OnMarkerType.
  SetupMarkerTypeCombo(m_markerType, kAllMarkerTypesMask, document && document->IsMontage(),
                       kComboSingleTypes);
  connect(m_create, &QPushButton::clicked, this, &TMarkerCreationDialog::_Create);
  connect(m_autoNaming, &QToolButton::clicked, this, &TMarkerCreationDialog::_AutoNaming);
  connect(m_markerType, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TMarkerCreationDialog::_OnMarkerType);
  // The remembered type may be absent from the list built for this document, in which case the
  // generic type is selected. If the selection does not change the index, Qt sends no signal, so
  // _OnMarkerType is called by hand to propose the first name.
  SelectType(m_markerType->findData(settings.lastMarkerType) >= 0 ? settings.lastMarkerType : kMarkerGeneric);
  _OnMarkerType();
  m_name->setFocus();
}

int TMarkerCreationDialog::CurrentType() const
{
  // Without a selection the data is invalid and toInt would give 0, which would pass the test for
  // a negative type in _Create. Hence the explicit -1.
  const QVariant data = m_markerType->currentData();
  return data.isValid() ? data.toInt() : -1;
}

void TMarkerCreationDialog::SelectType(int type)
{
  // A type that is not in the list gives index -1, which clears the selection; CurrentType then
  // answers -1 and _Create does nothing.
  m_markerType->setCurrentIndex(m_markerType->findData(type));
}

void TMarkerCreationDialog::_OnMarkerType()
{
  // With automatic naming off, the text the user typed survives a change of type; with it on, the
  // default name of the new type replaces it.
  if (!m_autoNaming->isChecked())
    return;
  m_name->SetText5(DefaultMarkerName(CurrentType()));
}

void TMarkerCreationDialog::_AutoNaming(bool)
{
  // The button has already changed its state when clicked arrives, so the argument is not needed.
  // Switching on proposes a name at once, switching off leaves the present text alone.
  _OnMarkerType();
}

void TMarkerCreationDialog::_Create()
{
  TAudioObject* document = GetActiveAudioObject();
  if (!document)
    return;
  const int type = CurrentType();
  if (type < 0)
    return;
  // This return and the two above come before the explicit position is used up, so a later attempt
  // still places its marker there.
  if (document->IsBeingProcessed()) {
    ShowError(document->BeingEditedError());
    return;
  }
  const TResult<TMarker*> marker = document->CreateMarker(type, m_name->Text(), m_explicitPosition);
  // Only the first marker after opening during playback stands where
  // playback was; later ones follow the document.
  m_explicitPosition = -1;
  if (!marker) {
    ShowError(marker.Error());
    return;
  }
  // Reached only after a marker was made, so a failed start marker leaves the start type selected
  // for another try. A negative partner means that the type has no counterpart. Selecting the
  // partner also runs _OnMarkerType, which renames the field when automatic naming is on.
  const int partner = PartnerMarkerType(type);
  if (m_toggleStartEnd->isChecked() && partner >= 0)
    SelectType(partner);
}

void TMarkerCreationDialog::done(int result)
{
  // Creation comes before the settings are stored, so a switch to the partner type is remembered
  // too: after a start marker made with "Create and close" and the toggle on, the next window
  // opens with the end type. The window closes whether or not a marker could be made.
  if (result == QDialog::Accepted)
    _Create();
  TMarkersUiSettings& settings = MarkersUiSettings();
  settings.autoMarkerName = m_autoNaming->isChecked();
  settings.toggleStartEnd = m_toggleStartEnd->isChecked();
  // With nothing selected the earlier remembered type stays.
  if (CurrentType() >= 0)
    settings.lastMarkerType = CurrentType();
  TDialog::done(result);
}

TMarkerCreationDialog* ShowMarkerCreationDialog(QWidget* parent, const QString& name)
{
  // Without a parent there is nothing to search, so a new window is made at each call. A new one
  // gets its object name in setupUi, and that is the name FindMarkerCreationDialog searches for.
  auto* dialog = parent ? parent->findChild<TMarkerCreationDialog*>(name) : nullptr;
  if (!dialog)
    dialog = new TMarkerCreationDialog(parent);
  dialog->show();
  dialog->window()->raise();
  dialog->window()->activateWindow();
  return dialog;
}

void FindMarkerCreationDialog(QWidget* parent)
{
  auto* dialog = parent ? parent->findChild<TMarkerCreationDialog*>(kDialogName) : nullptr;
  // Repeating the command while the window is open thus creates one marker per call, with the type
  // and name it shows at that moment.
  if (dialog && dialog->isVisible()) {
    dialog->_Create();
    return;
  }
  ShowMarkerCreationDialog(parent, kDialogName);
}
