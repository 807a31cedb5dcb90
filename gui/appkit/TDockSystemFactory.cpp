/*
 * Makes the stock widgets of a dock area: a plain tab group built from its two keys, and an
 * ordinary Qt splitter.
 */
#include "gui/appkit/TDockSystemFactory.h"

#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TTabGroup.h"

#include <QSplitter>

TTabGroup* TTabGroupFactory::CreateTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2)
{
  return new TTabGroup(space, key1, key2);
}

QSplitter* TDockSplitterFactory::CreateSplitter(Qt::Orientation orientation, QWidget* parent)
{
  return new QSplitter(orientation, parent);
}
