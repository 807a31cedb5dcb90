#pragma once

#include <QDialog>

class QAbstractButton;
class TPresetBox;

// A dialog with the load, commit and save protocol: OnLoadConfig when first
// shown; on OK, CommitData (controls to data; false keeps the dialog open),
// then SaveData and OnSaveConfig. Watched controls mark the main preset as
// changed. The OK button follows CanApply.
class TDialog : public QDialog
{
  Q_OBJECT
public:
  explicit TDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

  // Any edit of the control counts as a change of the main preset.
  void WatchPresetChange(QObject* control);
  void SetMainPresetBox(TPresetBox* box) { m_presetBox = box; }
  // The button whose enabled state follows CanApply.
  void SetApplyButton(QAbstractButton* button) { m_applyButton = button; }

  void done(int result) override;

signals:
  void SignalPresetChanged();

public slots:
  // Re-checks whether the data may be applied.
  void _CheckCanApply();

protected:
  virtual void OnLoadConfig() {}
  virtual bool CommitData() { return true; }
  virtual void SaveData() {}
  virtual void OnSaveConfig() {}
  virtual bool CanApply() const { return true; }

  void showEvent(QShowEvent* event) override;

private:
  void _PresetChanged();

  bool m_loaded = false;
  TPresetBox* m_presetBox = nullptr;
  QAbstractButton* m_applyButton = nullptr;
};
