#pragma once

#include "gui/appkit/TDialog.h"

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class TSavePresetBox;
class TTransportConfig;
struct TSavePresetHelper;

// Asks for the name of a transport preset and for what choosing it later
// does: nothing, or start one of four kinds of playback, optionally putting
// the previous transport settings back when that playback stops.
class TSaveTransportPreset : public TDialog
{
  Q_OBJECT
public:
  TSaveTransportPreset(QWidget* parent, const TTransportConfig& preset, const QString& folder,
                       const QString& proposedTitle, int context = 0,
                       const QByteArray& shortcutCommand = QByteArray());

  // The placeholder title of presets is offered as an empty one.
  static QString OfferedTitle(const QString& proposedTitle);

  // The action chosen ("apl" values).
  int SelectedAction() const;
  void SelectAction(int action);
  bool RestoreOnStop() const;
  TSavePresetBox* SaveBox() const { return m_presetSaveBox; }

  // After acceptance: the chosen file into the request; when it is a valid
  // place for the preset, the action, the restore option and the shortcut
  // wish too. False when the file cannot be used.
  bool ApplyTo(TTransportConfig& preset, TSavePresetHelper& request) const;

  void done(int result) override;

public slots:
  void _PresetEvent();

private:
  void BuildForm();

  TSavePresetBox* m_presetSaveBox = nullptr;
  QCheckBox* m_shortcut = nullptr;
  QGroupBox* m_groupOnSelect = nullptr;
  QButtonGroup* m_actions = nullptr;
  QCheckBox* m_optionRestoreOnStop = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QString m_folder;
};
