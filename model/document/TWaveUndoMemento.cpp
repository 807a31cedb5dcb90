/*
 * Stores the parts of a document state that the part bits select, compares two such states and
 * estimates their memory. The audio part is filled in from outside through Audio(), while markers
 * and metadata come in through the capture methods. IsEqual and GetMemorySize look only at parts
 * whose bit is set, so a part left out neither makes a difference nor adds to the size. Elapsed
 * time counts from the steady-clock start that both constructors set.
 */
#include "model/document/TWaveUndoMemento.h"

#include "foundation/core/TResult.h"
#include "model/document/IWaveViewSnapshot.h"

#include <QTime>

#include <new>

namespace {
constexpr qint64 kMementoBytes = 200;
constexpr qint64 kSegmentBytes = 104;
constexpr qint64 kMarkerBytes = 72;

bool SameChannels(const TSharedWaveChannels& a, const TSharedWaveChannels& b)
{
  // A list missing on either side counts as changed, even when both are missing.
  if (!a || !b)
    return false;
  // States that share one list are settled by the pointers; contents are compared only for
  // separate lists.
  return a == b || *a == *b;
}
// A step made by work that began earlier (a rendering on another thread)
// counts its time from then; the clock of the day wraps at midnight.
qint64 MillisecondsSince(const QTime& time)
{
  if (!time.isValid())
    return 0;
  const qint64 elapsed = time.msecsTo(QTime::currentTime());
  // A negative difference means midnight has passed: from 23:59:59 to 00:00:01 msecsTo gives
  // -86398000, and adding 86400000 leaves 2000 ms.
  return elapsed >= 0 ? elapsed : elapsed + 24 * 3600 * 1000;
}
} // namespace

TWaveUndoMemento::TWaveUndoMemento(quint32 parts, const QString& name, int operationId, bool quiet)
    : TUndoMemento(name, operationId, quiet, true), m_parts(parts),
      m_started(std::chrono::steady_clock::now())
{
}

TWaveUndoMemento::TWaveUndoMemento(quint32 parts, const QString& name, const QTime& time, int operationId,
                                   bool quiet)
    : TUndoMemento(name, time, operationId, quiet, true), m_parts(parts),
      m_started(std::chrono::steady_clock::now() - std::chrono::milliseconds(MillisecondsSince(time)))
{
}

// Defined here because deleting the view snapshots needs the full IWaveViewSnapshot type, which
// the header only declares.
TWaveUndoMemento::~TWaveUndoMemento() = default;

void TWaveUndoMemento::CaptureMarkers(const TMarkerSequence& markers)
{
  // With no memory for a copy the step keeps no markers; the edit goes on.
  m_markers =
      ResultOf(QString(), [&] { return std::make_unique<TWaveMarkerSequence>(markers); }).ValueOr(nullptr);
}

void TWaveUndoMemento::CaptureMetaData(const QByteArray& blob, const TMetaDataProcessOptions& options)
{
  m_metaData = blob;
  m_metaDataOptions = options;
}

void TWaveUndoMemento::SetUndoViewSnapshot(std::unique_ptr<IWaveViewSnapshot> snapshot)
{
  m_undoView = std::move(snapshot);
}

void TWaveUndoMemento::SetRedoViewSnapshot(std::unique_ptr<IWaveViewSnapshot> snapshot)
{
  m_redoView = std::move(snapshot);
}

qint64 TWaveUndoMemento::GetElapsedMilliseconds() const
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started)
      .count();
}

bool TWaveUndoMemento::IsEqual(const TUndoMemento& other) const
{
  const auto* wave = dynamic_cast<const TWaveUndoMemento*>(&other);
  if (!wave || wave->m_parts != m_parts)
    return false;
  if (HasAudioPart()) {
    // The channel check is one-sided: if this memento has a step, that step being empty decides,
    // and the other's list is not looked at.
    const TWaveAudioState& a = m_audio;
    const TWaveAudioState& b = wave->m_audio;
    // A step holds what changed up to the other state: equal when nothing.
    const bool sameChannels = a.step ? a.step->IsEmpty() : SameChannels(a.channels, b.channels);
    if (!sameChannels || !(a.pattern == b.pattern) || a.mainFile != b.mainFile ||
        a.secondFile != b.secondFile)
      return false;
  }
  if (HasMarkerPart()) {
    if (!m_markers || !wave->m_markers || !m_markers->IsSameAs(*wave->m_markers, true))
      return false;
  }
  if (HasMetaDataPart() && (m_metaData != wave->m_metaData || m_metaDataOptions != wave->m_metaDataOptions))
    return false;
  return true;
}

qint64 TWaveUndoMemento::GetMemorySize() const
{
  qint64 size = kMementoBytes;
  // A step takes precedence over a whole list. With 3 segments in the step and 2 markers the
  // result is 200 + 3 * 104 + 2 * 72 = 656 bytes, plus any metadata.
  if (HasAudioPart() && m_audio.step)
    size += kSegmentBytes * m_audio.step->GetSegmentCount();
  else if (HasAudioPart() && m_audio.channels)
    for (const TVirtualWave& channel : *m_audio.channels)
      size += kSegmentBytes * channel.GetSegmentCount();
  if (HasMarkerPart() && m_markers)
    size += kMarkerBytes * m_markers->Count();
  if (HasMetaDataPart())
    size += m_metaData.size();
  return size;
}
