#pragma once

#include "gui/appkit/TDialog.h"
#include "model/montage/TMontage.h"

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Audio Montage Template": what a template of the montage keeps (clips,
// track and output plug-ins, markers, its own audio file format) and its
// name, which must make a valid file name.
class TMontageTemplateDialog : public TDialog
{
  Q_OBJECT
public:
  TMontageTemplateDialog(QWidget* parent, const TMontage& montage);

  void done(int result) override;
  const QString& TemplateName() const { return m_templateName; }
  TMontageReplaceOptions Options() const;

  QLabel* m_sourceFileName;
  QCheckBox* m_saveClips;
  QCheckBox* m_saveTrackPlugins;
  QCheckBox* m_saveMarkers;
  QGroupBox* m_useDefFormat;
  QLineEdit* m_name;
  QDialogButtonBox* m_buttonBox;

public slots:
  void _SaveClips(bool checked);

private:
  QString m_templateName;
};
