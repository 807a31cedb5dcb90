/*
 * Captures what a wave control shows as a value that can be copied, compared and stored. The
 * constructor reads cursor, channels and selection from the document, and zoom and visible range
 * from the scene. WriteState and RestoreState carry the fields through a tagged stream section, so
 * their tags and types must match pair by pair. The serial number identifies the object, not its
 * content, and is therefore neither stored nor compared. The scene state at the end uses the same
 * scheme for a smaller set of values.
 */
#include "gui/waveview/TWaveControlSnapshot.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "model/audio/FrameRangeState.h"
#include "model/document/TWave.h"

#include <atomic>
#include <cmath>

namespace {

int NextSerial()
{
  // The atomic counter gives concurrent constructions different numbers; the first one is 1.
  static std::atomic<int> counter{0};
  return ++counter;
}

// Unordered values (NaN) count as different.
bool SameZoom(double a, double b)
{
  // Neither smaller nor greater means equal for ordinary numbers. Both comparisons are also false
  // for NaN, so it has to be excluded separately.
  return !(a < b) && !(a > b) && !std::isnan(a) && !std::isnan(b);
}

} // namespace

TWaveControlSnapshot::TWaveControlSnapshot() : m_serial(NextSerial()) {}

// The control must have a scene, while the document may be missing; cursor, channels and selection
// then start from the defaults of the class.
TWaveControlSnapshot::TWaveControlSnapshot(const TWaveControl& control, bool keepSelection, int kind)
    : m_serial(NextSerial())
{
  const TWave* document = control.GetDocument();
  const TWaveScene* scene = control.GetScene();
  if (document) {
    m_cursor = document->GetCursor();
    m_cursorChannels = qint64(document->GetSelectedChannels());
    m_selection = document->GetSelection();
  }
  m_verticalZoom = scene->GetVerticalZoom();
  m_visibleRange = scene->GetVisibleRange();
  m_restoreView = true;
  m_restoreCursor = true;
  // A kept selection is restored even when it is empty, so going back to the snapshot can also
  // remove a selection made since.
  if (keepSelection) {
    m_restoreSelection = true;
  } else {
    // The flag must be taken before an empty selection is replaced by the whole document, or it
    // would be set for a selection that never existed.
    m_restoreSelection = !m_selection.IsEmpty();
    if (m_selection.IsEmpty())
      m_selection = TFrameRange(0, document ? document->GetLength() - 1 : -1);
  }
  m_kind = kind;
}

// Written out because the serial number must be new. A field added to the class has to be added
// here and in the assignment too, or copies silently lose it.
TWaveControlSnapshot::TWaveControlSnapshot(const TWaveControlSnapshot& other)
    : TObject(other), m_cursor(other.m_cursor), m_selection(other.m_selection),
      m_visibleRange(other.m_visibleRange), m_serial(NextSerial()), m_cursorChannels(other.m_cursorChannels),
      m_name(other.m_name), m_verticalZoom(other.m_verticalZoom), m_restoreView(other.m_restoreView),
      m_restoreCursor(other.m_restoreCursor), m_restoreSelection(other.m_restoreSelection),
      m_kind(other.m_kind)
{
}

// The target's serial number is saved and put back, so an object keeps its identity when it takes
// over another's content. Assigning an object to itself changes nothing.
TWaveControlSnapshot& TWaveControlSnapshot::operator=(const TWaveControlSnapshot& other)
{
  const int serial = m_serial;
  m_cursor = other.m_cursor;
  m_selection = other.m_selection;
  m_visibleRange = other.m_visibleRange;
  m_cursorChannels = other.m_cursorChannels;
  m_name = other.m_name;
  m_verticalZoom = other.m_verticalZoom;
  m_restoreView = other.m_restoreView;
  m_restoreCursor = other.m_restoreCursor;
  m_restoreSelection = other.m_restoreSelection;
  m_kind = other.m_kind;
  m_serial = serial;
  return *this;
}

TWaveControlSnapshot::~TWaveControlSnapshot() = default;

// The name and the serial number do not count either, so two snapshots taken of an unchanged view
// are equal.
bool TWaveControlSnapshot::SameStateAs(const TWaveControlSnapshot& other) const
{
  return m_cursor == other.m_cursor && m_cursorChannels == other.m_cursorChannels &&
         SameZoom(m_verticalZoom, other.m_verticalZoom) && m_selection == other.m_selection &&
         m_visibleRange == other.m_visibleRange;
}

// The context is not needed; this overload only leads the TObject interface to the one that does
// the work.
void TWaveControlSnapshot::WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const
{
  WriteState(stream, tag, index);
}

bool TWaveControlSnapshot::RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index)
{
  return RestoreState(stream, tag, index);
}

// The scope object must live until the last value is written, since it stands for the section the
// tags belong to. Changing a tag makes RestoreState miss that value in data already stored.
void TWaveControlSnapshot::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  stream.SetValue(static_cast<long long>(m_cursor), "car");
  stream.SetValue(static_cast<long long>(m_cursorChannels), "cac");
  stream.SetValue(m_verticalZoom, "yzo");
  WriteFrameRangeState(m_selection, stream, "sel");
  WriteFrameRangeState(m_visibleRange, stream, "vfr");
  stream.SetValue(m_name, "nam");
  stream.SetValue(m_restoreView, "rvi");
  stream.SetValue(m_restoreCursor, "rca");
  stream.SetValue(m_restoreSelection, "rse");
  stream.SetValue(m_kind, "con");
}

// Each value is read with the present one as its default, which is how a missing tag leaves its
// field alone. The serial number stays that of this object.
bool TWaveControlSnapshot::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  // Has to come before the first read, so that a missing section is reported instead of looking
  // like a successful restore.
  if (!scope.Exists())
    return false;
  m_cursor = stream.GetValue(static_cast<long long>(m_cursor), "car");
  m_cursorChannels = stream.GetValue(static_cast<long long>(m_cursorChannels), "cac");
  m_verticalZoom = stream.GetValue(m_verticalZoom, "yzo");
  RestoreFrameRangeState(m_selection, stream, "sel");
  RestoreFrameRangeState(m_visibleRange, stream, "vfr");
  m_name = stream.GetValue(m_name, "nam");
  m_restoreView = stream.GetValue(m_restoreView, "rvi");
  m_restoreCursor = stream.GetValue(m_restoreCursor, "rca");
  m_restoreSelection = stream.GetValue(m_restoreSelection, "rse");
  m_kind = stream.GetValue(1, "con");
  return true;
}

// The visible range is stored under "vis" here but under "vfr" in a control snapshot, so the two
// sections cannot be read in place of each other.
void TWaveSceneState::WriteState(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  timeFormat.WriteState(stream, "trf");
  stream.SetValue(verticalZoom, "yzo");
  WriteFrameRangeState(visibleRange, stream, "vis");
  stream.SetValue(displayIndex, "dis");
}

// Works like the snapshot's RestoreState, except that the time format reads its own nested section
// and its result does not affect the return value.
bool TWaveSceneState::RestoreState(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  timeFormat.RestoreState(stream, 0, "trf");
  verticalZoom = stream.GetValue(verticalZoom, "yzo");
  RestoreFrameRangeState(visibleRange, stream, "vis");
  displayIndex = stream.GetValue(displayIndex, "dis");
  return true;
}
