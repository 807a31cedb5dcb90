/*
 * Keeps an owned list of markers ordered by position and derives from it the loop, exclusion,
 * region, error and correction ranges. The searches use binary search and the pairing looks ahead
 * in the list, so both need it sorted; an edit therefore sorts first and calls RebuildRanges
 * after. Append, InsertSorted, Erase and TakeAt leave the ranges to their caller. AddMarker and
 * RemoveMarker go through Validate, which repairs the whole list. Each marker is allocated on its
 * own, so a pointer to it survives sorting and insertion, until the marker itself is removed.
 */
#include "model/audio/TMarkerSequence.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

// Refusals of marker edits carry their text to the command that asked.
TError Refusal(const char* text)
{
  return TError{QCoreApplication::translate("Audio", text)};
}

// A splice ends one CD track and starts the next, so it passes both this test and IsCdEndLike.
bool IsCdStartLike(qint32 type)
{
  return type == kMarkerCdTrackStart || type == kMarkerCdTrackSplice;
}
bool IsCdEndLike(qint32 type)
{
  return type == kMarkerCdTrackEnd || type == kMarkerCdTrackSplice;
}

// Whether `candidate` closes a range opened by a marker of type `startType`.
bool ClosesStart(qint32 startType, qint32 candidate)
{
  // A CD track may be closed by an end or by a splice; the other types need their exact partner.
  if (IsCdStartLike(startType))
    return IsCdEndLike(candidate);
  return candidate == PartnerMarkerType(startType);
}

} // namespace

bool TMarkerSequence::Before(const TMarker& a, const TMarker& b)
{
  if (a.GetPosition() != b.GetPosition())
    return a.GetPosition() < b.GetPosition();
  // At one position the higher type value comes first, so the order there depends on the numbering
  // in EMarkerType. Markers equal in both are not before each other, and the stable sort keeps
  // them as they were.
  return a.GetType() > b.GetType();
}

// Copying -------------------------------------------------------------------

void TMarkerSequence::CopyFrom(const TMarkerSequence& other)
{
  // The copies are completed before anything here changes, so an allocation that throws leaves
  // this sequence as it was. They keep the unique ids of their originals.
  std::vector<std::unique_ptr<TMarker>> copies;
  copies.reserve(other.m_markers.size());
  for (const auto& m : other.m_markers)
    copies.push_back(std::make_unique<TMarker>(*m));
  m_markers = std::move(copies);
  m_visibleTypes = other.m_visibleTypes;
  // The ranges hold frame numbers and no marker pointers, so they can be copied without a rebuild.
  m_loops = other.m_loops;
  m_exclusions = other.m_exclusions;
  m_regions = other.m_regions;
  m_errors = other.m_errors;
  m_corrections = other.m_corrections;
  m_changed = false;
  m_modified = false;
}

TMarkerSequence::TMarkerSequence(const TMarkerSequence& other)
{
  CopyFrom(other);
}

TMarkerSequence& TMarkerSequence::operator=(const TMarkerSequence& other)
{
  if (this != &other)
    CopyFrom(other);
  return *this;
}

TMarkerSequence::TMarkerSequence(const TMarkerSequence& source, frame_t first, frame_t last, frame_t newStart)
{
  m_visibleTypes = source.m_visibleTypes;
  for (const auto& m : source.m_markers) {
    // Both bounds are inclusive.
    if (m->GetPosition() < first || m->GetPosition() > last)
      continue;
    auto copy = std::make_unique<TMarker>(*m);
    // With first 1000 and newStart 200, a marker at 1500 lands at 700. The shift is the same for
    // every copy, so the order holds without a sort.
    copy->SetPosition(m->GetPosition() + newStart - first);
    m_markers.push_back(std::move(copy));
  }
  // A start whose end was left outside the span gets no range.
  RebuildRanges();
}

TMarkerSequence::~TMarkerSequence() = default;

// Access ---------------------------------------------------------------------

int TMarkerSequence::IndexOf(const TMarker* marker) const
{
  for (int i = 0; i < Count(); ++i) {
    // Only addresses are compared and the argument is never dereferenced, so a null or foreign
    // pointer simply gives -1.
    if (m_markers[i].get() == marker)
      return i;
  }
  return -1;
}

int TMarkerSequence::IndexOfId(qint32 id) const
{
  for (int i = 0; i < Count(); ++i) {
    if (m_markers[i]->GetUniqueId() == id)
      return i;
  }
  return -1;
}

int TMarkerSequence::IndexAt(frame_t position, qint32 type) const
{
  // Several markers of different types can stand at one position, so the scan goes on until the
  // position changes.
  for (int i = LowerBound(position); i < Count() && m_markers[i]->GetPosition() == position; ++i) {
    if (m_markers[i]->GetType() == type)
      return i;
  }
  return -1;
}

int TMarkerSequence::LastIndexOfTypes(qint32 typeMask) const
{
  for (int i = Count() - 1; i >= 0; --i) {
    if (IsTypeInMask(m_markers[i]->GetType(), typeMask))
      return i;
  }
  return -1;
}

bool TMarkerSequence::HasTypeInMask(qint32 typeMask) const
{
  return LastIndexOfTypes(typeMask) >= 0;
}

qint32 TMarkerSequence::GetRegionTypeMask() const
{
  qint32 mask = 0;
  for (qint32 group : {kExclusionMarkersMask, kLoopMarkersMask, kRegionMarkersMask, kErrorMarkersMask,
                       kCorrectionMarkersMask, kCdTrackMarkersMask}) {
    // One marker of a group is enough to add the bits of the whole group.
    if (HasTypeInMask(group))
      mask |= group;
  }
  return mask;
}

bool TMarkerSequence::HasSameMarker(const TMarker& marker) const
{
  return IndexAt(marker.GetPosition(), marker.GetType()) >= 0;
}

bool TMarkerSequence::IsSameAs(const TMarkerSequence& other, bool strict) const
{
  if (Count() != other.Count())
    return false;
  for (int i = 0; i < Count(); ++i) {
    const TMarker& a = *m_markers[i];
    const TMarker& b = *other.m_markers[i];
    // The lists are compared index by index. Strict asks TMarker::IsSameAs, so texts, flags and
    // clip binding count as well; otherwise position and type are enough.
    if (strict ? !a.IsSameAs(b) : (a.GetPosition() != b.GetPosition() || a.GetType() != b.GetType()))
      return false;
  }
  return true;
}

TMarker* TMarkerSequence::NthShownMarker(int n) const
{
  for (const auto& m : m_markers) {
    // The count goes down only for visible markers, because && stops before n-- at a hidden one.
    // So 0 asks for the first shown marker, and a negative number finds none.
    if (IsTypeVisible(m->GetType()) && n-- == 0)
      return m.get();
  }
  return nullptr;
}

TMarker* TMarkerSequence::NthShownRegionStart(int n) const
{
  for (const auto& m : m_markers) {
    if (IsTypeVisible(m->GetType()) && IsRegionStartMarkerType(m->GetType()) && n-- == 0)
      return m.get();
  }
  return nullptr;
}

bool TMarkerSequence::IsSingleCdTrack(frame_t first, frame_t length, int* startIndex, int* endIndex) const
{
  int s = -1, e = -1;
  // Looks for a start or splice exactly at the first frame; other markers may share that position.
  for (int i = LowerBound(first); i < Count() && m_markers[i]->GetPosition() == first; ++i) {
    if (IsCdStartLike(m_markers[i]->GetType())) {
      s = i;
      break;
    }
  }
  // The track is single when the marker closing it lies at its end.
  const TMarker* end = s >= 0 ? FindRangeEnd(m_markers[s].get()) : nullptr;
  // The closing marker stands one frame after the last of the track: first 0 and length 1000 need
  // it at 1000.
  if (end && end->GetPosition() == first + length)
    e = IndexOf(end);
  // Both outputs are written even when the answer is false, with -1 for whichever was not found.
  if (startIndex)
    *startIndex = s;
  if (endIndex)
    *endIndex = e;
  return s >= 0 && e >= 0;
}

bool TMarkerSequence::ShowMarkerType(qint32 type, bool force)
{
  // Types are only ever added to the visible ones here. With force, the sequence counts as
  // modified even if the mask stays the same.
  const qint32 mask = m_visibleTypes | VisibleTypeGroupMask(type);
  if (mask == m_visibleTypes && !force)
    return false;
  m_visibleTypes = mask;
  m_modified = true;
  return true;
}

void TMarkerSequence::UpdateModifiedFlag(const IMarkerDocument* document)
{
  const TMarkerSequence* saved = document ? document->GetSavedMarkerSequence() : nullptr;
  // Without a document or a saved sequence there is nothing to match, so the sequence counts as
  // modified.
  m_modified = !saved || !IsSameAs(*saved, true);
}

// Searches -------------------------------------------------------------------

bool TMarkerSequence::Qualifies(const TMarker& m, bool visibleOnly, qint32 typeMask) const
{
  return IsTypeInMask(m.GetType(), typeMask) && (!visibleOnly || IsTypeVisible(m.GetType()));
}

// The first index whose marker lies at or after the position.
int TMarkerSequence::LowerBound(frame_t position) const
{
  // Valid only on a sorted list. For markers at 10, 20, 20 and 30, position 20 gives index 1 and
  // UpperBound gives 3.
  auto it =
      std::lower_bound(m_markers.begin(), m_markers.end(), position,
                       [](const std::unique_ptr<TMarker>& m, frame_t p) { return m->GetPosition() < p; });
  return static_cast<int>(it - m_markers.begin());
}

int TMarkerSequence::UpperBound(frame_t position) const
{
  // No position lies after the largest one; position + 1 would overflow.
  return position == std::numeric_limits<frame_t>::max() ? Count() : LowerBound(position + 1);
}

namespace {
// Sets the index to -1 along with a null answer, so a caller's variable never keeps an old value.
TMarker* Answer(TMarker* marker, int at, int* index)
{
  if (index)
    *index = marker ? at : -1;
  return marker;
}
} // namespace

TMarker* TMarkerSequence::FindAt(frame_t position, qint32 typeMask, int* index, bool visibleOnly) const
{
  for (int i = LowerBound(position); i < Count() && m_markers[i]->GetPosition() == position; ++i) {
    if (Qualifies(*m_markers[i], visibleOnly, typeMask))
      return Answer(m_markers[i].get(), i, index);
  }
  return Answer(nullptr, -1, index);
}

TMarker* TMarkerSequence::FindAtOrAfter(frame_t position, int* index, bool visibleOnly, qint32 typeMask) const
{
  for (int i = LowerBound(position); i < Count(); ++i) {
    if (Qualifies(*m_markers[i], visibleOnly, typeMask))
      return Answer(m_markers[i].get(), i, index);
  }
  return Answer(nullptr, -1, index);
}

TMarker* TMarkerSequence::FindNext(frame_t position, int* index, bool visibleOnly, qint32 typeMask) const
{
  // Nothing can lie after the largest position, and adding 1 to it would overflow.
  if (position == std::numeric_limits<frame_t>::max())
    return Answer(nullptr, -1, index);
  return FindAtOrAfter(position + 1, index, visibleOnly, typeMask);
}

TMarker* TMarkerSequence::FindAtOrBefore(frame_t position, int* index, bool visibleOnly,
                                         qint32 typeMask) const
{
  const int end = UpperBound(position);
  // Walks back from the last marker at the position, so of several there the last qualifying one
  // is answered, where FindAtOrAfter gives the first.
  for (int i = end - 1; i >= 0; --i) {
    if (Qualifies(*m_markers[i], visibleOnly, typeMask))
      return Answer(m_markers[i].get(), i, index);
  }
  return Answer(nullptr, -1, index);
}

TMarker* TMarkerSequence::FindPrevious(frame_t position, int* index, bool visibleOnly, qint32 typeMask) const
{
  // The marker just before the lower bound is the last one strictly before the position.
  for (int i = LowerBound(position) - 1; i >= 0; --i) {
    if (Qualifies(*m_markers[i], visibleOnly, typeMask))
      return Answer(m_markers[i].get(), i, index);
  }
  return Answer(nullptr, -1, index);
}

TMarker* TMarkerSequence::FindNearest(frame_t position, bool visibleOnly, qint32 typeMask) const
{
  TMarker* after = FindAtOrAfter(position, nullptr, visibleOnly, typeMask);
  // A marker exactly at the position is already covered by the first search, so this one only has
  // to look strictly before it.
  TMarker* before = FindPrevious(position, nullptr, visibleOnly, typeMask);
  if (!after || !before)
    return after ? after : before;
  // A tie goes to the later marker: from 100, with markers at 90 and 110, the answer is 110.
  return after->GetPosition() - position <= position - before->GetPosition() ? after : before;
}

TMarker* TMarkerSequence::FindNearestSelected(frame_t position, qint32 typeMask) const
{
  TMarker* best = nullptr;
  frame_t bestDistance = std::numeric_limits<frame_t>::max();
  for (const auto& m : m_markers) {
    if (!m->IsSelected() || !IsTypeInMask(m->GetType(), typeMask))
      continue;
    const frame_t distance = std::abs(m->GetPosition() - position);
    // The strict comparison lets the earlier marker win a tie, the other way round from
    // FindNearest.
    if (distance < bestDistance) {
      best = m.get();
      bestDistance = distance;
      if (distance == 0)
        break;
    }
  }
  return best;
}

// Pairs and ranges -------------------------------------------------------------

TMarker* TMarkerSequence::FindRangeEnd(const TMarker* start) const
{
  if (!start || !IsRegionStartMarkerType(start->GetType()))
    return nullptr;
  const qint32 type = start->GetType();
  // The search begins after the start's own position, so an end on the same frame does not close
  // it. Another start in between does not stop it either: starts at 10 and 20 with one end at 30
  // both find that end.
  for (int i = UpperBound(start->GetPosition()); i < Count(); ++i) {
    if (ClosesStart(type, m_markers[i]->GetType()))
      return m_markers[i].get();
  }
  return nullptr;
}

TMarker* TMarkerSequence::FindCounterpartOfType(qint32 type, frame_t position, int direction,
                                                int pairing) const
{
  // Pairing 1 lets CD starts, ends and splices close one another; with any other value a CD type
  // too needs its exact partner.
  const bool cd = pairing == 1 && IsCdMarkerType(type);
  // A splice is a start when searching forwards and an end backwards.
  const bool isStart = IsRegionStartMarkerType(type) && !(type == kMarkerCdTrackSplice && direction < 0);
  if (isStart) {
    for (int i = UpperBound(position); i < Count(); ++i) {
      const qint32 t = m_markers[i]->GetType();
      if (cd ? IsCdEndLike(t) : t == PartnerMarkerType(type))
        return m_markers[i].get();
    }
    return nullptr;
  }
  // A splice is let through because it was kept out of the start branch when searching backwards.
  // Types that neither open nor close anything have no counterpart.
  if (!IsClosingMarkerType(type) && type != kMarkerCdTrackSplice)
    return nullptr;
  for (int i = LowerBound(position) - 1; i >= 0; --i) {
    const qint32 t = m_markers[i]->GetType();
    if (cd ? IsCdStartLike(t) : t == PartnerMarkerType(type))
      return m_markers[i].get();
  }
  return nullptr;
}

TMarker* TMarkerSequence::FindCounterpart(const TMarker* marker, int direction, int pairing) const
{
  return marker ? FindCounterpartOfType(marker->GetType(), marker->GetPosition(), direction, pairing)
                : nullptr;
}

bool TMarkerSequence::GetRangeAt(const std::vector<TFrameRange>& ranges, frame_t position, frame_t* start,
                                 frame_t* end, int mode)
{
  const TFrameRange* found = nullptr;
  // Mode 0 accepts only a range containing the position, mode 2 takes the first range of the list
  // without looking, and other modes try the first way and fall back on the second.
  if (mode != 2) {
    for (const TFrameRange& r : ranges) {
      if (r.Contains(position)) {
        found = &r;
        break;
      }
    }
  }
  if (!found && mode != 0 && !ranges.empty())
    found = &ranges.front();
  // Without a range both outputs become -1.
  if (start)
    *start = found ? found->first : -1;
  if (end)
    *end = found ? found->last : -1;
  return found != nullptr;
}

bool TMarkerSequence::GetLoopAt(frame_t position, frame_t* start, frame_t* end, int mode) const
{
  return GetRangeAt(m_loops, position, start, end, mode);
}

bool TMarkerSequence::GetExclusionAt(frame_t position, frame_t* start, frame_t* end, int mode) const
{
  return GetRangeAt(m_exclusions, position, start, end, mode);
}

bool TMarkerSequence::GetRegionAt(frame_t position, frame_t* start, frame_t* end, int mode) const
{
  return GetRangeAt(m_regions, position, start, end, mode);
}

// Derives the five range lists anew from the markers. The list must be sorted by now, since
// FindRangeEnd searches by position.
void TMarkerSequence::RebuildRanges()
{
  m_loops.clear();
  m_exclusions.clear();
  m_regions.clear();
  m_errors.clear();
  m_corrections.clear();
  for (const auto& m : m_markers) {
    std::vector<TFrameRange>* list = nullptr;
    switch (m->GetType()) {
    case kMarkerLoopStart:
      list = &m_loops;
      break;
    case kMarkerExclusionStart:
      list = &m_exclusions;
      break;
    case kMarkerRegionStart:
      list = &m_regions;
      break;
    case kMarkerErrorStart:
      list = &m_errors;
      break;
    case kMarkerCorrectionStart:
      list = &m_corrections;
      break;
    default:
      continue;
    }
    const TMarker* end = FindRangeEnd(m.get());
    // A start still waiting for its end gives no range here, whereas GetAudioRegions lets it run
    // to the end of the document.
    if (!end)
      continue;
    // The last frame is inclusive. Markers at 100 and 200 give a loop of 100 to 199, but an
    // exclusion of 100 to 200, because an exclusion includes the frame of its end marker.
    const frame_t last = m->GetType() == kMarkerExclusionStart ? end->GetPosition() : end->GetPosition() - 1;
    list->push_back(TFrameRange(m->GetPosition(), last));
  }
}

std::vector<TAudioRegion> TMarkerSequence::GetAudioRegions(qint32 typeMask, qint64 channelMask,
                                                           frame_t documentLength, int index) const
{
  std::vector<TAudioRegion> regions;
  int n = 0;
  for (const auto& m : m_markers) {
    if (!IsRegionStartMarkerType(m->GetType()) || !IsTypeInMask(m->GetType(), typeMask))
      continue;
    // The index counts only the starts that pass the type mask; a negative index returns them all.
    if (index >= 0 && n++ != index)
      continue;
    const TMarker* end = FindRangeEnd(m.get());
    // A start without an end runs to the last frame of the document.
    frame_t last = end ? end->GetPosition() - 1 : documentLength - 1;
    if (end && m->GetType() == kMarkerExclusionStart)
      last = end->GetPosition();
    TAudioRegion region(m->GetName(), TFrameRange(m->GetPosition(), last), false, m->GetType(), channelMask);
    // The region gets a clone, so it does not depend on the marker staying alive.
    region.attachedData = m->GetCdTrackInfo() ? m->GetCdTrackInfo()->Clone() : nullptr;
    regions.push_back(std::move(region));
  }
  return regions;
}

// Selection --------------------------------------------------------------------

bool TMarkerSequence::SelectMarker(TMarker* marker, bool deselectOthers, bool toggle)
{
  bool changed = false;
  if (deselectOthers) {
    for (const auto& m : m_markers) {
      // The given marker is left out, so the toggle below still sees its own state. The result
      // tells whether any flag really changed.
      if (m.get() != marker && m->IsSelected()) {
        m->SetFlag(kMarkerSelected, false);
        changed = true;
      }
    }
  }
  if (marker) {
    const bool select = !(toggle && marker->IsSelected());
    if (marker->IsSelected() != select) {
      marker->SetFlag(kMarkerSelected, select);
      changed = true;
    }
  }
  return changed;
}

bool TMarkerSequence::SelectBetween(frame_t from, frame_t to)
{
  return SelectInRange(TFrameRange(std::min(from, to), std::max(from, to)), 0);
}

bool TMarkerSequence::SelectInRange(const TFrameRange& range, frame_t margin)
{
  bool changed = false;
  for (const auto& m : m_markers) {
    const frame_t p = m->GetPosition();
    // The selection is replaced, not extended: markers outside lose their flag. The margin widens
    // only the far end, so 100 to 200 with margin 5 selects up to 205.
    const bool select = p >= range.first && p <= range.last + margin;
    if (m->IsSelected() != select) {
      m->SetFlag(kMarkerSelected, select);
      changed = true;
    }
  }
  return changed;
}

bool TMarkerSequence::ClearSelection()
{
  // A null marker selects nothing, which leaves only the deselecting of the others.
  return SelectMarker(nullptr, true);
}

void TMarkerSequence::InvertSelection()
{
  for (const auto& m : m_markers)
    m->SetFlag(kMarkerSelected, !m->IsSelected());
}

bool TMarkerSequence::HasSelection() const
{
  return GetFirstSelected() != nullptr;
}

TMarker* TMarkerSequence::GetFirstSelected() const
{
  for (const auto& m : m_markers) {
    if (m->IsSelected())
      return m.get();
  }
  return nullptr;
}

TMarker* TMarkerSequence::GetSingleSelected() const
{
  const std::vector<TMarker*> selected = SelectedList();
  return selected.size() == 1 ? selected.front() : nullptr;
}

std::vector<TMarker*> TMarkerSequence::SelectedList() const
{
  std::vector<TMarker*> list;
  for (const auto& m : m_markers) {
    if (m->IsSelected())
      list.push_back(m.get());
  }
  return list;
}

// Insertion and removal ----------------------------------------------------------

void TMarkerSequence::Append(std::unique_ptr<TMarker> marker)
{
  // The marker goes to the end whatever its position, so Sort and RebuildRanges have to follow
  // before the searches can be used.
  if (marker)
    m_markers.push_back(std::move(marker));
}

int TMarkerSequence::InsertSorted(std::unique_ptr<TMarker> marker)
{
  // The list must already be sorted and the marker must not be null, since the comparison
  // dereferences it. It goes after those equal in position and type.
  auto it = std::upper_bound(
      m_markers.begin(), m_markers.end(), marker,
      [](const std::unique_ptr<TMarker>& a, const std::unique_ptr<TMarker>& b) { return Before(*a, *b); });
  it = m_markers.insert(it, std::move(marker));
  return static_cast<int>(it - m_markers.begin());
}

void TMarkerSequence::Sort()
{
  // Stable, so repeated sorting does not shuffle markers of equal position and type.
  std::stable_sort(
      m_markers.begin(), m_markers.end(),
      [](const std::unique_ptr<TMarker>& a, const std::unique_ptr<TMarker>& b) { return Before(*a, *b); });
}

void TMarkerSequence::ResortMarker(TMarker* marker)
{
  const int i = IndexOf(marker);
  if (i < 0)
    return;
  // Comparing with the two neighbours is enough as long as this marker is the only one that moved.
  const bool outOfOrder = (i > 0 && Before(*marker, *m_markers[i - 1])) ||
                          (i + 1 < Count() && Before(*m_markers[i + 1], *marker));
  if (outOfOrder)
    Sort();
}

void TMarkerSequence::Erase(int index)
{
  // Destroys the marker. The index has to be valid, and pointers to the marker are dead
  // afterwards.
  m_markers.erase(m_markers.begin() + index);
}

int TMarkerSequence::AddMarker(IMarkerDocument* document, std::unique_ptr<TMarker> marker,
                               int completeCdTracks)
{
  if (!marker)
    return 0;
  const frame_t p = marker->GetPosition();
  const qint32 type = marker->GetType();
  bool keep = true;
  for (int i = LowerBound(p); keep && i < Count() && m_markers[i]->GetPosition() == p; ++i) {
    TMarker& existing = *m_markers[i];
    const qint32 t = existing.GetType();
    // A track that ends where the next begins: one splice stands for both.
    if ((type == kMarkerCdTrackStart && t == kMarkerCdTrackEnd) ||
        ((type == kMarkerCdTrackEnd || type == kMarkerCdTrackSplice) && t == kMarkerCdTrackStart)) {
      // The standing marker becomes the splice and keeps its name and id; the new one is dropped.
      existing.SetType(kMarkerCdTrackSplice);
      keep = false;
    } else if (t == type || (IsCdMarkerType(type) && IsCdMarkerType(t))) {
      // One position holds one marker of a type and one CD marker, so the new marker gives way to
      // the standing one.
      keep = false;
    }
  }
  // Taken now because the marker is moved away below, and needed after Validate to tell whether it
  // is still in the list.
  const qint32 id = marker->GetUniqueId();
  if (keep)
    InsertSorted(std::move(marker));
  // Runs even when the new marker was dropped, since the type of a standing marker may have
  // changed.
  int flags = Validate(document, completeCdTracks != 0);
  m_modified = true;
  if (document)
    document->MarkersChanged(type);
  // Validate can remove the marker just inserted, for instance an end that no start opens, so only
  // one that is still there is reported as inserted.
  if (keep && IndexOfId(id) >= 0)
    flags |= kMarkerInserted;
  return flags;
}

bool TMarkerSequence::InsertRegionMarker(std::unique_ptr<TMarker> marker, const QString& replacementName)
{
  if (!marker)
    return false;
  const int last = LastIndexOfTypes(kRegionMarkersMask);
  // A first region marker cannot be an end, as there is no start for it to close.
  if (last < 0 && marker->GetType() == kMarkerRegionEnd)
    return false;
  // Keeps starts and ends alternating: a second start in a row replaces the last start, and
  // likewise for ends. The replacement name is used only in that case.
  if (last >= 0 && m_markers[last]->GetType() == marker->GetType()) {
    Erase(last);
    if (!replacementName.isEmpty())
      marker->SetName(replacementName);
  }
  InsertSorted(std::move(marker));
  RebuildRanges();
  return true;
}

bool TMarkerSequence::RemoveMarker(IMarkerDocument* document, TMarker* marker)
{
  const int i = IndexOf(marker);
  if (i < 0)
    return false;
  // Read before Erase destroys the marker.
  const qint32 type = marker->GetType();
  Erase(i);
  // Removing a start can leave its end without an opener, and Validate then removes that end too.
  Validate(document, false);
  m_modified = true;
  if (document)
    document->MarkersChanged(type);
  return true;
}

int TMarkerSequence::DeleteMarkers(qint32 typeMask, bool spareLocked, const TFrameRange* range)
{
  const auto before = m_markers.size();
  // The three conditions combine: the type is in the mask, the marker is not a spared locked one,
  // and it lies in the range if one is given.
  std::erase_if(m_markers, [&](const std::unique_ptr<TMarker>& m) {
    return IsTypeInMask(m->GetType(), typeMask) && !(spareLocked && m->IsLocked()) &&
           (!range || range->Contains(m->GetPosition()));
  });
  const int removed = static_cast<int>(before - m_markers.size());
  if (removed > 0) {
    m_changed = true;
    RebuildRanges();
  }
  return removed;
}

std::unique_ptr<TMarker> TMarkerSequence::TakeAt(int index)
{
  if (index < 0 || index >= Count())
    return nullptr;
  std::unique_ptr<TMarker> marker = std::move(m_markers[size_t(index)]);
  // The slot is empty after the move and must go at once, because the other methods dereference
  // every entry. The ranges are not rebuilt here.
  Erase(index);
  return marker;
}

void TMarkerSequence::AbsorbMarkers(TMarkerSequence& other)
{
  // Absorbing itself would append to the vector while iterating over it.
  if (&other == this)
    return;
  for (auto& m : other.m_markers)
    m_markers.push_back(std::move(m));
  // The moved-from entries are null pointers, so they are cleared before the other sequence
  // rebuilds its ranges, which come out empty.
  other.m_markers.clear();
  other.RebuildRanges();
  Sort();
  RebuildRanges();
}

bool TMarkerSequence::CopyMarker(IMarkerDocument* document, const TMarker* marker, frame_t position)
{
  if (!marker)
    return false;
  auto copy = std::make_unique<TMarker>(*marker);
  // Copying a TMarker keeps its id, but this copy lives beside its original, and IndexOfId must be
  // able to tell them apart.
  copy->RenewUniqueId();
  copy->SetPosition(std::max<frame_t>(0, position));
  copy->SetFlag(kMarkerSelected, false);
  // Remembered for the notification, because the copy is moved into the list on the next line.
  const qint32 type = copy->GetType();
  InsertSorted(std::move(copy));
  RebuildRanges();
  m_changed = true;
  if (document)
    document->MarkersChanged(type);
  return true;
}

TStatus TMarkerSequence::CanMoveMarker(const TMarker& marker)
{
  // Only the lock flag stands against a move; an empty status means it is allowed.
  if (marker.IsLocked())
    return Refusal("To move this marker, you must first unlock it.");
  return {};
}

TStatus TMarkerSequence::MoveMarker(IMarkerDocument* document, TMarker* marker, frame_t position)
{
  // Membership is checked by address before the marker is touched. This refusal carries no text,
  // unlike the one for a locked marker.
  if (!Contains(marker))
    return TError{};
  if (TStatus movable = CanMoveMarker(*marker); !movable)
    return movable;
  marker->SetPosition(std::max<frame_t>(0, position));
  // Has to come before RebuildRanges, which relies on the order of the list.
  ResortMarker(marker);
  RebuildRanges();
  m_changed = true;
  if (document)
    document->MarkersChanged(marker->GetType());
  return {};
}

int TMarkerSequence::ClearCdData(bool deleteNonCd, bool /*a*/, bool /*b*/, bool clearCd)
{
  // The two steps are independent: one removes every marker that is not a CD marker, the other
  // drops the CD records of those left. The answer is the number of markers remaining.
  if (deleteNonCd) {
    std::erase_if(m_markers, [](const std::unique_ptr<TMarker>& m) { return !IsCdMarkerType(m->GetType()); });
    RebuildRanges();
  }
  if (clearCd) {
    for (const auto& m : m_markers)
      m->SetCdTrackInfo(nullptr);
  }
  return Count();
}

void TMarkerSequence::ReplaceRangeFrom(const TMarkerSequence& source, frame_t sourceStart, frame_t position,
                                       frame_t length)
{
  const TFrameRange target(position, position + length);
  // The target is emptied before the copies go in, or they would be erased with the old markers.
  std::erase_if(m_markers,
                [&](const std::unique_ptr<TMarker>& m) { return target.Contains(m->GetPosition()); });
  const TFrameRange from(sourceStart, sourceStart + length);
  for (const auto& m : source.m_markers) {
    if (!from.Contains(m->GetPosition()))
      continue;
    auto copy = std::make_unique<TMarker>(*m);
    // With sourceStart 1000 and position 5000, a marker at 1200 arrives at 5200.
    copy->SetPosition(m->GetPosition() + position - sourceStart);
    InsertSorted(std::move(copy));
  }
  RebuildRanges();
}

// Position edits -------------------------------------------------------------------

void TMarkerSequence::ShiftAfter(frame_t position, frame_t offset, const TMarker* skip)
{
  for (const auto& m : m_markers) {
    // A marker exactly at the position stays, and so does the one to skip.
    if (m.get() != skip && m->GetPosition() > position)
      m->SetPosition(m->GetPosition() + offset);
  }
  // A negative offset can carry markers past those that stayed, so the order has to be restored.
  Sort();
  RebuildRanges();
}

// Moves the markers of a span and lets the others make way. Moving 100 to 200 to destination 300
// takes a marker at 150 to 350 and one at 250 to 150, while one at 450 goes back to 350 and then
// out to 450 again.
void TMarkerSequence::MoveRange(frame_t start, frame_t end, frame_t destination)
{
  const frame_t size = end - start;
  std::vector<std::unique_ptr<TMarker>> taken;
  std::vector<std::unique_ptr<TMarker>> rest;
  for (auto& m : m_markers) {
    const frame_t p = m->GetPosition();
    // Both ends of the span are inclusive.
    if (p >= start && p <= end) {
      m->SetPosition(p + destination - start);
      taken.push_back(std::move(m));
      continue;
    }
    // The rest closes the gap, then makes room at the destination (which
    // counts after the cut): markers before the source move too when the
    // range goes further toward the start.
    frame_t q = p > end ? p - size : p;
    if (q >= destination)
      q += size;
    m->SetPosition(q);
    rest.push_back(std::move(m));
  }
  // Every entry of the old list is a null pointer by now, so it has to be replaced before anything
  // sorts or searches.
  m_markers = std::move(rest);
  Sort();
  for (auto& m : taken)
    InsertSorted(std::move(m));
  RebuildRanges();
}

void TMarkerSequence::RemoveRange(frame_t start, frame_t endExclusive)
{
  const frame_t size = endExclusive - start;
  auto isPairEnd = [](qint32 t) {
    return t == kMarkerCdTrackEnd || t == kMarkerLoopEnd || t == kMarkerExclusionEnd || t == kMarkerRegionEnd;
  };
  std::erase_if(m_markers, [&](const std::unique_ptr<TMarker>& m) {
    const frame_t p = m->GetPosition();
    // For a cut from 100 up to 200, an end marker at 100 stays because it closes what lies before
    // the cut, and one at 200 goes because it closes what was cut out. A start at 200 stays and
    // moves to 100.
    const bool inside = p >= start && p < endExclusive && !(p == start && isPairEnd(m->GetType()));
    const bool endAtEnd = p == endExclusive && isPairEnd(m->GetType());
    return inside || endAtEnd;
  });
  // What remains at or after the cut closes the gap: with the cut from 100 to 200, a marker at 250
  // moves to 150.
  for (const auto& m : m_markers) {
    if (m->GetPosition() >= endExclusive)
      m->SetPosition(m->GetPosition() - size);
  }
  Sort();
  RebuildRanges();
}

void TMarkerSequence::StretchPositions(frame_t oldStart, frame_t oldEndExclusive, frame_t newLength,
                                       double factor)
{
  const frame_t oldLength = oldEndExclusive - oldStart;
  if (oldLength <= 0)
    return;
  // Zero means not given, for the length as for the factor: each is worked out from the other. If
  // both are zero, the markers of the span all fall on its start.
  if (newLength == 0)
    newLength = static_cast<frame_t>(std::llround(oldLength * factor));
  if (factor == 0.0)
    factor = static_cast<double>(newLength) / static_cast<double>(oldLength);
  for (const auto& m : m_markers) {
    const frame_t p = m->GetPosition();
    if (p >= oldStart && p < oldEndExclusive) {
      const double scaled = static_cast<double>(p - oldStart) * factor;
      // Starts are rounded up so that they never land before their scaled position: an offset of
      // 11 at factor 0.3 gives 3.3, so a start goes to 4 and other markers to 3.
      const frame_t offset = IsRegionStartMarkerType(m->GetType())
                                 ? static_cast<frame_t>(std::ceil(scaled))
                                 : static_cast<frame_t>(std::llround(scaled));
      m->SetPosition(oldStart + offset);
    } else if (p >= oldEndExclusive) {
      // Later markers move by the change in length: when 1000 to 2000 shrinks to 500 frames, a
      // marker at 2500 moves to 2000.
      m->SetPosition(p + newLength - oldLength);
    }
  }
  Sort();
  RebuildRanges();
}

void TMarkerSequence::ScalePositions(double factor)
{
  for (const auto& m : m_markers)
    m->SetPosition(static_cast<frame_t>(std::llround(static_cast<double>(m->GetPosition()) * factor)));
  // Rounding can bring two markers onto one frame, where the type decides their order: at factor
  // 0.5, positions 9 and 10 both become 5.
  Sort();
  RebuildRanges();
}

// Repair ---------------------------------------------------------------------------

int TMarkerSequence::Validate(const IMarkerDocument* document, bool completeCdTracks, int a, int b)
{
  // The steps build on one another: late markers are clamped, sorting brings those at one position
  // together, CD pairs merge and duplicates go, stray ends are dropped, and the first CD marker is
  // put right. The flags tell which repairs took place.
  int flags = 0;
  if (document) {
    const frame_t length = document->GetMarkerLength(a, b);
    for (const auto& m : m_markers) {
      // A marker exactly at the length is allowed, as an end stands one frame after its last. A
      // negative length switches the clamping off.
      if (length >= 0 && m->GetPosition() > length) {
        m->SetPosition(length);
        flags |= kClampedLateMarkers;
      }
    }
  }
  Sort();

  // A CD Track End and a CD Track Start at one position become one splice;
  // then duplicates (same type and position) go.
  for (int i = 0; i + 1 < Count(); ++i) {
    TMarker& x = *m_markers[i];
    // The index advances only when nothing was erased, because the next marker slides into the
    // freed slot. The reference x stays valid, since Erase moves pointers and not markers.
    for (int j = i + 1; j < Count() && m_markers[j]->GetPosition() == x.GetPosition();) {
      const qint32 t = m_markers[j]->GetType();
      if ((x.GetType() == kMarkerCdTrackEnd && t == kMarkerCdTrackStart) ||
          (x.GetType() == kMarkerCdTrackStart && t == kMarkerCdTrackEnd)) {
        // The earlier entry survives with its name and id. As a splice it also absorbs a further
        // splice at the same position.
        x.SetType(kMarkerCdTrackSplice);
        Erase(j);
        flags |= kMergedCdMarkers;
      } else if (t == x.GetType()) {
        Erase(j);
        flags |= kDroppedDuplicates;
      } else {
        ++j;
      }
    }
  }
  // A merged marker has a new type, and the type decides the order at a shared position.
  Sort();

  // Stray ends: an end no start opens. A start without an end stays: its
  // range runs to the end of the document, and a pair being made by the
  // user has its start in the list before its end.
  std::vector<const TMarker*> closing;
  for (const auto& m : m_markers) {
    if (IsRegionStartMarkerType(m->GetType()) && !IsCdMarkerType(m->GetType())) {
      // Each start claims the nearest end after it. With a start at 10 and ends at 20 and 30, the
      // one at 20 is claimed and the one at 30 is stray.
      if (const TMarker* end = FindRangeEnd(m.get()))
        closing.push_back(end);
    }
  }
  const auto before = m_markers.size();
  std::erase_if(m_markers, [&](const std::unique_ptr<TMarker>& m) {
    const qint32 t = m->GetType();
    // CD markers are left out here, because the step for CD tracks below deals with them.
    if (IsCdMarkerType(t) || !IsClosingMarkerType(t))
      return false;
    return std::find(closing.begin(), closing.end(), m.get()) == closing.end();
  });
  if (m_markers.size() != before)
    flags |= kRepairedStrayMarkers;

  // CD tracks must begin with a start.
  const int firstCd = [&] {
    for (int i = 0; i < Count(); ++i) {
      if (IsTypeInMask(m_markers[i]->GetType(), kCdTrackMarkersMask))
        return i;
    }
    return -1;
  }();
  if (firstCd >= 0 && m_markers[firstCd]->GetType() != kMarkerCdTrackStart) {
    TMarker& stray = *m_markers[firstCd];
    flags |= kRepairedStrayMarkers;
    // A splice, or any CD marker at frame 0, simply turns into the start. An end further on either
    // gets a new start at 0 or is removed, depending on completeCdTracks.
    if (stray.GetType() == kMarkerCdTrackSplice || stray.GetPosition() == 0) {
      stray.SetType(kMarkerCdTrackStart);
    } else if (completeCdTracks) {
      InsertSorted(std::make_unique<TMarker>(QString(), QString(), 0, kMarkerCdTrackStart));
    } else {
      Erase(firstCd);
    }
  }
  RebuildRanges();
  return flags;
}

TStatus TMarkerSequence::CheckNewMarkerPosition(frame_t position, qint32 type, EPositionSharing sharing) const
{
  // With one of each type, only a marker of the same type refuses the new one; otherwise
  // CanShareMarkerPosition decides for each pair of types.
  const auto refuses = [&](qint32 standing) {
    return sharing == EPositionSharing::kOneOfEachType ? standing == type
                                                       : !CanShareMarkerPosition(standing, type);
  };
  int index = -1;
  // The mask -1 has every bit set. The index is that of the first marker at the position, or -1,
  // in which case the loop does not run.
  FindAt(position, -1, &index);
  for (int i = index; i >= 0 && i < Count() && At(i)->GetPosition() == position; ++i)
    if (refuses(At(i)->GetType()))
      return TError{
          QCoreApplication::translate("Audio", "A %1 marker cannot be placed where a %2 marker stands.")
              .arg(MarkerTypeName(type), MarkerTypeName(At(i)->GetType()))};
  return {};
}

TStatus TMarkerSequence::CheckRangeForCdTrackMarkers(const TFrameRange& range, int endOffset) const
{
  // A track of the frames first ... last ends at the frame after its last.
  const TFrameRange edges(range.first, range.last + endOffset);
  bool allowed = true;
  // Two tests follow: no CD track marker may lie strictly inside the range, and neither edge may
  // lie strictly inside an existing track. Touching is allowed: frames 0 to 999 with endOffset 1
  // give the edges 0 and 1000, and a marker at 1000 does not count as inside.
  for (const auto& m : m_markers) {
    if (IsTypeInMask(m->GetType(), kCdTrackMarkersMask) && m->GetPosition() > edges.first &&
        m->GetPosition() < edges.last) {
      allowed = false;
      break;
    }
  }
  if (allowed) {
    for (const auto& m : m_markers) {
      if (!IsCdStartLike(m->GetType()))
        continue;
      const TMarker* end = FindRangeEnd(m.get());
      // A start that is still open forms no track to collide with.
      if (!end)
        continue;
      const TFrameRange track(m->GetPosition(), end->GetPosition());
      auto strictlyInside = [&](frame_t p) { return p > track.first && p < track.last; };
      if (strictlyInside(edges.first) || strictlyInside(edges.last)) {
        allowed = false;
        break;
      }
    }
  }
  if (!allowed)
    return Refusal("The audio range contains a start or end CD track marker. This is not allowed.");
  return {};
}

// Stored form ----------------------------------------------------------------------

void TMarkerSequence::Write(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  int n = 0;
  for (const auto& m : m_markers) {
    // The number goes up only for markers that are written, so the entries have no gaps; Read
    // would stop at the first one.
    if (m->IsPersistent())
      m->Write(stream, "E", n++);
  }
  // Written after the entries, because skipped markers make the count known only then.
  stream.SetValue(n, "Siz");
  stream.SetValue(static_cast<int>(m_visibleTypes), "vi");
}

bool TMarkerSequence::Read(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  const int count = stream.GetValue(0, "Siz");
  // The markers gather in a local list, so the old ones stay until the loop has finished.
  std::vector<std::unique_ptr<TMarker>> markers;
  // Both the count and the presence of the entry limit the loop, so a "Siz" that is too high does
  // no harm.
  for (int i = 0; i < count && stream.ExistKey("E", i); ++i) {
    auto marker = std::make_unique<TMarker>();
    if (marker->Read(stream, "E", i))
      markers.push_back(std::move(marker));
  }
  m_markers = std::move(markers);
  // A section without this key shows all marker types.
  m_visibleTypes = stream.GetValue(static_cast<int>(kAllMarkerTypesMask), "vi");
  // The stored order is not relied on; the searches and RebuildRanges need the list sorted.
  Sort();
  RebuildRanges();
  return true;
}
