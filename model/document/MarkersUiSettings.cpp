/*
 * Keeps two process-wide objects, the marker dialog choices and the table of default marker names,
 * and moves both to and from the "MarkersUi" setting. The TAutoSetting object ties the read and
 * write functions to that name. Both functions go through the same accessors as the rest of the
 * program, so a read changes what callers see through references they already hold.
 */
#include "model/document/MarkersUiSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TOperation.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/EMarkerType.h"

#include <QCoreApplication>

namespace {

// One tag serves all marker types; the type number is passed along as the index that tells the
// entries apart.
constexpr const char* kNameTag = "DefMarkerName";

const TAutoSetting kMarkersUi("MarkersUi", ReadMarkersUiSettings, WriteMarkersUiSettings);
// Registered with the settings for the marker generators to come.
const TOperation::TTemplate kGenerateMarkers("s_GenerateMarkers", 8,
                                             QT_TRANSLATE_NOOP("Audio", "Generate markers"));

} // namespace

TMarkersUiSettings& MarkersUiSettings()
{
  // Built on the first call, so the struct's initial values are there even before a stream has
  // been read.
  static TMarkersUiSettings settings;
  return settings;
}

TDefaultMarkerNames& DefaultMarkerNames()
{
  static TDefaultMarkerNames names;
  return names;
}

QString DefaultMarkerName(int type)
{
  // QMap::value leaves the table untouched for an unknown type, where operator[] would insert an
  // empty entry.
  return DefaultMarkerNames().value(type);
}

void ReadMarkersUiSettings(TTaggedInputStream& stream)
{
  TMarkersUiSettings& s = MarkersUiSettings();
  // The fallback values here repeat the struct's initialisers; change both together, or a missing
  // value will differ from a fresh start.
  s.regionStart = stream.GetValue(11, "regionStart");
  s.lastMarkerType = stream.GetValue(0, "lastMarkerType");
  s.setEndMarkerName = stream.GetValue(false, "setEndMarkerName");
  s.toggleStartEnd = stream.GetValue(true, "toggleStartEnd");
  s.autoMarkerName = stream.GetValue(false, "autoMarkerName");
  s.exportMarkerName = stream.GetValue(true, "exportMarkerName");
  s.exportMarkerPosition = stream.GetValue(true, "exportMarkerPosition");
  s.exportRegionLength = stream.GetValue(true, "exportRegionLength");
  s.exportMarkerType = stream.GetValue(true, "exportMarkerType");
  s.exportMarkerComment = stream.GetValue(true, "exportMarkerComment");
  s.textFormatForMarkerExport = stream.GetValue(4, "textFormatForMarkerExport");
  // Translated at the time of reading, so the fallback name follows the translation installed at
  // that moment.
  const QString fallback = QCoreApplication::translate("Audio", "Marker");
  TDefaultMarkerNames& names = DefaultMarkerNames();
  // An insert replaces an existing entry, so after a read each type from 0 to kMarkerTypeCount - 1
  // has a name.
  for (int type = 0; type < kMarkerTypeCount; ++type)
    names.insert(type, stream.GetValue(fallback, kNameTag, type));
}

void WriteMarkersUiSettings(TTaggedOutputStream& stream)
{
  const TMarkersUiSettings& s = MarkersUiSettings();
  // The tags must match those in ReadMarkersUiSettings letter for letter, otherwise a written
  // value is not found again.
  stream.SetValue(s.regionStart, "regionStart");
  stream.SetValue(s.lastMarkerType, "lastMarkerType");
  stream.SetValue(s.setEndMarkerName, "setEndMarkerName");
  stream.SetValue(s.toggleStartEnd, "toggleStartEnd");
  stream.SetValue(s.autoMarkerName, "autoMarkerName");
  stream.SetValue(s.exportMarkerName, "exportMarkerName");
  stream.SetValue(s.exportMarkerPosition, "exportMarkerPosition");
  stream.SetValue(s.exportRegionLength, "exportRegionLength");
  stream.SetValue(s.exportMarkerType, "exportMarkerType");
  stream.SetValue(s.exportMarkerComment, "exportMarkerComment");
  stream.SetValue(s.textFormatForMarkerExport, "textFormatForMarkerExport");
  const TDefaultMarkerNames& names = DefaultMarkerNames();
  // A type without an entry in the table is written as an empty string.
  for (int type = 0; type < kMarkerTypeCount; ++type)
    stream.SetValue(names.value(type), kNameTag, type);
}
