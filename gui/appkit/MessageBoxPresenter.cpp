/*
 * Turns a message request into a Qt dialog and the outcome back into a TMessageAnswer. The
 * request's kind picks the path: the file kinds go to a file dialog, the self-closing kind shows a
 * box and returns at once, and the others wait in the modal runner for an answer. Two mappings
 * translate between the program's buttons and Qt's.
 */
#include "gui/appkit/MessageBoxPresenter.h"

#include "framework/appkit/TAppIdentity.h"
#include "framework/appkit/TTranslator.h"
#include "gui/appkit/ModalRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace {

class TMessageBoxPresenter
{
public:
  static TMessageAnswer Present(const TMessageRequest& request)
  {
    // The info kinds leave the switch with these starting values.
    auto icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (request.kind) {
    case EMessageKind::kStop:
      icon = QMessageBox::Critical;
      break;
    case EMessageKind::kExclam:
      icon = QMessageBox::Warning;
      break;
    case EMessageKind::kOkCancel:
      icon = QMessageBox::Question;
      buttons = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case EMessageKind::kYesNo:
      icon = QMessageBox::Question;
      buttons = QMessageBox::Yes | QMessageBox::No;
      break;
    case EMessageKind::kInfo:
    case EMessageKind::kAutoCloseInfo:
      break;
    case EMessageKind::kOpenFiles:
    case EMessageKind::kSaveFile:
      return SelectFiles(request);
    }
    const QString title = TAppIdentity::Current().displayName;
    if (request.kind == EMessageKind::kAutoCloseInfo) {
      // The box outlives this call, so it lives on the heap and deletes itself on closing. As the
      // timer's context object it also cancels the timer if the user closes it first.
      auto* box = new QMessageBox(icon, title, request.text, QMessageBox::Ok);
      box->setAttribute(Qt::WA_DeleteOnClose);
      QTimer::singleShot(request.autoCloseMs, box, &QWidget::close);
      box->show();
      return {kMessageOk, false, {}};
    }
    // Logged as the headless box is, so that a run can be followed from outside.
    LogMessage(request);
    QMessageBox box(icon, title, request.text, buttons);
    box.setInformativeText(request.details);
    // Qt ignores a default the box does not have, such as Yes in a box with just Ok.
    box.setDefaultButton(ToStandard(request.defaultButton));
    // A Yes/No box has no Ok button: button() gives null and the text goes unused.
    if (!request.okText.isEmpty())
      if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(request.okText);
    QCheckBox* dontShow = nullptr;
    if (!request.optionKey.isEmpty()) {
      // setCheckBox hands ownership to the box, so the pointer stays good until the box goes at
      // the end of this function.
      dontShow = new QCheckBox(TTranslator::tr("Do not show this message again"));
      box.setCheckBox(dontShow);
    }
    // Through the modal runner, so that tests of the whole program answer it.
    RunModalDialog(box);
    TMessageAnswer answer;
    // With no button clicked, as when the dialog is rejected from code, standardButton gives
    // NoButton and the request's default is answered.
    answer.button = FromStandard(box.standardButton(box.clickedButton()), request.defaultButton);
    answer.doNotShowAgain = dontShow && dontShow->isChecked();
    return answer;
  }

private:
  static TMessageAnswer SelectFiles(const TMessageRequest& request)
  {
    // Qt separates filters by ";;": "A (*.a)" and "B (*.b)" become "A (*.a);;B (*.b)".
    QFileDialog dialog(QApplication::activeWindow(), request.text, QString(), request.filters.join(";;"));
    // The start may name a file in its folder, which the dialog then offers.
    const QFileInfo start(request.folder);
    if (request.folder.isEmpty() || start.isDir()) {
      dialog.setDirectory(request.folder);
    } else {
      // For example, "/songs/new.dat", not being a folder, opens "/songs" with "new.dat" filled
      // in.
      dialog.setDirectory(start.absolutePath());
      dialog.selectFile(start.fileName());
    }
    if (request.kind == EMessageKind::kSaveFile) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      // AnyFile lets the user name a file that does not exist yet.
      dialog.setFileMode(QFileDialog::AnyFile);
    } else {
      dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    TMessageAnswer answer;
    // Through the modal runner, so that tests of the whole program answer it.
    if (RunModalDialog(dialog) == QDialog::Accepted)
      answer.files = dialog.selectedFiles();
    if (!request.multiple && answer.files.size() > 1)
      answer.files = answer.files.mid(0, 1);
    // Taken from the list and not from the dialog's result, so Ok comes with at least one file.
    answer.button = answer.files.isEmpty() ? kMessageCancel : kMessageOk;
    return answer;
  }

  static QMessageBox::StandardButton ToStandard(TMessageButton button)
  {
    switch (button) {
    case kMessageCancel:
      return QMessageBox::Cancel;
    case kMessageYes:
      return QMessageBox::Yes;
    case kMessageNo:
      return QMessageBox::No;
    case kMessageOk:
      break;
    }
    return QMessageBox::Ok;
  }

  static TMessageButton FromStandard(int result, TMessageButton fallback)
  {
    switch (result) {
    case QMessageBox::Ok:
      return kMessageOk;
    case QMessageBox::Cancel:
      return kMessageCancel;
    case QMessageBox::Yes:
      return kMessageYes;
    case QMessageBox::No:
      return kMessageNo;
    default:
      return fallback;
    }
  }
};

} // namespace

TMessageAnswer ShowMessageBox(const TMessageRequest& request)
{
  return TMessageBoxPresenter::Present(request);
}
