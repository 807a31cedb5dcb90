#pragma once

// A document's ordered, owning list of markers and the range lists derived
// from it (loops, exclusions, regions, errors, corrections).
//
// Order: ascending position, and at one position descending type, so that a
// closing marker stands before an opening one and adjacent loops, regions
// and CD tracks pair correctly. Code that sets a marker's position directly
// calls ResortMarker and RebuildRanges afterwards.
//
// Ranges hold (first, last), both included. A Loop End marker sits on the
// frame after the loop (its exclusive end), so a loop is (start, end - 1);
// regions, errors and corrections alike; an exclusion keeps the end marker's
// position as its last frame.

#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TAudioRegion.h"
#include "model/audio/TMarker.h"

#include <functional>
#include <memory>
#include <vector>

class TTaggedOutputStream;
class TTaggedInputStream;
class TMarkerSequence;

// What marker edits ask of the document that holds the list.
class IMarkerDocument
{
public:
  virtual ~IMarkerDocument() = default;
  // The length markers are checked against (a marker may stand on the frame
  // after the last); a and b are passed through from the caller.
  virtual frame_t GetMarkerLength(int a, int b) const = 0;
  // The markers as last saved, null when there are none.
  virtual const TMarkerSequence* GetSavedMarkerSequence() const { return nullptr; }
  // Tells playback that markers of the type changed.
  virtual void MarkersChanged(qint32 type) {}
};

class TMarkerSequence
{
public:
  // Change flags answered by Validate and AddMarker.
  enum EValidateFlags : int
  {
    kClampedLateMarkers = 0x1,
    kMarkerInserted = 0x2, // AddMarker: the new marker is in the list
    kMergedCdMarkers = 0x4,
    kDroppedDuplicates = 0x8,
    kRepairedStrayMarkers = 0x10,
  };

  TMarkerSequence() = default;
  TMarkerSequence(const TMarkerSequence& other);
  TMarkerSequence& operator=(const TMarkerSequence& other);
  // The markers of the source with first <= position <= last, moved by
  // newStart - first.
  TMarkerSequence(const TMarkerSequence& source, frame_t first, frame_t last, frame_t newStart);
  virtual ~TMarkerSequence();

  // Access.
  int Count() const { return static_cast<int>(m_markers.size()); }
  bool IsEmpty() const { return m_markers.empty(); }
  TMarker* At(int i) const { return i >= 0 && i < Count() ? m_markers[i].get() : nullptr; }
  int IndexOf(const TMarker* marker) const;
  bool Contains(const TMarker* marker) const { return IndexOf(marker) >= 0; }
  int IndexOfId(qint32 id) const;
  TMarker* FindById(qint32 id) const { return At(IndexOfId(id)); }
  int IndexAt(frame_t position, qint32 type) const;
  int LastIndexOfTypes(qint32 typeMask) const;
  frame_t GetLastPosition() const { return m_markers.empty() ? -1 : m_markers.back()->GetPosition(); }
  bool HasTypeInMask(qint32 typeMask) const;
  // The group masks of the range kinds present (and 0x1C for CD tracks).
  qint32 GetRegionTypeMask() const;
  // A marker of the same type at the same position.
  bool HasSameMarker(const TMarker& marker) const;
  // With strict: equal counts and pairwise equal markers; otherwise the same
  // positions and types.
  bool IsSameAs(const TMarkerSequence& other, bool strict = true) const;
  TMarker* NthShownMarker(int n) const;
  TMarker* NthShownRegionStart(int n) const;
  // A CD Track Start or Splice at first and a later End or Splice at
  // first + length.
  bool IsSingleCdTrack(frame_t first, frame_t length, int* startIndex = nullptr,
                       int* endIndex = nullptr) const;
  int GetLoopCount() const { return static_cast<int>(m_loops.size()); }

  qint32 GetVisibleTypes() const { return m_visibleTypes; }
  void SetVisibleTypes(qint32 mask) { m_visibleTypes = mask; }
  bool IsTypeVisible(qint32 type) const { return IsTypeInMask(type, m_visibleTypes); }
  // Shows the type's group; false when nothing changed and not forced.
  bool ShowMarkerType(qint32 type, bool force = false);

  bool IsChanged() const { return m_changed; }
  void SetChanged(bool changed) { m_changed = changed; }
  bool IsModified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  // Modified when the list differs from the markers the document saved.
  void UpdateModifiedFlag(const IMarkerDocument* document);

  // Searches. `typeMask` -1 is every type; with visibleOnly the type must be
  // visible too. The index of the found marker goes to `index` (-1 none).
  TMarker* FindAt(frame_t position, qint32 typeMask = -1, int* index = nullptr,
                  bool visibleOnly = false) const;
  TMarker* FindNext(frame_t position, int* index = nullptr, bool visibleOnly = false,
                    qint32 typeMask = -1) const;
  TMarker* FindPrevious(frame_t position, int* index = nullptr, bool visibleOnly = false,
                        qint32 typeMask = -1) const;
  TMarker* FindAtOrBefore(frame_t position, int* index = nullptr, bool visibleOnly = false,
                          qint32 typeMask = -1) const;
  TMarker* FindAtOrAfter(frame_t position, int* index = nullptr, bool visibleOnly = false,
                         qint32 typeMask = -1) const;
  // The nearer of the first qualifying marker at or after the position and
  // the last before it; at equal distance the one at or after.
  TMarker* FindNearest(frame_t position, bool visibleOnly = false, qint32 typeMask = -1) const;
  // The nearest selected marker of the mask; at equal distance the earlier.
  TMarker* FindNearestSelected(frame_t position, qint32 typeMask = -1) const;

  // Pairs and ranges.
  // For a start type (2, 4, 6, 8, 11, 13, 15) the first later marker of its
  // closing type (CD starts and splices close on an End or a Splice).
  TMarker* FindRangeEnd(const TMarker* start) const;
  // For a start the marker closing it; for an end the previous marker of the
  // starting type (CD markers by the CD rules when pairing is 1).
  TMarker* FindCounterpart(const TMarker* marker, int direction = 1, int pairing = 1) const;
  TMarker* FindCounterpartOfType(qint32 type, frame_t position, int direction = 1, int pairing = 1) const;
  // Mode 0: the range holding the position; 1: that range, else the first;
  // 2: the first. False and -1 outputs when there is none.
  bool GetLoopAt(frame_t position, frame_t* start, frame_t* end, int mode = 0) const;
  bool GetExclusionAt(frame_t position, frame_t* start, frame_t* end, int mode = 0) const;
  bool GetRegionAt(frame_t position, frame_t* start, frame_t* end, int mode = 0) const;
  const std::vector<TFrameRange>& Loops() const { return m_loops; }
  const std::vector<TFrameRange>& Exclusions() const { return m_exclusions; }
  const std::vector<TFrameRange>& Regions() const { return m_regions; }
  const std::vector<TFrameRange>& Errors() const { return m_errors; }
  const std::vector<TFrameRange>& Corrections() const { return m_corrections; }
  // One region per start marker of a type in the mask and its range end; a
  // start without an end runs to documentLength - 1. index -1: all regions,
  // else only that one.
  std::vector<TAudioRegion> GetAudioRegions(qint32 typeMask, qint64 channelMask, frame_t documentLength,
                                            int index = -1) const;

  // Selection.
  bool SelectMarker(TMarker* marker, bool deselectOthers, bool toggle = false);
  bool SelectBetween(frame_t from, frame_t to);
  bool SelectInRange(const TFrameRange& range, frame_t margin = 0);
  bool ClearSelection();
  void InvertSelection();
  bool HasSelection() const;
  TMarker* GetSingleSelected() const;
  TMarker* GetFirstSelected() const;
  std::vector<TMarker*> SelectedList() const;

  // Insertion and removal.
  // At the end, without ordering (call Sort after a series).
  void Append(std::unique_ptr<TMarker> marker);
  // In order, after the markers it ties with; answers its index.
  int InsertSorted(std::unique_ptr<TMarker> marker);
  void Sort();
  void ResortMarker(TMarker* marker);
  // Inserts in order with the CD merging rules, validates, marks modified
  // and tells the document. The marker may be freed (merged or a duplicate):
  // the result holds kMarkerInserted when it is in the list.
  int AddMarker(IMarkerDocument* document, std::unique_ptr<TMarker> marker, int completeCdTracks = 1);
  // A Region Start or End after the last such marker: one of the same type
  // there is replaced (its name given to the new one when replacementName is
  // not empty); a Region End with no region marker before is not inserted.
  // Answers whether the marker is in the list.
  bool InsertRegionMarker(std::unique_ptr<TMarker> marker, const QString& replacementName = QString());
  bool RemoveMarker(IMarkerDocument* document, TMarker* marker);
  // Deletes the markers of the types (sparing locked ones when asked) within
  // the range when one is given; answers how many went.
  int DeleteMarkers(qint32 typeMask, bool spareLocked = false, const TFrameRange* range = nullptr);
  // Moves every marker of the other list into this one.
  void AbsorbMarkers(TMarkerSequence& other);
  // Cuts the marker at the index out of the list and hands it over (the
  // undo operations keep markers alive while they are out); the ranges are
  // left for the caller to rebuild. Null for an index out of range.
  std::unique_ptr<TMarker> TakeAt(int index);
  // Adds a copy (a new marker, with its own id) at max(0, position).
  bool CopyMarker(IMarkerDocument* document, const TMarker* marker, frame_t position);
  // The refusal of moving a locked marker: "To move this marker, you must
  // first unlock it."
  static TStatus CanMoveMarker(const TMarker& marker);
  // Refused for a locked marker (CanMoveMarker); a silent failure for a
  // marker of another list.
  TStatus MoveMarker(IMarkerDocument* document, TMarker* marker, frame_t position);
  int ClearCdData(bool deleteNonCd, bool a, bool b, bool clearCd);
  // Replaces this list's markers in [position, position + length] by copies
  // of the source's in [sourceStart, sourceStart + length], moved.
  void ReplaceRangeFrom(const TMarkerSequence& source, frame_t sourceStart, frame_t position, frame_t length);

  // Position edits.
  void ShiftAfter(frame_t position, frame_t offset, const TMarker* skip = nullptr);
  void MoveRange(frame_t start, frame_t end, frame_t destination);
  void RemoveRange(frame_t start, frame_t endExclusive);
  void StretchPositions(frame_t oldStart, frame_t oldEndExclusive, frame_t newLength, double factor = 0.0);
  void ScalePositions(double factor);

  // Repairs against the document (late markers clamped, coinciding CD End
  // and Start merged, duplicates dropped, ends without a start dropped, CD
  // tracks made to begin with a start); answers the change flags.
  int Validate(const IMarkerDocument* document, bool completeCdTracks, int a = 1, int b = 0);
  // False when the range may not become a CD track: a CD start, end or
  // splice lies strictly inside it, or it starts or ends strictly inside a
  // CD track. The range ends at its last frame plus endOffset (1 for a
  // range of frames, whose track ends on the frame after). The refusal
  // carries its text for the command to show.
  TStatus CheckRangeForCdTrackMarkers(const TFrameRange& range, int endOffset = 0) const;
  // Which markers already at a position refuse a new one there: those that
  // CanShareMarkerPosition refuses (an audio file's rule), or only those of
  // its own type (a montage's, whose adjacent regions share an edge).
  enum class EPositionSharing
  {
    kByMarkerRules,
    kOneOfEachType
  };
  // The refusal of a new marker of the type at the position when a marker
  // there may not share it, with its text for the command to show.
  TStatus CheckNewMarkerPosition(frame_t position, qint32 type,
                                 EPositionSharing sharing = EPositionSharing::kByMarkerRules) const;
  void RebuildRanges();

  // Stored form: "Siz", one "E" section a persistent marker, "vi".
  void Write(TTaggedOutputStream& stream, const char* section) const;
  bool Read(TTaggedInputStream& stream, const char* section);

  // The marker order.
  static bool Before(const TMarker& a, const TMarker& b);

private:
  bool Qualifies(const TMarker& m, bool visibleOnly, qint32 typeMask) const;
  int LowerBound(frame_t position) const;
  // The first index whose marker lies after the position.
  int UpperBound(frame_t position) const;
  static bool GetRangeAt(const std::vector<TFrameRange>& ranges, frame_t position, frame_t* start,
                         frame_t* end, int mode);
  void Erase(int index);
  void CopyFrom(const TMarkerSequence& other);

  std::vector<std::unique_ptr<TMarker>> m_markers;
  qint32 m_visibleTypes = kAllMarkerTypesMask;
  bool m_changed = false;
  bool m_modified = false;
  std::vector<TFrameRange> m_loops, m_exclusions, m_regions, m_errors, m_corrections;
};

// The audio file's marker list.
class TWaveMarkerSequence : public TMarkerSequence
{
public:
  TWaveMarkerSequence() = default;
  explicit TWaveMarkerSequence(const TMarkerSequence& other) : TMarkerSequence(other) {}
  TWaveMarkerSequence& operator=(const TMarkerSequence& other)
  {
    TMarkerSequence::operator=(other);
    return *this;
  }
  // Marks first ... last of the range as one CD track: a start (or splice)
  // at first and an end (or splice) after last, made of what lies there or
  // new; the list is then repaired and the range read back from the
  // markers. With select the track is selected in an audio file on all its
  // channels. The start marker's index, or the refusal of a range that may
  // not become a track (CheckRangeForCdTrackMarkers; nothing changes then).
  // Defined with the audio-file document.
  TResult<qint32> AddCdTrackMarkers(IMarkerDocument* document, TFrameRange& range, const QString& startName,
                                    const QString& endName, bool select);
};
