/*
 * Lets the pages send commands and look up documents without testing for a main window themselves.
 * With none, a command reports false and a lookup by kind asks the document manager.
 */
#include "gui/backstage/MainWindowRequests.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/IBackstageMainWindow.h"

bool TriggerMainWindowCommand(const IBackstageMainWindow* mainWindow, const QByteArray& key)
{
  TActionRegistry* registry = mainWindow ? mainWindow->GetActionRegistry() : nullptr;
  return registry && registry->TriggerAction(key);
}

TDocument* ActiveDocumentOfKind(const IBackstageMainWindow* mainWindow, const QByteArray& kind)
{
  // The main window's answer is final: a null from it does not lead to the document manager.
  if (mainWindow)
    return mainWindow->ActiveDocumentOfKind(kind);
  TDocument* document = TDocManager::Instance().ActiveDoc();
  return document && document->GetFactory() && document->GetFactory()->TypeName() == kind ? document
                                                                                          : nullptr;
}

TDocument* ActiveDocument()
{
  return TDocManager::Instance().ActiveDoc();
}
