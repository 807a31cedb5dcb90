#pragma once

#include <QByteArray>
#include <QSet>
#include <QUuid>

class QWidget;
class QObject;
class TActionRegistry;
class TDialogAdapter;
class TDocument;

// What the backstage pages ask of the main window they cover; the main
// window hands it to the backstage view when it makes the view. A view
// without one (alone, as in its tests) triggers no command and asks the
// document manager for the active documents.
class IBackstageMainWindow
{
public:
  virtual ~IBackstageMainWindow() = default;
  // The main window's commands.
  virtual TActionRegistry* GetActionRegistry() const = 0;
  // The document of the active, or last active, view of a kind ("Wave",
  // "AudioMontage", "Podcast").
  virtual TDocument* ActiveDocumentOfKind(const QByteArray& kind) const = 0;
  // The file items of the tabs the user selected (none: no selection).
  virtual QSet<QUuid> TabSelection() const { return {}; }
  // The audio connection settings, which the recording side owns: whether
  // they may change now (the user is told why not), and a page of them to
  // show inside another (none without a main window).
  virtual bool MayEditAudioConnections() const { return false; }
  virtual TDialogAdapter* NewAudioConnectionsDialog(QWidget* parent) const { return nullptr; }
  // The montage colours editor, built to show inside another page (none
  // without a main window).
  virtual TDialogAdapter* NewMontageColorDialog(QWidget* parent) const { return nullptr; }
  // The record window's command registry filled with its commands, for the
  // shortcut editor; null where there is no record window.
  virtual TActionRegistry* CreateRecordWindowActions(QObject* parent) const { return nullptr; }
  // A new registry of the main window's numbered commands (file tab 3, mute
  // track 5...), the caller's, for the shortcut editor; null without one.
  virtual TActionRegistry* CreateNumberedCommands() const { return nullptr; }
};
