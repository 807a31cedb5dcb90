#include "platform/zid/OverwriteQuestion.h"

#include "platform/zid/ModalRunner.h"
#include "platform/zid/TAppIdentity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

QString OverwriteQuestionText(const TFileName& name)
{
  return QCoreApplication::translate("QFile", "Do you want to replace ") + name.qString() + QLatin1Char('?');
}

bool TOverwriteQuestion::MayOverwrite(const TFileName& name)
{
  QMessageBox box(QMessageBox::Question, TAppIdentity::Current().displayName, OverwriteQuestionText(name),
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* replace = box.addButton(QCoreApplication::translate("QFile", "Replace"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QCoreApplication::translate("QFile", "Cancel"), QMessageBox::RejectRole);
  // Replacing loses the file: only a deliberate press does it.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  RunModalDialog(box);
  return box.clickedButton() == replace;
}
