#pragma once

// The "FTP Settings" dialog of a podcast: server, login, the feed file's
// path on the server and its public address, passive mode, and the preset
// box of the settings. It works on a copy, which OK hands back; the
// password it takes is kept in memory for the session only.

#include "model/podcast/TFtpConfig.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class TPresetBox;

class TFtpDialog : public QDialog
{
  Q_OBJECT
public:
  TFtpDialog(QWidget* parent, const TFtpConfig& settings);

  // The settings as the fields hold them.
  const TFtpConfig& Settings() const { return m_copy; }

  QLineEdit* m_ftpHost;
  QLineEdit* m_ftpUsername;
  QLineEdit* m_ftpPassword;
  QCheckBox* m_ftpPassiveMode;
  QLineEdit* m_ftpPath;
  QLineEdit* m_ftpAssUrl;
  TPresetBox* m_presetBox;
  QDialogButtonBox* m_buttonBox;

private:
  void Show();
  void Commit();

  TFtpConfig m_copy;
  bool m_showing = false;
};

// With requireComplete and complete settings: true at once. Otherwise the
// dialog edits a copy; OK assigns it (and keeps the password for the
// session and the settings as the last used ones). Still incomplete when
// completeness is required: the message, and false.
bool EditFtpSettings(QWidget* parent, TFtpConfig& settings, bool requireComplete);
