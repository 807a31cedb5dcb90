#pragma once
// The first step of writing an audio CD: the recorder, its speed for the
// loaded disc, the number of copies and the options; the recorder list can
// be refreshed, the tray opened, the drive's information shown and a
// rewritable disc erased. Inserting or removing a disc while it is open
// refreshes the speeds. It only collects the choices. Main thread.
#include "gui/cd/write/TCdRecorderDialog.h"

class QCheckBox;
class TDecimalNumberEditControl;
class TMontage;

class TWriteCdAudioDialog : public TCdRecorderDialog
{
  Q_OBJECT
public:
  TWriteCdAudioDialog(QWidget* parent, const TMontage* montage);

  int Copies() const;
  int ChosenSpeed() const;

  TDecimalNumberEditControl* NumCopies() const { return m_numCopies; }
  QCheckBox* TestMode() const { return m_testMode; }
  QCheckBox* RenderFirst() const { return m_renderFirst; }
  QCheckBox* CdExtra() const { return m_cdExtra; }
  QCheckBox* EjectAfterWrite() const { return m_ejectAfterWrite; }
  QCheckBox* BypassMasterSection() const { return m_bypassMasterSection; }

public slots:
  void _NumCopies(double value);

protected:
  int& SpeedSetting() override;
  void UpdateForEntry(const TCdrEntry& entry) override;
  void EraseMedium(const TCdrEntry& entry) override;
  void done(int result) override;

private:
  const TMontage* m_montage;
  QCheckBox* m_bypassMasterSection;
  TDecimalNumberEditControl* m_numCopies;
  QCheckBox* m_testMode;
  QCheckBox* m_renderFirst;
  QCheckBox* m_cdExtra;
  QCheckBox* m_ejectAfterWrite;
};
