#pragma once
// Stands in for the windows' answer to the interaction service in the tests
// of the layers below them, for the time of the object: it records what was
// asked, answers questions, save-changes questions and file choices from
// queues (a question's own default, Cancel, no file when none is left), lets a test edit settings requests,
// counts the progress displays it shows, keeps the notices it is told and
// answers message boxes from a queue (their default button when none is left).
#include "framework/appkit/IInteraction.h"
#include "framework/appkit/TMessageBox.h"

#include <QList>

#include <functional>

class TFakeInteraction : public IInteraction
{
public:
  bool Ask(const TQuestion& question) override
  {
    questions.append(question);
    asked.append(question.text);
    return answers.isEmpty() ? question.defaultYes : answers.takeFirst();
  }
  // Cancel when no answer is left: the document stays open.
  ESaveChangesAnswer AskSaveChanges(const TDocument&, const QString& question) override
  {
    saveQuestions.append(question);
    return saveAnswers.isEmpty() ? ESaveChangesAnswer::kCancel : saveAnswers.takeFirst();
  }
  QStringList ChooseFiles(const TFileChoice& choice) override
  {
    choices.append(choice);
    return chosenFiles.isEmpty() ? QStringList() : chosenFiles.takeFirst();
  }
  bool EditSettings(TSettingsRequest& request) override
  {
    ++settingsRequests;
    return editSettings && editSettings(request);
  }
  std::unique_ptr<IProgressDisplay> ShowProgress(const TProgressStart& start) override
  {
    progressStarts.append(start);
    return std::make_unique<TDisplay>(*this);
  }
  void Inform(const TNotice& notice) override { notices.append(notice); }
  TMessageAnswer ShowMessage(const TMessageRequest& request) override
  {
    messages.append(request);
    if (messageAnswers.isEmpty())
      return {request.defaultButton, false, {}};
    return messageAnswers.takeFirst();
  }

  QList<TQuestion> questions;
  QStringList asked; // their texts
  QList<bool> answers;
  QStringList saveQuestions;
  QList<ESaveChangesAnswer> saveAnswers;
  QList<TFileChoice> choices;
  QList<QStringList> chosenFiles;
  // Edits a request in place; true confirms it. None declines every request.
  std::function<bool(TSettingsRequest&)> editSettings;
  int settingsRequests = 0;
  QList<TProgressStart> progressStarts;
  // The shown progress reads as cancelled from now on.
  bool cancelProgress = false;
  double progressDone = 0;
  QList<TMessageRequest> messages;
  QList<TMessageAnswer> messageAnswers;
  QList<TNotice> notices;

private:
  class TDisplay : public IProgressDisplay
  {
  public:
    explicit TDisplay(TFakeInteraction& owner) : m_owner(owner) {}
    void SetText(const QString&) override {}
    void SetDone(double done) override { m_owner.progressDone = done; }
    bool WasCancelled() const override { return m_owner.cancelProgress; }

  private:
    TFakeInteraction& m_owner;
  };

  TScopedHook<THook<IInteraction>> m_installed{g_interaction, this};
};
