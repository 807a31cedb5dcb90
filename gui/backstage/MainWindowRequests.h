#pragma once
// What the backstage pages ask of the main window they cover (null: none).
#include <QByteArray>

class IBackstageMainWindow;
class TDocument;

// Triggers a command of the main window's registry; false without one.
bool TriggerMainWindowCommand(const IBackstageMainWindow* mainWindow, const QByteArray& key);
// The document of the active view of a kind ("Wave", "AudioMontage",
// "Podcast"); without a main window, the document manager's active one
// when it is of that kind.
TDocument* ActiveDocumentOfKind(const IBackstageMainWindow* mainWindow, const QByteArray& kind);
// The document manager's active document.
TDocument* ActiveDocument();
