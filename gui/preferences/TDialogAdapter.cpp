#include "gui/preferences/TDialogAdapter.h"

#include "framework/appkit/TDialog.h"

#include <QVBoxLayout>

TDialogAdapter::TDialogAdapter(QWidget* parent, TDialog* dialog) : QWidget(parent), m_dialog(dialog)
{
  setObjectName(QStringLiteral("DialogAdapter"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  dialog->setParent(this, Qt::Widget);
  column->addWidget(dialog);
  connect(dialog, &QDialog::finished, this, &TDialogAdapter::SignalFinished);
  dialog->show();
}
