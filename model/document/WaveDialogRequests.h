#pragma once
// The dialogs of audio-file documents, which live with the dialogs above
// the document (IInteraction::EditSettings): the save dialog that chooses a
// name and format, and the template dialog. A declined request counts as
// cancelled. Main thread.
#include "framework/appkit/IInteraction.h"
#include "framework/appkit/TSaveMode.h"

#include <QString>

class TAudioFileFormatConfig;
class TFileSelector;
class TWave;

// The name and format for a save of the document, filled in the selector.
class TSaveAsRequest : public TSettingsRequest
{
public:
  TSaveAsRequest(TWave& document, TFileSelector& selector, const QString& extension, TSaveMode& mode,
                 BSaveAsCanSaveCopy canSaveCopy)
      : document(document), selector(selector), extension(extension), mode(mode), canSaveCopy(canSaveCopy)
  {
  }
  TWave& document;
  TFileSelector& selector;
  const QString& extension;
  TSaveMode& mode;
  BSaveAsCanSaveCopy canSaveCopy;
  // Set by the dialog that answered; without one the document lets the
  // selector run its plain file choice.
  bool asked = false;
};

// The name, whether the format is attached and the format of a template of
// the document. The answer places the dialog.
class TTemplateRequest : public TSettingsRequest
{
public:
  TTemplateRequest(TWave& document, QString& name, bool& attachFormat, TAudioFileFormatConfig& format)
      : document(document), name(name), attachFormat(attachFormat), format(format)
  {
  }
  TWave& document;
  QString& name;
  bool& attachFormat;
  TAudioFileFormatConfig& format;
};
