#pragma once
// The names, short names and descriptions of the restoration methods by
// id: the built-in texts for the known ids, else the bundle's own.
#include <QString>

class TWaveformRestorer;

QString RestorationMethodName(qint64 id, const TWaveformRestorer* restorer);
QString RestorationMethodShortName(qint64 id, const TWaveformRestorer* restorer);
QString RestorationMethodDescription(qint64 id, const TWaveformRestorer* restorer);
