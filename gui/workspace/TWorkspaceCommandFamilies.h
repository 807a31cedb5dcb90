#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

class QObject;
class TActionRegistry;
class TCdImportCommands;
class TDocumentFileCommands;
class TExplicitToolCommands;
class TFileGroupCommands;
class TMainWorkspace;
class TPreferenceCommands;
class TWebPageCommands;
class TWindowLayoutCommands;

// The command families of the main window, made with it and gone with it.
class TWorkspaceCommandFamilies
{
public:
  explicit TWorkspaceCommandFamilies(TMainWorkspace& window);
  ~TWorkspaceCommandFamilies();
  TWorkspaceCommandFamilies(const TWorkspaceCommandFamilies&) = delete;
  TWorkspaceCommandFamilies& operator=(const TWorkspaceCommandFamilies&) = delete;

  // The family whose slot serves the command of the key (a command with an
  // argument, "ActExplicitGain>file", by its family's slot); null when none has it.
  QObject* Receiver(const QByteArray& key) const;
  // Maps the families' commands to them in the registry.
  void ConnectActions(TActionRegistry& registry) const;

  TCdImportCommands& CdImport() const { return *m_cdImport; }
  TDocumentFileCommands& DocumentFiles() const { return *m_documentFiles; }
  TExplicitToolCommands& ExplicitTools() const { return *m_explicitTools; }
  TFileGroupCommands& FileGroups() const { return *m_fileGroups; }
  TPreferenceCommands& Preferences() const { return *m_preferences; }
  TWebPageCommands& WebPages() const { return *m_webPages; }
  TWindowLayoutCommands& WindowLayouts() const { return *m_windowLayouts; }

private:
  QList<QObject*> All() const;

  std::unique_ptr<TCdImportCommands> m_cdImport;
  std::unique_ptr<TDocumentFileCommands> m_documentFiles;
  std::unique_ptr<TExplicitToolCommands> m_explicitTools;
  std::unique_ptr<TFileGroupCommands> m_fileGroups;
  std::unique_ptr<TPreferenceCommands> m_preferences;
  std::unique_ptr<TWebPageCommands> m_webPages;
  std::unique_ptr<TWindowLayoutCommands> m_windowLayouts;
};
