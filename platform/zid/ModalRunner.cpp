/*
 * The default runner blocks in Qt's own exec() until the user has answered.
 */
#include "platform/zid/ModalRunner.h"

#include <QDialog>
#include <QMenu>

THook<IModalRunner> g_modalRunner("ModalRunner", EHookNeed::kOptional);

int IModalRunner::RunDialog(QDialog& dialog)
{
  return dialog.exec();
}

QAction* IModalRunner::RunMenu(QMenu& menu, const QPoint& at)
{
  return menu.exec(at);
}
