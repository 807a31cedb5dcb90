#pragma once

#include "gui/appkit/TDialog.h"
#include "gui/widgets/TTimeFormatSupplier.h"

class TTimeEditControl;

// The base of the dialogs of tools that act on an audio document: a dialog
// that is also a time-format supplier, so that its time fields show times
// as the dialog supplies them and follow every change, and that opens
// modal or modeless as chosen once at construction.
class TAudioObjectDialog : public TDialog, public TTimeFormatSupplier
{
  Q_OBJECT
public:
  TAudioObjectDialog(QWidget* parent, bool modal);

  bool IsModalDialog() const { return m_modal; }

  // The modeless set-up, for a modeless dialog only.
  void InitModeless();
  // The control shows times in this dialog's format and follows it.
  void ConnectTimeControl(TTimeEditControl* control);

public slots:
  // Told of every time-format change of this dialog; derived dialogs
  // re-format their own texts.
  virtual void _OnNewTimeFormat(ETimeFormat timeFormat, const TTimeMetrics& timeMetrics);

private:
  const bool m_modal;
};
