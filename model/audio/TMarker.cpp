/*
 * Implements a marker's identity, copying, comparison and stored form. Ids come from one shared
 * counter; copies keep theirs until RenewUniqueId is called. CD data is an owned, polymorphic
 * record: a factory makes it when it can, and otherwise Read wraps the stored section so that
 * Write can put it back.
 */
#include "model/audio/TMarker.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/audio/AudioCorePreferences.h"

#include <atomic>

namespace {

// Atomic, so markers made on different threads cannot draw the same id.
std::atomic<qint32> g_nextMarkerId{1};

// Flags that describe what the user is doing, not the marker.
constexpr qint32 kTransientFlags = kMarkerSelected | kMarkerBeingMoved | kMarkerAddedLast;

// CD data kept exactly as it was stored, for as long as no CD code is there
// to read it.
class TStoredSection : public TAttachedData
{
public:
  explicit TStoredSection(const TTaggedSection& section) : m_holder("", 0, nullptr)
  {
    // The section is copied into m_holder, so it outlives the stream it was read from. m_section
    // points into that holder, which is why Clone builds a new object from the section.
    m_section = m_holder.AddCopyOf(section);
  }
  std::unique_ptr<TAttachedData> Clone() const override
  {
    return std::make_unique<TStoredSection>(*m_section);
  }
  void Write(TTaggedOutputStream& stream, const char* /*tag*/) const override
  {
    stream.CopySection(m_section);
  }
  // The content arrives through the constructor alone, so there is nothing to read here.
  bool Read(TTaggedInputStream& /*stream*/, const char* /*tag*/) override { return false; }

private:
  TTaggedSection m_holder;
  const TTaggedSection* m_section;
};

} // namespace

TProvidedService<ICdTrackInfoMaker> g_cdTrackInfo("model/audio: CD track information");

TMarker::TMarker(const QString& name, const QString& comment, frame_t position, qint32 type, qint32 flags,
                 qint32 extra)
    : m_position(position), m_name(name), m_comment(comment), m_type(type), m_flags(flags), m_extra(extra),
      m_uniqueId(g_nextMarkerId.fetch_add(1))
{
}

TMarker::TMarker(const TMarker& other)
    : m_position(other.m_position), m_name(other.m_name), m_comment(other.m_comment), m_type(other.m_type),
      m_flags(other.m_flags), m_extra(other.m_extra), m_uniqueId(other.m_uniqueId), m_clipId(other.m_clipId),
      m_clipOffset(other.m_clipOffset), m_boundClip(other.m_boundClip), m_attached(other.m_attached),
      m_cdTrackInfo(CloneAttachedData(other.m_cdTrackInfo))
{
}

TMarker& TMarker::operator=(const TMarker& other)
{
  if (this == &other)
    return *this;
  // The CD data is copied first, so a failed copy leaves this marker whole.
  std::unique_ptr<TAttachedData> info = CloneAttachedData(other.m_cdTrackInfo);
  m_position = other.m_position;
  m_name = other.m_name;
  m_comment = other.m_comment;
  m_type = other.m_type;
  m_flags = other.m_flags;
  m_extra = other.m_extra;
  m_uniqueId = other.m_uniqueId;
  m_clipId = other.m_clipId;
  m_clipOffset = other.m_clipOffset;
  m_boundClip = other.m_boundClip;
  m_attached = other.m_attached;
  m_cdTrackInfo = std::move(info);
  return *this;
}

TMarker::~TMarker() = default;

void TMarker::RenewUniqueId()
{
  m_uniqueId = g_nextMarkerId.fetch_add(1);
}

TAttachedData* TMarker::EnsureCdTrackInfo(bool reset)
{
  if (m_cdTrackInfo && !reset)
    return m_cdTrackInfo.get();
  // Without a provided factory, even a reset leaves the existing record in place.
  if (g_cdTrackInfo.IsProvided())
    m_cdTrackInfo = g_cdTrackInfo->MakeCdTrackInfo();
  return m_cdTrackInfo.get();
}

bool TMarker::IsPersistent() const
{
  if (m_type == kMarkerTemporary || HasFlag(kMarkerNeverSaved))
    return false;
  // This range test relies on the error and correction types lying next to each other in
  // EMarkerType. A new type numbered between them would follow the same preference.
  if (m_type >= kMarkerErrorStart && m_type <= kMarkerCorrectionEnd) {
    return AudioCorePreferences().SavesErrorMarkers();
  }
  return true;
}

QString TMarker::DisplayPrefix() const
{
  if (!m_cdTrackInfo)
    return QString();
  // The clip end is tested before the clip source, so a marker with both flags shows "]".
  if (HasFlag(kMarkerAnchorClipEnd))
    return QStringLiteral("]");
  if (HasFlag(kMarkerAnchorClipSource))
    return QStringLiteral("~");
  return QStringLiteral("[");
}

bool TMarker::IsSameAs(const TMarker& other) const
{
  // Selecting or dragging a marker does not make it different, because the transient flags are
  // masked out on both sides. The unique id, the bound clip and the CD record take no part.
  return m_position == other.m_position && m_type == other.m_type && m_name == other.m_name &&
         m_comment == other.m_comment && (m_flags & ~kTransientFlags) == (other.m_flags & ~kTransientFlags) &&
         m_extra == other.m_extra && m_clipId == other.m_clipId && m_clipOffset == other.m_clipOffset;
}

void TMarker::Write(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  stream.SetValue(static_cast<qlonglong>(m_position), "pos");
  stream.SetValue(m_name, "nam");
  stream.SetValue(m_comment, "com");
  stream.SetValue(static_cast<int>(m_type), "typ");
  // Only the added-last flag is held back; the selected and being-moved flags are written with the
  // rest.
  stream.SetValue(static_cast<int>(m_flags & ~kMarkerAddedLast), "fla");
  stream.SetValue(static_cast<int>(m_extra), "ext");
  stream.SetValue(static_cast<int>(m_clipId), "cid");
  stream.SetValue(static_cast<qlonglong>(m_clipOffset), "cof");
  if (m_cdTrackInfo)
    m_cdTrackInfo->Write(stream, "cdt");
}

bool TMarker::Read(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  // A missing key gives its default, so nothing of the old stored values survives. The unique id
  // is not in the stream and stays as the constructor set it.
  m_position = stream.GetValue(static_cast<qlonglong>(0), "pos");
  m_name = stream.GetValue(QString(), "nam");
  m_comment = stream.GetValue(QString(), "com");
  m_type = stream.GetValue(static_cast<int>(kMarkerGeneric), "typ");
  m_flags = stream.GetValue(0, "fla");
  m_extra = stream.GetValue(0, "ext");
  m_clipId = stream.GetValue(0, "cid");
  m_clipOffset = stream.GetValue(static_cast<qlonglong>(0), "cof");
  // Dropped first, so a section without "cdt" leaves no record from before.
  m_cdTrackInfo.reset();
  const TTaggedStream::TSectionToken here = stream.GetCurrentSection();
  if (const TTaggedSection* cd = here->FindChild("cdt", 0)) {
    std::unique_ptr<TAttachedData> info = g_cdTrackInfo->MakeCdTrackInfo();
    // A record that cannot be made or cannot read the section gives way to a copy of the raw
    // section, so the data is still there at the next Write.
    if (info && info->Read(stream, "cdt"))
      m_cdTrackInfo = std::move(info);
    else
      m_cdTrackInfo = std::make_unique<TStoredSection>(*cd);
  }
  return true;
}
