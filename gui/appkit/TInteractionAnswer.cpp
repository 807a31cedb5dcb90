/*
 * Routes requests from the lower layers to the boxes, dialogs and progress window of the gui
 * layer, and passes their answers straight back. Settings requests go through a map keyed by
 * request type instead, so an editor must be registered before its request arrives; without one
 * the answer is false.
 */
#include "gui/appkit/TInteractionAnswer.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/FileChoiceDialog.h"
#include "gui/appkit/MessageBoxPresenter.h"
#include "gui/appkit/QuestionBox.h"
#include "gui/appkit/SaveChangesBox.h"
#include "gui/appkit/TProgressWindow.h"

#include <QApplication>

ESaveChangesAnswer TInteractionAnswer::AskSaveChanges(const TDocument& document, const QString& question)
{
  return AskSaveChangesOf(document, question);
}

bool TInteractionAnswer::Ask(const TQuestion& question)
{
  switch (question.buttons) {
  case TQuestion::EButtons::kYesNo:
    return YesNo(question.text, {}, question.defaultYes);
  case TQuestion::EButtons::kCustom: {
    // Only index 0 counts as yes: with three custom buttons, an answer of 1 or 2 gives false. The
    // default is button 0 or 1, depending on defaultYes.
    const int defaultButton = question.defaultYes ? 0 : 1;
    return AskQuestion(QApplication::activeWindow(), question.text, question.customButtons, defaultButton, 1,
                       question.markup) == 0;
  }
  case TQuestion::EButtons::kOkCancel:
    break;
  }
  return OkCancel(question.text, {}, question.defaultYes);
}

int TInteractionAnswer::Choose(const TQuestion& question, int defaultIndex, int)
{
  return AskQuestion(QApplication::activeWindow(), question.text, question.customButtons, defaultIndex,
                     int(question.customButtons.size()) - 1, question.markup);
}

QStringList TInteractionAnswer::ChooseFiles(const TFileChoice& choice)
{
  return ChooseFilesInDialog(choice);
}

bool TInteractionAnswer::EditSettings(TSettingsRequest& request)
{
  // The key must equal the registered type exactly; an editor registered for a base class is not
  // found for a class derived from it.
  const auto editor = m_editors.find(typeid(request));
  return editor != m_editors.end() && editor->second(request);
}

std::unique_ptr<IProgressDisplay> TInteractionAnswer::ShowProgress(const TProgressStart& start)
{
  return ShowProgressWindow(start);
}

TMessageAnswer TInteractionAnswer::ShowMessage(const TMessageRequest& request)
{
  return ShowMessageBox(request);
}

TInteractionAnswer& InteractionAnswer()
{
  // Built on the first call, so install functions can register editors without an earlier set-up
  // step.
  static TInteractionAnswer answer;
  return answer;
}
