#pragma once
// Small questions and notices of the editor around audio-file documents.
class TMarker;
class TWave;

// Whether there is audio to paste: the edit clipboard's document when it
// is not empty, else (when asked) the system clipboard.
bool CanPasteAudio(bool includeSystemClipboard);

// Makes the marker the transport bar's current marker of the document;
// nothing without a marker.
void SetTransportMarkerAnchor(TWave* document, const TMarker* marker);
