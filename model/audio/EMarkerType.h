#pragma once

// The 17 marker types. The numbers are stored in files and must not change.
// A type mask has bit n for type n.

#include <QString>
#include <QtGlobal>

enum EMarkerType : qint32
{
  kMarkerGeneric = 0,
  kMarkerTemporary = 1,
  kMarkerCdTrackStart = 2,
  kMarkerCdTrackEnd = 3,
  kMarkerCdTrackSplice = 4,
  kMarkerCdTrackIndex = 5,
  kMarkerLoopStart = 6,
  kMarkerLoopEnd = 7,
  kMarkerExclusionStart = 8,
  kMarkerExclusionEnd = 9,
  kMarkerPlaybackStart = 10,
  kMarkerRegionStart = 11,
  kMarkerRegionEnd = 12,
  kMarkerErrorStart = 13,
  kMarkerErrorEnd = 14,
  kMarkerCorrectionStart = 15,
  kMarkerCorrectionEnd = 16,
  kMarkerTypeCount = 17,
};

// Range kinds of the paired types.
enum EMarkerRangeKind : qint32
{
  kRangeRegion = 0,
  kRangeLoop = 1,
  kRangeCdTrack = 2,
  kRangeExclusion = 3,
  kRangeError = 4,
  kRangeCorrection = 5,
};

constexpr qint32 kAllMarkerTypesMask = 0x1FFFF;
constexpr qint32 kCdTrackMarkersMask = 0x1C; // start, end, splice
constexpr qint32 kCdMarkerKindsMask = 0x3C;  // start, end, splice, index
constexpr qint32 kLoopMarkersMask = 0xC0;
constexpr qint32 kExclusionMarkersMask = 0x300;
constexpr qint32 kRegionMarkersMask = 0x1800;
constexpr qint32 kErrorMarkersMask = 0x6000;
constexpr qint32 kCorrectionMarkersMask = 0x18000;
constexpr qint32 kClosingMarkersMask = 0x15288; // 3, 7, 9, 12, 14, 16
constexpr qint32 kRegionBoundingMarkersMask = 0x1FBDC;
constexpr qint32 kRegionStartMarkersMask = 0xA954; // 2, 4, 6, 8, 11, 13, 15

inline bool IsValidMarkerType(qint32 type)
{
  return type >= 0 && type < kMarkerTypeCount;
}
inline qint32 MarkerTypeBit(qint32 type)
{
  return IsValidMarkerType(type) ? qint32(1) << type : 0;
}
inline bool IsTypeInMask(qint32 type, qint32 mask)
{
  return (MarkerTypeBit(type) & mask) != 0;
}
inline bool IsCdMarkerType(qint32 type)
{
  return type >= kMarkerCdTrackStart && type <= kMarkerCdTrackIndex;
}

// "Generic", "CD Track Start" and so on (translated in context "Audio");
// empty for values outside 0 ... 16.
QString MarkerTypeName(qint32 type);
// The other type of a pair, -1 for unpaired types and values outside 0 ... 16.
qint32 PartnerMarkerType(qint32 type);
// The range kind of a paired type (CD splices count as CD tracks), else -1.
qint32 MarkerTypeToRangeKind(qint32 type);
bool IsClosingMarkerType(qint32 type);
bool IsRegionStartMarkerType(qint32 type);
// "GenericMarker 16" and the like; empty for unknown types.
QString MarkerTypeIconName(qint32 type);
// "RegionEdgeMarkers 16" ... for the range kinds 0 ... 5.
QString RangeKindIconName(qint32 kind);
// The group of types shown or hidden together with the type.
qint32 VisibleTypeGroupMask(qint32 type);
// The types a document offers (all, for audio files and montages alike).
qint32 GetOfferedMarkerTypes(bool isMontage);
// Whether a marker of newType may stand at the position of one of
// existingType: not the same type, not the partner, not two CD track kinds.
bool CanShareMarkerPosition(qint32 existingType, qint32 newType);
