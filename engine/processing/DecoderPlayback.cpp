#include "engine/processing/DecoderPlayback.h"

#include "engine/processing/IPlaybackBlockSource.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackRequest.h"
#include "model/file/TAudioFile.h"
#include "model/file/TDecoderReader.h"
#include "model/formats/FileTypeHelpers.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr qint32 kDecodedFileSource = 6;

// The decoder reader as the engine's source. Playback thread.
class TDecodedFileSource : public IPlaybackBlockSource
{
public:
  TDecodedFileSource(const TFileName& name, const TFileTypeInfo& type) : m_reader(name, type) {}
  int Read(float* const* channels, int frames) override { return m_reader.Read(channels, frames); }
  const TSamplePattern& GetPattern() const { return m_reader.GetPattern(); }

private:
  TDecoderReader m_reader;
};

} // namespace

bool PlayFileThroughDecoder(const TFileName& name)
{
  try {
    StopPlayback();
    // The header read starts from stereo 16-bit at 44.1 kHz.
    const TSamplePattern start(kFormatInt16LE, 2, true, 44100);
    TAudioFile file(&start);
    void* waveFormat = nullptr;
    try {
      file.Open(name, false, &waveFormat, &start, 0, nullptr);
    } catch (...) {
      std::free(waveFormat);
      return false;
    }
    file.SetWaveFormat(waveFormat);
    TFileTypeInfo type = file.GetFileType();
    if (file.GetWaveFormat())
      AssignFromWaveFormat(type, name, file.GetWaveFormat());
    if (!type.format || !type.format->decode)
      return false;
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    if (!engine)
      return false;
    auto source = std::make_unique<TDecodedFileSource>(name, type);
    TPlaybackRequest request;
    request.sourceKind = kDecodedFileSource;
    request.pattern = source->GetPattern();
    request.channelMask = source->GetPattern().GetChannelMask();
    request.formatCode = kFormatFloat32LE;
    request.outputBits = NormalizeBitDepth(type.properties.bitsPerSample);
    engine->SetDecodedSource(std::move(source));
    if (StartPlayback(request) && WaitForPlaybackRunning(500, 20))
      return true;
    StopPlayback();
    return false;
  } catch (...) {
    return false;
  }
}
