#pragma once

#include <QIcon>
#include <QList>

// The icons of the numbered snapshot buttons (1, 2, 3 and any other number),
// plain and checked, built once at start by the named settings group "Icons".
// Held for the process; main thread.
struct TSnapshotButtonIcons
{
  QList<QIcon> plain;
  QList<QIcon> checked;

  // Fills both lists anew; the checked icons follow the theme's colours.
  void Build();
};

TSnapshotButtonIcons& SnapshotButtonIcons();
// Registers the building of the icons at start ("Icons") with the global
// objects' procedures; called by the program's wiring, once.
void RegisterSnapshotButtonIcons();
