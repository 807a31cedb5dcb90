#pragma once
// The names new markers get: the ribbon's marker name fields as the user
// typed them, text variables and all. The main ribbon writes its fields here
// whenever they change, and empty names while there is no main ribbon, so
// that the marker commands of the views and dialogs below it can read them.
// Main thread.
#include <QString>

struct TNewMarkerNames
{
  QString name;
  QString endName;
  // The end marker name applies to closing markers; otherwise every marker
  // takes the one name.
  bool differentEndName = false;
};

TNewMarkerNames& NewMarkerNames();

// The name of the next marker of the type, and of the end marker of a pair
// of it, with the text variables of the active audio object put in.
QString NextMarkerName(qint32 type);
QString NextEndMarkerName(qint32 type);
