#pragma once
// The answers the dialogs give to the layers below: the save and template
// dialogs of audio files to the document, the headerless-file question to
// opening.
#include "model/document/SaveAsDialogHook.h"
#include "model/document/TemplateDialogHook.h"
#include "model/file/TAudioFile.h"

class TSaveAsDialogAnswer : public ISaveAsDialogHook
{
public:
  bool SelectNameAndFormat(TWave& document, TFileSelector& selector, const QString& extension,
                           TSaveMode& mode, bool canSaveCopy) override;
};

class TSpecialAudioFileQuestion : public IAudioFileOpeningHook
{
public:
  bool AskSpecialAudioFileSettings(const TSpecialAudioFileConfig* start,
                                   TSpecialAudioFileConfig& answer) override;
  // An exclamation box that the user can silence ("RiffError").
  void NoticeMalformedHeader(const TError& notice) override;
};

class TTemplateDialogAnswer : public ITemplateDialogHook
{
public:
  bool AskTemplate(TWave& document, QString& name, bool& attachFormat,
                   TAudioFileFormatConfig& format) override;
};
