#pragma once
// What the gui answers the Vorbis-comment formats below it: the generic tag
// editor with the variable context of the format dialog it opens from. Main
// thread.
#include "model/codecs/CodecSettingsRequests.h"

// Runs the generic tag editor over the window of the request's id, with
// the variables of the format dialog there, else the request's own.
bool EditTagsInDialog(TTagEditRequest& request);
// The variable context of the id's window when it is a format dialog with
// its own, else none.
QSharedPointer<TContextualVariableSet> FormatDialogVariableContext(int64_t windowId);
