#pragma once

#include "gui/appkit/TDialogBase.h"

#include <QDialog>

// The window flags of a dialog that opens modal, or modeless (a tool window
// that stays above its parent while the user works on).
Qt::WindowFlags ModalModelessFlags(bool modal);

// A QDialog that follows the dialog protocol of TDialogBase: loaded when
// first shown, and on OK committed and saved before it closes (a refused
// commit keeps it open). The OK button follows CanApply.
class TDialog : public QDialog, public TDialogBase
{
  Q_OBJECT
public:
  explicit TDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

  void done(int result) override;

signals:
  void SignalPresetChanged();

public slots:
  // Re-checks whether the data may be applied.
  void _CheckCanApply() { CheckCanApply(); }
  // Marks the main preset as changed by an edit of the dialog's own.
  void _ChangedPreset() { ChangedPreset(); }
  // Closes through the protocol (as OK or Cancel would).
  void _done(int result) { done(result); }
  // Shows the main preset's changed state in the window title.
  void _UpdateTitle();

protected:
  void OnPresetChanged() override { emit SignalPresetChanged(); }
  void showEvent(QShowEvent* event) override;
};
