/*
 * Unpacks the settings block into m_settings, shows it in the controls and packs it again in
 * SaveData. A bit rate that is not in the list leaves the list without a selection, and SaveData
 * then keeps the stored rate. EditMp2EncoderSettings puts its own copy of the block between the
 * dialog and the caller.
 */
#include "gui/formatdialogs/TMp2Export.h"

#include "gui/appkit/ModalRunner.h"

#include <QButtonGroup>
#include <QCoreApplication>

namespace {
const int kBitRates[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr quint64 kStereoPair = 3;
// The stereo modes of the settings block.
constexpr int kStandardStereo = 0;
constexpr int kJointStereo = 1;
constexpr int kDualMono = 2;
// Has no button: SaveData stores it by itself when the stereo group is disabled.
constexpr uint32_t kSingleChannel = 3;
} // namespace

TMp2Export::TMp2Export(QWidget* parent, const TSamplePattern& source, QByteArray* block)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_settings(TMp2EncoderSettings::FromBlock(*block)), m_target(block),
      m_stereoModes(new QButtonGroup(this))
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  for (int rate : kBitRates)
    m_bitRate->addItem(QCoreApplication::translate("Mp2Encoding", "%1 kbps").arg(rate), rate);
  m_bitRate->setCurrentIndex(m_bitRate->findData(int(m_settings.bitRate)));
  m_stereoModes->addButton(m_stereo1, kStandardStereo);
  m_stereoModes->addButton(m_stereo2, kJointStereo);
  m_stereoModes->addButton(m_stereo3, kDualMono);
  if (QAbstractButton* button = m_stereoModes->button(int(m_settings.stereoMode)))
    button->setChecked(true);
  // The enabled state doubles as the flag SaveData reads: a source with mask 1 disables the group,
  // and the saved mode becomes 3 whichever button is checked.
  m_mp2StereoGroup->setEnabled(source.GetChannelMask() == kStereoPair);
  m_original->setChecked(m_settings.original);
  m_private->setChecked(m_settings.privateBit);
  m_copyright->setChecked(m_settings.copyright);
  m_checksum->setChecked(m_settings.checksum);
  m_peaks->setChecked(m_settings.peaks);
  setFixedHeight(qMax(height(), minimumSizeHint().height()));
}

void TMp2Export::SaveData()
{
  m_settings.original = m_original->isChecked();
  m_settings.privateBit = m_private->isChecked();
  m_settings.copyright = m_copyright->isChecked();
  m_settings.checksum = m_checksum->isChecked();
  m_settings.peaks = m_peaks->isChecked();
  if (!m_mp2StereoGroup->isEnabled())
    m_settings.stereoMode = kSingleChannel;
  else if (m_stereoModes->checkedId() >= 0)
    m_settings.stereoMode = uint32_t(m_stereoModes->checkedId());
  if (m_bitRate->currentIndex() >= 0)
    m_settings.bitRate = m_bitRate->currentData().toUInt();
  *m_target = m_settings.ToBlock();
}

bool EditMp2EncoderSettings(QWidget* parent, const TSamplePattern& source, QByteArray& block)
{
  // SaveData writes into this copy, so the caller's block is replaced only after the dialog has
  // returned Accepted.
  QByteArray edited = block;
  TMp2Export dialog(parent, source, &edited);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  block = edited;
  return true;
}
