/*
 * Shows MP3 encoder settings in a dialog whose bit rate list depends on the chosen encoder.
 * ReadControls brings the controls into m_settings, and _NewEncoder then refills the list and the
 * version text from there. The list's item data has two meanings, a bit rate for kVada and an
 * index into m_shownFormats for kLame, so it has to be read with the encoder that filled it.
 * _CheckSampleRate tries the settings on a real encoder and may show a warning. SaveData passes
 * the result to the caller and to LastAccepted.
 */
#include "gui/formatdialogs/TMp3EncodingDialog.h"

#include "foundation/core/NumberTexts.h"
#include "framework/appkit/CallSlotAsync.h"
#include "gui/appkit/ColoredText.h"
#include "gui/appkit/ModalRunner.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

const int kVadaKbps[] = {8, 16, 18, 20, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
// In bits per second, like the item data of the kVada list, where the entry 128 carries 128000.
constexpr int kDefaultBitRate = 128000;
constexpr int kAdvancedTab = 1;
// The values of the method group.
constexpr int kFastest = 0;
constexpr int kHighestQuality = 2;

QString Tr(const char* text)
{
  return QCoreApplication::translate("Mp3Encoding", text);
}

// Compares the packed blocks, so two records are equal when everything ToBlock writes is equal.
bool CompareMp3EncoderSettings(const TMp3EncoderSettings& a, const TMp3EncoderSettings& b)
{
  return a.ToBlock() == b.ToBlock();
}

// Modes 1 and 4 have texts of their own and everything else counts as stereo; mode 3 becomes
// "Stereo LC".
QString ModeText(int stereoMode)
{
  QString text = stereoMode == 1 ? Tr("Mono") : stereoMode == 4 ? Tr("Dual Mono") : Tr("Stereo");
  return stereoMode == 3 ? text + QStringLiteral(" LC") : text;
}

} // namespace

// Created on the first call and kept until the program ends. The reference lets CommitSettings
// overwrite it.
TMp3EncoderSettings& TMp3EncodingDialog::LastAccepted()
{
  static TMp3EncoderSettings last;
  return last;
}

TMp3EncodingDialog::TMp3EncodingDialog(QWidget* parent, const TSamplePattern& source,
                                       TMp3EncoderSettings* settings)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_settings(*settings), m_target(settings), m_source(source), m_rateKinds(new QButtonGroup(this)),
      m_methods(new QButtonGroup(this))
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  m_rateKinds->addButton(m_vbr, 0);
  m_rateKinds->addButton(m_cbr, 1);
  (m_settings.constantBitRate ? m_cbr : m_vbr)->setChecked(true);
  m_cbrType->setEnabled(m_settings.constantBitRate);
  m_vbrType->setEnabled(!m_settings.constantBitRate);
  // Only two methods have a button, so a stored 1 becomes 2 here. Without this step button() would
  // return null for it a few lines further down.
  if (m_settings.method != kFastest && m_settings.method != kHighestQuality)
    m_settings.method = kHighestQuality;
  m_methods->addButton(m_qualityLow, kFastest);
  m_methods->addButton(m_qualityTop, kHighestQuality);
  m_methods->button(m_settings.method)->setChecked(true);
  {
    const QSignalBlocker encoders(m_cboEncoder);
    const QSignalBlocker qualities(m_vbrType);
    if (IsMp3EncoderAvailable(EMp3Encoder::kLame))
      m_cboEncoder->addItem(QStringLiteral("Lame"), int(EMp3Encoder::kLame));
    m_cboEncoder->addItem(QStringLiteral("Fraunhofer"), int(EMp3Encoder::kVada));
    // Settings made for LAME find no entry when LAME is not available; index 0 is then Fraunhofer,
    // the only one listed.
    const int encoder = m_cboEncoder->findData(int(m_settings.encoder));
    m_cboEncoder->setCurrentIndex(encoder >= 0 ? encoder : 0);
    const struct
    {
      const char* text;
      int quality;
    } kQualities[] = {{"Highest Quality", 100},
                      {"High Quality", 80},
                      {"Medium Quality (Moderate Compression)", 60},
                      {"Low Quality (Good Compression)", 40},
                      {"Lowest Quality (Best Compression)", 20}};
    for (const auto& quality : kQualities)
      m_vbrType->addItem(Tr(quality.text), quality.quality);
    // A quality between the steps, such as 70, is not found; max turns the -1 into 0, so the list
    // shows the entry for 100.
    m_vbrType->setCurrentIndex(std::max(0, m_vbrType->findData(m_settings.vbrQuality)));
  }
  m_intCoding->setChecked(m_settings.intensityStereo);
  m_checksum->setChecked(m_settings.checksum);
  m_private->setChecked(m_settings.privateBit);
  m_copyright->setChecked(m_settings.copyright);
  m_original->setChecked(m_settings.original);
  // The record stores the opposite of the check box, and ReadControls inverts it back.
  m_longFrames->setChecked(!m_settings.noLongFrames);
  // The encoder in the list is the one the settings use from now on.
  m_settings.encoder = ChosenEncoder();

  connect(m_intCoding, &QCheckBox::toggled, this, &TMp3EncodingDialog::_NewStereoMode);
  connect(m_cboEncoder, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TMp3EncodingDialog::_NewEncoder);
  for (QComboBox* list : {m_cbrType, m_vbrType})
    connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TMp3EncodingDialog::_CheckSampleRate);
  for (QRadioButton* button : {m_qualityTop, m_qualityLow, m_cbr, m_vbr})
    connect(button, &QRadioButton::toggled, this, &TMp3EncodingDialog::_CheckSampleRate);
  // Fills the bit rate list and the version text for the first time. It needs m_settings.encoder
  // set beforehand, since ReadControls goes by it.
  _NewEncoder();
}

EMp3Encoder TMp3EncodingDialog::ChosenEncoder() const
{
  return m_cboEncoder->currentData().toInt() == int(EMp3Encoder::kLame) ? EMp3Encoder::kLame
                                                                        : EMp3Encoder::kVada;
}

// m_settings.encoder must still name the encoder that filled the bit rate list. With withEncoder
// false it stays untouched, which _NewEncoder needs while the list belongs to the previous
// encoder.
void TMp3EncodingDialog::ReadControls(bool withEncoder)
{
  m_settings.constantBitRate = m_cbr->isChecked();
  m_settings.intensityStereo = m_intCoding->isChecked();
  m_settings.checksum = m_checksum->isChecked();
  m_settings.privateBit = m_private->isChecked();
  m_settings.original = m_original->isChecked();
  m_settings.copyright = m_copyright->isChecked();
  m_settings.noLongFrames = !m_longFrames->isChecked();
  // A bit rate for kVada, a position in m_shownFormats for kLame. With nothing selected, the
  // default of 128000 lies far beyond the LAME list, so the range check below leaves the record's
  // sample rate, stereo mode and bit rate alone.
  const int value = m_cbrType->currentIndex() >= 0 ? m_cbrType->currentData().toInt() : kDefaultBitRate;
  if (m_settings.encoder == EMp3Encoder::kVada) {
    m_settings.bitRate = value;
  } else if (value >= 0 && size_t(value) < m_shownFormats.size()) {
    const TMp3FormatEntry& entry = m_shownFormats[size_t(value)];
    m_settings.formatSampleRate = entry.sampleRate;
    m_settings.stereoMode = entry.stereoMode;
    m_settings.channelClass = entry.channelClass;
    m_settings.bitRate = entry.bitRate;
  }
  m_settings.vbrQuality = m_vbrType->currentIndex() >= 0 ? m_vbrType->currentData().toInt() : 100;
  if (withEncoder)
    m_settings.encoder = ChosenEncoder();
  // checkedId is -1 when no button is checked, which also ends up as the highest quality.
  m_settings.method = m_methods->checkedId() == kFastest ? kFastest : kHighestQuality;
  m_settings.channelClass = 2;
}

// Runs once, on acceptance.
void TMp3EncodingDialog::SaveData()
{
  ReadControls(true);
  CommitSettings();
}

// The caller and the next dialog get the result.
void TMp3EncodingDialog::CommitSettings()
{
  *m_target = m_settings;
  LastAccepted() = m_settings;
}

void TMp3EncodingDialog::_NewEncoder()
{
  // While the counter is above zero _CheckSampleRate returns at once, so a signal raised during
  // the refill cannot start a check of half-updated settings.
  ++m_updating;
  // Must come before the encoder changes: after a switch from LAME the list still holds positions
  // such as 5, which would be taken for a bit rate of 5 if m_settings already named kVada.
  ReadControls(false);
  m_settings.encoder = ChosenEncoder();
  const bool lame = m_settings.encoder == EMp3Encoder::kLame;
  m_tabs->setTabEnabled(kAdvancedTab, lame);
  m_extraInfo->hide();
  FillBitRateList();
  m_version->setText(VersionText());
  --m_updating;
  // Requested only after the counter has dropped again. The slot is named as text, so renaming it
  // means changing this string too.
  CallSlotAsync(this, "_CheckSampleRate");
}

QString TMp3EncodingDialog::VersionText() const
{
  QByteArray date;
  const QString version = QString::fromLatin1(Mp3EncoderVersion(m_settings.encoder, &date));
  // LAME's version text is shown as the library gives it; the splitting below applies to the other
  // encoder only.
  if (m_settings.encoder == EMp3Encoder::kLame)
    return version.isEmpty() ? QString() : Tr("Version: %1").arg(version);
  if (version.isEmpty())
    return {};
  // "02.01.05" reads as "2.1.5".
  QStringList parts = version.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  for (QString& part : parts) {
    int zeros = 0;
    while (zeros < part.size() && part[zeros] == QLatin1Char('0'))
      ++zeros;
    part.remove(0, zeros);
  }
  const QString shown = parts.join(QLatin1Char('.'));
  // A library without a date text is not shown with an empty one.
  return date.isEmpty() ? Tr("Version: %1").arg(shown)
                        : Tr("Version: %1, Date: %2").arg(shown, QString::fromLatin1(date));
}

void TMp3EncodingDialog::FillBitRateList()
{
  // Clearing, filling and selecting can each change the current index. The blocker keeps that from
  // starting _CheckSampleRate, so a caller that wants the check has to ask for it.
  const QSignalBlocker blocker(m_cbrType);
  m_shownFormats.clear();
  m_cbrType->clear();
  if (m_settings.encoder == EMp3Encoder::kVada) {
    for (int kbps : kVadaKbps)
      m_cbrType->addItem(QString::number(kbps) + QStringLiteral(" kbps"), kbps * 1000);
    m_cbrType->setCurrentIndex(m_cbrType->findData(m_settings.bitRate));
    return;
  }
  const std::vector<TMp3FormatEntry> formats =
      LameFormatList(m_source.GetChannelCount(), int32_t(m_source.GetSampleRate()));
  // Walks LAME's list from back to front, and m_shownFormats receives the kept entries in display
  // order.
  for (auto entry = formats.rbegin(); entry != formats.rend(); ++entry) {
    if (entry->channelClass != m_settings.channelClass)
      continue;
    // The item data is the size before the push_back, which is the position the entry is about to
    // take: the third kept entry gets 2. Swapping the two steps would shift every item by one.
    m_cbrType->addItem(QStringLiteral("%1 kbps -- %2 Hz -- %3")
                           .arg(entry->bitRate / 1000)
                           .arg(entry->sampleRate)
                           .arg(ModeText(entry->stereoMode)),
                       int(m_shownFormats.size()));
    m_shownFormats.push_back(*entry);
  }
  // Looks for an entry with the record's sample rate, stereo mode and bit rate. Failing that, it
  // takes the highest bit rate with the same sample rate and mode, so 144000 among entries of
  // 128000 and 160000 selects 160000. If no entry has that rate and mode the first one is used,
  // and an empty list gets -1.
  int selected = -1;
  int highest = -1;
  for (size_t i = 0; i < m_shownFormats.size(); ++i) {
    const TMp3FormatEntry& entry = m_shownFormats[i];
    if (entry.sampleRate != m_settings.formatSampleRate || entry.stereoMode != m_settings.stereoMode)
      continue;
    if (entry.bitRate == m_settings.bitRate) {
      selected = int(i);
      break;
    }
    if (highest < 0 || entry.bitRate > m_shownFormats[size_t(highest)].bitRate)
      highest = int(i);
  }
  if (selected < 0)
    selected = highest >= 0 ? highest : (m_shownFormats.empty() ? -1 : 0);
  m_cbrType->setCurrentIndex(selected);
}

void TMp3EncodingDialog::_CheckSampleRate()
{
  if (m_updating > 0)
    return;
  if (ChosenEncoder() == EMp3Encoder::kLame) {
    m_extraInfo->clear();
    m_extraInfo->hide();
    return;
  }
  ReadControls(false);
  // An encoder is opened only when the settings differ from the last ones tried; otherwise the
  // label keeps the text it holds.
  if (!m_lastChecked || !CompareMp3EncoderSettings(*m_lastChecked, m_settings)) {
    m_lastChecked = m_settings;
    m_extraInfo->clear();
    const int32_t sourceRate = int32_t(m_source.GetSampleRate());
    // The encoder is opened only to ask which rate and channel count it would produce, and is
    // released at the end of this if statement. A pattern without channels is tried with one.
    if (std::unique_ptr<IMp3Encoder> encoder =
            OpenMp3Encoder(m_settings, sourceRate, std::max(1, m_source.GetChannelCount()))) {
      int32_t rate = 0;
      int32_t channels = 0;
      encoder->Finalize(rate, channels);
      // An unchanged rate needs no message. A 96000 Hz source answered with 48000 and 2 channels
      // gives the new-rate text, while a differing rate with 0 channels is reported as impossible.
      if (rate != sourceRate) {
        const QString text = channels != 0
                                 ? Tr("Sample rate will become: %1").arg(QStringFromSampleRate(rate))
                                 : Tr("Encoding is not possible");
        m_extraInfo->setText(ColoredText(text, WarningTextColor()));
      }
    } else {
      m_extraInfo->setText(ColoredText(Tr("Encoding is not possible"), WarningTextColor()));
    }
  }
  m_extraInfo->setVisible(!m_extraInfo->text().isEmpty());
}

bool EditMp3EncoderSettings(QWidget* parent, const TSamplePattern& source, QByteArray& block)
{
  // A block of another size, such as an empty one, is not parsed. The dialog works on this local
  // copy, so cancelling changes neither the block nor LastAccepted.
  TMp3EncoderSettings settings = block.size() == kMp3SettingsBlockSize ? TMp3EncoderSettings::FromBlock(block)
                                                                       : TMp3EncodingDialog::LastAccepted();
  // Has to precede the dialog, whose constructor asks for the available encoders and the version
  // text.
  if (!EnsureMp3EncoderLoaded())
    return false;
  TMp3EncodingDialog dialog(parent, source, &settings);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  block = settings.ToBlock();
  return true;
}
