#pragma once

#include "framework/appkit/TDialog.h"

#include <array>

class QCheckBox;
class QDialogButtonBox;

// "Recording Channels": which of the first eight recording channels of the
// audio connection settings a recording takes. At least one stays checked;
// OK writes the checked channels into the mask, Cancel leaves it alone.
class TRecordMaskDialog : public TDialog
{
  Q_OBJECT
public:
  TRecordMaskDialog(QWidget* parent, quint64* mask);

  QCheckBox* ChannelBox(int channel) const { return m_boxes[size_t(channel)]; }
  // The mask of the checked boxes.
  quint64 CheckedMask() const;

protected:
  void SaveData() override;

private:
  void Clicked(int channel);

  quint64* m_mask;
  std::array<QCheckBox*, 8> m_boxes{};
  QDialogButtonBox* m_buttonBox = nullptr;
};
