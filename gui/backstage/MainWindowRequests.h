#pragma once
// What the backstage pages ask of the main window; each does nothing while
// there is no main window.
#include <QByteArray>

class TDocument;

// Triggers a command of the main window's registry; false when it has none.
bool TriggerMainWindowCommand(const QByteArray& key);
// Calls a slot of the main window by its bare name ("_ActDataCd").
bool CallMainWindowSlot(const char* slot);
// The document of the active view of a kind ("Wave", "AudioMontage", "Podcast").
TDocument* ActiveDocumentOfKind(const QByteArray& kind);
// The main window's focused document, or the document manager's active one.
TDocument* ActiveDocument();
