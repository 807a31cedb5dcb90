#pragma once
// What the gui answers the tag-editing formats below it: the generic tag
// editor for the Vorbis-comment formats and the document's metadata editor
// for the formats that keep their tags as chunks, each with the variable
// context of the format dialog it opens from. Main thread.
#include "model/codecs/CodecSettingsRequests.h"

// Runs the generic tag editor over the window of the request's id, with
// the variables of the format dialog there, else the request's own.
bool EditTagsInDialog(TTagEditRequest& request);
// Runs the metadata editor, when it is installed, over a preset of the
// request's file type; false when it is not there or changed nothing.
bool EditMetaDataChunksInDialog(TMetaDataChunksRequest& request);
// The variable context of the id's window when it is a format dialog with
// its own, else none.
QSharedPointer<TContextualVariableSet> FormatDialogVariableContext(int64_t windowId);
