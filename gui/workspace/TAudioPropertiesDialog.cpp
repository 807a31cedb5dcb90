/*
 * Lets the user choose channels, sample rate and bit resolution, holding them in one m_pattern.
 * The constructor picks the starting pattern and fills the combo boxes, LoadData shows the pattern
 * in them, and SaveData reads them back. RunAudioPropertiesDialog wraps this in a modal run that
 * restores the caller's pattern on cancel and remembers the choice when there was no source.
 */
#include "gui/workspace/TAudioPropertiesDialog.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/widgets/SampleRateMenu.h"
#include "model/document/TSamplePatternConfig.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioPropertiesDialog", text);
}

// A value without an entry leaves the current selection as it is.
void SelectData(QComboBox* box, int value)
{
  const int index = box->findData(value);
  if (index >= 0)
    box->setCurrentIndex(index);
}

constexpr qint32 k16BitCode = 0x8105;
constexpr int kLittleEndian = 1;

} // namespace

TAudioPropertiesDialog::TAudioPropertiesDialog(QWidget* parent, TActionRegistry* registry,
                                               const TSamplePattern* source, bool allowDualMono,
                                               bool allow8Bit, bool channelsEditable, bool bitsEditable)
    : TDialog(parent), m_pattern(k16BitCode, 2, true, 44100), m_allowDualMono(allowDualMono),
      m_allow8Bit(allow8Bit), m_channelsEditable(channelsEditable), m_bitsEditable(bitsEditable),
      m_registry(registry), m_channels(new QComboBox(this)), m_sampleRate(new QComboBox(this)),
      m_bits(new QComboBox(this))
{
  setObjectName(QStringLiteral("AudioPropertiesDialog"));
  setWindowTitle(Tr("Audio Properties"));
  // A new file starts from the properties chosen last.
  if (source) {
    m_pattern = *source;
  } else {
    // Without stored properties the pattern from the initializer list stays: two interleaved
    // channels at 44100 Hz.
    TSamplePatternConfig lastUsed;
    if (lastUsed.LoadLastUsed())
      m_pattern = lastUsed.pattern;
  }
  // LoadData falls back on this copy for values that may not be changed or are not allowed, so it
  // has to be taken before the first load.
  m_startPattern = m_pattern;

  auto* grid = new QGridLayout(this);
  auto* form = new QFormLayout;
  const auto row = [&](const char* name, const char* text, const char* whatsThis, QComboBox* box) {
    auto* label = new QLabel(Tr(text), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setWhatsThis(Tr(whatsThis));
    box->setWhatsThis(label->whatsThis());
    form->addRow(label, box);
    return label;
  };
  m_channels->setObjectName(QStringLiteral("m_channels"));
  m_channels->setMinimumWidth(120);
  m_sampleRate->setObjectName(QStringLiteral("m_sampleRate"));
  m_sampleRate->setMaxVisibleItems(30);
  m_bits->setObjectName(QStringLiteral("m_bits"));
  QLabel* channelsLabel =
      row("m_labChannels", "Channels", "The number of audio channels (mono, stereo).", m_channels);
  row("m_labSampleRate", "Sample Rate", "The number of audio samples per second.", m_sampleRate);
  QLabel* bitsLabel =
      row("m_labBits", "Bit Resolution", "The accuracy of samples in the audio stream.", m_bits);
  grid->addLayout(form, 0, 0, 1, 2);
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("m_line"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 1, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(buttons, 3, 1);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetApplyButton(buttons->button(QDialogButtonBox::Ok));
  SetStartFocus(buttons->button(QDialogButtonBox::Ok));

  // The boxes need their entries before LoadData, which selects by searching them. Changes are
  // watched after the load, so the initial selection does not count as one.
  FillChannelsCombo(m_channels, m_allowDualMono);
  m_channels->setEnabled(m_channelsEditable);
  channelsLabel->setEnabled(m_channelsEditable);
  FillBitResolutionCombo(m_bits, m_allow8Bit);
  m_bits->setEnabled(m_bitsEditable);
  bitsLabel->setEnabled(m_bitsEditable);
  SetupSampleRateCombo(m_sampleRate, 44100, [](int) {});
  LoadData();
  WatchPresetChange(m_channels);
  WatchPresetChange(m_bits);
  WatchPresetChange(m_sampleRate);
  setFixedSize(sizeHint());
}

void TAudioPropertiesDialog::LoadData()
{
  if (!m_bitsEditable || (m_pattern.Format().bits == 8 && !m_allow8Bit))
    m_pattern.SetFormatCode(m_startPattern.GetFormatCode());
  // Channel count and interleaving are restored together, since the channel box shows them as one
  // value.
  if (!m_channelsEditable || (!m_pattern.IsInterleaved() && !m_allowDualMono)) {
    m_pattern.ChannelSet().SetChannelCount(m_startPattern.GetChannelCount(), -1);
    m_pattern.SetInterleaved(m_startPattern.IsInterleaved());
  }
  SelectSampleRateInCombo(m_sampleRate, m_pattern.GetSampleRate(), true);
  {
    const QSignalBlocker channels(m_channels);
    // Dual mono is coded as a negative count: mask 3 without interleaving selects the entry -2,
    // while interleaved stereo selects 2.
    const bool dualMono = m_pattern.GetChannelMask() == 3 && !m_pattern.IsInterleaved();
    SelectData(m_channels, dualMono ? -2 : m_pattern.GetChannelCount());
  }
  // This blocker lasts to the end of the method and so covers the selection below.
  const QSignalBlocker bits(m_bits);
  SelectData(m_bits, m_pattern.Format().GetSignedBits());
}

void TAudioPropertiesDialog::SaveData()
{
  m_pattern.SetSampleRate(GetLastSelectedSampleRate(m_sampleRate));
  TSampleFormat format;
  format.SetFromBits(m_bits->currentData().toInt(), kLittleEndian);
  m_pattern.SetFormatCode(format.code);
  const int channels = m_channels->currentData().toInt();
  // The sign carries the interleaving and the magnitude the count: -2 gives two channels that are
  // not interleaved, 2 gives two interleaved ones.
  m_pattern.SetInterleaved(channels > 0);
  m_pattern.ChannelSet().SetChannelCount(std::abs(channels), -1);
}

bool RunAudioPropertiesDialog(QWidget* parent, TActionRegistry* registry, const TSamplePattern* source,
                              TSamplePattern& result, bool allow8Bit, bool channelsEditable,
                              bool bitsEditable)
{
  const TSamplePattern backup = result;
  if (source) {
    // The source is adjusted in the result, because the dialog below starts from that; 8 bit
    // becomes the 16 bit code if it is not allowed, and dual mono is not offered here.
    result = *source;
    if (result.Format().bits == 8 && !allow8Bit)
      result.SetFormatCode(k16BitCode);
    result.SetInterleaved(true);
  }
  TAudioPropertiesDialog dialog(parent, registry, source ? &result : nullptr, false, allow8Bit,
                                channelsEditable, bitsEditable);
  if (RunModalDialog(dialog) != QDialog::Accepted) {
    result = backup;
    return false;
  }
  result = dialog.Pattern();
  // A rate of 192000 comes back as 96000 and one of 500 as 1000.
  result.SetSampleRate(std::clamp(result.GetSampleRate(), 1000, 96000));
  // Editing a given source does not change the properties that the next new file starts from.
  if (!source) {
    TSamplePatternConfig chosen;
    chosen.pattern = result;
    chosen.SaveAsLastUsed();
  }
  return true;
}
