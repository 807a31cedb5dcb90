#pragma once
// The answers the dialogs give to the layers below: the save and template
// dialogs of audio files to the document, the headerless-file question to
// opening.
#include "foundation/core/TResult.h"
#include "model/document/WaveDialogRequests.h"
#include "model/file/AudioFileOpening.h"

// The save dialog of audio files chooses the request's name and format.
bool EditSaveAsInDialog(TSaveAsRequest& request);

// The headerless-file dialog over the active window fills the request.
bool EditHeaderlessSettingsInDialog(THeaderlessSettingsRequest& request);
// An exclamation box that the user can silence ("RiffError").
void ShowMalformedHeaderNotice(const TError& notice);

// The template dialog over the active window fills the request.
bool EditTemplateInDialog(TTemplateRequest& request);
