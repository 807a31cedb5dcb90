/*
 * Edits an audio file format preset, or a list of them, on a working copy that done() writes back
 * on acceptance. Every change of type, format or channels takes the same path: the slot saves the
 * controls into m_working, Conform fits it to the new choice and refills the choice lists, and the
 * Refresh methods rebuild the boxes from both. Those methods block the box signals, because the
 * slots would otherwise run again on each refill. Encoder settings and metadata are presented as
 * presets of their own through two TPseudoConfig objects, which are linked to m_working while the
 * dialog is open.
 */
#include "gui/formatdialogs/TAudioFileFormatDialog.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TMenu.h"
#include "gui/formatdialogs/MetaDataEditorHook.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TFileDataMemory.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
constexpr int kMatchSource = TAudioFileFormatConfig::kMatchSourceType;
// The format code selected by default, and shown in bold, for types that offer a choice of
// encoding.
constexpr int kPcm = 3;
constexpr int kEditSettings = 0;
// Type codes the built-in table covers (raw, Wave, AIFF, AU, u-law, a-law).
constexpr uint32_t kCoveredTypeBits = 0x2803E;

// The context must stay "Audio", the one under which the names in kBuiltInTypes are marked for
// translation.
QString TrAudio(const char* text)
{
  return QCoreApplication::translate("Audio", text);
}

QString Tr(const char* text)
{
  return QCoreApplication::translate("TAudioFileFormatDialog", text);
}

struct TBuiltInType
{
  const char* name;
  int type;
};
// "Match Source File" has to stay the first row: FillTypeBox drops it by index under
// kNoMatchSource.
const TBuiltInType kBuiltInTypes[] = {
    {QT_TRANSLATE_NOOP("Audio", "Match Source File"), kMatchSource},
    {QT_TRANSLATE_NOOP("Audio", "Wave (Microsoft)"), 3},
    {QT_TRANSLATE_NOOP("Audio", "AIFF (Apple)"), 4},
    {QT_TRANSLATE_NOOP("Audio", "Sun/Java"), 5},
    {QT_TRANSLATE_NOOP("Audio", "ULaw - US telephony format"), 15},
    {QT_TRANSLATE_NOOP("Audio", "ALaw - EU telephony format"), 17},
    {QT_TRANSLATE_NOOP("Audio", "Raw PCM file (little endian)"), 1},
    {QT_TRANSLATE_NOOP("Audio", "Raw PCM file (big endian)"), 2},
};

// Reads a fixed-size field that may be filled to its last byte without a terminator; strnlen stops
// at the field's size.
QString FixedText(const char* field, size_t size)
{
  return QString::fromUtf8(field, int(strnlen(field, size)));
}

// A format's entry in the type list: its name, followed by its description
// when that says more. Many formats describe themselves by their name
// alone ("Ogg Vorbis"), and some by their name and more ("FLAC Lossless
// Audio Codec"): each is named once.
QString TypeListText(const QString& name, const QString& description)
{
  if (description.isEmpty() || description.compare(name, Qt::CaseInsensitive) == 0)
    return name;
  // This compares leading characters, not words: a name "MP" with the description "MPEG audio" is
  // listed as "MPEG audio".
  if (description.startsWith(name, Qt::CaseInsensitive))
    return description;
  return name + QLatin1Char(' ') + description;
}

// Does nothing when the list has no entry with this value.
void SetEntryFont(QComboBox* box, int value, const QFont& font)
{
  const int index = box->findData(value);
  if (index >= 0)
    box->setItemData(index, font, Qt::FontRole);
}

void SetBoxEnabled(QWidget* box, QWidget* label, bool enabled)
{
  box->setEnabled(enabled);
  label->setEnabled(enabled);
}

void SetBoxVisible(QWidget* box, QWidget* label, bool visible)
{
  box->setVisible(visible);
  label->setVisible(visible);
}
} // namespace

// Works on copies: m_original and m_working are taken from the caller's preset, which stays
// unchanged until done() accepts.
TAudioFileFormatDialog::TAudioFileFormatDialog(QWidget* parent, TAudioFileFormatSelection& selection,
                                               const TSamplePattern* source, int options,
                                               QSharedPointer<TContextualVariableSet> contextData)
    : TDialog(parent, ModalModelessFlags(true)), m_original(*selection.format), m_selection(selection),
      m_working(*selection.format), m_model(new TMultiAudioFileFormatModel(this, selection.multi)),
      m_selectionModel(new QItemSelectionModel(m_model, this)), m_multiMode(selection.useMulti),
      m_allowMulti(selection.allowMulti), m_options(options), m_contextData(std::move(contextData))
{
  // The caller's links belong to the caller's editor, not to the copies.
  for (TAudioFileFormatConfig* copy : {&m_original, &m_working}) {
    copy->LinkEncoding(nullptr);
    copy->LinkAttributes(nullptr);
  }
  // Both objects point at m_working. They are attached to it further down, by
  // LinkSubPresets(true).
  m_encoding = std::make_unique<TPseudoConfig>(&m_working, TPseudoConfig::EKind::kEncoding);
  m_attributes = std::make_unique<TPseudoConfig>(&m_working, TPseudoConfig::EKind::kAttributes);
  // Without a source m_source stays empty, and Conform then passes null.
  if (source)
    m_source = *source;

  setupUi(this);
  SetLabelsWhatsThis();
  m_boldFont = m_fileTypeBox->font();
  m_boldFont.setWeight(QFont::Bold);

  // A comparison implies two more restrictions. They are added before FillTypeBox and the Refresh
  // methods read m_options.
  if (m_options & kComparison) {
    m_options |= kNoMatchSource | kNoExtension;
    m_allowMulti = false;
  }
  // For preset editing, OK gives way to a Save button, which closes the dialog once the preset has
  // been saved.
  if (m_options & kPresetEditing) {
    m_buttonBox->removeButton(m_buttonBox->button(QDialogButtonBox::Ok));
    QPushButton* save = m_buttonBox->addButton(QDialogButtonBox::Save);
    connect(save, &QPushButton::clicked, this, &TAudioFileFormatDialog::_SaveOrSaveAsPreset);
  }
  SetCommonButtonIcons();

  // Page 0 holds the single format, page 1 the list.
  m_subDialogs->setCurrentIndex(m_multiMode ? 1 : 0);
  // Checked before toggled is connected further down, so _MultiFormat does not run during
  // construction.
  if (m_multiMode)
    m_multiFormat->setChecked(true);
  m_singleMulti->setVisible(m_allowMulti);
  if (m_multiMode)
    setWindowTitle(QCoreApplication::translate("TAudioFileFormatDialog", "Multi Audio File Format"));
  SetForcedOpenPosition(3);

  LinkSubPresets(true);
  m_presetBox->Init(this, m_working, true);
  SetMainPresetBox(m_presetBox);
  connect(m_presetBox, &TPresetBox::SignalSavedPreset, this, [this] { m_presetSaved = true; });

  // currentIndexChanged is overloaded, and QOverload picks the variant with the index. From here
  // on any unblocked change to these boxes runs the slots, also when made by code.
  connect(m_fileTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &TAudioFileFormatDialog::_NewType);
  connect(m_audioFormatBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &TAudioFileFormatDialog::_NewSubFormat);
  connect(m_channelModeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &TAudioFileFormatDialog::_NewChannels);
  connect(m_sampleRateBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &TAudioFileFormatDialog::_NewSampleRate);
  connect(m_add, &QToolButton::clicked, this, &TAudioFileFormatDialog::_AddFormat);
  connect(m_remove, &QToolButton::clicked, this, &TAudioFileFormatDialog::_RemoveFormat);
  connect(m_multiFormat, &QRadioButton::toggled, this, &TAudioFileFormatDialog::_MultiFormat);

  // Saving the controls copies the check box into the list, also when the
  // list page is not offered.
  m_multicoreRendering->setChecked(m_model->multicoreRendering);
  if (m_allowMulti)
    PrepareListPage();

  connect(m_encodingBox, &TPresetBox::SignalLoadedPreset, this, &TDialog::_UpdateTitle);
  // Loading an encoding preset replaces encoder settings, on which the proper file extension can
  // depend.
  connect(m_encodingBox, &TPresetBox::SignalLoadedPreset, this, &TAudioFileFormatDialog::_UpdateFileExtBox);
  connect(m_metaDataBox, &TPresetBox::SignalLoadedPreset, this, &TDialog::_UpdateTitle);
  m_encodingBox->Init(this, *m_encoding, false);
  m_metaDataBox->Init(this, *m_attributes, false);
  // Both boxes share EditSubPreset, which tells them apart by the pointer passed.
  m_encodingBox->SetEditCallback([this] { return EditSubPreset(m_encoding.get()); });
  m_metaDataBox->SetEditCallback([this] { return EditSubPreset(m_attributes.get()); });
  connect(m_encodingBox, &TPresetBox::SignalStartMenuOpportunity, this,
          &TAudioFileFormatDialog::_EncodingMenuHook);
  connect(m_metaDataBox, &TPresetBox::SignalStartMenuOpportunity, this,
          &TAudioFileFormatDialog::_MetaDataMenuHook);

  FillTypeBox();
  // Leaves channels, sample rate and bit resolution to the user. The refreshes of the format,
  // encoding and metadata boxes test this flag again, because they set the enabled state
  // themselves.
  if (m_options & kOnlyStreamValues) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_fileTypeBox, m_labelFileExtension, m_fileExtBox, m_audioFormatBox,
                                         m_encodingBox, m_metaDataBox, m_presetBox})
      widget->setEnabled(false);
  }
  RefreshTitles(false);
  for (QObject* control :
       std::initializer_list<QObject*>{m_fileTypeBox, m_fileExtBox, m_audioFormatBox, m_channelModeBox,
                                       m_sampleRateBox, m_bitResolutionBox, m_encodingBox, m_metaDataBox})
    WatchPresetChange(control);
  if (m_allowMulti)
    m_presetBoxEx->UpdateTitleHL();
}

// Detaches the pseudo presets before member destruction begins, so m_working holds no pointer to
// an object already deleted.
TAudioFileFormatDialog::~TAudioFileFormatDialog()
{
  LinkSubPresets(false);
}

// Attaches or detaches both pseudo presets together. They must be detached whenever m_working is
// copied out, as the copy would otherwise point into this dialog.
void TAudioFileFormatDialog::LinkSubPresets(bool link)
{
  m_working.LinkEncoding(link ? m_encoding.get() : nullptr);
  m_working.LinkAttributes(link ? m_attributes.get() : nullptr);
}

// Asks the list, not m_working. The type must therefore be selected in its box before a Refresh
// method runs, as LoadData does.
bool TAudioFileFormatDialog::ShowsMatchSource() const
{
  return ComboBox::GetSelectedInt(m_fileTypeBox, 0) == kMatchSource;
}

int TAudioFileFormatDialog::SelectedType() const
{
  return ComboBox::GetSelectedInt(m_fileTypeBox, kFileTypeWave);
}

// Fills the type list from the built-in table, then from the registered formats the table does not
// cover, and sorts the result.
void TAudioFileFormatDialog::FillTypeBox()
{
  QList<QPair<QString, int>> entries;
  for (size_t i = 0; i < std::size(kBuiltInTypes); ++i) {
    const TBuiltInType& type = kBuiltInTypes[i];
    if (i == 0 && (m_options & kNoMatchSource))
      continue;
    // A comparison offers lossy types alone, and the same test is applied to the registered
    // formats below.
    if ((m_options & kComparison) && !IsLossyFormat(type.type, QByteArray()))
      continue;
    entries.append({TrAudio(type.name), type.type});
  }
  for (const FIO_TFormatInfo* record : AllFioFormats()) {
    const int code = record->id;
    if ((m_options & kComparison) && !IsLossyFormat(code, QByteArray()))
      continue;
    // Skips formats that cannot be written, and a code that would collide with the "Match Source
    // File" entry.
    if (!(record->flags & kFioCanWrite) || code == kMatchSource)
      continue;
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. The
    // mask has bits 1 to 5, 15 and 17 set: code 17 gives 0x20000, which is in it, so the format is
    // skipped as already listed; code 6 gives 0x40, which is not, so it is added.
    if (code >= 0 && code < 32 && (kCoveredTypeBits & (1u << code)))
      continue;
    entries.append({TypeListText(FixedText(record->name, sizeof record->name),
                                 FixedText(record->description, sizeof record->description)),
                    code});
  }
  // Filling the list must not run _NewType, which would change m_working.
  const QSignalBlocker blocker(m_fileTypeBox);
  ComboBox::SortAndSetItemsInt(m_fileTypeBox, entries);
  SetEntryFont(m_fileTypeBox, kFileTypeWave, m_boldFont);
}

// Fits m_working to a type and format. The same call refills the type and format records and the
// lists of formats, channels, rates and bits, so it has to precede the Refresh methods that read
// them.
void TAudioFileFormatDialog::Conform(int type, int format)
{
  m_working.ConformToFileType(type, format, m_source ? &*m_source : nullptr, true, &m_typeRecord,
                              &m_formatRecord, m_options, &m_formats, &m_channels, &m_rates, &m_bits);
}

// Brings all controls in line with m_working. The type box comes right after Conform because the
// refreshes that follow ask it whether the source is being matched.
void TAudioFileFormatDialog::LoadData()
{
  TSuspendChanges suspend(*this);
  Conform(m_working.FileType(), m_working.Format());
  {
    const QSignalBlocker blocker(m_fileTypeBox);
    ComboBox::SelectFromInt(m_fileTypeBox, m_working.FileType());
  }
  // False keeps the extension stored in the preset.
  RefreshExtensionBox(false);
  RefreshFormatBox();
  RefreshChannelBox();
  RefreshSampleRateBox();
  RefreshBitsAndEncodingBoxes();
  RefreshMetaDataBox();
  RefreshTitles(false);
  m_presetBox->UpdateTitleHL();
}

// LoadData refreshes the titles with the file name links kept; the second call drops those links
// for the sub-presets in use.
void TAudioFileFormatDialog::AfterLoadPreset()
{
  LoadData();
  RefreshTitles(true);
}

// With recompute the extension is first adapted to the type and encoder settings; otherwise the
// stored one is looked up in the list as it is.
void TAudioFileFormatDialog::RefreshExtensionBox(bool recompute)
{
  if (recompute)
    m_working.SetExtension(ProperExtensionForType(m_working.Extension(), m_working.FileType(),
                                                  m_typeRecord ? &*m_typeRecord : nullptr, 2,
                                                  m_working.EncoderSettings()));
  if (m_options & kNoExtension) {
    SetBoxEnabled(m_fileExtBox, m_labelFileExtension, false);
    return;
  }
  const QSignalBlocker blocker(m_fileExtBox);
  m_fileExtBox->clear();
  if (ShowsMatchSource()) {
    SetBoxEnabled(m_fileExtBox, m_labelFileExtension, false);
    return;
  }
  QStringList extensions;
  // The field may lack a terminator, so its length is bounded by its size. Without a type record
  // the list is built from an empty string.
  const QByteArray writeExtensions =
      m_typeRecord
          ? QByteArray(m_typeRecord->writeExtensions,
                       int(strnlen(m_typeRecord->writeExtensions, sizeof m_typeRecord->writeExtensions)))
          : QByteArray();
  TAudioFileFormatConfig::PossibleExtensionsOfType(writeExtensions, m_working.FileType(), extensions,
                                                   m_working.EncoderSettings());
  for (int i = 0; i < extensions.size(); ++i)
    m_fileExtBox->addItem(extensions[i], i);
  // Falls back to the first entry when the stored extension is not offered. The comparison ignores
  // case, so a stored "WAV" selects "wav".
  int selected = 0;
  for (int i = 0; i < extensions.size(); ++i) {
    if (extensions[i].compare(QString::fromLatin1(m_working.Extension()), Qt::CaseInsensitive) == 0) {
      selected = i;
      break;
    }
  }
  m_fileExtBox->setCurrentIndex(extensions.isEmpty() ? -1 : selected);
  // A single extension leaves nothing to choose, so the box is shown but disabled.
  SetBoxEnabled(m_fileExtBox, m_labelFileExtension, extensions.size() > 1);
}

// In the channel, rate and bit lists the value 0 means "as the source", and boldZero highlights
// it. The signals are not blocked here; each caller does that.
void TAudioFileFormatDialog::FillChoiceBox(QComboBox* box, const TFormatChoiceList& list, bool boldZero)
{
  box->clear();
  for (const TFormatChoice& choice : list)
    box->addItem(choice.text, QVariant(int(choice.value)));
  if (boldZero)
    SetEntryFont(box, 0, m_boldFont);
}

void TAudioFileFormatDialog::RefreshFormatBox()
{
  const QSignalBlocker blocker(m_audioFormatBox);
  m_audioFormatBox->clear();
  if (ShowsMatchSource()) {
    SetBoxEnabled(m_audioFormatBox, m_labelAudioFormat, false);
    return;
  }
  FillChoiceBox(m_audioFormatBox, m_formats, false);
  ComboBox::SelectFromInt(m_audioFormatBox, m_working.Format());
  // Types without a choice of encoding still show their format, but in a disabled box.
  const bool chosen = FormatTraitsOf(m_working.FileType()).choosesEncoding;
  if (chosen)
    SetEntryFont(m_audioFormatBox, kPcm, m_boldFont);
  SetBoxEnabled(m_audioFormatBox, m_labelAudioFormat, chosen && !(m_options & kOnlyStreamValues));
}

void TAudioFileFormatDialog::RefreshChannelBox()
{
  const QSignalBlocker blocker(m_channelModeBox);
  m_channelModeBox->clear();
  if (ShowsMatchSource()) {
    SetBoxEnabled(m_channelModeBox, m_labelChannels, false);
    return;
  }
  FillChoiceBox(m_channelModeBox, m_channels, true);
  // 0 is selected when the preset keeps the source's channels and the list offers that, otherwise
  // the stored mode.
  const bool matchOffered = ComboBox::HasIntValue(m_channelModeBox, 0);
  int value = matchOffered && m_working.KeepChannels() ? 0 : m_working.ChannelMode();
  // The list offers no mode of more than two channels: a multichannel format
  // is kept as the source's channels, not folded to stereo.
  const bool multichannel =
      value == kChannelModeMultiMono || value == kChannelModeMultiStereo || value == kChannelModeMultiChannel;
  // Fallback for a mode the list lacks: a multichannel mode becomes 0 if offered. In the remaining
  // cases 6 is taken if the list has it, else 3.
  if (!ComboBox::HasIntValue(m_channelModeBox, value))
    value = multichannel && matchOffered ? 0 : ComboBox::HasIntValue(m_channelModeBox, 6) ? 6 : 3;
  ComboBox::SelectFromInt(m_channelModeBox, value);
  SetBoxEnabled(m_channelModeBox, m_labelChannels, true);
}

void TAudioFileFormatDialog::RefreshSampleRateBox()
{
  const QSignalBlocker blocker(m_sampleRateBox);
  m_sampleRateBox->clear();
  if (ShowsMatchSource()) {
    SetBoxEnabled(m_sampleRateBox, m_labelSampleRate, false);
    return;
  }
  FillChoiceBox(m_sampleRateBox, m_rates, true);
  const int value =
      ComboBox::HasIntValue(m_sampleRateBox, 0) && m_working.KeepRate() ? 0 : m_working.SampleRate();
  // A rate that is not offered gives way to the first entry: 96000 against a list of 44100 and
  // 48000 selects 44100. An empty list is left without a selection.
  if (!ComboBox::SelectFromInt(m_sampleRateBox, value) && m_sampleRateBox->count() > 0)
    m_sampleRateBox->setCurrentIndex(0);
  SetBoxEnabled(m_sampleRateBox, m_labelSampleRate, true);
}

// Rebuilds the two controls that a format may lack: the bit resolution is hidden when Conform
// returned no bit choices, the encoding box when the format has no settings editor.
void TAudioFileFormatDialog::RefreshBitsAndEncodingBoxes()
{
  m_encoding->UpdatePresetFolder();
  m_encodingBox->ResetPath(m_encoding->UserFolder());
  const QSignalBlocker blocker(m_bitResolutionBox);
  m_bitResolutionBox->clear();
  const bool hasSettings = m_formatRecord && m_formatRecord->editSettings;
  const bool open = !(m_options & kOnlyStreamValues);
  // When matching the source, the boxes appear under the same conditions but stay disabled, and
  // the bit list is left empty.
  if (ShowsMatchSource()) {
    SetBoxVisible(m_bitResolutionBox, m_labelBitResolution, !m_bits.IsEmpty());
    SetBoxEnabled(m_bitResolutionBox, m_labelBitResolution, false);
    SetBoxVisible(m_encodingBox, m_labelEncoding, hasSettings);
    SetBoxEnabled(m_encodingBox, m_labelEncoding, false);
  } else {
    if (!m_bits.IsEmpty()) {
      FillChoiceBox(m_bitResolutionBox, m_bits, true);
      const int value =
          ComboBox::HasIntValue(m_bitResolutionBox, 0) && m_working.KeepBits() ? 0 : m_working.Bits();
      if (!ComboBox::SelectFromInt(m_bitResolutionBox, value))
        m_bitResolutionBox->setCurrentIndex(0);
      SetBoxVisible(m_bitResolutionBox, m_labelBitResolution, true);
      SetBoxEnabled(m_bitResolutionBox, m_labelBitResolution, true);
    } else {
      // Hiding also carries information: SaveData leaves the stored bits alone while this box is
      // hidden.
      SetBoxVisible(m_bitResolutionBox, m_labelBitResolution, false);
      SetBoxEnabled(m_bitResolutionBox, m_labelBitResolution, false);
    }
    SetBoxVisible(m_encodingBox, m_labelEncoding, hasSettings);
    SetBoxEnabled(m_encodingBox, m_labelEncoding, hasSettings && open);
  }
  // The pseudo preset gets the current settings before its box updates the title from it.
  m_encoding->SetBlob(m_working.EncoderSettings());
  m_encodingBox->UpdateTitleHL();
}

void TAudioFileFormatDialog::RefreshMetaDataBox()
{
  m_attributes->UpdatePresetFolder();
  m_metaDataBox->ResetPath(m_attributes->UserFolder());
  // Metadata can be edited if the type brings its own editor function or has its tags edited as
  // chunks. Without either, box and label are disabled.
  const bool noEditor = !(m_typeRecord && m_typeRecord->metadata) &&
                        !FormatTraitsOf(m_working.FileType()).metadataEditedAsChunks;
  const bool enabled = !ShowsMatchSource() && !noEditor && !(m_options & kOnlyStreamValues);
  m_metaDataBox->setEnabled(enabled);
  m_labelAttributes->setEnabled(!ShowsMatchSource() && !noEditor);
  m_attributes->SetBlob(m_working.Metadata());
  m_metaDataBox->UpdateTitleHL();
}

// The metadata title follows the mode: 0 and 1 save nothing, 2 inherits from the source, and 3
// shows the preset's own title. With clearLinks the link to a preset file is dropped, for encoding
// only while its box is enabled and for metadata only in mode 3.
void TAudioFileFormatDialog::RefreshTitles(bool clearLinks)
{
  _UpdateTitle();
  if (m_encodingBox->isEnabled()) {
    if (clearLinks)
      m_encoding->ClearFileNameLink();
    m_encodingBox->SetTitle(QString());
  } else {
    m_encodingBox->ClearTitle();
  }
  const int mode = m_working.MetadataMode();
  if (ShowsMatchSource() || mode == 2) {
    m_metaDataBox->SetTitle(Tr("Inherit from Source File"));
    m_metaDataBox->SetLeftIcon(QStringLiteral("arrow_act_right 16"));
  } else if (mode <= 1) {
    m_metaDataBox->SetTitle(Tr("Do Not Save Anything"));
    m_metaDataBox->SetLeftIcon(QStringLiteral("document_blank 16"));
  } else {
    if (clearLinks)
      m_attributes->ClearFileNameLink();
    m_metaDataBox->SetTitle(QString());
    m_metaDataBox->SetLeftIcon(QStringLiteral("label 16"));
  }
}

// Runs when the encoder settings may have changed, hence with recompute.
void TAudioFileFormatDialog::_UpdateFileExtBox()
{
  RefreshExtensionBox(true);
}

void TAudioFileFormatDialog::_DontSaveMetaData(bool)
{
  m_working.SetMetadataMode(1);
  RefreshTitles(false);
}

void TAudioFileFormatDialog::_MetaDataAsSourceFile(bool)
{
  m_working.SetMetadataMode(2);
  RefreshTitles(false);
}

void TAudioFileFormatDialog::_SpecificMetaData(bool)
{
  // Choosing the active mode again changes nothing and does not reopen the menu.
  if (m_working.MetadataMode() == 3)
    return;
  m_working.SetMetadataMode(3);
  // This slot is triggered from the box's own menu, so the menu is reopened by a deferred call. It
  // then offers the presets, which _MetaDataMenuHook permits in mode 3. The slot is named in a
  // string, which the compiler does not check.
  CallSlotAsync(m_metaDataBox, "_ShowPopup");
  RefreshTitles(false);
}

void TAudioFileFormatDialog::_EncodingMenuHook(TMenu* menu, bool*)
{
  menu->AddSection(Tr("Encoding Presets"));
}

// Prepends the three metadata modes to the box's menu. The preset part below them is allowed in
// mode 3 alone, since the other modes have no metadata of their own.
void TAudioFileFormatDialog::_MetaDataMenuHook(TMenu* menu, bool* canShowMoreMenu)
{
  const int mode = m_working.MetadataMode();
  *canShowMoreMenu = mode == 3;
  m_metaDataBox->SetEditUnavailable(MetaDataEditUnavailableReason());
  menu->AddSection(mode == 3 ? Tr("Meta-Data Presets") : Tr("Meta-Data"));
  // The menu owns the group, so both go away together.
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  const struct
  {
    const char* text;
    int mode;
    void (TAudioFileFormatDialog::*slot)(bool);
  } entries[] = {{QT_TRANSLATE_NOOP("TAudioFileFormatDialog", "Do Not Save Anything"), 1,
                  &TAudioFileFormatDialog::_DontSaveMetaData},
                 {QT_TRANSLATE_NOOP("TAudioFileFormatDialog", "Inherit from Source File"), 2,
                  &TAudioFileFormatDialog::_MetaDataAsSourceFile},
                 {QT_TRANSLATE_NOOP("TAudioFileFormatDialog", "Specific to This Configuration"), 3,
                  &TAudioFileFormatDialog::_SpecificMetaData}};
  for (const auto& entry : entries) {
    QAction* action = menu->addAction(Tr(entry.text));
    action->setCheckable(true);
    // Modes 0 and 1 both tick the first entry, in line with RefreshTitles.
    action->setChecked(entry.mode == (mode <= 1 ? 1 : mode));
    group->addAction(action);
    connect(action, &QAction::triggered, this, entry.slot);
  }
  menu->AddSeparator();
}

void TAudioFileFormatDialog::_NewType()
{
  // With nothing selected the current type is taken, so the test below ends the slot.
  const int type = m_fileTypeBox->currentIndex() < 0 ? m_working.FileType() : SelectedType();
  if (type == m_working.FileType())
    return;
  m_working.SetFileType(type);
  // The new type starts as PCM. Box and m_working are set together with signals blocked, so
  // _NewSubFormat neither runs nor asks for confirmation.
  if (FormatTraitsOf(type).choosesEncoding) {
    const QSignalBlocker blocker(m_audioFormatBox);
    ComboBox::SelectFromInt(m_audioFormatBox, kPcm);
    m_working.SetFormat(kPcm);
  }
  // Saving comes before Conform because the refreshes below rebuild the boxes from m_working, and
  // choices not yet stored there would be lost.
  SaveData();
  Conform(SelectedType(), ComboBox::GetSelectedInt(m_audioFormatBox, kPcm));
  RefreshExtensionBox(false);
  RefreshFormatBox();
  RefreshChannelBox();
  RefreshSampleRateBox();
  RefreshBitsAndEncodingBoxes();
  RefreshMetaDataBox();
  RefreshTitles(false);
}

void TAudioFileFormatDialog::_NewSubFormat()
{
  const int format = ComboBox::GetSelectedInt(m_audioFormatBox, m_working.Format());
  if (format == m_working.Format())
    return;
  // A confirmation is needed just for a non-PCM format in a type that offers a choice of encoding.
  if (!FormatTraitsOf(SelectedType()).choosesEncoding || format == kPcm) {
    m_working.SetFormat(format);
  } else if (OkCancel(Tr("The selected file <b>type</b> is \"wav\" and you have selected an audio "
                         "<b>format</b> that is not the PCM standard. Please confirm."),
                      TMessageOption("NotPCM"))) {
    m_working.SetFormat(format);
  } else {
    // Declining returns to PCM, not to the format chosen before, and the steps below still run for
    // it.
    const QSignalBlocker blocker(m_audioFormatBox);
    ComboBox::SelectFromInt(m_audioFormatBox, kPcm);
    m_working.SetFormat(kPcm);
  }
  SaveData();
  Conform(SelectedType(), ComboBox::GetSelectedInt(m_audioFormatBox, kPcm));
  // The type is unchanged, so the extension, format and metadata boxes need no rebuild.
  RefreshChannelBox();
  RefreshSampleRateBox();
  RefreshBitsAndEncodingBoxes();
  RefreshTitles(false);
}

void TAudioFileFormatDialog::_NewChannels()
{
  // The stored mode chosen again needs no work. Saving then precedes Conform for the same reason
  // as in _NewType.
  if (ComboBox::GetSelectedInt(m_channelModeBox, m_working.ChannelMode()) == m_working.ChannelMode())
    return;
  SaveData();
  Conform(SelectedType(), ComboBox::GetSelectedInt(m_audioFormatBox, kPcm));
  RefreshSampleRateBox();
}

// Copies the controls into m_working. In each of the three lists 0 sets the keep flag and leaves
// the stored number alone: with 48000 stored, choosing 0 for the rate gives KeepRate true and a
// SampleRate of still 48000.
void TAudioFileFormatDialog::SaveData()
{
  TDialogBase::CommitData();
  m_working.SetExtension(m_fileExtBox->currentIndex() < 0 ? QByteArray()
                                                          : m_fileExtBox->currentText().toLatin1());
  const int channels = ComboBox::GetSelectedInt(m_channelModeBox, m_working.ChannelMode());
  m_working.SetKeepChannels(channels == 0);
  if (channels != 0)
    m_working.SetChannelMode(channels);
  const int rate = ComboBox::GetSelectedInt(m_sampleRateBox, m_working.SampleRate());
  m_working.SetKeepRate(rate == 0);
  if (rate != 0)
    m_working.SetSampleRate(rate);
  // isHidden reports an explicit hide. isVisible would also be false while the dialog or the page
  // around the box is not shown, and the choice would be skipped.
  if (!m_bitResolutionBox->isHidden()) {
    const int bits = ComboBox::GetSelectedInt(m_bitResolutionBox, m_working.Bits());
    m_working.SetKeepBits(bits == 0);
    if (bits != 0)
      m_working.SetBits(bits);
  }
  m_model->multicoreRendering = m_multicoreRendering->isChecked();
}

// Opens the editor for the encoder settings or the metadata, depending on which pseudo preset is
// passed. Returns true once the new data is in m_working; on false the stored data is unchanged.
bool TAudioFileFormatDialog::EditSubPreset(TPseudoConfig* pseudo)
{
  const int mode = ComboBox::GetSelectedInt(m_channelModeBox, m_working.ChannelMode());
  TFileProperties properties;
  // The editors need concrete audio properties. A multichannel mode passes 6 as its count and
  // other modes 2, and a sample rate of 0 is replaced by 44100.
  properties.channels = ChannelCountOfChannelMode(mode, mode == kChannelModeMultiChannel ? 6 : 2, 0);
  properties.sampleRate = m_working.SampleRate() == 0 ? 44100 : m_working.SampleRate();
  properties.bitsPerSample = m_working.Bits();
  const int64_t windowId = int64_t(window()->winId());

  if (pseudo == m_encoding.get()) {
    if (!m_formatRecord || !m_formatRecord->editSettings)
      return false;
    properties.SetEncoderSettings(pseudo->GetBlob());
    // A cancelled codec dialog leaves the settings as they were.
    if (m_formatRecord->editSettings(windowId, &properties, kEditSettings, nullptr) != 0)
      return false;
    m_working.SetEncoderSettings(properties.GetEncoderSettings());
    _UpdateTitle();
    // New encoder settings can call for another file extension, so it is recomputed.
    RefreshExtensionBox(true);
    return true;
  }
  // Uses the same test that _MetaDataMenuHook uses for the menu entry, so both agree on whether
  // editing is possible.
  if (!MetaDataEditUnavailableReason().isEmpty())
    return false;
  if (m_typeRecord && m_typeRecord->metadata) {
    properties.SetMetadata(pseudo->GetBlob());
    // A cancelled or failed editor leaves the metadata as it was.
    if (m_typeRecord->metadata(windowId, &properties, kEditSettings, nullptr, nullptr) != 0)
      return false;
    m_working.SetMetadata(properties.GetMetadata());
    _UpdateTitle();
    return true;
  }
  // The editor works on a local copy, which reaches m_working only when it returns true. The
  // default implementation of the hook returns false, which leaves the metadata as it is.
  QByteArray blob = pseudo->GetBlob();
  if (!g_metaDataEditor->RunMetaDataDialog(this, blob, m_working, pseudo->Options(),
                                           m_working.SampleRate() == 0 ? 44100 : m_working.SampleRate(),
                                           m_contextData))
    return false;
  m_working.SetMetadata(blob);
  _UpdateTitle();
  return true;
}

// An empty result means that editing is possible; any other text is shown in the menu.
QString TAudioFileFormatDialog::MetaDataEditUnavailableReason() const
{
  // A format that keeps its tags as chunks edits them with the metadata
  // editor, through its slot or without one.
  const bool asChunks = FormatTraitsOf(m_working.FileType()).metadataLayout == EMetadataLayout::kChunks;
  // A type's own editor function is enough unless the type stores its tags as chunks. Such a type
  // also needs the metadata editor to be provided, and without it ends at the message below.
  if (m_typeRecord && m_typeRecord->metadata && (!asChunks || g_metaDataEditor.IsProvided()))
    return QString();
  if (FormatTraitsOf(m_working.FileType()).metadataEditedAsChunks && g_metaDataEditor.IsProvided())
    return QString();
  return Tr("Edit... (the metadata dialog is not available yet)");
}

void TAudioFileFormatDialog::done(int result)
{
  // Records the encoder settings on cancel as well as on OK, using m_working as it stands before
  // SaveData. Matching the source has no settings of its own to record.
  if (m_working.FileType() != kMatchSource)
    TFileDataMemory::Instance().Remember(m_working.EncoderSettings(), m_working.Bits(), m_working.Format(),
                                         TFileDataMemory::kEncoderSettings);
  TFileDataMemory::Instance().ForgetTemporary();
  // Must come before the assignment below, or the caller's preset would keep pointers to the
  // pseudo presets of a closed dialog.
  LinkSubPresets(false);
  if (result == Accepted) {
    SaveData();
    *m_selection.format = m_working;
    m_selection.multi = m_model->Preset();
    m_selection.useMulti = m_multiMode;
    // The checks apply to the list mode and run after the selection has been written, so on
    // failure the caller's data already holds the new values while the dialog stays open.
    if (m_multiMode && !ChecksPassOnOk()) {
      // The dialog stays open: its sub-presets go on mirroring the preset.
      LinkSubPresets(true);
      return;
    }
  }
  TDialog::done(result);
}

void TAudioFileFormatDialog::_SaveOrSaveAsPreset()
{
  // A save that fails or is cancelled keeps the dialog open; a successful one goes on through
  // done() with Accepted.
  if (m_presetBox->Save(true))
    accept();
}
