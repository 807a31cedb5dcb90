/*
 * Lets the user edit a private copy of AAC encoder settings. The constructor fills the lists,
 * selects the stored values and ends with _Type, which applies the limits of the lossless types
 * and has _ResetBitRate rebuild the constant rates. Both slots refresh m_settings.type from its
 * list, while the other fields are gathered in SaveData. List rows carry their value as item data,
 * and that data, not the row's text, is what gets saved.
 */
#include "gui/formatdialogs/TAacEncodingDialog.h"

#include "gui/appkit/ColoredText.h"
#include "gui/appkit/ModalRunner.h"
#include "model/libraries/aac/AacCodec.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TAacEncodingDialog", text);
}

// The static initialiser runs once per process, however many dialogs are opened.
void RegisterAacMetaTypes()
{
  static const bool registered = [] {
    qRegisterMetaType<EAacContainer>("EAacContainer");
    qRegisterMetaType<EAacType>("EAacType");
    qRegisterMetaType<EBitRateMode>("EBitRateMode");
    return true;
  }();
  static_cast<void>(registered);
}

// A value the list does not hold leaves the current selection as it is.
template <typename TValue> void SelectValue(QComboBox* list, TValue value)
{
  const int index = list->findData(QVariant::fromValue(value));
  if (index >= 0)
    list->setCurrentIndex(index);
}

bool IsLossless(EAacType type)
{
  return type == EAacType::kHd16 || type == EAacType::kHd24;
}

} // namespace

TAacEncodingDialog::TAacEncodingDialog(QWidget* parent, const TSamplePattern& source,
                                       const TAacEncoderSettings& settings)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_settings(settings), m_source(source), m_bitRateModes(new QButtonGroup(this))
{
  RegisterAacMetaTypes();
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  {
    // Adding the first item to an empty list makes it current and emits a signal. Blocking keeps
    // that from being taken for a user's choice before m_settings has been applied.
    const QSignalBlocker containers(m_container);
    const struct
    {
      const char* text;
      EAacContainer value;
    } kContainers[] = {{"MPEG-4", EAacContainer::kMpeg4},
                       {"3GPP (3rd Generation Partnership Project)", EAacContainer::k3gpp},
                       {"ADIF (Audio Data Interchange Format)", EAacContainer::kAdif},
                       {"ADTS (Audio Data Transport Stream)", EAacContainer::kAdts},
                       {"ADTS (with CRC)", EAacContainer::kAdtsWithCrc},
                       {"LATM LOAS (Low Overhead Audio Stream)", EAacContainer::kLatm}};
    for (const auto& container : kContainers)
      m_container->addItem(Tr(container.text), QVariant::fromValue(container.value));
    SelectValue(m_container, m_settings.container);
  }
  {
    const QSignalBlocker types(m_type);
    const struct
    {
      const char* text;
      EAacType value;
    } kTypes[] = {{"LC (iTunes Standard)", EAacType::kLc},
                  {"HE (High Efficiency)", EAacType::kHe},
                  {"HE v2 (High Efficiency, Parametric Stereo)", EAacType::kHeV2},
                  {"HD 16 bit (Lossless)", EAacType::kHd16},
                  {"HD 24 bit (Lossless)", EAacType::kHd24}};
    for (const auto& type : kTypes)
      m_type->addItem(Tr(type.text), QVariant::fromValue(type.value));
    SelectValue(m_type, m_settings.type);
  }
  const char* const kQualities[] = {"Low Quality (Fastest)", "Good Quality (Slower)",
                                    "Very Good Quality (Slow)", "Highest Quality (Might Change Sample Rate)"};
  // The item data equals the row number, 0 to 3, and is what m_settings.quality stores, so
  // reordering the texts would change the meaning of saved settings. The levels below work alike
  // with 0 to 5.
  for (int i = 0; i < 4; ++i)
    m_quality->addItem(Tr(kQualities[i]), i);
  SelectValue(m_quality, m_settings.quality);
  // The enum value serves as button id, which lets SaveData cast checkedId straight back to
  // EBitRateMode.
  m_bitRateModes->addButton(m_cbr, int(EBitRateMode::kConstant));
  m_bitRateModes->addButton(m_vbr, int(EBitRateMode::kVariable));
  (m_settings.bitRateMode == EBitRateMode::kVariable ? m_vbr : m_cbr)->setChecked(true);
  const char* const kLevels[] = {"Lowest Bit Rate", "Low Bit Rate",       "Medium Bit Rate",
                                 "High Bit Rate",   "Very High Bit Rate", "Highest Bit Rate"};
  for (int i = 0; i < 6; ++i)
    m_vbrType->addItem(Tr(kLevels[i]), i);
  SelectValue(m_vbrType, m_settings.vbrLevel);
  // Brings the rate list, the message and the enabled states in line with the selected type, since
  // the selections above were made with signals blocked or set no limits.
  _Type();
}

// With nothing selected the type falls back to kLc.
void TAacEncodingDialog::ReadType()
{
  m_settings.type = m_type->currentIndex() >= 0 ? m_type->currentData().value<EAacType>() : EAacType::kLc;
}

// Applies the selected type. For kHd16, say, the container jumps to MPEG-4, the constant rate is
// checked, and quality, variable rate and container are disabled; going back to kLc enables them
// again but does not restore the earlier choices.
void TAacEncodingDialog::_Type()
{
  m_message->clear();
  _ResetBitRate();
  ReadType();
  const bool lossless = IsLossless(m_settings.type);
  if (lossless) {
    SelectValue(m_container, EAacContainer::kMpeg4);
    m_cbr->setChecked(true);
    _ResetBitRate(); // the message follows the constant rate now chosen
  }
  m_qualityGroup->setEnabled(!lossless);
  m_vbr->setEnabled(!lossless);
  m_container->setEnabled(!lossless);
  m_vbrType->setEnabled(!lossless && m_vbr->isChecked());
}

// Rebuilds the constant rates for the current type and the source's sample rate and channels, then
// sets or clears the warning.
void TAacEncodingDialog::_ResetBitRate()
{
  ReadType();
  const std::vector<int32_t> offered =
      PossibleBitRates(m_settings.type, int32_t(m_source.GetSampleRate()), m_source.GetChannelCount());
  {
    const QSignalBlocker blocker(m_cbrType);
    m_cbrType->clear();
    // Rates are held in bits per second and shown in thousands: 128000 appears as "128 kbps", with
    // 128000 as data.
    for (int32_t rate : offered)
      m_cbrType->addItem(QString::number(rate / 1000) + QStringLiteral(" kbps"), rate);
    if (!offered.empty()) {
      // The stored rate is selected if still offered, otherwise the last entry. m_settings.bitRate
      // itself is not changed here, so the stored rate can be selected again when a later type
      // offers it.
      const int index = m_cbrType->findData(m_settings.bitRate);
      m_cbrType->setCurrentIndex(index >= 0 ? index : m_cbrType->count() - 1);
    }
  }
  // An empty list matters for the constant mode alone, so no warning appears while the variable
  // rate is checked.
  if (m_cbr->isChecked() && m_cbrType->count() == 0)
    m_message->setText(
        ColoredText(Tr("The sample rate is not compatible with the current settings."), WarningTextColor()));
  else
    m_message->clear();
}

// A list without a selection leaves its field unchanged, such as bitRate when no rate is offered.
// Container and type fall back to a default instead.
void TAacEncodingDialog::SaveData()
{
  m_settings.container = m_container->currentIndex() >= 0 ? m_container->currentData().value<EAacContainer>()
                                                          : EAacContainer::kMpeg4;
  ReadType();
  if (m_quality->currentIndex() >= 0)
    m_settings.quality = m_quality->currentData().toInt();
  if (m_bitRateModes->checkedId() >= 0)
    m_settings.bitRateMode = EBitRateMode(m_bitRateModes->checkedId());
  if (m_cbrType->currentIndex() >= 0)
    m_settings.bitRate = m_cbrType->currentData().toInt();
  if (m_vbrType->currentIndex() >= 0)
    m_settings.vbrLevel = m_vbrType->currentData().toInt();
}

bool RunAacEncodingDialog(QWidget* parent, const TSamplePattern& source, const TAacEncoderSettings* settings,
                          TAacEncoderSettings& result)
{
  TAacEncodingDialog dialog(parent, source, settings ? *settings : TAacEncoderSettings());
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  // Settings() refers to a member of the dialog, so it is copied out before the dialog goes out of
  // scope.
  result = dialog.Settings();
  return true;
}
