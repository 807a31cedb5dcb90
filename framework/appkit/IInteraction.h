#pragma once

// How model and engine code reach the user: they ask a question, let the
// user choose a file, let the user edit settings in a dialog, tell a notice,
// and show the progress of a long operation, all through this one service (the message
// boxes of every layer below the windows show through it too), which the
// windows' layer installs once. It names no widget, so the headless layers
// include it freely. Without an installed answer (a process without a user
// interface, a test) a question gets its default answer (the save-changes
// question keeps the document open), a file choice and
// a settings edit are cancelled, and progress shows nothing and is never
// cancelled. Main thread.

#include "foundation/base/THook.h"
#include "framework/appkit/SaveChangesQuestion.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <typeinfo>

class TDocument;
struct TMessageAnswer;
struct TMessageRequest;

// A question the caller cannot go on without.
struct TQuestion
{
  enum class EButtons
  {
    kOkCancel,
    kYesNo,
    kCustom // the labels in customButtons: the first says yes, the second no
  };
  QString text;
  EButtons buttons = EButtons::kOkCancel;
  // The answer of Enter, and of a run that cannot ask.
  bool defaultYes = true;
  QStringList customButtons;
  // A text with markup ("<b>") has its names escaped and breaks its lines
  // with "\n"; another is shown as it is.
  bool markup = false;
};

// A file for the caller to open or to save to.
struct TFileChoice
{
  enum class EMode
  {
    kOpen,
    kOpenMultiple,
    kSave
  };
  EMode mode = EMode::kOpen;
  QString title;
  // The folder shown first; with a file name in it, the name proposed.
  QString folder;
  QStringList filters; // "Name (*.x *.y)"
};

// What a settings dialog edits, typed by the layer that owns the settings:
// each request derives from this and carries the values the dialog starts
// from and gets back. The answer recognises the requests it has a dialog
// for; others are declined. Every request type is declared with
// TSettingsRequestType, so that start-up finds one without a dialog.
class TSettingsRequest
{
public:
  virtual ~TSettingsRequest() = default;
};

// What an operation tells the user on its way without asking anything (a
// file read converted from an older version): an information box with its
// details, which the user may silence under its key.
struct TNotice
{
  QString text;
  QString details;
  QString optionKey; // empty: the box cannot be silenced
};

// The display of one operation's progress, made when the operation has
// lasted long enough to show it; it disappears when destroyed.
class IProgressDisplay
{
public:
  virtual ~IProgressDisplay() = default;
  virtual void SetText(const QString& text) = 0;
  // The part done, from 0 to 1.
  virtual void SetDone(double done) = 0;
  // Whether the user asked to cancel the operation.
  virtual bool WasCancelled() const = 0;
};

// What the progress display starts with.
struct TProgressStart
{
  QString text;
  bool canCancel = true;
};

class IInteraction
{
public:
  virtual ~IInteraction() = default;
  // True for OK, Yes or the first custom button.
  virtual bool Ask(const TQuestion& question) { return question.defaultYes; }
  // Whether to save the document's unsaved changes before it closes (the
  // question's text names it). Without a user nothing is saved and the
  // document stays open, so nothing is lost and nothing overwritten.
  virtual ESaveChangesAnswer AskSaveChanges(const TDocument& document, const QString& question)
  {
    return ESaveChangesAnswer::kCancel;
  }
  // The index of the custom button the user chose among several; Enter
  // chooses defaultIndex, Escape the last button, and a run that cannot ask
  // answers unattendedIndex (which must not repeat the question forever).
  virtual int Choose(const TQuestion& question, int defaultIndex, int unattendedIndex)
  {
    return unattendedIndex;
  }
  // The chosen files; none when the user cancelled.
  virtual QStringList ChooseFiles(const TFileChoice& choice) { return {}; }
  // True when the user confirmed the dialog, whose values are then in the
  // request.
  virtual bool EditSettings(TSettingsRequest& request) { return false; }
  // Whether EditSettings has a dialog for requests of the type, rather than
  // declining them (TSettingsRequestType.h lists the types).
  virtual bool AnswersSettings(const std::type_info& type) const { return false; }
  // Shows the notice, unless the user silenced it, and goes on; a run
  // without a user interface logs it.
  virtual void Inform(const TNotice& notice);
  // A display for the progress of an operation, or none where there is
  // nothing to show it on.
  virtual std::unique_ptr<IProgressDisplay> ShowProgress(const TProgressStart& start) { return nullptr; }
  // A box of the message functions (framework/appkit/TMessageBox.h) in a run
  // with a user interface; without an answer it is logged and answered with
  // its default button.
  virtual TMessageAnswer ShowMessage(const TMessageRequest& request);
};
extern THook<IInteraction> g_interaction;
