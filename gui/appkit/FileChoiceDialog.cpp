/*
 * Translates a file choice into a message request: modes other than saving open files, and only
 * kOpenMultiple lets several be picked.
 */
#include "gui/appkit/FileChoiceDialog.h"

#include "framework/appkit/TMessageBox.h"

QStringList ChooseFilesInDialog(const TFileChoice& choice)
{
  TMessageRequest request;
  request.kind =
      choice.mode == TFileChoice::EMode::kSave ? EMessageKind::kSaveFile : EMessageKind::kOpenFiles;
  request.text = choice.title;
  request.folder = choice.folder;
  request.filters = choice.filters;
  request.multiple = choice.mode == TFileChoice::EMode::kOpenMultiple;
  return PresentMessage(request).files;
}
