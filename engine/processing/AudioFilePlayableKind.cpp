/*
 * Makes audio files playable and renderable. The kind object recognises a TWave, puts a wave agent
 * into a playback request, and gives a rendering a source limited to the channels asked for. That
 * source does not keep the document alive: each of its methods looks the wave up again and has its
 * own answer for one that is gone.
 */
#include "engine/processing/AudioFilePlayableKind.h"

#include "engine/processing/IRenderSource.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TPlaybackRequest.h"
#include "engine/processing/TWavePlaybackAgent.h"
#include "foundation/core/TException.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace {

// Rolled-out loops beyond this many frames refuse the reading.
constexpr frame_t kRollOutLimit = frame_t(1) << 40;

// The audio file's channels of the mask, read from its sample source.
class TAudioFileRenderSource final : public IRenderSource
{
public:
  TAudioFileRenderSource(TWave& document, quint64 channelMask) : m_document(&document), m_mask(channelMask) {}

  TAudioObject* Document() const override { return m_document.data(); }
  int ChannelCount() const override
  {
    const TWave* wave = m_document.data();
    if (!wave)
      return 0;
    int n = 0;
    // Counts the bits set in both masks: a request for 5 (channels 0 and 2) on a two-channel file
    // of mask 3 gives 1. The bound of 64 keeps the shift within the width of the mask.
    for (int c = 0; c < wave->GetChannelCount() && c < 64; ++c)
      n += (m_mask & wave->GetChannelMask()) >> c & 1 ? 1 : 0;
    return n;
  }
  std::unique_ptr<TSampleCollector> MakeReader(frame_t from, frame_t to, const TRenderRead& read,
                                               frame_t& length) const override
  {
    TWave* wave = m_document.data();
    // A closed document is an error here, because the caller needs a reader; MakeStoredReader
    // answers null instead.
    if (!wave)
      throw TException(
          QCoreApplication::translate("Render", "The audio source of the rendering was closed."));
    TFileAccessOptions options;
    options.Init(133, 65536, TFileAccessOptions::kNoLimit, read.lowPriority ? 2 : 0);
    auto collector = std::make_unique<TSampleCollector>(false, wave->SampleSource(),
                                                        TSampleCollector::kFloatFormat, m_mask, options);
    // Passes the frame count back through the reference parameter, with muted parts left out if
    // the reading asks for it. The limit handed over is 2^40 frames.
    length = collector->MeasurePlayLength(from, to, false, read.skipMutes, kRollOutLimit);
    return collector;
  }
  std::unique_ptr<TStoredRangeReader> MakeStoredReader(frame_t first, frame_t last) const override
  {
    TWave* wave = m_document.data();
    return wave ? TStoredRangeReader::ForRange(*wave, m_mask, first, last) : nullptr;
  }

private:
  // Becomes null by itself when the document is destroyed.
  QPointer<TWave> m_document;
  const quint64 m_mask;
};

class TAudioFilePlayableKind final : public IPlayableDocumentKind
{
public:
  bool IsKindOf(const TAudioObject& document) const override { return qobject_cast<const TWave*>(&document); }
  TStatus PrepareToPlay(TAudioObject&, const TPlayStart&) override { return {}; }
  void MakeAgent(TAudioObject&, TPlaybackRequest& request) const override
  {
    request.agent = std::make_unique<TWavePlaybackAgent>();
  }
  std::shared_ptr<const IRenderSource> MakeRenderSource(TAudioObject& document,
                                                        const TRenderReading& reading) const override
  {
    // The unchecked cast relies on IsKindOf having accepted the document.
    return std::make_shared<TAudioFileRenderSource>(static_cast<TWave&>(document), reading.channelMask);
  }
};

} // namespace

IPlayableDocumentKind& AudioFilePlayableKind()
{
  static TAudioFilePlayableKind kind;
  return kind;
}
