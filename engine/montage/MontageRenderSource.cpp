/*
 * Hands out readers that stream a montage for a rendering or an analysis. The source keeps the
 * stream options and the channel count from its making; MakeReader adds the range, builds a
 * streamer under the montage lock, then seeks and prepares it. The montage itself is followed by a
 * guarded pointer, while a copy is followed by a weak reference that each reader turns into a
 * strong one.
 */
#include "engine/montage/MontageRenderSource.h"

#include "engine/montage/IClipStreamObserver.h"
#include "engine/montage/MontageStreamClips.h"
#include "engine/montage/TMontageStreamer.h"
#include "foundation/core/TException.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>

namespace {

// The hold on a copy made for the rendering, as the first base of its
// reader: it goes only after the streamer, which reads the copy until its
// very end (its plug-ins are switched off there).
struct TRenderingCopyHold
{
  std::shared_ptr<TAudioObject> copy;
};

class THeldMontageStreamer : private TRenderingCopyHold, public TMontageStreamer
{
public:
  THeldMontageStreamer(std::shared_ptr<TAudioObject> copy, TMontage& montage,
                       const TMontageStreamOptions& options)
      : TRenderingCopyHold{std::move(copy)}, TMontageStreamer(montage, options)
  {
  }
};

// The montage may be a copy made for the reading: each reader holds it
// while it lives, and none is made once it has gone.
class TMontageRenderSource final : public IRenderSource
{
public:
  TMontageRenderSource(TMontage& montage, const TRenderReading& reading)
      : m_source(&montage), m_guarded(reading.copy ? nullptr : &montage),
        m_copied(reading.copy ? &montage : nullptr), m_held(reading.copy),
        m_channels(GetProcessingChannelCount(montage)),
        m_observer(std::dynamic_pointer_cast<IClipStreamObserver>(reading.observer))
  {
    m_stream.rendering = true;
    m_stream.bypassPlugins = reading.bypassEffects;
    m_stream.bypassEnvelopes = reading.bypassEnvelopes;
    m_stream.selectedClipsOnly = reading.selectedOnly;
    m_stream.trackFilter = reading.track;
    m_stream.singleClip = reading.clip;
    // The options hold a plain pointer, so m_observer keeps the observer alive with the source. An
    // observer of another type becomes null in the cast and is told nothing.
    m_stream.clipObserver = m_observer.get();
  }

  TAudioObject* Document() const override { return m_source.data(); }
  int ChannelCount() const override { return m_channels; }
  std::unique_ptr<TSampleCollector> MakeReader(frame_t from, frame_t to, const TRenderRead&,
                                               frame_t& length) const override
  {
    if (!m_source)
      throw TException(
          QCoreApplication::translate("Render", "The audio source of the rendering was closed."));
    // Taken before the copy is touched, so that it cannot go while the streamer is being built.
    std::shared_ptr<TAudioObject> hold = m_held.lock();
    TMontage* montage = m_copied ? (hold ? m_copied : nullptr) : m_guarded.data();
    // An empty span is no error: the caller gets no reader and a length of 0.
    if (!montage || to <= from) {
      length = 0;
      return nullptr;
    }
    TMontageStreamOptions options = m_stream;
    // The end given is exclusive: 0 to 1000 marks the frames 0 to 999.
    options.markRange = TFrameRange(from, to - 1);
    std::unique_ptr<TMontageStreamer> streamer;
    {
      QMutexLocker lock(montage->GetMutex());
      if (hold)
        streamer = std::make_unique<THeldMontageStreamer>(std::move(hold), *montage, options);
      else
        streamer = std::make_unique<TMontageStreamer>(*montage, options);
    }
    {
      TSampleRangeList& ranges = streamer->GetRangeList();
      QMutexLocker lock(ranges.GetMutex());
      ranges.AddRange(from, to);
      ranges.Seek(from, true, true);
    }
    streamer->Prepare();
    length = to - from;
    return streamer;
  }

private:
  QPointer<TMontage> m_source;
  QPointer<TMontage> m_guarded;
  // Used only after m_held could be locked, as a plain pointer does not tell when the copy has
  // gone.
  TMontage* m_copied;
  // Weak, so that the source alone does not keep the copy alive.
  std::weak_ptr<TAudioObject> m_held;
  const int m_channels;
  std::shared_ptr<IClipStreamObserver> m_observer;
  TMontageStreamOptions m_stream;
};

} // namespace

std::shared_ptr<const IRenderSource> MakeMontageRenderSource(TMontage& montage, const TRenderReading& reading)
{
  return std::make_shared<TMontageRenderSource>(montage, reading);
}
