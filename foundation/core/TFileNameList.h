#pragma once

#include "foundation/core/TFileName.h"

#include <QList>
#include <QMetaType>

// An ordered list of file names.
class TFileNameList : public QList<TFileName>
{
public:
  using QList<TFileName>::QList;
  TFileNameList() = default;
  TFileNameList(const QList<TFileName>& names) : QList<TFileName>(names) {}

  // Removes every entry equal to name; answers how many were removed.
  int DeleteEqual(const TFileName& name) { return int(removeAll(name)); }
};

Q_DECLARE_METATYPE(TFileNameList)
