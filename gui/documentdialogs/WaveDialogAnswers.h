#pragma once
// The answers the dialogs give to the layers below: the save and template
// dialogs of audio files to the document, the headerless-file question to
// opening.
#include "model/document/WaveDialogRequests.h"
#include "model/file/TAudioFile.h"

// The save dialog of audio files chooses the request's name and format.
bool EditSaveAsInDialog(TSaveAsRequest& request);

class TSpecialAudioFileQuestion : public IAudioFileOpeningHook
{
public:
  bool AskSpecialAudioFileSettings(const TSpecialAudioFileConfig* start,
                                   TSpecialAudioFileConfig& answer) override;
  // An exclamation box that the user can silence ("RiffError").
  void NoticeMalformedHeader(const TError& notice) override;
};

// The template dialog over the active window fills the request.
bool EditTemplateInDialog(TTemplateRequest& request);
