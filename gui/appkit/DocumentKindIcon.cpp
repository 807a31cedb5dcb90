/*
 * Resolves an id to its factory first, then gives a null icon for a null factory or an empty image
 * name.
 */
#include "gui/appkit/DocumentKindIcon.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ImageLookup.h"

QIcon DocumentKindIcon(const TDocFactory* factory)
{
  return factory && !factory->IconName().isEmpty() ? Icon(factory->IconName()) : QIcon();
}

QIcon DocumentKindIcon(const QByteArray& factoryId)
{
  return DocumentKindIcon(TDocManager::Instance().FindFactoryById(factoryId));
}
