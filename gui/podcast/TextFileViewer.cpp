/*
 * Reads a whole file into memory and shows it in a modeless dialog that frees itself when closed;
 * a file that cannot be opened gives a message and no window.
 */
#include "gui/podcast/TextFileViewer.h"

#include "framework/appkit/TMessageBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void ViewTextFile(QWidget* parent, const QString& fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    StopMessage(QCoreApplication::translate("Podcast", "The file \"%1\" cannot be read: %2")
                    .arg(fileName, file.errorString()));
    return;
  }
  // On the heap because show() returns at once and the window outlives this call; layout, text and
  // buttons are its children and go with it.
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("TextFileViewer"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QFileInfo(fileName).fileName());
  auto* layout = new QVBoxLayout(dialog);
  auto* text = new QPlainTextEdit(dialog);
  text->setObjectName(QStringLiteral("m_text"));
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Decoded as UTF-8 whatever encoding the file declares; invalid bytes show as replacement
  // characters.
  text->setPlainText(QString::fromUtf8(file.readAll()));
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  // A Close button has the reject role, so the box emits rejected, not accepted.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog->resize(700, 500);
  dialog->show();
}
