/*
 * Subscribes the dialog to its time-format notifier at construction. A format change then reaches
 * the virtual slot, empty here, that derived dialogs override, and the time fields that were
 * connected to the dialog.
 */
#include "gui/widgets/TAudioObjectDialog.h"

#include "gui/widgets/TTimeEditControl.h"

TAudioObjectDialog::TAudioObjectDialog(QWidget* parent, bool modal)
    : TDialog(parent, ModalModelessFlags(modal)), m_modal(modal)
{
  connect(&Notifier(), SIGNAL(SignalNewTimeFormat(ETimeFormat, const TTimeMetrics&)), this,
          SLOT(_OnNewTimeFormat(ETimeFormat, const TTimeMetrics&)));
}

void TAudioObjectDialog::InitModeless()
{
  if (!m_modal)
    InitModelessSys();
}

void TAudioObjectDialog::ConnectTimeControl(TTimeEditControl* control)
{
  control->ConnectToSupplier(this);
}

void TAudioObjectDialog::_OnNewTimeFormat(ETimeFormat, const TTimeMetrics&) {}
