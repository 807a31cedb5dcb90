/*
 * Builds the controls of the metadata dialog in code, names them and connects them to the dialog's
 * slots. setupUi creates the pages tab by tab, has retranslateUi set the texts, and makes the
 * connections last, so that building and translating trigger no slot. Pages are added without
 * titles, and the titles are set later by tab index, which ties the order of creation to the order
 * of the texts. The small helpers at the top give similar controls the same settings. Metadata
 * itself is not read or written here: the dialog does that through the widget pointers set up in
 * this code.
 */
#include "gui/metadata/WaveAttributesForm.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fixed context groups these texts for translators, and the dialog looks up its own ID3 tab
// title in the same one. The optional comment is part of the lookup, so it has to match the entry
// in the translation.
QString Tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("WaveAttributes", text, comment);
}

// Returns the widget it was given, so that creating, naming and assigning fit in one expression.
// The names matter at run time: connectSlotsByName searches by them, and the dialog builds the
// names of table fields from them.
template <typename T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A line edit that accepts text variables, with its hint and erase buttons.
TLineEdit* VariableEdit(QWidget* parent, const char* name, bool variables = true)
{
  // The abilities are set as properties on the control. The variable flag goes in under two names
  // with the same value, so a change to one has to be made to the other as well.
  auto* edit = Named(new TLineEdit(parent), name);
  edit->setProperty("HintButton", true);
  edit->setProperty("EraseButton", true);
  edit->setProperty("CanVariable", variables);
  edit->setProperty("CanVariables", variables);
  return edit;
}

// tabStop is a distance in pixels. With tabMovesFocus the Tab key leaves the field instead of
// typing a tab, which suits descriptions but not XML text.
QPlainTextEdit* TextEditor(QWidget* parent, const char* name, int tabStop, bool tabMovesFocus,
                           bool contextMenu)
{
  auto* editor = Named(new QPlainTextEdit(parent), name);
  editor->setTabStopDistance(tabStop);
  editor->setTabChangesFocus(tabMovesFocus);
  // With this policy the editor shows no menu of its own and emits customContextMenuRequested
  // instead, so a menu appears when something handles that signal.
  if (contextMenu)
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
  return editor;
}

// Captions are centred vertically and end next to their field. The buddy may be left out here and
// set later, which the UMID page does because it creates some captions before their fields.
QLabel* RightLabel(QWidget* parent, const char* name, QWidget* buddy = nullptr)
{
  auto* label = Named(new QLabel(parent), name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

// Range and decimals go to the control through its setters and are also left on it as properties.
// Both must carry the same values, so change them here and not at a single caller.
TDecimalNumberEditControl* NumberEdit(QWidget* parent, const char* name, double minimum, double maximum,
                                      int decimals = 0)
{
  auto* edit = Named(new TDecimalNumberEditControl(parent), name);
  edit->SetMinMax(minimum, maximum);
  edit->SetDecimals(decimals);
  edit->setProperty("min", minimum);
  edit->setProperty("max", maximum);
  edit->setProperty("NumDecimals", decimals);
  return edit;
}

// The image of the name, else the style's picture of the same meaning, so
// that no button is left blank where an image is missing.
QIcon ButtonIcon(const QWidget* parent, const char* icon)
{
  const QIcon own = Icon(QLatin1String(icon));
  if (!own.isNull())
    return own;
  // Has an entry for each icon name passed to IconButton below. A button with a new icon name
  // needs an entry too, or it may end up blank when its image is missing.
  static const std::pair<const char*, QStyle::StandardPixmap> kStandard[] = {
      {"refresh 16", QStyle::SP_BrowserReload},    {"open 16", QStyle::SP_DialogOpenButton},
      {"plus 16", QStyle::SP_FileDialogNewFolder}, {"minus 16", QStyle::SP_TrashIcon},
      {"clock 16", QStyle::SP_BrowserReload},      {"Sonmira 16", QStyle::SP_ComputerIcon}};
  // qstrcmp compares the characters. Comparing the pointers would depend on whether equal literals
  // share one address.
  for (const auto& [name, standard] : kStandard)
    if (qstrcmp(name, icon) == 0)
      return parent->style()->standardIcon(standard);
  return QIcon();
}

// A flat button shows its frame when the mouse is over it, which suits buttons that sit right
// beside a field. Callers pass false for buttons that should look like buttons at rest.
QToolButton* IconButton(QWidget* parent, const char* name, const char* icon, bool flat = true)
{
  auto* button = Named(new QToolButton(parent), name);
  button->setIcon(ButtonIcon(parent, icon));
  button->setAutoRaise(flat);
  return button;
}

QTableWidget* FieldTable(QWidget* parent, const char* name)
{
  auto* table = Named(new QTableWidget(parent), name);
  table->setColumnCount(3);
  // The header items are created empty because retranslateUi writes its texts through
  // horizontalHeaderItem, which returns null for a column without an item.
  for (int column = 0; column < 3; ++column)
    table->setHorizontalHeaderItem(column, new QTableWidgetItem());
  table->setEditTriggers(QAbstractItemView::AllEditTriggers);
  // The last column takes the width that is left over, so a value gets the room that the code and
  // name columns do not need.
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->setVisible(false);
  return table;
}

} // namespace

namespace Ui {

// Has to run once, before the dialog uses a control. The pages come first because the texts,
// connections and start tabs below refer to their widgets.
void WaveAttributes::setupUi(QDialog* dialog)
{
  // A name the dialog already has is kept.
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("WaveAttributes"));
  dialog->resize(836, 507);
  dialog->setSizeGripEnabled(true);
  dialog->setProperty("WhatsThisButton", QByteArray("topRight"));
  gridLayout = Named(new QGridLayout(dialog), "gridLayout");
  m_tabs = Named(new QTabWidget(dialog), "m_tabs");
  gridLayout->addWidget(m_tabs, 0, 0);

  // The calls from here to SetUpId3Page fix the tab indexes: RIFF 0, BWF 1, iXML 2, AXML 3, CART
  // 4, Extra 5, ID3 6. retranslateUi sets titles by these numbers and the dialog casts its tab
  // constants to them, so a new or moved page means changing all of these places.
  SetUpRiffPage();
  // Made without a parent, like the other tab pages. addTab below hands it to the tab widget,
  // which then owns it.
  m_bwfTab = Named(new QWidget, "m_bwfTab");
  auto* bwfLayout = new QVBoxLayout(m_bwfTab);
  // The broadcast data is spread over an inner tab widget. The three calls that follow add its
  // pages, and their order gives the inner indexes 0 to 2.
  m_bwfTabGroup = Named(new QTabWidget(m_bwfTab), "m_bwfTabGroup");
  bwfLayout->addWidget(m_bwfTabGroup);
  SetUpBasicsPage();
  SetUpUmidPage();
  SetUpLoudnessPage();
  m_tabs->addTab(m_bwfTab, QString());
  SetUpXmlPages();
  SetUpCartPage(*m_tabs);
  SetUpExtraPage();
  SetUpId3Page(*m_tabs);
  SetUpBottomBar(dialog);

  // Needs the widgets of all pages, since it uses their pointers without a check. It stands before
  // the connections, so the texts it sets reach none of the slots connected below.
  retranslateUi(dialog);

  // Connected by slot name, because the dialog is known here as a plain QDialog without these
  // slots. The compiler cannot check the names: a slot that is renamed in the dialog gives a
  // warning at run time and a control that does nothing.
  QObject::connect(m_ebuAutoDate, SIGNAL(clicked()), dialog, SLOT(_AutoEbuDateTime()));
  // clicked is emitted for a user's click and not for setChecked, so filling the box from code
  // does not call the slot. The same holds for the loudness box and the fit button.
  QObject::connect(m_generateMd5, SIGNAL(clicked(bool)), dialog, SLOT(_Md5Checksum(bool)));
  QObject::connect(m_computeLoudness, SIGNAL(clicked(bool)), dialog, SLOT(_ComputeLoudness(bool)));
  QObject::connect(toolButton, SIGNAL(clicked()), dialog, SLOT(_GenerateUsid()));
  // toggled, unlike clicked, is also emitted when code changes the box. The refresh button
  // therefore follows the USID choice when the dialog fills the page, too.
  QObject::connect(m_usid, SIGNAL(toggled(bool)), toolButton, SLOT(setEnabled(bool)));
  QObject::connect(m_usid, SIGNAL(toggled(bool)), dialog, SLOT(_USID(bool)));
  QObject::connect(m_loadUmid, SIGNAL(clicked()), dialog, SLOT(_LoadUmid()));
  QObject::connect(m_cartSetSonmiraName, SIGNAL(clicked()), dialog, SLOT(_SetCartProducerApp()));
  QObject::connect(m_addPicture, SIGNAL(clicked()), dialog, SLOT(_AddPicture()));
  QObject::connect(m_removePicture, SIGNAL(clicked()), dialog, SLOT(_RemovePicture()));
  // The value of the scroll bar is the index of the picture to show, so moving the bar pages
  // through the pictures.
  QObject::connect(m_pictureScrollBar, SIGNAL(valueChanged(int)), dialog, SLOT(_NewPicture(int)));
  QObject::connect(m_fitToWindow, SIGNAL(clicked(bool)), dialog, SLOT(_FitToWindow(bool)));
  // Type and description share one slot without parameters. Qt drops the signal's argument, so the
  // slot has to read both controls itself.
  QObject::connect(m_pictureType, SIGNAL(currentIndexChanged(int)), dialog, SLOT(_NewPictureInfo()));
  QObject::connect(m_pictureDescription, SIGNAL(SignalTextChanged(QString)), dialog, SLOT(_NewPictureInfo()));
  // textChanged is emitted for text set by code as well. Filling these editors therefore raises
  // the ID3v2 flag too, unless signals are blocked or the flag is reset afterwards.
  QObject::connect(m_lyrics, SIGNAL(textChanged()), dialog, SLOT(_Id3v2Changed()));
  QObject::connect(m_id3v2Comment, SIGNAL(textChanged()), dialog, SLOT(_Id3v2Changed()));
  // The ID3v1 fields have a flag of their own, so that an edit there does not count as a change of
  // the ID3v2 tag. Year and genre follow separately because they are different control types with
  // other signals.
  for (TLineEdit* edit : {m_title, m_album, m_artist, m_comments})
    QObject::connect(edit, SIGNAL(SignalTextChanged(QString)), dialog, SLOT(_Id3v1Changed()));
  QObject::connect(m_year, SIGNAL(textChanged(QString)), dialog, SLOT(_Id3v1Changed()));
  QObject::connect(m_genre, SIGNAL(currentIndexChanged(int)), dialog, SLOT(_Id3v1Changed()));
  QObject::connect(toolButton_2, SIGNAL(clicked()), dialog, SLOT(_GenerateUmid()));
  // A ticked Auto box locks the number and its instance, and unticking releases both. The box was
  // ticked before this connection existed, so the page has to create the two fields disabled.
  QObject::connect(m_autoUuid, SIGNAL(toggled(bool)), m_uuid, SLOT(setDisabled(bool)));
  QObject::connect(m_autoUuid, SIGNAL(toggled(bool)), m_umidInstance, SLOT(setDisabled(bool)));
  QObject::connect(m_useAsDefault, SIGNAL(clicked()), dialog, SLOT(_UseAsDefault()));
  QObject::connect(m_loadDefault, SIGNAL(clicked()), dialog, SLOT(_LoadDefault()));
  // Both iXML editors go to one slot, as a change in either raises the same flag.
  QObject::connect(m_iXmlUserTextControl, SIGNAL(textChanged()), dialog, SLOT(_iXmlUserTextChange()));
  QObject::connect(m_iXmlOriginal, SIGNAL(textChanged()), dialog, SLOT(_iXmlUserTextChange()));
  // The box also has Help and Reset buttons, which neither accept nor reject. The dialog connects
  // Reset itself.
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Connects slots named after the pattern on_object_signal. It finds the objects by name, so it
  // has to follow the creation of the controls.
  QMetaObject::connectSlotsByName(dialog);

  // Sets the starting page of each tab widget. For the ID3 tabs this is index 1, the v2 page, and
  // not the first one.
  m_tabs->setCurrentIndex(0);
  m_bwfTabGroup->setCurrentIndex(0);
  m_id3Tabs->setCurrentIndex(1);
}

void WaveAttributes::SetUpRiffPage()
{
  // The page holds just the table. The dialog sets up the columns, row heights and delegates in
  // PrepareInfoTable.
  m_riffTab = Named(new QWidget, "m_riffTab");
  auto* layout = new QVBoxLayout(m_riffTab);
  m_infoTable = FieldTable(m_riffTab, "m_infoTable");
  layout->addWidget(m_infoTable);
  m_tabs->addTab(m_riffTab, QString());
}

// Lays the fields out in two columns and three rows: description and coding history, originator
// and date, then the identifier box and the time reference.
void WaveAttributes::SetUpBasicsPage()
{
  tab = Named(new QWidget, "tab");
  auto* grid = new QGridLayout(tab);
  // Puts the caption directly above its field and places the pair in one grid cell. The caption
  // has to exist already, which is why its creation stands before each call.
  auto stacked = [&](QLabel* caption, QWidget* field, int row, int column) {
    auto* box = new QVBoxLayout;
    box->setSpacing(1);
    box->addWidget(caption);
    box->addWidget(field);
    grid->addLayout(box, row, column);
  };
  m_ebuDesc = TextEditor(tab, "m_ebuDesc", 32, true, true);
  m_2011 = Named(new QLabel(tab), "m_2011");
  m_2011->setBuddy(m_ebuDesc);
  stacked(m_2011, m_ebuDesc, 0, 0);
  m_ebuCodingHistory = TextEditor(tab, "m_ebuCodingHistory", 32, true, true);
  m_2013 = Named(new QLabel(tab), "m_2013");
  m_2013->setBuddy(m_ebuCodingHistory);
  stacked(m_2013, m_ebuCodingHistory, 0, 1);
  m_ebuOriginator = VariableEdit(tab, "m_ebuOriginator");
  m_2014 = Named(new QLabel(tab), "m_2014");
  m_2014->setBuddy(m_ebuOriginator);
  stacked(m_2014, m_ebuOriginator, 1, 0);

  // A grid cell takes one widget here, so the date field and its clock button share a plain
  // container. Its margins are zero to keep the field in line with the others in the column.
  auto* dateRow = new QWidget(tab);
  auto* dateLayout = new QHBoxLayout(dateRow);
  dateLayout->setContentsMargins(0, 0, 0, 0);
  m_ebuDate = Named(new QDateTimeEdit(dateRow), "m_ebuDate");
  m_ebuDate->setCalendarPopup(true);
  dateLayout->addWidget(m_ebuDate, 1);
  m_ebuAutoDate = IconButton(dateRow, "m_ebuAutoDate", "clock 16");
  dateLayout->addWidget(m_ebuAutoDate);
  m_2016 = Named(new QLabel(tab), "m_2016");
  m_2016->setBuddy(m_ebuDate);
  stacked(m_2016, dateRow, 1, 1);

  groupBox_4 = Named(new QGroupBox(tab), "groupBox_4");
  auto* usidLayout = new QGridLayout(groupBox_4);
  m_usid = Named(new QCheckBox(groupBox_4), "m_usid");
  usidLayout->addWidget(m_usid, 0, 0);
  toolButton = IconButton(groupBox_4, "toolButton", "refresh 16", false);
  // Starts disabled to match the unticked USID box. From then on the connection to the box's
  // toggled signal in setupUi keeps the two in step.
  toolButton->setEnabled(false);
  usidLayout->addWidget(toolButton, 0, 1);
  // The empty column 2 takes the spare width, which moves the Auto Create box in column 3 to the
  // right edge.
  usidLayout->setColumnStretch(2, 1);
  m_autoCreateUsid = Named(new QCheckBox(groupBox_4), "m_autoCreateUsid");
  usidLayout->addWidget(m_autoCreateUsid, 0, 3);
  m_usidData = Named(new QLineEdit(groupBox_4), "m_usidData");
  // Spans the four columns used by the row above, so the long identifier gets the full width of
  // the box.
  usidLayout->addWidget(m_usidData, 1, 0, 1, 4);
  grid->addWidget(groupBox_4, 2, 0);

  widget_2 = Named(new QWidget(tab), "widget_2");
  auto* timeLayout = new QVBoxLayout(widget_2);
  timeLayout->setContentsMargins(0, 0, 0, 0);
  m_2017 = Named(new QLabel(widget_2), "m_2017");
  m_ebuTimeRef = Named(new TTimeEditControl(widget_2), "m_ebuTimeRef");
  // Tells the control that its value is a position in the audio and not a time of day of its own
  // choosing.
  m_ebuTimeRef->SetTimeContext(TTimeEditControl::k_audioPosition);
  m_2017->setBuddy(m_ebuTimeRef);
  timeLayout->addWidget(m_2017);
  timeLayout->addWidget(m_ebuTimeRef);
  // Keeps the caption and field together at the top when the cell grows to the height of the box
  // beside it.
  timeLayout->addStretch();
  grid->addWidget(widget_2, 2, 1);
  m_bwfTabGroup->addTab(tab, QString());
}

// From top to bottom: the material number, the optional signature, the resulting identifier with
// its buttons, and the Auto Create box.
void WaveAttributes::SetUpUmidPage()
{
  tab_3 = Named(new QWidget, "tab_3");
  auto* page = new QVBoxLayout(tab_3);
  groupBox_2 = Named(new QGroupBox(tab_3), "groupBox_2");
  auto* basic = new QGridLayout(groupBox_2);
  label_22 = Named(new QLabel(groupBox_2), "label_22");
  basic->addWidget(label_22, 0, 0);
  m_uuid = Named(new QLineEdit(groupBox_2), "m_uuid");
  m_uuid->setMaxLength(38);
  // Disabled to match the Auto box, which is ticked below before its connection exists. The
  // instance number is treated in the same way.
  m_uuid->setEnabled(false);
  label_22->setBuddy(m_uuid);
  basic->addWidget(m_uuid, 0, 1);
  m_autoUuid = Named(new QCheckBox(groupBox_2), "m_autoUuid");
  m_autoUuid->setChecked(true);
  basic->addWidget(m_autoUuid, 0, 2);
  label_25 = RightLabel(groupBox_2, "label_25");
  basic->addWidget(label_25, 1, 0);
  // Whole numbers from 0 to 999, since NumberEdit uses no decimals unless told otherwise.
  m_umidInstance = NumberEdit(groupBox_2, "m_umidInstance", 0, 999);
  m_umidInstance->setEnabled(false);
  label_25->setBuddy(m_umidInstance);
  basic->addWidget(m_umidInstance, 1, 1);
  page->addWidget(groupBox_2);

  auto* signatureRow = new QHBoxLayout;
  m_signature = Named(new QGroupBox(tab_3), "m_signature");
  // A checkable group box starts ticked. Unticking it disables the fields inside, so the signature
  // is switched on or off as a whole.
  m_signature->setCheckable(true);
  auto* grids = new QHBoxLayout(m_signature);
  // Two grids side by side: country, organization and originator on the left, date, altitude and
  // position on the right. Separate grids let each side have its own row count, three against
  // four.
  auto* left = new QGridLayout;
  auto* right = new QGridLayout;
  grids->addLayout(left);
  grids->addLayout(right);
  auto row = [](QGridLayout* grid, QLabel* caption, QWidget* field) {
    // Read once before adding, because the first addWidget raises the count and would push the
    // field one row below its caption. An empty QGridLayout already counts one row, so the country
    // goes to row 1, the organization to row 2 and the originator to row 3.
    const int at = grid->rowCount();
    caption->setBuddy(field);
    grid->addWidget(caption, at, 0);
    grid->addWidget(field, at, 1);
  };
  m_country = Named(new QComboBox(m_signature), "m_country");
  m_country->setMaxVisibleItems(30);
  label_26 = RightLabel(m_signature, "label_26");
  row(left, label_26, m_country);
  m_organization = Named(new QLineEdit(m_signature), "m_organization");
  m_organization->setMaxLength(4);
  label_27 = RightLabel(m_signature, "label_27");
  row(left, label_27, m_organization);
  m_originator = Named(new QLineEdit(m_signature), "m_originator");
  m_originator->setMaxLength(4);
  label_28 = RightLabel(m_signature, "label_28");
  row(left, label_28, m_originator);
  m_umidDateTime = Named(new QDateTimeEdit(m_signature), "m_umidDateTime");
  // Date and time in this field are in UTC, unlike the origination date on the Basics page, which
  // keeps the default local time. Code that moves a value between the two has to convert it.
  m_umidDateTime->setTimeSpec(Qt::UTC);
  m_umidDateTime->setCalendarPopup(true);
  label_29 = RightLabel(m_signature, "label_29");
  row(right, label_29, m_umidDateTime);
  // No negative values are needed, since the altitude is counted from the centre of the earth, as
  // the help text of the group says.
  m_altitude = NumberEdit(m_signature, "m_altitude", 0, 100000000);
  label_30 = RightLabel(m_signature, "label_30");
  row(right, label_30, m_altitude);
  // Degrees with five decimals, so the smallest step is 0.00001. Latitude below has the same
  // precision and half the range.
  m_longitude = NumberEdit(m_signature, "m_longitude", -180, 180, 5);
  label_31 = RightLabel(m_signature, "label_31");
  row(right, label_31, m_longitude);
  m_latitude = NumberEdit(m_signature, "m_latitude", -90, 90, 5);
  label_32 = RightLabel(m_signature, "label_32");
  row(right, label_32, m_latitude);
  signatureRow->addWidget(m_signature);
  // The stretch takes the spare width, so the signature box stays as wide as its fields need.
  signatureRow->addStretch();
  page->addLayout(signatureRow);

  auto* umidRow = new QHBoxLayout;
  // Read-only: the identifier comes from the two buttons beside it or from the dialog, and cannot
  // be typed in.
  m_umidControl = Named(new QLineEdit(tab_3), "m_umidControl");
  m_umidControl->setReadOnly(true);
  umidRow->addWidget(m_umidControl);
  toolButton_2 = IconButton(tab_3, "toolButton_2", "refresh 16", false);
  umidRow->addWidget(toolButton_2);
  m_loadUmid = IconButton(tab_3, "m_loadUmid", "open 16", false);
  umidRow->addWidget(m_loadUmid);
  page->addLayout(umidRow);
  m_autoCreateUmid = Named(new QCheckBox(tab_3), "m_autoCreateUmid");
  page->addWidget(m_autoCreateUmid);
  page->addStretch();
  m_bwfTabGroup->addTab(tab_3, QString());
}

void WaveAttributes::SetUpLoudnessPage()
{
  tab_2 = Named(new QWidget, "tab_2");
  auto* page = new QVBoxLayout(tab_2);
  page->addSpacing(20);
  m_computeLoudness = Named(new QCheckBox(tab_2), "m_computeLoudness");
  page->addWidget(m_computeLoudness);
  page->addSpacing(20);
  auto* groupRow = new QHBoxLayout;
  groupBox = Named(new QGroupBox(tab_2), "groupBox");
  auto* grid = new QGridLayout(groupBox);
  // Holds the addresses of the member pointers, so that the loop can both create the widgets and
  // set the members. The four arrays belong together by index: entry 4 joins label_5,
  // m_maxTruePeakLevel and their names. A new value needs an entry in each of them and a higher
  // loop bound.
  QLabel** labels[] = {&label, &label_2, &label_3, &label_4, &label_5};
  QLineEdit** fields[] = {&m_loudnessValue, &m_loudnessRange, &m_maxShortTermLoudness,
                          &m_maxMomentaryLoudness, &m_maxTruePeakLevel};
  const char* labelNames[] = {"label", "label_2", "label_3", "label_4", "label_5"};
  const char* fieldNames[] = {"m_loudnessValue", "m_loudnessRange", "m_maxShortTermLoudness",
                              "m_maxMomentaryLoudness", "m_maxTruePeakLevel"};
  for (int i = 0; i < 5; ++i) {
    *labels[i] = RightLabel(groupBox, labelNames[i]);
    *fields[i] = Named(new QLineEdit(groupBox), fieldNames[i]);
    (*fields[i])->setReadOnly(true);
    // The index is also the grid row, so the order in the arrays is the order on the page.
    grid->addWidget(*labels[i], i, 0);
    grid->addWidget(*fields[i], i, 1);
  }
  // Wide enough for a loudness with its distance to the reference.
  m_loudnessValue->setMinimumWidth(300);
  groupRow->addWidget(groupBox);
  groupRow->addStretch();
  page->addLayout(groupRow);
  page->addStretch();
  m_bwfTabGroup->addTab(tab_2, QString());
}

// Adds two tabs, iXML and then AXML, which take the indexes 2 and 3 of the main tab widget.
void WaveAttributes::SetUpXmlPages()
{
  m_iXmlTab = Named(new QWidget, "m_iXmlTab");
  auto* ixml = new QVBoxLayout(m_iXmlTab);
  m_iXML = Named(new QCheckBox(m_iXmlTab), "m_iXML");
  ixml->addWidget(m_iXML);
  m_labUserText = Named(new QLabel(m_iXmlTab), "m_labUserText");
  ixml->addWidget(m_labUserText);
  // In the XML editors the Tab key types a tab, because indentation is part of such a text.
  m_iXmlUserTextControl = TextEditor(m_iXmlTab, "m_iXmlUserTextControl", 24, false, true);
  m_labUserText->setBuddy(m_iXmlUserTextControl);
  ixml->addWidget(m_iXmlUserTextControl);
  m_labUserText_2 = Named(new QLabel(m_iXmlTab), "m_labUserText_2");
  ixml->addWidget(m_labUserText_2);
  // Shows the stored text and cannot be edited. Long lines are not wrapped, so the line structure
  // of the XML stays visible.
  m_iXmlOriginal = TextEditor(m_iXmlTab, "m_iXmlOriginal", 24, false, false);
  m_iXmlOriginal->setReadOnly(true);
  m_iXmlOriginal->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_labUserText_2->setBuddy(m_iXmlOriginal);
  ixml->addWidget(m_iXmlOriginal);
  m_tabs->addTab(m_iXmlTab, QString());

  m_aXmlTab = Named(new QWidget, "m_aXmlTab");
  auto* axml = new QVBoxLayout(m_aXmlTab);
  m_aXmlTextEditor = TextEditor(m_aXmlTab, "m_aXmlTextEditor", 24, false, true);
  m_aXmlTextEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
  axml->addWidget(m_aXmlTextEditor);
  m_tabs->addTab(m_aXmlTab, QString());
}

// The left column has its rows appended one by one, while the right column uses fixed row numbers
// because its first row holds an additional button.
void WaveAttributesCartPage::SetUpCartPage(QTabWidget& tabs)
{
  m_cartTab = Named(new QWidget, "m_cartTab");
  auto* page = new QHBoxLayout(m_cartTab);
  auto* leftColumn = new QVBoxLayout;
  auto* left = new QGridLayout;
  leftColumn->addLayout(left);
  leftColumn->addStretch();
  page->addLayout(leftColumn);
  // Takes the label member by reference to the pointer, because the label is created here and the
  // member has to point to it afterwards.
  auto leftRow = [&](QLabel*& caption, const char* labelName, QWidget* field) {
    caption = RightLabel(m_cartTab, labelName);
    // Read before the caption is added, so that caption and field share a row. The order of the
    // calls below is therefore the order on the page.
    const int row = left->rowCount();
    left->addWidget(caption, row, 0);
    left->addWidget(field, row, 1);
  };
  m_cartTitle = VariableEdit(m_cartTab, "m_cartTitle");
  leftRow(label_6, "label_6", m_cartTitle);
  m_cartArtist = VariableEdit(m_cartTab, "m_cartArtist");
  leftRow(label_7, "label_7", m_cartArtist);
  m_cartCutNumber = VariableEdit(m_cartTab, "m_cartCutNumber");
  leftRow(label_8, "label_8", m_cartCutNumber);
  m_cartClientId = VariableEdit(m_cartTab, "m_cartClientId");
  leftRow(label_9, "label_9", m_cartClientId);
  m_cartCategory = Named(new QComboBox(m_cartTab), "m_cartCategory");
  // Editable, so a category outside the offered list can be typed in. Code that reads the box has
  // to take its text and not rely on the index.
  m_cartCategory->setEditable(true);
  m_cartCategory->setMaxVisibleItems(32);
  leftRow(label_10, "label_10", m_cartCategory);
  m_cartClassification = VariableEdit(m_cartTab, "m_cartClassification");
  leftRow(label_11, "label_11", m_cartClassification);
  m_cartOutCue = VariableEdit(m_cartTab, "m_cartOutCue");
  leftRow(label_12, "label_12", m_cartOutCue);
  m_cartStartDate = Named(new QDateEdit(m_cartTab), "m_cartStartDate");
  m_cartStartDate->setCalendarPopup(true);
  // A fixed format keeps the dates the same in every language. The translated format texts of the
  // broadcast pages are not used here.
  m_cartStartDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  leftRow(label_13, "label_13", m_cartStartDate);
  m_cartStartTime = Named(new QTimeEdit(m_cartTab), "m_cartStartTime");
  m_cartStartTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  // The label numbers do not follow the rows: the start time has label_15 and stands between
  // label_13 and label_14. Go by the field and not by the number when adding a row.
  leftRow(label_15, "label_15", m_cartStartTime);
  m_cartEndDate = Named(new QDateEdit(m_cartTab), "m_cartEndDate");
  m_cartEndDate->setCalendarPopup(true);
  m_cartEndDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  leftRow(label_14, "label_14", m_cartEndDate);
  m_cartEndTime = Named(new QTimeEdit(m_cartTab), "m_cartEndTime");
  m_cartEndTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  leftRow(label_16, "label_16", m_cartEndTime);

  auto* right = new QGridLayout;
  page->addLayout(right);
  label_17 = RightLabel(m_cartTab, "label_17");
  right->addWidget(label_17, 0, 0);
  m_cartProducerId = VariableEdit(m_cartTab, "m_cartProducerId");
  right->addWidget(m_cartProducerId, 0, 1);
  m_cartSetSonmiraName = IconButton(m_cartTab, "m_cartSetSonmiraName", "Sonmira 16");
  // The button occupies column 2 of the first row alone. The fields below span columns 1 and 2
  // instead, so that their right edges line up with the button.
  right->addWidget(m_cartSetSonmiraName, 0, 2);
  // The row number is passed in and has to be free: rows 1 to 4 come from here, while the marker
  // box and the tags are placed in rows 5 and 6 by hand.
  auto rightRow = [&](QLabel*& caption, const char* labelName, QWidget* field, int row) {
    caption = RightLabel(m_cartTab, labelName);
    right->addWidget(caption, row, 0);
    right->addWidget(field, row, 1, 1, 2);
  };
  m_cartProducerVersion = VariableEdit(m_cartTab, "m_cartProducerVersion");
  rightRow(label_18, "label_18", m_cartProducerVersion, 1);
  m_cartUserText = VariableEdit(m_cartTab, "m_cartUserText");
  rightRow(label_19, "label_19", m_cartUserText, 2);
  m_cartUrl = VariableEdit(m_cartTab, "m_cartUrl");
  rightRow(label_20, "label_20", m_cartUrl, 3);
  m_levelReference = Named(new QLineEdit(m_cartTab), "m_levelReference");
  m_levelReference->setReadOnly(true);
  // Disabled as well as read-only, so the field looks like a plain display and takes no focus.
  m_levelReference->setEnabled(false);
  rightRow(label_23, "label_23", m_levelReference, 4);
  m_generateCartMarkers = Named(new QCheckBox(m_cartTab), "m_generateCartMarkers");
  right->addWidget(m_generateCartMarkers, 5, 1, 1, 2);
  label_21 = Named(new QLabel(m_cartTab), "label_21");
  // Aligned to the top because the editor beside it is several lines high, and a centred caption
  // would float halfway down.
  label_21->setAlignment(Qt::AlignRight | Qt::AlignTop);
  right->addWidget(label_21, 6, 0);
  m_cartTags = TextEditor(m_cartTab, "m_cartTags", 32, true, true);
  right->addWidget(m_cartTags, 6, 1, 1, 2);
  tabs.addTab(m_cartTab, QString());
}

void WaveAttributes::SetUpExtraPage()
{
  m_extraTab = Named(new QWidget, "m_extraTab");
  auto* page = new QVBoxLayout(m_extraTab);
  m_generateMd5 = Named(new QCheckBox(m_extraTab), "m_generateMd5");
  page->addWidget(m_generateMd5);
  auto* row = new QHBoxLayout;
  m_labStoredMd5 = Named(new QLabel(m_extraTab), "m_labStoredMd5");
  row->addWidget(m_labStoredMd5);
  m_storedMd5 = Named(new QLabel(m_extraTab), "m_storedMd5");
  m_storedMd5->setText(QStringLiteral("000000"));
  // Lets the user select and copy the checksum, although it is shown in a label.
  m_storedMd5->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(m_storedMd5, 1);
  page->addLayout(row);
  page->addStretch();
  m_tabs->addTab(m_extraTab, QString());
}

// Adds four inner tabs: v1 at index 0, v2 at 1, lyrics at 2 and picture at 3. TranslateId3Page
// sets titles by these numbers and setupUi opens index 1, so the order must stay the same in all
// three places.
void WaveAttributesId3Page::SetUpId3Page(QTabWidget& tabs)
{
  m_id3Tab = Named(new QWidget, "m_id3Tab");
  auto* page = new QVBoxLayout(m_id3Tab);
  m_id3Tabs = Named(new QTabWidget(m_id3Tab), "m_id3Tabs");
  page->addWidget(m_id3Tabs);

  m_id3v1Tab = Named(new QWidget, "m_id3v1Tab");
  auto* v1 = new QVBoxLayout(m_id3v1Tab);
  auto* panelRow = new QHBoxLayout;
  widget = Named(new QWidget(m_id3v1Tab), "widget");
  auto* grid = new QGridLayout(widget);
  // Creates the caption and stores it in the member passed by reference. The row is given by the
  // caller, here 0 to 5 from title to genre.
  auto row = [&](QLabel*& caption, const char* name, QWidget* field, int at) {
    caption = RightLabel(widget, name);
    grid->addWidget(caption, at, 0);
    grid->addWidget(field, at, 1);
  };
  // Title field and Auto button share a container without margins, so that together they count as
  // one field of the grid.
  auto* titleRow = new QWidget(widget);
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  m_title = VariableEdit(titleRow, "m_title");
  // The limits on this page follow the fixed field sizes of an ID3v1 tag: 30 for title, album,
  // artist and comment, 4 for the year. The limit counts characters of the text as entered.
  m_title->setMaxLength(30);
  titleLayout->addWidget(m_title);
  m_autoTitle = Named(new QToolButton(titleRow), "m_autoTitle");
  m_autoTitle->setAutoRaise(true);
  titleLayout->addWidget(m_autoTitle);
  row(m_labelmp3Title, "m_labelmp3Title", titleRow, 0);
  m_album = VariableEdit(widget, "m_album");
  m_album->setMaxLength(30);
  row(m_labelmp3Album, "m_labelmp3Album", m_album, 1);
  m_artist = VariableEdit(widget, "m_artist");
  m_artist->setMaxLength(30);
  row(m_labelmp3Artist, "m_labelmp3Artist", m_artist, 2);
  m_year = Named(new QLineEdit(widget), "m_year");
  m_year->setMaxLength(4);
  row(m_labelmp3Year, "m_labelmp3Year", m_year, 3);
  m_comments = VariableEdit(widget, "m_comments");
  m_comments->setMaxLength(30);
  row(m_labelmp3Comments, "m_labelmp3Comments", m_comments, 4);
  m_genre = Named(new QComboBox(widget), "m_genre");
  m_genre->setMaxVisibleItems(30);
  row(m_labelmp3Genre, "m_labelmp3Genre", m_genre, 5);
  // Gives the fields a usable width, as the stretch beside the panel would otherwise leave them at
  // their smallest size.
  widget->setMinimumWidth(360);
  panelRow->addWidget(widget);
  panelRow->addStretch();
  v1->addLayout(panelRow);
  label_33 = Named(new QLabel(m_id3v1Tab), "label_33");
  v1->addWidget(label_33);
  v1->addStretch();
  m_id3Tabs->addTab(m_id3v1Tab, QString());

  m_id3v2Tab = Named(new QWidget, "m_id3v2Tab");
  auto* v2 = new QHBoxLayout(m_id3v2Tab);
  m_id3v2Table = FieldTable(m_id3v2Tab, "m_id3v2Table");
  m_id3v2Table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The table takes the spare width, and the comment column beside it stays at the width it asks
  // for.
  v2->addWidget(m_id3v2Table, 1);
  auto* commentColumn = new QVBoxLayout;
  m_labId3Comment = Named(new QLabel(m_id3v2Tab), "m_labId3Comment");
  commentColumn->addWidget(m_labId3Comment);
  m_id3v2Comment = TextEditor(m_id3v2Tab, "m_id3v2Comment", 32, true, true);
  m_id3v2Comment->setMinimumSize(120, 100);
  commentColumn->addWidget(m_id3v2Comment);
  m_id3ReplayGain = Named(new QCheckBox(m_id3v2Tab), "m_id3ReplayGain");
  commentColumn->addWidget(m_id3ReplayGain);
  v2->addLayout(commentColumn);
  m_id3Tabs->addTab(m_id3v2Tab, QString());

  m_lyricsTab = Named(new QWidget, "m_lyricsTab");
  auto* lyrics = new QVBoxLayout(m_lyricsTab);
  m_lyrics = TextEditor(m_lyricsTab, "m_lyrics", 32, true, false);
  lyrics->addWidget(m_lyrics);
  m_id3Tabs->addTab(m_lyricsTab, QString());

  m_artworkTab = Named(new QWidget, "m_artworkTab");
  auto* art = new QGridLayout(m_artworkTab);
  m_pictureScrollArea = Named(new QScrollArea(m_artworkTab), "m_pictureScrollArea");
  m_pictureScrollArea->setFrameShape(QFrame::NoFrame);
  // Makes the area resize its widget along with itself. The dialog depends on this: the picture
  // label is resized with the window, reports it, and _UpdatePixmap fits the picture again.
  m_pictureScrollArea->setWidgetResizable(true);
  m_pictureScrollArea->setAlignment(Qt::AlignCenter);
  // Holds the place of the content until PrepareId3Page puts the picture label there.
  scrollAreaWidgetContents = Named(new QWidget, "scrollAreaWidgetContents");
  m_pictureScrollArea->setWidget(scrollAreaWidgetContents);
  art->addWidget(m_pictureScrollArea, 0, 0);
  auto* side = new QVBoxLayout;
  m_pictureType = Named(new QComboBox(m_artworkTab), "m_pictureType");
  m_pictureType->setMaxVisibleItems(20);
  side->addWidget(m_pictureType);
  m_labPictureDescription = Named(new QLabel(m_artworkTab), "m_labPictureDescription");
  side->addWidget(m_labPictureDescription);
  // The picture description is the one field made by VariableEdit with variables switched off.
  m_pictureDescription = VariableEdit(m_artworkTab, "m_pictureDescription", false);
  side->addWidget(m_pictureDescription);
  side->addStretch();
  // Spans both grid rows, so the type and description stand beside the picture as well as beside
  // the button row under it.
  art->addLayout(side, 0, 1, 2, 1);
  auto* buttons = new QHBoxLayout;
  m_addPicture = IconButton(m_artworkTab, "m_addPicture", "plus 16", false);
  buttons->addWidget(m_addPicture);
  m_removePicture = IconButton(m_artworkTab, "m_removePicture", "minus 16", false);
  buttons->addWidget(m_removePicture);
  m_pictureScrollBar = Named(new QScrollBar(Qt::Horizontal, m_artworkTab), "m_pictureScrollBar");
  // A click beside the slider moves by one picture. With a larger page step such a click would
  // skip pictures.
  m_pictureScrollBar->setPageStep(1);
  buttons->addWidget(m_pictureScrollBar, 1);
  m_fitToWindow = Named(new QToolButton(m_artworkTab), "m_fitToWindow");
  // Stays pressed while the option is on. The dialog sets the state from its process-wide choice
  // when it prepares the page.
  m_fitToWindow->setCheckable(true);
  buttons->addWidget(m_fitToWindow);
  art->addLayout(buttons, 1, 0);
  // Column 0 and row 0 get the spare space, so a larger window benefits the picture and not the
  // controls around it.
  art->setColumnStretch(0, 1);
  art->setRowStretch(0, 1);
  m_id3Tabs->addTab(m_artworkTab, QString());
  tabs.addTab(m_id3Tab, QString());
}

// Uses the grid created at the start of setupUi and fills the row under the tabs. The preset box
// takes the spare width between the default buttons and the standard buttons.
void WaveAttributes::SetUpBottomBar(QDialog* dialog)
{
  auto* bar = new QHBoxLayout;
  m_useAsDefault = Named(new QPushButton(dialog), "m_useAsDefault");
  bar->addWidget(m_useAsDefault);
  m_loadDefault = Named(new QPushButton(dialog), "m_loadDefault");
  bar->addWidget(m_loadDefault);
  m_presetBox = Named(new TPresetBox(dialog), "m_presetBox");
  m_presetBox->setMinimumWidth(100);
  bar->addWidget(m_presetBox, 1);
  bar->addSpacing(10);
  m_buttonBox = Named(new QDialogButtonBox(dialog), "m_buttonBox");
  // Just the kinds of buttons are named. Qt supplies their texts and places them in the order of
  // the platform, so code should look them up by kind and not by position.
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help |
                                  QDialogButtonBox::Reset);
  bar->addWidget(m_buttonBox);
  gridLayout->addLayout(bar, 1, 0);
}

// Sets texts and creates nothing, so the widgets must exist. It also overwrites what the dialog
// adds later, such as the longer ID3 tab title, so another call has to be followed by those
// changes again.
void WaveAttributes::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(Tr("Meta-Data"));
  // Both tables have the same three columns. The header items used here were created by
  // FieldTable.
  for (QTableWidget* table : {m_infoTable, m_id3v2Table}) {
    table->horizontalHeaderItem(0)->setText(Tr("Code"));
    table->horizontalHeaderItem(1)->setText(Tr("Name"));
    table->horizontalHeaderItem(2)->setText(Tr("Value"));
  }
  // In the order in which setupUi adds the pages: entry 4, CART, belongs to the fifth page. The
  // loop bound has to match the number of titles.
  const char* titles[] = {"RIFF", "BWF", "iXML", "AXML", "CART", "Extra", "ID3"};
  for (int i = 0; i < 7; ++i)
    m_tabs->setTabText(i, Tr(titles[i]));
  m_bwfTabGroup->setTabText(0, Tr("Basics"));
  m_bwfTabGroup->setTabText(1, Tr("Unique Material Identifier (UMID)"));
  m_bwfTabGroup->setTabText(2, Tr("Loudness (EBU R-128)"));
  TranslateBroadcastPages();
  m_iXML->setText(Tr("Automatically Insert BWF Data"));
  // Markers such as $APP_NAME$ and $INFO$ stay in the text as they are here, and nothing in this
  // function replaces them.
  m_iXML->setWhatsThis(
      Tr("If this option is activated, $APP_NAME$ will transcribe the values stored and "
         "generated in the BWF chunks to XML. This happens at the time of writing the file."));
  m_labUserText->setText(Tr("User Text"));
  m_iXmlUserTextControl->setWhatsThis(Tr(
      "Insert here any text that you want to include in the XML meta-data. If the original iXML data "
      "contains such a section, it appears in this field and not in the \"Original\" field. This allows you "
      "to edit this part more easily.\n\n$INFO$ This text can contain variables."));
  m_labUserText_2->setText(Tr("Original"));
  m_iXmlOriginal->setWhatsThis(
      Tr("The iXML text, as stored in the file.\n\n$INFO$ When writing the audio file, the BWF data will be "
         "automatically replaced if the option \"Automatically insert BWF data\" is activated."));
  m_aXmlTextEditor->setWhatsThis(
      Tr("Insert here any text that you want to include in the XML meta-data. This meta-data is part of the "
         "Broadcast Wave standard.\n\nThis text can contain variables. It should be formatted as pure XML "
         "text."));
  TranslateCartPage();
  m_generateMd5->setText(Tr("Generate MD5 Checksum"));
  m_generateMd5->setWhatsThis(Tr(
      "If this option is activated, $APP_NAME$ will compute a MD5 checksum on the audio <b>when saving the "
      "file</b>. This checksum is then stored as meta-data.\n\n$INFO$ This option slows down file saving."));
  m_labStoredMd5->setText(Tr("Original Value:"));
  m_labStoredMd5->setWhatsThis(Tr("The value of the MD5 checksum, as stored in the file."));
  TranslateId3Page();
  m_useAsDefault->setText(Tr("Use as Default for New .wav Files"));
  m_loadDefault->setText(Tr("Load Default"));
}

void WaveAttributes::TranslateBroadcastPages()
{
  m_2011->setText(Tr("Description"));
  m_ebuDesc->setWhatsThis(
      Tr("Free description of the sequence. To help applications which only display a short description, it "
         "is recommended that a summary of the description is contained in the first 64 characters, and the "
         "last 192 characters are use for details."));
  m_2013->setText(Tr("Coding History"));
  m_ebuCodingHistory->setWhatsThis(
      Tr("Collection of descriptions of a coding process applied to the audio data. Each new coding "
         "application is required to add a new string with the appropriate information.\nNote: The EBU has "
         "defined a format which will simplify the interpretation of the information provided in this field. "
         "See EBU Recommendation R98-1999."));
  m_2014->setText(Tr("Originator"));
  m_ebuOriginator->setWhatsThis(Tr("Name of the originator/producer of the Audio File."));
  m_2016->setText(Tr("Origination Date / Time"));
  // The text is a display format and not prose. The second argument tells translators to leave it
  // alone, as other letters would change how the date is shown and read.
  m_ebuDate->setDisplayFormat(Tr("dd/MM/yyyy HH:mm:ss", "KEEP AS IS"));
  m_ebuDate->setWhatsThis(Tr("Date of creation of the audio sequence."));
  // An empty text leaves the button with its icon alone. The other icon buttons whose text is
  // cleared are handled for the same reason.
  m_ebuAutoDate->setText(QString());
  m_ebuAutoDate->setWhatsThis(Tr("Click this to set the field with the current date / time."));
  groupBox_4->setTitle(Tr("Unique Source Identifier"));
  m_usid->setText(Tr("USID"));
  m_usid->setWhatsThis(Tr(
      "If this option is activated, the Unique Source Identifier conforms to the EBU Technical "
      "Recommendation R99-1999. In this case, the input field is divided into 5 sections.\n\nUsually, you "
      "want to enter the first 3 parts: Country code (2 characters), Organisation code (3 characters), and "
      "Machine serial number (12 characters). $APP_NAME$ will generate the other 2 fields automatically if "
      "you use the refresh button or activate \"Auto Create\"."));
  m_autoCreateUsid->setText(Tr("Auto Create"));
  m_autoCreateUsid->setWhatsThis(Tr(
      "If this option is activated, $APP_NAME$ generates a Unique Sourcel Identifier automatically. This "
      "happens when the file is saved.\n\nFor this to happen, the first 3 fields of the Unique Source "
      "Identifier must be set by you.\n\nThis option has also for effect to update the \"Origination Time\" "
      "of the BWF meta-data, to the time at which the file is saved."));
  m_usidData->setWhatsThis(
      Tr("Unambiguous reference allocated by the originating organization. Note: The EBU has "
         "defined a format for this field. See EBU Recommendation R99-1999."));
  toolButton->setWhatsThis(
      Tr("This refresh button can only be used if the USID option is activated.\n\nIf you click this button, "
         "the value in the time field is set to the \"Origination Time\" of the BWF part, and the random "
         "number is recalculated."));
  m_2017->setText(Tr("Time Reference"));
  // An example of the dependence described here: one hour at 48000 Hz is 172800000 samples. The
  // same count read at 44100 Hz gives about 3918 seconds, or 1:05:18.
  m_ebuTimeRef->setWhatsThis(Tr(
      "This field contains the timecode of the sequence. It is stored internally as the sample count since "
      "midnight. This value depends on the sample rate of the Audio File; if this is changed, the time will "
      "no longer be correct."));

  groupBox_2->setTitle(Tr("Basic"));
  // Set on the box and not on its fields: Qt passes a help request up to the parent when a control
  // has no text of its own.
  groupBox_2->setWhatsThis(Tr("A Universal Unique Identifier can be associated with the file. If \"Auto\" is "
                              "activated, $APP_NAME$ automatically generates a random number."));
  label_22->setText(Tr("Material Number (UUID)"));
  m_autoUuid->setText(Tr("Auto"));
  label_25->setText(Tr("Instance Number"));
  m_signature->setTitle(Tr("Signature"));
  m_signature->setWhatsThis(
      Tr("In addition to the Universal Unique Identifier, you can attach a signature to "
         "the file.\n\nThese fields comply to the SMPTE 330M-200 standard. Note: The "
         "\"Altitude\" value is counted from the earth center."));
  label_26->setText(Tr("Country"));
  label_27->setText(Tr("Organization"));
  label_28->setText(Tr("Originator"));
  label_29->setText(Tr("Date/Time"));
  m_umidDateTime->setDisplayFormat(Tr("dd/MM/yyyy HH:mm:ss", "KEEP AS IS"));
  m_umidDateTime->setWhatsThis(Tr("Date of creation of the audio sequence."));
  label_30->setText(Tr("Altitude"));
  label_31->setText(Tr("Longitude"));
  label_32->setText(Tr("Latitude"));
  toolButton_2->setWhatsThis(Tr("Click this button to generate a Unique Material Identifier, according to "
                                "the SMPTE 330M-200 standard."));
  m_loadUmid->setWhatsThis(
      Tr("Click this button to load a Unique Material Identifier file created by another application."));
  m_autoCreateUmid->setText(Tr("Auto Create"));
  m_autoCreateUmid->setWhatsThis(
      Tr("If this option is activated, $APP_NAME$ generates a Unique Material Identifier automatically on "
         "saving the file.\n\nFor the signature, the following applies:<ul><li>The date/time is set to the "
         "moment the file is saved.</li><li>All other fields are global to the application, and are "
         "reused.</li></ul>"));

  m_computeLoudness->setText(Tr("Generate Loudness and True Peak Values"));
  m_computeLoudness->setWhatsThis(
      Tr("If this option is activated, $APP_NAME$ will compute the EBU R-128 loudness values when saving the "
         "file.\n\n$INFO$ This option <b>noticeably</b> slows down file saving."));
  groupBox->setTitle(Tr("Original Values"));
  groupBox->setWhatsThis(Tr("The loudness and peak values, as stored in the file."));
  label->setText(Tr("Loudness"));
  label_2->setText(Tr("Loudness Range"));
  label_3->setText(Tr("Maximum Short-Term Loudness"));
  label_4->setText(Tr("Maximum Momentary Loudness"));
  label_5->setText(Tr("Maximum True Peak"));
}

// Follows the rows of the page and not the label numbers, hence label_15 before label_14.
void WaveAttributesCartPage::TranslateCartPage()
{
  label_6->setText(Tr("Title"));
  m_cartTitle->setWhatsThis(Tr("Summary of the audio contents of the file."));
  label_7->setText(Tr("Artist"));
  m_cartArtist->setWhatsThis(Tr("Name of the artist or creator that performed the audio clip."));
  label_8->setText(Tr("Clip ID"));
  m_cartCutNumber->setWhatsThis(Tr("Clip number, or unique clip key."));
  label_9->setText(Tr("Client ID"));
  m_cartClientId->setWhatsThis(Tr("Client identification or name."));
  label_10->setText(Tr("Category"));
  m_cartCategory->setWhatsThis(
      Tr("Free category name. The recommended names are available from the corresponding menu."));
  label_11->setText(Tr("Classification"));
  m_cartClassification->setWhatsThis(
      Tr("Classification key, to use for general classification, selection, or sorting."));
  label_12->setText(Tr("Out Cue"));
  m_cartOutCue->setWhatsThis(Tr("Optional out cue phrase to be displayed when the clip is played back."));
  label_13->setText(Tr("Start Date"));
  m_cartStartDate->setWhatsThis(Tr("The start date for this clip."));
  label_15->setText(Tr("Start Time"));
  m_cartStartTime->setWhatsThis(Tr("The start time for this clip."));
  label_14->setText(Tr("End Date"));
  m_cartEndDate->setWhatsThis(Tr("The end date for this clip."));
  label_16->setText(Tr("End Time"));
  m_cartEndTime->setWhatsThis(Tr("The end time for this clip."));
  label_17->setText(Tr("Application ID"));
  m_cartProducerId->setWhatsThis(
      Tr("Vendor name, product name, or both, of the application that was used to produce this file."));
  m_cartSetSonmiraName->setText(QString());
  m_cartSetSonmiraName->setWhatsThis(Tr("Adds \"$APP_NAME$\" and its version number to the <b>Application "
                                        "ID</b> and <b>Application version</b> fields."));
  label_18->setText(Tr("Application Version"));
  m_cartProducerVersion->setWhatsThis(
      Tr("Version of the application that produced the file containing this CART data."));
  label_19->setText(Tr("Free Text"));
  m_cartUserText->setWhatsThis(Tr("Lets you enter free text."));
  label_20->setText(Tr("URL"));
  m_cartUrl->setWhatsThis(
      Tr("Universal resource locator (URL) referencing or referenced by the audio program."));
  label_23->setText(Tr("Level Reference"));
  // Explains why the field is disabled: the value is set when the file is written, so an entry by
  // the user would be lost.
  m_levelReference->setWhatsThis(Tr("This read-only value represents the maximum PCM value of a sample. This "
                                    "value is reset by $APP_NAME$ when the file is written."));
  m_generateCartMarkers->setText(Tr("Generate Time Markers"));
  m_generateCartMarkers->setWhatsThis(
      Tr("If this option is activated, $APP_NAME$ will write up to 8 markers in this CART chunk, by "
         "interpreting the $APP_NAME$ markers' names, based on the IDs defined in the AES46-2002 standard."));
  label_21->setText(Tr("Tags"));
  m_cartTags->setWhatsThis(
      Tr("Non-restricted number of lines to describe the sound, to set script information "
         "or special instructions, etc."));
}

// The indexes follow the order in which SetUpId3Page adds its four tabs.
void WaveAttributesId3Page::TranslateId3Page()
{
  m_id3Tabs->setTabText(0, Tr("ID3 v1"));
  m_id3Tabs->setTabText(1, Tr("ID3 v2"));
  m_id3Tabs->setTabText(2, Tr("Lyrics"));
  m_id3Tabs->setTabText(3, Tr("Picture"));
  // One text on the panel serves the ID3v1 fields inside it, which get no help text of their own
  // here.
  widget->setWhatsThis(Tr("Enter information about the audio file."));
  m_labelmp3Title->setText(Tr("Title"));
  m_autoTitle->setText(Tr("Auto"));
  m_labelmp3Album->setText(Tr("Album"));
  m_labelmp3Artist->setText(Tr("Artist"));
  m_labelmp3Year->setText(Tr("Year"));
  m_labelmp3Comments->setText(Tr("Comments"));
  m_labelmp3Genre->setText(Tr("Genre"));
  label_33->setText(Tr("$INFO$ This meta-data is only saved in MP3 files"));
  m_labId3Comment->setText(Tr("Comment"));
  m_id3ReplayGain->setText(Tr("Generate ReplayGain Information"));
  m_id3ReplayGain->setWhatsThis(Tr(
      "If this option is activated, $APP_NAME$ will compute the loudness and peak values of the audio file, "
      "and write them in the file header under the ReplayGain format. The analysis is based on the EBU R-128 "
      "standard and adapted to match ReplayGain's reference loudness. Moreover, peak values are \"True "
      "Peaks\".\n\n$INFO$ This option <b>noticeably</b> slows down file saving."));
  m_lyrics->setWhatsThis(
      Tr("Non-restricted number of lines to describe the sound, to set script information or "
         "special instructions, etc."));
  m_labPictureDescription->setText(Tr("Description"));
  m_addPicture->setText(QString());
  m_addPicture->setWhatsThis(Tr("Lets you add another picture."));
  m_removePicture->setText(QString());
  m_removePicture->setWhatsThis(Tr("Deletes the selected picture."));
  m_fitToWindow->setText(Tr("Fit to Window"));
}

} // namespace Ui
