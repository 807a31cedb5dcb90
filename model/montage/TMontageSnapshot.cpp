/*
 * Holds a montage's view state (cursor, ranges, track scroll, zoom and chosen clips) and copies,
 * compares and stores it. WriteState and RestoreState use the same tags within one section, so a
 * field added to one needs its counterpart in the other. The serial marks the object, not its
 * state: construction and assignment each draw a new one, and it is neither compared nor stored.
 */
#include "model/montage/TMontageSnapshot.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/audio/FrameRangeState.h"
#include "model/audio/NumberPairState.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>

#include <atomic>

namespace {

int NextSerial()
{
  // Atomic, so snapshots made on different threads do not get the same number; the first one is 1.
  static std::atomic<int> counter{0};
  return ++counter;
}

// The track scroll as a pair of 32-bit numbers: in XML one text "first,count".
void WriteTrackScroll(int first, int count, TTaggedOutputStream& stream)
{
  WriteNumberPairState(first, count, false, stream, "trs");
}

void RestoreTrackScroll(int& first, int& count, TTaggedInputStream& stream)
{
  // The pair function works on 64-bit numbers by reference, so the values pass through locals that
  // start with the present ones.
  qint64 track = first, tracks = count;
  RestoreNumberPairState(track, tracks, false, stream, "trs");
  first = int(track);
  count = int(tracks);
}

// The ids as a Qt data stream: their count, then each id.
QByteArray ClipIdBlock(const QList<qint32>& ids)
{
  // Each number takes four bytes: the ids 7 and 9 give a block of 12 bytes, the count 2 first.
  QByteArray block;
  QDataStream out(&block, QIODevice::WriteOnly);
  out << qint32(ids.size());
  for (qint32 id : ids)
    out << id;
  return block;
}

QList<qint32> ClipIdsOfBlock(const QByteArray& block)
{
  QList<qint32> ids;
  QDataStream in(block);
  qint32 count = 0;
  in >> count;
  // The stored count is only an upper limit. If it says 5 but two ids follow, the loop ends after
  // two; a zero or negative count gives an empty list.
  for (qint32 i = 0; i < count && !in.atEnd(); ++i) {
    qint32 id = 0;
    in >> id;
    // An id cut short by the end of the block is dropped, and the ids read before it are kept.
    if (in.status() != QDataStream::Ok)
      break;
    ids.append(id);
  }
  return ids;
}

} // namespace

TMontageSnapshot::TMontageSnapshot() : serial(NextSerial()) {}

// The assignment draws a serial and the line after it another, so serials are distinct but may
// have gaps.
TMontageSnapshot::TMontageSnapshot(const TMontageSnapshot& other) : TObject(other)
{
  *this = other;
  serial = NextSerial();
}

// Copies field by field, so a new member has to be added here or copies will lack it. The target
// takes a fresh serial, even when assigned to itself.
TMontageSnapshot& TMontageSnapshot::operator=(const TMontageSnapshot& other)
{
  cursor = other.cursor;
  selection = other.selection;
  trackMask = other.trackMask;
  visibleRange = other.visibleRange;
  firstTrack = other.firstTrack;
  trackCount = other.trackCount;
  name = other.name;
  selectedClips = other.selectedClips;
  focusedClip = other.focusedClip;
  verticalZoom = other.verticalZoom;
  restoreView = other.restoreView;
  restoreClips = other.restoreClips;
  restoreCursor = other.restoreCursor;
  restoreSelection = other.restoreSelection;
  content = other.content;
  serial = NextSerial();
  return *this;
}

TMontageSnapshot::~TMontageSnapshot() = default;

bool TMontageSnapshot::IsSameState(const TMontageSnapshot& other) const
{
  // The name and the four restore flags are left out, so snapshots that differ only there count as
  // the same. The clip ids are compared in order: 3, 5 is not equal to 5, 3.
  return cursor == other.cursor && verticalZoom == other.verticalZoom && selection == other.selection &&
         trackMask == other.trackMask && visibleRange == other.visibleRange &&
         firstTrack == other.firstTrack && trackCount == other.trackCount && content == other.content &&
         selectedClips == other.selectedClips && focusedClip == other.focusedClip;
}

int TMontageSnapshot::Difference(const TMontageSnapshot& other) const
{
  // A changed cursor and zoom give kCursor | kVerticalZoom. trackMask and content have no bit, so
  // a result of 0 does not imply that IsSameState is true.
  int mask = 0;
  if (cursor != other.cursor)
    mask |= kCursor;
  if (selection != other.selection)
    mask |= kSelection;
  if (visibleRange != other.visibleRange)
    mask |= kVisibleRange;
  if (verticalZoom != other.verticalZoom)
    mask |= kVerticalZoom;
  if (firstTrack != other.firstTrack || trackCount != other.trackCount)
    mask |= kTrackScroll;
  if (focusedClip != other.focusedClip || selectedClips != other.selectedClips)
    mask |= kClips;
  return mask;
}

void TMontageSnapshot::WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const
{
  // The context pointer is not used; the overload without it does the work.
  WriteState(stream, tag, index);
}

bool TMontageSnapshot::RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index)
{
  return RestoreState(stream, tag, index);
}

void TMontageSnapshot::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  // The cast fixes the stored type as long long, whatever type frame_t is.
  stream.SetValue(static_cast<long long>(cursor), "car");
  stream.SetValue(verticalZoom, "yzo");
  WriteFrameRangeState(selection, stream, "sel");
  stream.SetValue(static_cast<unsigned long long>(trackMask), "str");
  WriteFrameRangeState(visibleRange, stream, "vfr");
  WriteTrackScroll(firstTrack, trackCount, stream);
  stream.SetValue(name, "na8");
  stream.SetValue(restoreView, "rvi");
  stream.SetValue(restoreClips, "rsc");
  stream.SetValue(restoreCursor, "rca");
  stream.SetValue(restoreSelection, "rse");
  stream.SetValue(content, "con");
  stream.SetValue(ClipIdBlock(selectedClips), "scl");
  stream.SetValue(focusedClip, "fcl");
}

bool TMontageSnapshot::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  // Without the section nothing has been changed yet, and the snapshot keeps its values.
  if (!scope.Exists())
    return false;
  cursor = stream.GetValue(static_cast<long long>(cursor), "car");
  verticalZoom = stream.GetValue(verticalZoom, "yzo");
  RestoreFrameRangeState(selection, stream, "sel");
  trackMask = stream.GetValue(static_cast<unsigned long long>(trackMask), "str");
  RestoreFrameRangeState(visibleRange, stream, "vfr");
  RestoreTrackScroll(firstTrack, trackCount, stream);
  // The name is looked for under "na8", the tag WriteState uses, and under "nam" only when that is
  // absent.
  name = stream.ExistKey("na8") ? stream.GetValue(name, "na8") : stream.GetValue(name, "nam");
  restoreView = stream.GetValue(restoreView, "rvi");
  restoreClips = stream.GetValue(restoreClips, "rsc");
  restoreCursor = stream.GetValue(restoreCursor, "rca");
  restoreSelection = stream.GetValue(restoreSelection, "rse");
  // Unlike the fields above, content and focusedClip pass a fixed value, 1 and 0, instead of their
  // present one.
  content = stream.GetValue(1, "con");
  // Without the tag the list becomes empty, so ids from an earlier use of this object do not
  // remain.
  selectedClips =
      stream.ExistKey("scl") ? ClipIdsOfBlock(stream.GetValue(QByteArray(), "scl")) : QList<qint32>();
  focusedClip = stream.GetValue(0, "fcl");
  return true;
}
