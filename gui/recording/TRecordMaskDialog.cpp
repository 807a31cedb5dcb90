/*
 * Builds eight check boxes, one for each bit of the caller's channel mask, labelled from the
 * current audio connection settings. The constructor reads the mask into the boxes, each click
 * passes through Clicked so that the last checked box cannot be cleared, and SaveData writes the
 * boxes back. The caller's mask stays untouched until then, and must outlive the window because
 * only its pointer is kept.
 */
#include "gui/recording/TRecordMaskDialog.h"

#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloDevice.h"
#include "engine/recording/RecordingChannels.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("KeduRecordChannels", text);
}

using TChannelSlot = void (TRecordMaskDialog::*)();
// Indexed by zero-based channel, so the order must match the channel numbers the slots pass to
// Clicked.
constexpr std::array<TChannelSlot, 8> kChannelSlots{
    &TRecordMaskDialog::_Channel1, &TRecordMaskDialog::_Channel2, &TRecordMaskDialog::_Channel3,
    &TRecordMaskDialog::_Channel4, &TRecordMaskDialog::_Channel5, &TRecordMaskDialog::_Channel6,
    &TRecordMaskDialog::_Channel7, &TRecordMaskDialog::_Channel8};

} // namespace

TRecordMaskDialog::TRecordMaskDialog(QWidget* parent, quint64* mask)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mask(mask)
{
  setObjectName(QStringLiteral("KeduRecordChannels"));
  resize(322, 243);
  setWindowTitle(Tr("Recording Channels"));
  setWhatsThis(Tr("Activate the device ports from which you want to collect audio."));
  auto* grid = new QGridLayout(this);
  const TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  QStringList ports;
  // Fills the list so that a name's index is its port number, gaps included: ports {2, 0} add
  // names 0, 1 and 2 once. Negative ports add nothing.
  for (int port : config.m_inputPorts)
    while (port >= 0 && ports.size() <= port)
      ports << GetDevicePortName(config.m_inputDeviceId, 1, ports.size());
  for (int pair = 0; pair < 4; ++pair) {
    auto* inner = new QGridLayout;
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    inner->addWidget(line, 0, 0, 2, 1);
    for (int row = 0; row < 2; ++row) {
      const int channel = pair * 2 + row;
      auto* box = new QCheckBox(Tr("-"), this);
      box->setObjectName(QStringLiteral("m_rec%1").arg(channel + 1));
      box->setChecked(*m_mask & (quint64(1) << channel));
      const QString label = RecordChannelLabel(config, channel, ports, Tr("Unused"));
      if (!label.isEmpty()) {
        box->setText(label);
        box->setEnabled(IsRecordChannelAssigned(config, channel));
      }
      // The clicked signal comes only from the user, not from setChecked, so checking a box again
      // in Clicked does not call the slot again.
      connect(box, &QCheckBox::clicked, this, kChannelSlots[size_t(channel)]);
      inner->addWidget(box, row, 1);
      m_boxes[size_t(channel)] = box;
    }
    grid->addLayout(inner, pair, 0);
  }
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(m_buttonBox, 4, 0);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (size_t i = 1; i < m_boxes.size(); ++i)
    setTabOrder(m_boxes[i - 1], m_boxes[i]);
  setTabOrder(m_boxes.back(), m_buttonBox);
  setFixedSize(sizeHint());
}

// Boxes 0 and 2 checked give 1 + 4 = 5.
quint64 TRecordMaskDialog::CheckedMask() const
{
  quint64 mask = 0;
  for (size_t i = 0; i < m_boxes.size(); ++i)
    if (m_boxes[i]->isChecked())
      mask |= quint64(1) << i;
  return mask;
}

// The box has already changed state when this runs, so an empty mask means that the click cleared
// the last one.
void TRecordMaskDialog::Clicked(int channel)
{
  if (CheckedMask() == 0)
    m_boxes[size_t(channel)]->setChecked(true);
}

void TRecordMaskDialog::SaveData()
{
  *m_mask = CheckedMask();
}
