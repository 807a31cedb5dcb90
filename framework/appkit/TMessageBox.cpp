/*
 * Builds message requests, sends them to the hooked presenter and turns the answers into what the
 * callers need. The boxes that take an option share Show, which looks for a remembered answer
 * first and stores a new one when the user asked for that. The standard presenter hands a request
 * to the interaction service, or logs it and takes the default button when there is no user
 * interface. The result helpers turn errors and warnings into these boxes, while the scripted
 * presenter answers from a queue of steps.
 */
#include "framework/appkit/TMessageBox.h"
#include "foundation/core/TResult.h"

#include "framework/appkit/IInteraction.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TTranslator.h"
#include "framework/runtime/TAppRunState.h"

#include <QLoggingCategory>
#include <QSettings>

namespace {

Q_LOGGING_CATEGORY(LogMessages, "Log.Messages")

const char kOptionGroup[] = "MessageOptions/";

} // namespace

// The standard presenter is the right answer of every run; tests replace it.
THook<IMessagePresenter, TStandardMessagePresenter> g_messagePresenter("framework/appkit: message presenter",
                                                                       EHookNeed::kOptional);

TMessageAnswer TStandardMessagePresenter::Present(const TMessageRequest& request)
{
  // The boxes themselves are the windows' layer's, reached through the
  // interaction service; without a user interface nothing is shown.
  if (!TAppRunState::HasGui())
    return AnswerWithoutUser(request);
  return g_interaction->ShowMessage(request);
}

TMessageAnswer AnswerWithoutUser(const TMessageRequest& request)
{
  LogMessage(request);
  // The file list is empty, so a file selection in such a run counts as cancelled.
  return {request.defaultButton, false, {}};
}

void LogMessage(const TMessageRequest& request)
{
  qCInfo(LogMessages).noquote() << MessageKindName(request.kind) << request.text;
}

TMessageAnswer PresentMessage(const TMessageRequest& request)
{
  return g_messagePresenter->Present(request);
}

namespace {

TMessageAnswer Show(EMessageKind kind, const QString& text, const TMessageOption& option,
                    TMessageButton defaultButton, const QString& okText = {}, const QString& details = {})
{
  if (!option.IsEmpty()) {
    // A remembered answer bypasses the presenter, so the box is neither shown nor logged. The
    // stored button is repeated as it was: after a ticked No the value 4 comes back, and YesNo
    // returns false again.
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
  request.details = TTranslator::ReplaceTokenVariables(details);
  const TMessageAnswer answer = PresentMessage(request);
  // The button is stored as its number, so the values of TMessageButton must keep their meaning,
  // or old answers would be read as other buttons.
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

void ShowBackgroundSaveOutcomes(TDocument& document)
{
  static const char* const kShown = "sonmiraShowsBackgroundSaves";
  // The property marks a document that is already connected; a second connection would show each
  // outcome twice. As the document is also the context object, the connection ends with it.
  if (document.property(kShown).toBool())
    return;
  document.setProperty(kShown, true);
  QObject::connect(&document, &TDocument::SignalBackgroundSaveFinished, &document,
                   [](const TStatus& outcome) { OkElseShown(outcome); });
}

bool DoneElseShown(const TSubmitResult& result)
{
  if (!result)
    ShowError(result.Error());
  return WasDone(result);
}

void ExclamMessage(const QString& text, const TMessageOption& option)
{
  Show(EMessageKind::kExclam, text, option, kMessageOk);
}

void InfoMessage(const QString& text, const TMessageOption& option, const QString& details)
{
  Show(EMessageKind::kInfo, text, option, kMessageOk, {}, details);
}

// The default also decides for a run without user interface: with defaultOk false and no
// remembered answer, the standard presenter answers Cancel and the result is false.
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

// The default button is OK, so a run without user interface goes past the warning.
bool ContinueCancel(const QString& text, const TMessageOption& option)
{
  return Show(EMessageKind::kOkCancel, text, option, kMessageOk, TTranslator::tr("Continue")).button ==
         kMessageOk;
}

void AutoCloseMessage_Info(const QString& text, int ms)
{
  // The request is built here and not in Show, with no option key, so this message has no
  // remembered answer.
  TMessageRequest request;
  request.kind = EMessageKind::kAutoCloseInfo;
  request.text = TTranslator::ReplaceTokenVariables(text);
  request.autoCloseMs = ms;
  PresentMessage(request);
}

void ResetMessageBoxOptions()
{
  auto store = TAppSettings::OpenStartupStore();
  // Removing the group's name takes all keys below it along. It must stay equal to kOptionGroup
  // without the slash.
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
  // An empty list plays a cancelled selection, so the button is set to match.
  m_steps.push_back({kind, fragment, files.isEmpty() ? kMessageCancel : kMessageOk, false, files});
}

TMessageAnswer TScriptedMessagePresenter::Present(const TMessageRequest& request)
{
  const QString label = MessageKindName(request.kind) + ": " + request.text;
  m_shown << label;
  // Only the front step is compared, so boxes must come in the scripted order. If a box meant for
  // the second step comes first, it is recorded as unexpected and both steps stay pending. An
  // empty fragment matches any text of the right kind.
  if (!m_steps.empty() && m_steps.front().kind == request.kind &&
      request.text.contains(m_steps.front().fragment)) {
    // The step is copied because pop_front destroys the element it came from.
    const TStep step = m_steps.front();
    m_steps.pop_front();
    return {step.answer, step.doNotShowAgain, step.files};
  }
  m_unexpected << label;
  return {request.defaultButton, false, {}};
}
