/*
 * Builds the widget tree of the backstage information page and gives it its texts. Setup creates
 * the widgets, stores those that others need in the form's members and hands ownership to Qt
 * through parents and layouts. It then calls Retranslate, which writes captions, help texts and
 * placeholder values through those same members, so Setup has to come first. The helpers above it
 * keep naming, label alignment and row structure alike across the groups. The form fills no combo
 * and connects no signal, so entries, real values and button actions have to come from the code
 * that uses it.
 */
#include "gui/backstage/BackstageInfoForm.h"

#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// Looks the text up at the moment of the call under the fixed context "Backstage_Info", whatever
// object name the page has. Translation entries must be filed under that context, or the source
// text comes back unchanged.
QString Tr(const char* text)
{
  return QCoreApplication::translate("Backstage_Info", text);
}

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Passing the parent to the constructor installs the layout on it at once, so the parent must not
// have a layout yet.
QFormLayout* MakeFormLayout(QWidget* parent, const char* name)
{
  auto* layout = new QFormLayout(parent);
  layout->setObjectName(QString::fromLatin1(name));
  layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->setHorizontalSpacing(12);
  return layout;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, int visibleItems)
{
  auto* combo = Named(new QComboBox(parent), name);
  // Caps only the rows of the open list; a combo with more entries scrolls.
  combo->setMaxVisibleItems(visibleItems);
  // The combos are still empty here, so their width has to follow the entries they receive later.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

QLabel* MakeValue(QWidget* parent, const char* name)
{
  auto* label = Named(new QLabel(parent), name);
  // Lets the user select a value and copy it, which a plain label does not allow.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// A thin rule under a group's last row (a label of underscores clipped to
// a pixel or two).
QLabel* MakeRule(QWidget* parent, const char* name, int height)
{
  auto* label = Named(new QLabel(QStringLiteral("____________________"), parent), name);
  label->setMaximumHeight(height);
  return label;
}

// The layout has no parent yet, so the caller must add it to another layout, which then owns it.
// The stretch before the button takes all spare width and pushes the button to the right edge.
QHBoxLayout* RightAligned(QWidget* button, const char* name)
{
  auto* layout = new QHBoxLayout;
  layout->setObjectName(QString::fromLatin1(name));
  layout->addStretch(1);
  layout->addWidget(button);
  return layout;
}

// The names of one page of the audio-properties stack and of its parts.
struct TPropertyPageNames
{
  const char* page;
  const char* layout;
  // Object name of the rule label. The label itself is not handed back to the form, so it can be
  // found later only by this name.
  const char* rule;
  int ruleHeight;
  const char* apply;
  const char* applyRow;
};

// One labelled combo of such a page, with the members it fills.
struct TPropertyRow
{
  // Address of the form's member; AddPropertyPage writes the new label through it, and the new
  // combo through the one below.
  QLabel** label;
  const char* labelName;
  QComboBox** combo;
  const char* comboName;
  int visibleItems;
};

// A page of the audio-properties stack, audio file's or montage's: three
// labelled combos, then a rule beside the apply button at the right.
void AddPropertyPage(QStackedWidget* stack, const TPropertyPageNames& names,
                     const std::array<TPropertyRow, 3>& rows, QPushButton** apply)
{
  auto* page = Named(new QWidget(stack), names.page);
  QFormLayout* layout = MakeFormLayout(page, names.layout);
  // The three combos are created in row order and the apply button after them, which gives the
  // default tab order of the page.
  for (const TPropertyRow& row : rows) {
    *row.label = Named(new QLabel(page), row.labelName);
    *row.combo = MakeCombo(page, row.comboName, row.visibleItems);
  }
  *apply = Named(new QPushButton(page), names.apply);
  // The addRow overload that takes a ready label widget does not tie it to its field, so the buddy
  // is set by hand. A shortcut key in a label's text then moves the focus to its combo.
  for (const TPropertyRow& row : rows) {
    (*row.label)->setBuddy(*row.combo);
    layout->addRow(*row.label, *row.combo);
  }
  // The rule sits in the label column and the button row in the field column, so both share the
  // last row.
  layout->addRow(MakeRule(page, names.rule, names.ruleHeight), RightAligned(*apply, names.applyRow));
  // The order of the calls decides the index: the audio file's page, added first, becomes 0 and
  // the montage's becomes 1.
  stack->addWidget(page);
}

} // namespace

void TBackstageInfoForm::Setup(QWidget* page)
{
  // A name the page already carries is kept.
  if (page->objectName().isEmpty())
    page->setObjectName(QStringLiteral("Backstage_Info"));
  page->resize(930, 766);
  page->setMinimumSize(637, 445);
  // Installs the layout on the page itself, so Setup is meant to run once for a page that has no
  // layout.
  auto* outer = new QHBoxLayout(page);
  outer->setObjectName(QStringLiteral("horizontalLayout_2"));
  outer->setSpacing(14);
  auto* widget3 = Named(new QWidget(page), "widget_3");
  outer->addWidget(widget3);
  auto* columns = new QHBoxLayout(widget3);
  columns->setObjectName(QStringLiteral("horizontalLayout"));
  // The left column scrolls in a window too short for all of its groups,
  // so that its buttons stay reachable.
  auto* leftScroll = Named(new QScrollArea(widget3), "leftScroll");
  leftScroll->setFrameShape(QFrame::NoFrame);
  // The column widget follows the size of the viewport, but not below its own minimum.
  leftScroll->setWidgetResizable(true);
  leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* left = Named(new QWidget(leftScroll), "widget");
  // Room for a long date beside its label.
  left->setMinimumWidth(460);
  leftScroll->setWidget(left);
  // With horizontal scrolling off, anything too wide would be cut off out of reach. The area
  // therefore reserves the column's 460 pixels plus the vertical bar: with a bar 17 pixels wide
  // the minimum is 477, and 460 remain when the bar appears.
  leftScroll->setMinimumWidth(460 + leftScroll->verticalScrollBar()->sizeHint().width());
  columns->addWidget(leftScroll);
  m_rightSideStack = Named(new QStackedWidget(widget3), "m_rightSideStack");
  // The stretch factor gives the extra width of a wide window to the right side; the left column
  // has none.
  columns->addWidget(m_rightSideStack, 1);
  auto* column = new QVBoxLayout(left);
  column->setObjectName(QStringLiteral("verticalLayout"));
  // The groups keep the height of their rows; a short window must not
  // squeeze one row over the next.
  column->setSizeConstraint(QLayout::SetMinimumSize);
  // Only the top margin is dropped; the other three are read back and keep the values they had.
  column->setContentsMargins(column->contentsMargins().left(), 0, column->contentsMargins().right(),
                             column->contentsMargins().bottom());

  // Name, extension and folder.
  groupBox = Named(new QGroupBox(left), "groupBox");
  auto* nameLayout = new QFormLayout(groupBox);
  nameLayout->setObjectName(QStringLiteral("formLayout_3"));
  nameLayout->setSizeConstraint(QLayout::SetMinimumSize);
  // Set explicitly because the default growth of fields depends on the platform style; the folder
  // control should fill the row everywhere.
  nameLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  nameLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* nameRow = new QHBoxLayout;
  nameRow->setObjectName(QStringLiteral("horizontalLayout_3"));
  m_fileTitleControl = Named(new TFileTitleControl(groupBox), "m_fileTitleControl");
  m_fileExtensionControl = MakeCombo(groupBox, "m_fileExtensionControl", 20);
  // The title takes the spare width while the extension combo stays as wide as its entries need.
  nameRow->addWidget(m_fileTitleControl, 1);
  nameRow->addWidget(m_fileExtensionControl);
  // A row added without a label spans both columns.
  nameLayout->addRow(nameRow);
  m_labRenameNewPath = Named(new QLabel(groupBox), "m_labRenameNewPath");
  m_pathControl = Named(new TFolderNameControl(groupBox), "m_pathControl");
  m_pathControl->setMinimumWidth(300);
  // Set by name through Qt's property system, so a misspelt name would still compile and merely
  // create an unused dynamic property.
  m_pathControl->setProperty("m_useShortcuts", true);
  m_labRenameNewPath->setBuddy(m_pathControl);
  nameLayout->addRow(m_labRenameNewPath, m_pathControl);
  m_rename = Named(new QPushButton(groupBox), "m_rename");
  nameLayout->addRow(QString(), RightAligned(m_rename, "horizontalLayout_5"));
  column->addWidget(groupBox);

  // File properties.
  m_fileProperties = Named(new QGroupBox(left), "m_fileProperties");
  QFormLayout* fileLayout = MakeFormLayout(m_fileProperties, "formLayout");
  m_labBits_3 = Named(new QLabel(m_fileProperties), "m_labBits_3");
  m_labBits_4 = Named(new QLabel(m_fileProperties), "m_labBits_4");
  m_labBits_5 = Named(new QLabel(m_fileProperties), "m_labBits_5");
  m_fileSize = MakeValue(m_fileProperties, "m_fileSize");
  m_fileDate = MakeValue(m_fileProperties, "m_fileDate");
  m_fileFormat = MakeValue(m_fileProperties, "m_fileFormat");
  // A long format description breaks into more lines instead of widening the column.
  m_fileFormat->setWordWrap(true);
  fileLayout->addRow(m_labBits_3, m_fileSize);
  fileLayout->addRow(m_labBits_4, m_fileDate);
  fileLayout->addRow(m_labBits_5, m_fileFormat);
  m_labAudio = Named(new QLabel(m_fileProperties), "m_labAudio");
  m_fileAudio = MakeValue(m_fileProperties, "m_fileAudio");
  fileLayout->addRow(m_labAudio, m_fileAudio);
  m_labLength = Named(new QLabel(m_fileProperties), "m_labLength");
  m_fileLength = MakeValue(m_fileProperties, "m_fileLength");
  fileLayout->addRow(m_labLength, m_fileLength);
  fileLayout->addRow(MakeRule(m_fileProperties, "m_labBits_6", 1));
  column->addWidget(m_fileProperties);

  // Audio properties: an audio file's page and a montage's.
  m_audioProperties = Named(new QGroupBox(left), "m_audioProperties");
  auto* audioGrid = new QGridLayout(m_audioProperties);
  audioGrid->setObjectName(QStringLiteral("gridLayout_6"));
  audioGrid->setSizeConstraint(QLayout::SetMinimumSize);
  // The pages inside the stack bring their own margins, so the grid around them adds none.
  audioGrid->setContentsMargins(0, 0, 0, 0);
  m_audioPropertyStack = Named(new QStackedWidget(m_audioProperties), "m_audioPropertyStack");
  audioGrid->addWidget(m_audioPropertyStack, 0, 0);
  AddPropertyPage(
      m_audioPropertyStack,
      {"page", "formLayout_5", "m_labSampleRate_3", 1, "m_applyWaveProperties", "horizontalLayout_4"},
      {{{&m_labBits, "m_labBits", &m_bits, "m_bits", 20},
        {&m_labChannels, "m_labChannels", &m_channelsWave, "m_channelsWave", 20},
        {&m_labSampleRate, "m_labSampleRate", &m_sampleRateWave, "m_sampleRateWave", 30}}},
      &m_applyWaveProperties);
  // An audio file's channel count is displayed but cannot be changed here, while the montage's
  // combo below stays enabled.
  m_channelsWave->setEnabled(false);
  // Keeps the combo from shrinking to almost nothing while it is empty or holds only short
  // entries.
  m_channelsWave->setMinimumWidth(120);
  AddPropertyPage(
      m_audioPropertyStack,
      {"page_2", "formLayout_4", "m_labSampleRate_4", 2, "m_applyMontageProperties", "horizontalLayout_6"},
      {{{&m_labMediaMode, "m_labMediaMode", &m_mediaMode, "m_mediaMode", 20},
        {&m_labChannelsMontage, "m_labChannelsMontage", &m_channelsMontage, "m_channelsMontage", 20},
        {&m_labSampleRate_2, "m_labSampleRate_2", &m_sampleRateMontage, "m_sampleRateMontage", 30}}},
      &m_applyMontageProperties);
  m_channelsMontage->setMinimumWidth(120);
  column->addWidget(m_audioProperties);

  // Sample attributes.
  m_sampleAttributes = Named(new QGroupBox(left), "m_sampleAttributes");
  QFormLayout* attributeLayout = MakeFormLayout(m_sampleAttributes, "formLayout_2");
  m_labBits_9 = Named(new QLabel(m_sampleAttributes), "m_labBits_9");
  m_labBits_11 = Named(new QLabel(m_sampleAttributes), "m_labBits_11");
  m_labBits_13 = Named(new QLabel(m_sampleAttributes), "m_labBits_13");
  m_tune = MakeValue(m_sampleAttributes, "m_tune");
  m_keyRange = MakeValue(m_sampleAttributes, "m_keyRange");
  m_velocityRange = MakeValue(m_sampleAttributes, "m_velocityRange");
  attributeLayout->addRow(m_labBits_9, m_tune);
  attributeLayout->addRow(m_labBits_11, m_keyRange);
  attributeLayout->addRow(m_labBits_13, m_velocityRange);
  attributeLayout->addRow(MakeRule(m_sampleAttributes, "m_labBits_14", 1));
  column->addWidget(m_sampleAttributes);

  // The buttons that act on the file.
  auto* buttons = new QGridLayout;
  buttons->setObjectName(QStringLiteral("gridLayout_2"));
  // The three buttons start with an icon and no text; Retranslate supplies the captions.
  m_copyToClipboard = Named(new QPushButton(QIcon(QStringLiteral(":/icons/copy 16.png")), QString(), left),
                            "m_copyToClipboard");
  m_exploreTo =
      Named(new QPushButton(QIcon(QStringLiteral(":/icons/explore 16.png")), QString(), left), "m_exploreTo");
  m_butDelete =
      Named(new QPushButton(QIcon(QStringLiteral(":/icons/delete 16.png")), QString(), left), "m_butDelete");
  m_butDelete->setIconSize(QSize(16, 16));
  m_butDelete->setChecked(false);
  // Copy and explore share the first row, and delete sits below explore, leaving the cell under
  // copy empty.
  buttons->addWidget(m_copyToClipboard, 0, 0);
  buttons->addWidget(m_exploreTo, 0, 1);
  buttons->addWidget(m_butDelete, 1, 1);
  column->addLayout(buttons);
  // Takes the height left over in a tall window, so the groups stay packed at the top.
  column->addStretch(1);

  // The right side: the metadata view, or an empty page.
  m_metaDataContainer = Named(new QWidget(m_rightSideStack), "m_metaDataContainer");
  auto* metaLayout = new QGridLayout(m_metaDataContainer);
  metaLayout->setObjectName(QStringLiteral("gridLayout"));
  metaLayout->setContentsMargins(0, 0, 0, 0);
  m_metaData = Named(new QPlainTextEdit(m_metaDataContainer), "m_metaData");
  metaLayout->addWidget(m_metaData, 0, 0);
  // The first page added becomes the current one, so the metadata view at index 0 shows until
  // someone selects the empty page at index 1.
  m_rightSideStack->addWidget(m_metaDataContainer);
  m_rightSideStack->addWidget(Named(new QWidget(m_rightSideStack), "page_4"));

  // Must come after the last widget is created, since Retranslate uses the members without
  // checking them.
  Retranslate();
  // Starts on the montage's page; without this call the audio file's page at index 0 would stay
  // current.
  m_audioPropertyStack->setCurrentIndex(1);
}

// Can run again after a change of language, because each text is looked up anew. Combo entries are
// left untouched, but the value labels go back to their placeholder, so the caller has to fill in
// the file's data again afterwards.
void TBackstageInfoForm::Retranslate()
{
  groupBox->setTitle(Tr("Name"));
  m_fileExtensionControl->setWhatsThis(
      Tr("The file extension can be changed, but only if it corresponds to the original file format "
         "(certain file formats can have different possible file extensions, e.g. \"aif\" or \"snd\")."));
  // The bold tags belong to the source text that the lookup matches. Changing them here without
  // changing the translation entries would lose the translation.
  m_labRenameNewPath->setText(Tr("<b>Folder</b>"));
  m_pathControl->setWhatsThis(Tr("It is possible to change the file location while renaming it. Note that "
                                 "this is only possible within the same media drive partition."));
  m_rename->setText(Tr("Apply Changes"));
  m_fileProperties->setTitle(Tr("File Properties"));
  m_labBits_3->setText(Tr("<b>Size</b>"));
  m_labBits_4->setText(Tr("<b>Date</b>"));
  m_labBits_5->setText(Tr("<b>Format</b>"));
  m_labAudio->setText(Tr("<b>Audio</b>"));
  m_labLength->setText(Tr("<b>Length</b>"));
  for (QLabel* value :
       {m_fileSize, m_fileDate, m_fileFormat, m_fileAudio, m_fileLength, m_tune, m_keyRange, m_velocityRange})
    value->setText(QStringLiteral("---"));
  m_audioProperties->setTitle(Tr("Audio Properties"));
  m_labBits->setText(Tr("<b>Bit Resolution</b>"));
  m_bits->setWhatsThis(Tr("The accuracy of samples in the audio stream."));
  m_labChannels->setText(Tr("<b>Channels</b>"));
  m_channelsWave->setWhatsThis(Tr("The number of audio channels (mono, stereo)."));
  m_labSampleRate->setText(Tr("<b>Sample Rate</b>"));
  m_sampleRateWave->setWhatsThis(Tr("The number of audio samples per second."));
  m_applyWaveProperties->setText(Tr("Apply Changes"));
  m_labMediaMode->setText(Tr("<b>Mode</b>"));
  m_mediaMode->setWhatsThis(Tr("The accuracy of samples in the audio stream."));
  // Same source text and context as on the audio file's page, so one translation entry serves both
  // labels.
  m_labChannelsMontage->setText(Tr("<b>Channels</b>"));
  m_channelsMontage->setWhatsThis(Tr("The number of audio channels (mono, stereo)."));
  m_labSampleRate_2->setText(Tr("<b>Sample Rate</b>"));
  m_sampleRateMontage->setWhatsThis(Tr("The number of audio samples per second."));
  m_applyMontageProperties->setText(Tr("Apply Changes"));
  m_sampleAttributes->setTitle(Tr("Sample Attributes"));
  m_labBits_9->setText(Tr("<b>Tune</b>"));
  m_labBits_11->setText(Tr("<b>Key Range</b>"));
  m_labBits_13->setText(Tr("<b>Velocity Range</b>"));
  m_copyToClipboard->setText(Tr("Copy to Clipboard"));
  // The system's file viewer on this platform is the file manager.
  m_exploreTo->setText(Tr("Reveal in $Explorer$").replace(QLatin1String("$Explorer$"), Tr("File Manager")));
  m_butDelete->setText(Tr("Delete"));
}
