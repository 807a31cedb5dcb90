#pragma once

#include "foundation/base/THook.h"
#include "foundation/core/TOperation.h"
#include "foundation/core/TResult.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

// Message boxes. Every box goes through one presenter: by default the box of
// the windows' layer (through the interaction service), in a run without
// user interface a log line answered with the default button, and in tests
// a scripted presenter. Texts pass through the
// translator's token replacement, so "$APP_NAME$" shows the program's name.

// File selection goes through the presenter too, so that tests answer it.
enum class EMessageKind
{
  kStop,
  kExclam,
  kInfo,
  kOkCancel,
  kYesNo,
  kAutoCloseInfo,
  kOpenFiles,
  kSaveFile
};

enum TMessageButton
{
  kMessageOk = 1,
  kMessageCancel = 2,
  kMessageYes = 3,
  kMessageNo = 4
};

struct TMessageRequest
{
  EMessageKind kind = EMessageKind::kInfo;
  QString text;
  QString optionKey; // empty: the box cannot be silenced
  QString details;   // shown below the text; empty: none
  TMessageButton defaultButton = kMessageOk;
  QString okText; // a question's own text for its OK button; empty: "OK"
  int autoCloseMs = 0;
  // File selection: the caption is the text.
  QString folder;
  QStringList filters; // "Name (*.x *.y)"
  bool multiple = false;
};

struct TMessageAnswer
{
  TMessageButton button = kMessageOk;
  bool doNotShowAgain = false;
  QStringList files; // file selection: empty when cancelled
};

class IMessagePresenter
{
public:
  virtual ~IMessagePresenter() = default;
  virtual TMessageAnswer Present(const TMessageRequest& request) = 0;
};

// The presenter of a run without a test's own: the interaction service's
// box with a user interface, a log line answered with the default button
// without one.
class TStandardMessagePresenter : public IMessagePresenter
{
public:
  TMessageAnswer Present(const TMessageRequest& request) override;
};
// Every box goes through this hook; tests answer it with a scripted
// presenter (TScopedScriptedMessages). Called on the thread that shows the
// box.
extern THook<IMessagePresenter, TStandardMessagePresenter> g_messagePresenter;

// A "do not show again" key: once the user ticked the box, the message is not
// shown again and its answer is remembered (in the start-up switches store).
class TMessageOption
{
public:
  TMessageOption() = default;
  TMessageOption(const char* key) : m_key(QString::fromUtf8(key)) {}
  TMessageOption(const QString& key) : m_key(key) {}
  const QString& Key() const { return m_key; }
  bool IsEmpty() const { return m_key.isEmpty(); }

private:
  QString m_key;
};

class TDocument;

void StopMessage(const QString& text, const TMessageOption& option = {});
// What the commands show of a failed operation's result: a stop box with its
// text, nothing for a silent or cancelled one. Only the command layer calls it.
void ShowError(const TError& error);
// The warnings of a result, succeeded or not: an exclamation box each.
void ShowWarnings(const QStringList& warnings);
// The same for a command's result: true when it succeeded, else its error is
// shown (nothing for a cancel) and false. Its warnings are shown either way.
bool OkElseShown(const TStatus& status);
// A save the command starts may go on in the background: its outcome is
// shown as OkElseShown shows one, once it is done. Once per document.
void ShowBackgroundSaveOutcomes(TDocument& document);
// The same for an edit submitted to an undo history: true when it recorded a
// step; a refusal shows its reason, "nothing to change" shows nothing.
bool DoneElseShown(const TSubmitResult& result);
void ExclamMessage(const QString& text, const TMessageOption& option = {});
// The details, when given, are shown below the text.
void InfoMessage(const QString& text, const TMessageOption& option = {}, const QString& details = {});
// True for OK / Yes.
bool OkCancel(const QString& text, const TMessageOption& option = {}, bool defaultOk = true);
bool YesNo(const QString& text, const TMessageOption& option = {}, bool defaultYes = true);
// An OK/Cancel question whose OK button reads "Continue": for a warning
// the user may go past. True for Continue.
bool ContinueCancel(const QString& text, const TMessageOption& option = {});
// Shows the text and closes it by itself after the time; does not wait.
void AutoCloseMessage_Info(const QString& text, int ms = 2000);
// Forgets every remembered "do not show again" answer.
void ResetMessageBoxOptions();

// Answers boxes from a script instead of showing them. Each step names the
// kind and a fragment of the text; a box that matches no step is recorded as
// unexpected and answered with its default button.
class TScriptedMessagePresenter : public IMessagePresenter
{
public:
  struct TStep
  {
    EMessageKind kind;
    QString fragment;
    TMessageButton answer;
    bool doNotShowAgain = false;
    QStringList files;
  };

  void Expect(EMessageKind kind, const QString& fragment, TMessageButton answer = kMessageOk,
              bool doNotShowAgain = false);
  // A file selection whose caption holds the fragment, answered with the files.
  void ExpectFiles(EMessageKind kind, const QString& fragment, const QStringList& files);
  TMessageAnswer Present(const TMessageRequest& request) override;

  const QStringList& Unexpected() const { return m_unexpected; }
  const QStringList& Shown() const { return m_shown; }
  int PendingSteps() const { return int(m_steps.size()); }

private:
  std::deque<TStep> m_steps;
  QStringList m_unexpected;
  QStringList m_shown;
};

// Installs a scripted presenter for a scope and restores the previous one.
class TScopedScriptedMessages
{
public:
  TScriptedMessagePresenter& operator*() { return m_script; }
  TScriptedMessagePresenter* operator->() { return &m_script; }

private:
  TScriptedMessagePresenter m_script;
  TScopedHook<decltype(g_messagePresenter)> m_installed{g_messagePresenter, &m_script};
};

QString MessageKindName(EMessageKind kind);

// Shows a request through the current presenter, as the boxes above do.
TMessageAnswer PresentMessage(const TMessageRequest& request);
// The answer of a run that cannot show the box: its default button, and
// the request logged so that the run can be followed from outside.
TMessageAnswer AnswerWithoutUser(const TMessageRequest& request);
// The log line of a box, which a shown box writes too.
void LogMessage(const TMessageRequest& request);
