#pragma once
// The icon of a document kind, from the image its factory names; none when
// it names none. Main thread.
#include <QByteArray>
#include <QIcon>

class TDocFactory;

QIcon DocumentKindIcon(const TDocFactory* factory);
// The icon of the kind whose factory has the id.
QIcon DocumentKindIcon(const QByteArray& factoryId);
