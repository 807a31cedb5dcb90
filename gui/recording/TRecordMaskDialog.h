#pragma once

#include "gui/appkit/TDialog.h"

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

public slots:
  // After a click on a box: checks it again when no box would stay checked.
  void _Channel1() { Clicked(0); }
  void _Channel2() { Clicked(1); }
  void _Channel3() { Clicked(2); }
  void _Channel4() { Clicked(3); }
  void _Channel5() { Clicked(4); }
  void _Channel6() { Clicked(5); }
  void _Channel7() { Clicked(6); }
  void _Channel8() { Clicked(7); }

protected:
  void SaveData() override;

private:
  void Clicked(int channel);

  quint64* m_mask;
  std::array<QCheckBox*, 8> m_boxes{};
  QDialogButtonBox* m_buttonBox = nullptr;
};
