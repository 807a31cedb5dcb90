#include "gui/backstage/MainWindowRequests.h"

#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QMetaObject>

bool TriggerMainWindowCommand(const QByteArray& key)
{
  TActionRegistry* registry = g_mainWorkspace ? g_mainWorkspace->GetActionRegistry() : nullptr;
  return registry && registry->TriggerAction(key);
}

bool CallMainWindowSlot(const char* slot)
{
  if (!g_mainWorkspace)
    return false;
  const QByteArray signature = QByteArray(slot) + "(const TActionRegistry*)";
  if (g_mainWorkspace->metaObject()->indexOfSlot(signature.constData()) >= 0)
    return QMetaObject::invokeMethod(g_mainWorkspace, slot, Q_ARG(const TActionRegistry*, nullptr));
  return QMetaObject::invokeMethod(g_mainWorkspace, slot);
}

TDocument* ActiveDocumentOfKind(const QByteArray& kind)
{
  if (g_mainWorkspace)
    return g_mainWorkspace->ActiveDocumentOfKind(kind);
  TDocument* document = TDocManager::Instance().ActiveDoc();
  return document && document->GetFactory() && document->GetFactory()->TypeName() == kind ? document
                                                                                          : nullptr;
}

TDocument* ActiveDocument()
{
  return TDocManager::Instance().ActiveDoc();
}
