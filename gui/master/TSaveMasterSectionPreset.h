#pragma once

#include "gui/appkit/TDialog.h"

class QCheckBox;
class QDialogButtonBox;
class TAudioQueuePreset;
class TSavePresetBox;
struct TSavePresetHelper;

// Saving a master-section preset under a new name: the name within the
// preset folder and which parts of the master section the preset covers.
// The choices become the preset's part states and are offered again by the
// next save (the setting "MasterSectionPreset").
class TSaveMasterSectionPreset : public TDialog
{
  Q_OBJECT

public:
  TSaveMasterSectionPreset(QWidget* parent, TAudioQueuePreset& preset, const QString& folder,
                           const QString& proposedTitle);

  // The preset's title to propose: empty for the untitled placeholder.
  static QString OfferedTitle(const TAudioQueuePreset& preset, const QString& proposed);
  // Takes the choices into the preset, the remembered options and the
  // request; false when nothing is to be saved.
  bool ApplyTo(TAudioQueuePreset& preset, TSavePresetHelper& request) const;

  QCheckBox* CheckBox(const char* objectName) const;

public slots:
  void _SaveEffects();
  void _SaveFinalProcessing();

protected:
  void done(int result) override;

private:
  void BuildForm();
  void UpdateExcludeLocked();

  TSavePresetBox* m_presetSaveBox = nullptr;
  QCheckBox* m_shortcut = nullptr;
  QCheckBox* m_saveEffectPlugins = nullptr;
  QCheckBox* m_saveResampling = nullptr;
  QCheckBox* m_saveMasterLevel = nullptr;
  QCheckBox* m_saveFinalProcessing = nullptr;
  QCheckBox* m_savePlaybackProcessing = nullptr;
  QCheckBox* m_excludeLockedPlugins = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QString m_folder;
};

// The save-as of a master-section preset: runs the dialog; true when the
// preset is to be saved, with the file in the request.
bool PrepareMasterSectionPresetSaveAs(QWidget* parent, TAudioQueuePreset& preset, const QString& folder,
                                      const QString& proposed, TSavePresetHelper& request);
