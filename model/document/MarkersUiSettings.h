#pragma once
// The default name of each marker type and the remembered choices of the
// marker dialogs, kept in the setting "MarkersUi". The values that only
// other programs' versions of these dialogs use are read and written back
// unchanged. Main thread.
#include <QMap>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TMarkersUiSettings
{
  int regionStart = 11;
  int lastMarkerType = 0;
  bool setEndMarkerName = false;
  bool toggleStartEnd = true;
  bool autoMarkerName = false;
  bool exportMarkerName = true;
  bool exportMarkerPosition = true;
  bool exportRegionLength = true;
  bool exportMarkerType = true;
  bool exportMarkerComment = true;
  int textFormatForMarkerExport = 4;
};

// The process-wide values.
TMarkersUiSettings& MarkersUiSettings();

// Marker type (0 ... 16) to its default name; copies share their data
// until one of them changes (QMap::isSharedWith tells).
using TDefaultMarkerNames = QMap<int, QString>;
TDefaultMarkerNames& DefaultMarkerNames();
// The table's name for the type as stored (text variables unexpanded);
// empty when it has none.
QString DefaultMarkerName(int type);

void ReadMarkersUiSettings(TTaggedInputStream& stream);
void WriteMarkersUiSettings(TTaggedOutputStream& stream);
