#pragma once

#include "gui/appkit/TDialog.h"

#include <QList>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QTableWidget;
class TWave;

// "Mismatched Sample Rates": the audio files added to a montage whose rate
// differs from the montage's, and whether resampled copies made before are
// made again. OK makes and uses the copies.
class TFileListToResampleDialog : public TDialog
{
  Q_OBJECT
public:
  TFileListToResampleDialog(QWidget* parent, const QList<TWave*>& documents, qint32 montageRate);

  // The check box when the dialog was accepted, else false.
  bool Recreate() const { return m_accepted && m_recreateChecked; }
  void done(int result) override;

  QLabel* m_message;
  QLabel* m_montageSampleRate;
  QTableWidget* m_list;
  QCheckBox* m_recreate;
  QDialogButtonBox* m_buttonBox;

private:
  bool m_accepted = false;
  bool m_recreateChecked = false;
};

// Answers the resampling question of the montage with the dialog.
void InstallResampleFilesAnswer();
void RemoveResampleFilesAnswer();
