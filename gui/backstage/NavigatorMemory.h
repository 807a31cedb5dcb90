#pragma once

#include <QByteArray>
#include <QMap>
#include <QVariant>

class TTaggedInputStream;
class TTaggedOutputStream;

// The child chosen last in each navigator folder, as the backstage pages
// keep it across runs: a section (tag given, index 0) present only when the
// map has entries, holding "cnt" and for pair i "key" (the folder id) and
// "val" (the child id, an int) with index i, in the map's key order.
// Reading clears the map first.
using TNavigatorMemory = QMap<QByteArray, QVariant>;
void WriteNavigatorMemory(TTaggedOutputStream& stream, const char* tag, const TNavigatorMemory& memory);
void ReadNavigatorMemory(TTaggedInputStream& stream, const char* tag, TNavigatorMemory& memory);
