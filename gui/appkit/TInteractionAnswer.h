#pragma once
// The program's answer to the interaction service of the layers below: a
// message is its box (gui/appkit/MessageBoxPresenter.h), a question is a message box (the save-changes
// question in front of the document's window), a file choice the program's file dialog, a settings request
// the dialog that the gui folder owning it registered for its type, progress a progress window. Installed
// once, at start-up, by InstallFormatDialogAnswers(); the folders above add their dialogs in their own
// install functions. Main thread.
#include "framework/appkit/IInteraction.h"

#include <functional>
#include <map>
#include <typeindex>

class TInteractionAnswer : public IInteraction
{
public:
  bool Ask(const TQuestion& question) override;
  int Choose(const TQuestion& question, int defaultIndex, int unattendedIndex) override;
  ESaveChangesAnswer AskSaveChanges(const TDocument& document, const QString& question) override;
  QStringList ChooseFiles(const TFileChoice& choice) override;
  // Runs the dialog registered for the request's type; declines a request
  // that none is registered for.
  bool EditSettings(TSettingsRequest& request) override;
  bool AnswersSettings(const std::type_info& type) const override { return m_editors.count(type) != 0; }
  std::unique_ptr<IProgressDisplay> ShowProgress(const TProgressStart& start) override;
  TMessageAnswer ShowMessage(const TMessageRequest& request) override;

  // The dialog of one request type: true when the user confirmed it.
  template <class Request> void SetSettingsEditor(std::function<bool(Request&)> edit)
  {
    m_editors[typeid(Request)] = [edit = std::move(edit)](TSettingsRequest& request) {
      return edit(static_cast<Request&>(request));
    };
  }
  template <class Request> void RemoveSettingsEditor() { m_editors.erase(typeid(Request)); }

private:
  std::map<std::type_index, std::function<bool(TSettingsRequest&)>> m_editors;
};

// The one instance, which the install functions of the gui folders fill.
TInteractionAnswer& InteractionAnswer();
