/*
 * Answers questions about marker types from one table indexed by the type number, and from the bit
 * masks of the header. The lookups check the number before they index, so an unknown type gets -1
 * or an empty string, and the mask tests give false because its bit is 0. CanShareMarkerPosition
 * builds on the partner column.
 */
#include "model/audio/EMarkerType.h"

#include <QCoreApplication>

namespace {

struct TMarkerTypeInfo
{
  const char* name;
  // Type number of the other half of the pair; the two rows name each other, as 6 and 7 do.
  qint32 partner;
  // Can be set without a partner: a CD track splice belongs to the CD track ranges but has no
  // closing type of its own.
  qint32 rangeKind;
  const char* icon;
};

// Rows must stay in EMarkerType order, since the type is the index. The names are only marked for
// translation here; MarkerTypeName translates them when called.
constexpr TMarkerTypeInfo kTypes[kMarkerTypeCount] = {
    {QT_TRANSLATE_NOOP("Audio", "Generic"), -1, -1, "GenericMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Temporary"), -1, -1, "TemporaryMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "CD Track Start"), 3, kRangeCdTrack, "TrackStartMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "CD Track End"), 2, kRangeCdTrack, "TrackEndMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "CD Track Splice"), -1, kRangeCdTrack, "TrackFrontierMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "CD Track Index"), -1, -1, "TrackIndexMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Loop Start"), 7, kRangeLoop, "LoopStartMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Loop End"), 6, kRangeLoop, "LoopEndMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Exclusion Start"), 9, kRangeExclusion, "MuteStartMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Exclusion End"), 8, kRangeExclusion, "MuteEndMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Playback Start"), -1, -1, "PlaybackStarterMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Region Start"), 12, kRangeRegion, "RegionStartMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Region End"), 11, kRangeRegion, "RegionEndMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Error Start"), 14, kRangeError, "ErrorStartMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Error End"), 13, kRangeError, "ErrorEndMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Correction Start"), 16, kRangeCorrection, "CorrectionStartMarker 16"},
    {QT_TRANSLATE_NOOP("Audio", "Correction End"), 15, kRangeCorrection, "CorrectionEndMarker 16"},
};

// In EMarkerRangeKind order, which differs from the order of the marker types: regions come first.
constexpr const char* kRangeKindIcons[] = {"RegionEdgeMarkers 16", "LoopEdgeMarkers 16",
                                           "TrackEdgeMarkers 16",  "MuteEdgeMarkers 16",
                                           "ErrorEdgeMarkers 16",  "CorrectionEdgeMarkers 16"};

} // namespace

QString MarkerTypeName(qint32 type)
{
  return IsValidMarkerType(type) ? QCoreApplication::translate("Audio", kTypes[type].name) : QString();
}

qint32 PartnerMarkerType(qint32 type)
{
  return IsValidMarkerType(type) ? kTypes[type].partner : -1;
}

qint32 MarkerTypeToRangeKind(qint32 type)
{
  return IsValidMarkerType(type) ? kTypes[type].rangeKind : -1;
}

bool IsClosingMarkerType(qint32 type)
{
  return IsTypeInMask(type, kClosingMarkersMask);
}

bool IsRegionStartMarkerType(qint32 type)
{
  // CD track splices pass too, as bit 4 is in the mask, though they have no partner.
  return IsTypeInMask(type, kRegionStartMarkersMask);
}

QString MarkerTypeIconName(qint32 type)
{
  return IsValidMarkerType(type) ? QString::fromLatin1(kTypes[type].icon) : QString();
}

QString RangeKindIconName(qint32 kind)
{
  return kind >= 0 && kind <= kRangeCorrection ? QString::fromLatin1(kRangeKindIcons[kind]) : QString();
}

qint32 VisibleTypeGroupMask(qint32 type)
{
  switch (type) {
  case kMarkerCdTrackStart:
  case kMarkerCdTrackEnd:
  case kMarkerCdTrackSplice:
    return kCdTrackMarkersMask;
  case kMarkerLoopStart:
  case kMarkerLoopEnd:
    return kLoopMarkersMask;
  case kMarkerExclusionStart:
  case kMarkerExclusionEnd:
    return kExclusionMarkersMask;
  case kMarkerRegionStart:
  case kMarkerRegionEnd:
    return kRegionMarkersMask;
  case kMarkerErrorStart:
  case kMarkerErrorEnd:
    return kErrorMarkersMask;
  case kMarkerCorrectionStart:
  case kMarkerCorrectionEnd:
    return kCorrectionMarkersMask;
  default:
    // Unpaired types form a group of their own. The CD track index lands here as well, so it gets
    // 0x20 and not the CD track group; an unknown type gets 0.
    return MarkerTypeBit(type);
  }
}

qint32 GetOfferedMarkerTypes(bool /*isMontage*/)
{
  return kAllMarkerTypesMask;
}

bool CanShareMarkerPosition(qint32 existingType, qint32 newType)
{
  // With a loop start (6) in place, another 6 or a loop end (7) is refused, while a region start
  // (11) passes both tests.
  if (existingType == newType || PartnerMarkerType(existingType) == newType)
    return false;
  // Catches the CD pairs without a partner link, such as an index (5) on a track start (2).
  return !(IsCdMarkerType(existingType) && IsCdMarkerType(newType));
}
