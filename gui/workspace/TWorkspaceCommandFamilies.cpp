/*
 * Creates the command families for one main window and presents them to the action registry as a
 * single ordered list. Both the search for a command's receiver and the connecting of actions walk
 * that list.
 */
#include "gui/workspace/TWorkspaceCommandFamilies.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/workspace/TCdImportCommands.h"
#include "gui/workspace/TDocumentFileCommands.h"
#include "gui/workspace/TExplicitToolCommands.h"
#include "gui/workspace/TFileGroupCommands.h"
#include "gui/workspace/TPreferenceCommands.h"
#include "gui/workspace/TWebPageCommands.h"
#include "gui/workspace/TWindowLayoutCommands.h"

TWorkspaceCommandFamilies::TWorkspaceCommandFamilies(TMainWorkspace& window)
    : m_cdImport(std::make_unique<TCdImportCommands>(window)),
      m_documentFiles(std::make_unique<TDocumentFileCommands>(window)),
      m_explicitTools(std::make_unique<TExplicitToolCommands>(window)),
      m_fileGroups(std::make_unique<TFileGroupCommands>(window)),
      m_preferences(std::make_unique<TPreferenceCommands>(window)),
      m_webPages(std::make_unique<TWebPageCommands>(window)),
      m_windowLayouts(std::make_unique<TWindowLayoutCommands>(window))
{
}

// Defined here because the header only forward-declares the families, and unique_ptr needs their
// complete types to delete them.
TWorkspaceCommandFamilies::~TWorkspaceCommandFamilies() = default;

// The order sets precedence when two families have the same slot. A new family must be added here
// as well as to the members, or its commands are neither found nor connected. The pointers stay
// owned by this object.
QList<QObject*> TWorkspaceCommandFamilies::All() const
{
  return {m_cdImport.get(),    m_documentFiles.get(), m_explicitTools.get(), m_fileGroups.get(),
          m_preferences.get(), m_webPages.get(),      m_windowLayouts.get()};
}

QObject* TWorkspaceCommandFamilies::Receiver(const QByteArray& key) const
{
  return TActionRegistry::FirstWithSlot(All(), key);
}

void TWorkspaceCommandFamilies::ConnectActions(TActionRegistry& registry) const
{
  for (QObject* family : All())
    registry.ConnectActions(family);
}
