/*
 * Ties QDialog's show and close to TDialogBase: showing runs the first-show steps, accepting goes
 * through RunAccept().
 */
#include "gui/appkit/TDialog.h"

Qt::WindowFlags ModalModelessFlags(bool modal)
{
  const Qt::WindowFlags common = Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
  return (modal ? Qt::Dialog : Qt::Tool) | common;
}

TDialog::TDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags), TDialogBase(this) {}

void TDialog::_UpdateTitle()
{
  if (TPresetBox* box = MainPresetBox())
    box->UpdateTitleHL();
}

void TDialog::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  RunFirstShow();
}

void TDialog::done(int result)
{
  // Returning before QDialog::done keeps the dialog open; other results skip commit and save.
  if (result == Accepted && !RunAccept())
    return;
  QDialog::done(result);
}
