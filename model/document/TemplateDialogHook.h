#pragma once
// The template dialog of audio-file documents, which lives with the dialogs
// above the document. The neutral answer asks nothing and makes no template.
// Main thread.
#include "foundation/base/THook.h"

#include <QString>

class TAudioFileFormatConfig;
class TWave;

class ITemplateDialogHook
{
public:
  virtual ~ITemplateDialogHook() = default;
  // The name, whether the format is attached and the format of a template
  // of the document; false when cancelled. The answer places the dialog.
  virtual bool AskTemplate(TWave& document, QString& name, bool& attachFormat, TAudioFileFormatConfig& format)
  {
    return false;
  }
};
extern THook<ITemplateDialogHook> g_templateDialogHook;
