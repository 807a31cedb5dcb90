#include "framework/appkit/TMessageBox.h"
#include "foundation/core/TResult.h"

#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TAppIdentity.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TApplication.h"
#include "framework/appkit/TTranslator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMutex>
#include <QSettings>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(LogMessages, "Log.Messages")

const char kOptionGroup[] = "MessageOptions/";

// Without a user interface a box is a log line answered with its default button.
class THeadlessPresenter : public IMessagePresenter
{
public:
  TMessageAnswer Present(const TMessageRequest& request) override
  {
    qCInfo(LogMessages).noquote() << MessageKindName(request.kind) << request.text;
    return {request.defaultButton, false, {}};
  }
};

class TWidgetPresenter : public IMessagePresenter
{
public:
  TMessageAnswer Present(const TMessageRequest& request) override
  {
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
      auto* box = new QMessageBox(icon, title, request.text, QMessageBox::Ok);
      box->setAttribute(Qt::WA_DeleteOnClose);
      QTimer::singleShot(request.autoCloseMs, box, &QWidget::close);
      box->show();
      return {kMessageOk, false, {}};
    }
    // Logged as the headless box is, so that a run can be followed from outside.
    qCInfo(LogMessages).noquote() << MessageKindName(request.kind) << request.text;
    QMessageBox box(icon, title, request.text, buttons);
    box.setDefaultButton(ToStandard(request.defaultButton));
    if (!request.okText.isEmpty())
      if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(request.okText);
    QCheckBox* dontShow = nullptr;
    if (!request.optionKey.isEmpty()) {
      dontShow = new QCheckBox(TTranslator::tr("Do not show this message again"));
      box.setCheckBox(dontShow);
    }
    // Through the modal runner, so that tests of the whole program answer it.
    RunModalDialog(box);
    TMessageAnswer answer;
    answer.button = FromStandard(box.standardButton(box.clickedButton()), request.defaultButton);
    answer.doNotShowAgain = dontShow && dontShow->isChecked();
    return answer;
  }

private:
  static TMessageAnswer SelectFiles(const TMessageRequest& request)
  {
    QFileDialog dialog(QApplication::activeWindow(), request.text, QString(), request.filters.join(";;"));
    // The start may name a file in its folder, which the dialog then offers.
    const QFileInfo start(request.folder);
    if (request.folder.isEmpty() || start.isDir()) {
      dialog.setDirectory(request.folder);
    } else {
      dialog.setDirectory(start.absolutePath());
      dialog.selectFile(start.fileName());
    }
    if (request.kind == EMessageKind::kSaveFile) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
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

// The standard presenter is the right answer of every run; tests replace it.
THook<IMessagePresenter, TStandardMessagePresenter> g_messagePresenter("framework/appkit: message presenter",
                                                                       EHookNeed::kOptional);

TMessageAnswer TStandardMessagePresenter::Present(const TMessageRequest& request)
{
  if (!TApplication::HasGui())
    return THeadlessPresenter().Present(request);
  return TWidgetPresenter().Present(request);
}

TMessageAnswer PresentMessage(const TMessageRequest& request)
{
  return g_messagePresenter->Present(request);
}

namespace {

TMessageAnswer Show(EMessageKind kind, const QString& text, const TMessageOption& option,
                    TMessageButton defaultButton, const QString& okText = {})
{
  if (!option.IsEmpty()) {
    const QVariant remembered = TAppSettings::OpenStartupStore()->value(kOptionGroup + option.Key());
    if (remembered.isValid())
      return {TMessageButton(remembered.toInt()), true, {}};
  }
  TMessageRequest request;
  request.kind = kind;
  request.text = TTranslator::ReplaceTokenVariables(text);
  request.optionKey = option.Key();
  request.defaultButton = defaultButton;
  request.okText = okText;
  const TMessageAnswer answer = PresentMessage(request);
  if (!option.IsEmpty() && answer.doNotShowAgain)
    TAppSettings::OpenStartupStore()->setValue(kOptionGroup + option.Key(), int(answer.button));
  return answer;
}

} // namespace

void StopMessage(const QString& text, const TMessageOption& option)
{
  Show(EMessageKind::kStop, text, option, kMessageOk);
}

void ShowError(const TError& error)
{
  if (!error.cancelled && !error.IsSilent())
    StopMessage(error.text);
}

void ShowWarnings(const QStringList& warnings)
{
  for (const QString& warning : warnings)
    ExclamMessage(warning);
}

bool OkElseShown(const TStatus& status)
{
  if (!status)
    ShowError(status.Error());
  ShowWarnings(status.Warnings());
  return status.IsOk();
}

void ExclamMessage(const QString& text, const TMessageOption& option)
{
  Show(EMessageKind::kExclam, text, option, kMessageOk);
}

void InfoMessage(const QString& text, const TMessageOption& option)
{
  Show(EMessageKind::kInfo, text, option, kMessageOk);
}

bool OkCancel(const QString& text, const TMessageOption& option, bool defaultOk)
{
  return Show(EMessageKind::kOkCancel, text, option, defaultOk ? kMessageOk : kMessageCancel).button ==
         kMessageOk;
}

bool YesNo(const QString& text, const TMessageOption& option, bool defaultYes)
{
  return Show(EMessageKind::kYesNo, text, option, defaultYes ? kMessageYes : kMessageNo).button ==
         kMessageYes;
}

bool ContinueCancel(const QString& text, const TMessageOption& option)
{
  return Show(EMessageKind::kOkCancel, text, option, kMessageOk, TTranslator::tr("Continue")).button ==
         kMessageOk;
}

void AutoCloseMessage_Info(const QString& text, int ms)
{
  TMessageRequest request;
  request.kind = EMessageKind::kAutoCloseInfo;
  request.text = TTranslator::ReplaceTokenVariables(text);
  request.autoCloseMs = ms;
  PresentMessage(request);
}

void ResetMessageBoxOptions()
{
  auto store = TAppSettings::OpenStartupStore();
  store->remove("MessageOptions");
}

QString MessageKindName(EMessageKind kind)
{
  switch (kind) {
  case EMessageKind::kStop:
    return QStringLiteral("Stop");
  case EMessageKind::kExclam:
    return QStringLiteral("Exclam");
  case EMessageKind::kInfo:
    return QStringLiteral("Info");
  case EMessageKind::kOkCancel:
    return QStringLiteral("OkCancel");
  case EMessageKind::kYesNo:
    return QStringLiteral("YesNo");
  case EMessageKind::kAutoCloseInfo:
    return QStringLiteral("AutoCloseInfo");
  case EMessageKind::kOpenFiles:
    return QStringLiteral("OpenFiles");
  case EMessageKind::kSaveFile:
    return QStringLiteral("SaveFile");
  }
  return {};
}

void TScriptedMessagePresenter::Expect(EMessageKind kind, const QString& fragment, TMessageButton answer,
                                       bool doNotShowAgain)
{
  m_steps.push_back({kind, fragment, answer, doNotShowAgain, {}});
}

void TScriptedMessagePresenter::ExpectFiles(EMessageKind kind, const QString& fragment,
                                            const QStringList& files)
{
  m_steps.push_back({kind, fragment, files.isEmpty() ? kMessageCancel : kMessageOk, false, files});
}

TMessageAnswer TScriptedMessagePresenter::Present(const TMessageRequest& request)
{
  const QString label = MessageKindName(request.kind) + ": " + request.text;
  m_shown << label;
  if (!m_steps.empty() && m_steps.front().kind == request.kind &&
      request.text.contains(m_steps.front().fragment)) {
    const TStep step = m_steps.front();
    m_steps.pop_front();
    return {step.answer, step.doNotShowAgain, step.files};
  }
  m_unexpected << label;
  return {request.defaultButton, false, {}};
}
