#pragma once

// The audio-file editor's marker preferences, all on until the preferences
// set them: "WriteMrkMarkers" (the companion file), "WriteRiffMarkers" and
// "WriteBwfMarkers" (markers inside written Wave files).
struct TWaveMarkerPreferences
{
  bool writeMrkMarkers = true;
  bool writeRiffMarkers = true;
  bool writeBwfMarkers = true;
  bool MarkersGoIntoRiff() const { return writeRiffMarkers || writeBwfMarkers; }
};
TWaveMarkerPreferences& WaveMarkerPreferences();
