#pragma once
// Presenting marker types and marked ranges to the user: the pop-up menu
// that picks a type (or deletion) for one marker, the combo boxes that list
// marker types singly or as start/end pairs, and the combo box of a
// document's named regions. Main thread.
#include "foundation/core/TimeTexts.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TAudioRegion.h"

#include <QPoint>

#include <optional>
#include <vector>

class QComboBox;
class QWidget;
class TAudioObject;
class TMarker;
class TTimeMetrics;
class TWave;

// The value of the menu entry that deletes the marker.
constexpr int kMarkerMenuDelete = 31;
// The Qt property under which each entry of the type menu carries its value.
constexpr const char* kMarkerTypeProperty = "_zid_MarkerType";

// Pops the type menu up at the global position and answers the chosen type,
// kMarkerMenuDelete for "Delete", or -1 when the menu was dismissed.
int ExecMarkerTypeMenu(QWidget* parent, const QPoint& globalPosition, bool unused = false);
// Pops the type menu up at the global point and gives the marker the chosen
// type, or deletes it, as one undo step; stillListed tells whether the
// marker is still in the list afterwards.
bool ChangeMarkerType(QWidget* parent, const QPoint& globalPoint, TWave& wave, TMarker* marker,
                      bool* stillListed = nullptr);

// Options of SetupMarkerTypeCombo.
enum EMarkerTypeComboOption
{
  kComboAddNothing = 0x1,      // "Nothing" (-1)
  kComboAddAllTypes = 0x2,     // "All Marker Types" (-2)
  kComboSingleTypes = 0x4,     // start and end types one by one, else as pairs
  kComboShortPairLabels = 0x8, // "Loops" rather than "Loop Markers (Start/End)"
  kComboPairModeSplice = 0x10, // pair mode: "CD Track Splice" too
};
// Fills the combo (its item data a type, -1 or -2) with the offered types of
// the mask, without emitting its change signals.
void SetupMarkerTypeCombo(QComboBox* combo, qint32 typeMask, bool isMontage, int options);

// The item role under which a region entry carries its marker type.
constexpr int kRegionTypeRole = 257;
// "start:end" in decimal.
QString AudioRangeKey(frame_t start, frame_t end);
// Fills the combo with the document's regions of the types in the mask
// ("name > start time", the range key as data) and answers the index of the
// region to preselect: the one equal to the given range, else to the
// document's selection, else -1. Without a document or markers the combo is
// left as it is. The regions go to the out list when one is given.
int FillAudioRegionCombo(QComboBox* combo, const TAudioObject* document, ETimeFormat format,
                         const TTimeMetrics& metrics, qint32 typeMask, const TFrameRange* range = nullptr,
                         std::vector<TAudioRegion>* regions = nullptr);
