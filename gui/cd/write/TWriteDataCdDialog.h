#pragma once
// Where a data disc project goes: a recorder with its speed and options,
// or the ISO image pseudo-recorder with the image file's name. The recorder
// list and speed menu follow the chosen drive (polled while the dialog is
// open); the tray can be opened, the drive's information shown and a
// rewritable disc or the image file erased. OK checks the image file's
// name, its folder and an earlier file of that name. It only collects the
// choices. Main thread.
#include "gui/cd/write/TCdRecorderDialog.h"

class QCheckBox;
class TFileNameControl;

class TWriteDataCdDialog : public TCdRecorderDialog
{
  Q_OBJECT
public:
  TWriteDataCdDialog(QWidget* parent, int useType, bool cdExtraAllowed);

  bool CdExtraChecked() const;
  TFileNameControl* IsoFileName() const { return m_isoFileName; }

  // The ISO image's name as it is checked and stored: with the extension
  // "iso" when it is not empty.
  static QString IsoImageName(const QString& typed);

protected:
  int& SpeedSetting() override;
  void UpdateForEntry(const TCdrEntry& entry) override;
  void EraseMedium(const TCdrEntry& entry) override;
  void done(int result) override;

private:
  // For OK with the ISO image: false keeps the dialog open (told).
  bool AcceptIsoImageName();

  QCheckBox* m_testMode;
  QCheckBox* m_cdExtra;
  QCheckBox* m_verify;
  QCheckBox* m_ejectBeforeVerify;
  QCheckBox* m_ejectAfterWrite;
  TFileNameControl* m_isoFileName;
};
