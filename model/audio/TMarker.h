#pragma once

// One marker of a document: a position, texts, a type (EMarkerType), flags
// and type-specific data, plus the binding of a montage clip marker and the
// CD track record of CD markers.

#include "foundation/base/TProvidedService.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAttachedData.h"

#include <QString>

#include <memory>

class TTaggedOutputStream;
class TTaggedInputStream;
class IMarkerClip;

enum EMarkerFlags : qint32
{
  kMarkerLocked = 0x2,
  kMarkerNewCdMark = 0x4, // set on new CD Track End, Splice and Index markers
  kMarkerSelected = 0x8,
  kMarkerBeingMoved = 0x20,
  kMarkerAddedLast = 0x80, // transient: on the marker added last to a list
  kMarkerNeverSaved = 0x100,
  kMarkerAnchorClipEnd = 0x200,
  kMarkerAnchorClipSource = 0x800,
};

// Positions read from files are kept within 0 and this bound, far beyond any
// file's length, so that arithmetic on them cannot overflow; the document
// clamps them to its own length afterwards.
constexpr frame_t kMaxReadMarkerPosition = frame_t(1) << 53;
inline frame_t ClampReadMarkerPosition(frame_t position)
{
  return position < 0 ? 0 : position > kMaxReadMarkerPosition ? kMaxReadMarkerPosition : position;
}

class TMarker
{
public:
  // A new marker gets a new unique id, no clip and no CD data.
  TMarker(const QString& name = QString(), const QString& comment = QString(), frame_t position = 0,
          qint32 type = kMarkerGeneric, qint32 flags = 0, qint32 extra = 0);
  // Copies keep the unique id and deep-copy the CD data.
  TMarker(const TMarker& other);
  TMarker& operator=(const TMarker& other);
  ~TMarker();

  frame_t GetPosition() const { return m_position; }
  void SetPosition(frame_t position) { m_position = position; }
  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  const QString& GetComment() const { return m_comment; }
  void SetComment(const QString& comment) { m_comment = comment; }
  qint32 GetType() const { return m_type; }
  void SetType(qint32 type) { m_type = type; }
  qint32 GetFlags() const { return m_flags; }
  void SetFlags(qint32 flags) { m_flags = flags; }
  bool HasFlag(qint32 flag) const { return (m_flags & flag) != 0; }
  void SetFlag(qint32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
  bool IsSelected() const { return HasFlag(kMarkerSelected); }
  bool IsLocked() const { return HasFlag(kMarkerLocked); }
  // For a Loop End the play count of the loop (-1 endless).
  qint32 GetExtra() const { return m_extra; }
  void SetExtra(qint32 extra) { m_extra = extra; }
  // Process-wide unique; not stored.
  qint32 GetUniqueId() const { return m_uniqueId; }
  // A fresh id, for a marker that is a new one rather than a copy.
  void RenewUniqueId();

  // Montage clip markers: the clip id (0 none), the clip they are bound to
  // and their offset to the anchor.
  qint32 GetClipId() const { return m_clipId; }
  void SetClipId(qint32 id) { m_clipId = id; }
  frame_t GetClipOffset() const { return m_clipOffset; }
  void SetClipOffset(frame_t offset) { m_clipOffset = offset; }
  std::shared_ptr<IMarkerClip> GetBoundClip() const { return m_boundClip.lock(); }
  void BindClip(const std::shared_ptr<IMarkerClip>& clip) { m_boundClip = clip; }
  bool IsAttached() const { return m_attached; }
  void SetAttached(bool attached) { m_attached = attached; }

  const TAttachedData* GetCdTrackInfo() const { return m_cdTrackInfo.get(); }
  TAttachedData* GetCdTrackInfo() { return m_cdTrackInfo.get(); }
  void SetCdTrackInfo(std::unique_ptr<TAttachedData> info) { m_cdTrackInfo = std::move(info); }
  // The CD track record, made by the installed factory when missing (or,
  // with reset, made anew); null while no factory is installed.
  TAttachedData* EnsureCdTrackInfo(bool reset = false);

  // False for temporary markers, for markers flagged never to be saved, and
  // for error and correction markers unless the user keeps them.
  bool IsPersistent() const;
  // "[" for CD track markers, "]" for those anchored to a clip end, "~" for
  // those anchored to the clip source; empty without CD track data.
  QString DisplayPrefix() const;
  QString DisplayName() const { return DisplayPrefix() + m_name; }

  // Same position, type, texts, stored flags, extra and clip binding.
  bool IsSameAs(const TMarker& other) const;

  // One "E"-style section (named by the caller) with "pos", "nam", "com",
  // "typ", "fla", "ext", "cid", "cof" and the CD data under "cdt".
  void Write(TTaggedOutputStream& stream, const char* section, int index = 0) const;
  bool Read(TTaggedInputStream& stream, const char* section, int index = 0);

private:
  frame_t m_position = 0;
  QString m_name;
  QString m_comment;
  qint32 m_type = kMarkerGeneric;
  qint32 m_flags = 0;
  qint32 m_extra = 0;
  qint32 m_uniqueId = 0;
  qint32 m_clipId = 0;
  frame_t m_clipOffset = 0;
  std::weak_ptr<IMarkerClip> m_boundClip;
  bool m_attached = false;
  std::unique_ptr<TAttachedData> m_cdTrackInfo;
};

// Provided by the CD code of the same layer: makes the CD track record of a
// marker. Without it CD data read from a file is kept as it was stored and
// written back.
class ICdTrackInfoMaker
{
public:
  virtual ~ICdTrackInfoMaker() = default;
  // A new, empty CD track information record; none until CD authoring answers.
  virtual std::unique_ptr<TAttachedData> MakeCdTrackInfo() const { return nullptr; }
};
// Main thread. Whether error and correction markers are saved is
// AudioCorePreferences().SavesErrorMarkers().
extern TProvidedService<ICdTrackInfoMaker> g_cdTrackInfo;
