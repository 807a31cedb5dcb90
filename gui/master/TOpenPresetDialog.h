#pragma once

#include "gui/appkit/TDialog.h"

class QCheckBox;
class QLabel;
class TAudioQueuePreset;

namespace MasterSection {

// Asks which parts of a master-section preset to load, before the preset
// box applies it. The check boxes start from the options and give their
// states back to them when the dialog goes, accepted or not.
class TOpenPresetDialog : public TDialog
{
  Q_OBJECT

public:
  TOpenPresetDialog(QWidget* parent, const TAudioQueuePreset& preset);
  ~TOpenPresetDialog() override;

  QCheckBox* CheckBox(const char* objectName) const;
  // The apply bits of the checked parts, and the insertion start (-1: none).
  quint32 Parts() const;
  int InsertAt(int insertPosition) const;
  bool OpenWindows() const;

public slots:
  void _Replace(bool checked);
  void _Insert(bool checked);

private:
  QCheckBox* m_replaceEffects = nullptr;
  QCheckBox* m_insertEffects = nullptr;
  QCheckBox* m_replaceResampling = nullptr;
  QCheckBox* m_replaceMasterLevel = nullptr;
  QCheckBox* m_replaceDithering = nullptr;
  QCheckBox* m_replacePlaybackProcessing = nullptr;
  QCheckBox* m_openPluginWindows = nullptr;
  QLabel* m_presetName = nullptr;
};

} // namespace MasterSection
