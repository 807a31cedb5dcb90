/*
 * Builds the widgets of the audio file format dialog and gives them their texts. setupUi creates
 * the widgets and their layouts from top to bottom, then calls retranslateUi, which looks up the
 * texts and writes them into the finished widgets. Qt's parent-child tree owns what is created
 * here, so the pointers of the form only refer to it and die with the dialog. The only signals
 * connected here are those that close the dialog with OK or Cancel.
 */
#include "gui/formatdialogs/AudioFileFormatForm.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TPresetBox.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>

namespace Ui {

namespace {
// The parent owns the new box. The name is read as Latin-1 and becomes the object name, which
// findChild and style sheets go by, so it is kept equal to the member's name.
QComboBox* NewCombo(QWidget* parent, const char* name)
{
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  // Qt's default is 10 rows before the list scrolls; this raises it to 30.
  box->setMaxVisibleItems(30);
  // The items change with the file type and the source ("Match Input Stream
  // (Currently 44100 Hz)"): the box grows to show the longest whole.
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return box;
}

// The label starts empty and gets its text in retranslateUi.
QLabel* NewLabel(QWidget* parent, const char* name)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// withCabinet adds the cabinet icon at the right: the encoding and metadata boxes have it, the
// preset box of the list page does not.
TPresetBox* NewPresetBox(QWidget* parent, const char* name, bool withCabinet)
{
  auto* box = new TPresetBox(parent);
  box->setObjectName(QLatin1String(name));
  // The property is set by its name as a string, so a misspelt name would still compile and merely
  // create an unrelated dynamic property.
  box->setProperty("CanRestoreFactorySettings", false);
  if (withCabinet)
    box->SetRightIcon(Icon(QStringLiteral("cabinet 16")));
  return box;
}
} // namespace

// Must run once per form object and before anything uses the members, which are null until then.
void AudioFileFormat::setupUi(QDialog* dialog)
{
  // A name the caller has already given the dialog is kept.
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("AudioFileFormat"));
  // Only the starting size: the layouts may demand more, and the user can drag the grip.
  dialog->resize(398, 323);
  dialog->setSizeGripEnabled(true);
  dialog->setProperty("WhatsThisButton", QStringLiteral("topRight"));
  // A layout constructed on the dialog becomes its top-level layout, so the stack, the switch and
  // the buttons added to it below follow the dialog's size.
  verticalLayout = new QVBoxLayout(dialog);
  m_subDialogs = new QStackedWidget(dialog);
  m_subDialogs->setObjectName(QStringLiteral("m_subDialogs"));

  // Created without a parent: the stack takes ownership when the page is added to it at the end of
  // this block. The same holds for page_2.
  page = new QWidget();
  page->setObjectName(QStringLiteral("page"));
  gridLayout = new QGridLayout(page);
  // The dialog's own layout already leaves a margin around the stack, so the page adds none.
  gridLayout->setContentsMargins(0, 0, 0, 0);
  m_labelType = NewLabel(page, "m_labelType");
  m_fileTypeBox = NewCombo(page, "m_fileTypeBox");
  m_labelFileExtension = NewLabel(page, "m_labelFileExtension");
  m_fileExtBox = NewCombo(page, "m_fileExtBox");
  m_labelAudioFormat = NewLabel(page, "m_labelAudioFormat");
  m_audioFormatBox = NewCombo(page, "m_audioFormatBox");
  m_labelChannels = NewLabel(page, "m_labelChannels");
  m_channelModeBox = NewCombo(page, "m_channelModeBox");
  m_labelSampleRate = NewLabel(page, "m_labelSampleRate");
  m_sampleRateBox = NewCombo(page, "m_sampleRateBox");
  m_labelBitResolution = NewLabel(page, "m_labelBitResolution");
  m_bitResolutionBox = NewCombo(page, "m_bitResolutionBox");
  m_labelEncoding = NewLabel(page, "m_labelEncoding");
  m_encodingBox = NewPresetBox(page, "m_encodingBox", true);
  m_labelAttributes = NewLabel(page, "m_labelAttributes");
  m_metaDataBox = NewPresetBox(page, "m_metaDataBox", true);
  // Made directly and not through NewPresetBox, so this box does not get the
  // CanRestoreFactorySettings property.
  m_presetBox = new TPresetBox(page);
  m_presetBox->setObjectName(QStringLiteral("m_presetBox"));
  // labels and fields are parallel arrays whose index is the grid row: row 3 pairs m_labelChannels
  // with m_channelModeBox. A new row needs an entry at the same place in both, a higher loop
  // bound, and the preset box and the stretch row below moved down by one.
  QLabel* labels[] = {m_labelType,       m_labelFileExtension, m_labelAudioFormat, m_labelChannels,
                      m_labelSampleRate, m_labelBitResolution, m_labelEncoding,    m_labelAttributes};
  QWidget* fields[] = {m_fileTypeBox,   m_fileExtBox,       m_audioFormatBox, m_channelModeBox,
                       m_sampleRateBox, m_bitResolutionBox, m_encodingBox,    m_metaDataBox};
  for (int row = 0; row < 8; ++row) {
    gridLayout->addWidget(labels[row], row, 0);
    gridLayout->addWidget(fields[row], row, 1);
    // A buddy takes the focus when the label's shortcut key is pressed. Rows 0 to 5 are combo
    // boxes; rows 6 and 7 hold preset boxes and get no buddy.
    if (row < 6)
      labels[row]->setBuddy(fields[row]);
  }
  gridLayout->addWidget(m_presetBox, 8, 0, 1, 2);
  // Row 9 is empty and takes all spare height, which keeps the rows above packed at the top.
  gridLayout->setRowStretch(9, 1);
  m_subDialogs->addWidget(page);

  page_2 = new QWidget();
  page_2->setObjectName(QStringLiteral("page_2"));
  listLayout = new QVBoxLayout(page_2);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listButtons = new QHBoxLayout();
  m_add = new QToolButton(page_2);
  m_add->setObjectName(QStringLiteral("m_add"));
  m_add->setIcon(QIcon(QStringLiteral(":/icons/plus 16.png")));
  m_remove = new QToolButton(page_2);
  m_remove->setObjectName(QStringLiteral("m_remove"));
  m_remove->setIcon(QIcon(QStringLiteral(":/icons/minus 16.png")));
  // Nothing is selected in the new list, so there is nothing to remove yet.
  m_remove->setEnabled(false);
  label = NewLabel(page_2, "label");
  listButtons->addWidget(m_add);
  listButtons->addWidget(m_remove);
  // The stretch gives the label the rest of the width and keeps both buttons at the left.
  listButtons->addWidget(label, 1);
  listLayout->addLayout(listButtons);
  m_formatList = new QTableView(page_2);
  m_formatList->setObjectName(QStringLiteral("m_formatList"));
  // The view shows no menu itself but emits customContextMenuRequested.
  m_formatList->setContextMenuPolicy(Qt::CustomContextMenu);
  // Any trigger opens a cell's editor, a single click included, as the help text of the list
  // promises.
  m_formatList->setEditTriggers(QAbstractItemView::AllEditTriggers);
  m_formatList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_formatList->setWordWrap(false);
  m_formatList->horizontalHeader()->setStretchLastSection(true);
  listLayout->addWidget(m_formatList, 1);
  m_multicoreRendering = new QCheckBox(page_2);
  m_multicoreRendering->setObjectName(QStringLiteral("m_multicoreRendering"));
  listLayout->addWidget(m_multicoreRendering);
  m_presetBoxEx = NewPresetBox(page_2, "m_presetBoxEx", false);
  listLayout->addWidget(m_presetBoxEx);
  m_subDialogs->addWidget(page_2);
  verticalLayout->addWidget(m_subDialogs, 1);

  m_singleMulti = new QFrame(dialog);
  m_singleMulti->setObjectName(QStringLiteral("m_singleMulti"));
  switchLayout = new QHBoxLayout(m_singleMulti);
  // Radio buttons with the same parent exclude each other, so the frame alone makes these two a
  // group.
  m_singleFormat = new QRadioButton(m_singleMulti);
  m_singleFormat->setObjectName(QStringLiteral("m_singleFormat"));
  // Agrees with the stack, which shows the page added first, the single-format one. A different
  // default here would need the other page made current too.
  m_singleFormat->setChecked(true);
  m_multiFormat = new QRadioButton(m_singleMulti);
  m_multiFormat->setObjectName(QStringLiteral("m_multiFormat"));
  switchLayout->addWidget(m_singleFormat);
  switchLayout->addWidget(m_multiFormat);
  verticalLayout->addWidget(m_singleMulti);

  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  // Help emits helpRequested, not accepted or rejected, so pressing it leaves the dialog open.
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  verticalLayout->addWidget(m_buttonBox);

  // Each call puts its second widget after its first, so the calls form one chain from the type
  // box to the buttons. A field inserted in the middle has to be linked on both sides.
  QWidget::setTabOrder(m_fileTypeBox, m_fileExtBox);
  QWidget::setTabOrder(m_fileExtBox, m_audioFormatBox);
  QWidget::setTabOrder(m_audioFormatBox, m_channelModeBox);
  QWidget::setTabOrder(m_channelModeBox, m_sampleRateBox);
  QWidget::setTabOrder(m_sampleRateBox, m_bitResolutionBox);
  QWidget::setTabOrder(m_bitResolutionBox, m_buttonBox);

  // Comes after the last widget is created, because retranslateUi uses the pointers without
  // checking them.
  retranslateUi(dialog);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// Changes texts only, not selections or enabled states, so it can be called again after a language
// change.
void AudioFileFormat::retranslateUi(QDialog* dialog)
{
  // The English text is the key within the AudioFileFormat context: rewording it loses its
  // translations, and a text without a translation is shown as it stands.
  const auto tr = [](const char* text) { return QCoreApplication::translate("AudioFileFormat", text); };
  dialog->setWindowTitle(tr("Audio File Format"));
  m_labelType->setText(tr("Type"));
  m_fileTypeBox->setWhatsThis(tr("Select an Audio File type. This affects the options available in the "
                                 "\"Audio format\" control below."));
  m_labelFileExtension->setText(tr("File Extension"));
  m_fileExtBox->setWhatsThis(tr("Select a file extension compatible with the current file type. Note that "
                                "some file types only have one extension."));
  m_labelAudioFormat->setText(tr("Audio Format"));
  m_audioFormatBox->setWhatsThis(tr("Select an audio format compatible with the current file type. Note that "
                                    "some file types only have one audio format."));
  m_labelChannels->setText(tr("Channels"));
  m_channelModeBox->setWhatsThis(tr("Specify the number of audio channels for the files to be created. For "
                                    "multichannel audio montages you have the option to create multiple "
                                    "files."));
  m_labelSampleRate->setText(tr("Sample Rate"));
  m_sampleRateBox->setWhatsThis(
      tr("Use this pop-up to set a new sample rate for the Audio File. If you change this, a sample rate "
         "conversion will take place.\n\n<b>Only advised for simple conversions. For professional results, "
         "use the resample plug-in to add limiting and dithering.</b>"));
  m_labelBitResolution->setText(tr("Bit Resolution"));
  m_bitResolutionBox->setWhatsThis(
      tr("Specify a bit resolution for the Audio File. This option is only available for certain file types "
         "(e.g. PCM Wave files).\n\n<b>Reducing the bit resolution is only advised for simple conversions. "
         "For professional results (unless your file is already properly dithered) it is better to add "
         "dithering through the Master Section.</b>"));
  m_labelEncoding->setText(tr("Encoding"));
  m_encodingBox->setWhatsThis(
      tr("This displays the Encoding menu. This option is only available for certain audio formats (e.g. MP3 "
         "format). For each type of file, the Edit command will lead to a different dialog box.\n\nYou can "
         "save and restore settings. See also <a href=\"preset_system.html\">Preset System</a>"));
  m_labelAttributes->setText(tr("Meta-Data"));
  m_metaDataBox->setWhatsThis(
      tr("This displays the Attributes menu. Attributes are also called \"meta-data\". This is non-audio "
         "information associated with a file.\nThis option is only available for certain file types (e.g. "
         "Wave format). For each type of file, the Edit command will lead to a different dialog box.\n\nYou "
         "can save and restore settings. See also <a href=\"preset_system.html\">Preset System</a>"));
  m_formatList->setWhatsThis(
      tr("For each format, you can make the following settings:\n<ul>\n<li>Activate/Deactivate it.</li>\n"
         "<li>Render the file in a subfolder (to avoid conflicts, e.g. when producing two different mp3 "
         "files)</li>\n<li>Add a suffix to the file name (to avoid conflicts, e.g. when producing two "
         "different mp3 files).</li>\n</ul>\nClick on a format to modify it."));
  m_multicoreRendering->setText(tr("Multicore Rendering"));
  m_multicoreRendering->setWhatsThis(
      tr("If this option is activated, all audio files are generated in parallel, by different CPU cores, if "
         "possible.\n\nIf you are using high multicore settings in the batch processor, it is recommended to "
         "deactivate this option."));
  // The two buttons carry only icons, so these help texts are their only words.
  m_add->setWhatsThis(tr("Add a new file format preset to the list."));
  m_remove->setWhatsThis(tr("Remove the selected file format preset from the list."));
  // The leading tag makes the label treat the text as rich text, so translations must keep the
  // tags.
  label->setText(tr("<b>Audio file format preset list</b>"));
  m_singleFormat->setText(tr("Single File Format"));
  m_multiFormat->setText(tr("Multiple File Format"));
}

} // namespace Ui
