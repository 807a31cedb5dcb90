#pragma once
// An audio-file view answers what its document tells its current view: zoom
// and scroll requests, the return after playback, the view state an undo
// step keeps or restores, and its part of the memento of a closed file.

class TWave;
class TWaveView;

// Connects the document's requests to the view for the view's lifetime.
void AnswerDocumentRequests(TWaveView& view, TWave& document);
