#include "engine/processing/DecoderPlayback.h"

#include "engine/processing/IPlaybackBlockSource.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackRequest.h"
#include "foundation/core/OnThrow.h"
#include "model/file/TAudioFile.h"
#include "model/file/TDecoderReader.h"
#include "model/formats/FileTypeHelpers.h"

#include <QCoreApplication>

#include <cstdlib>
#include <memory>

namespace {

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

TStatus PlayFileThroughDecoder(const TFileName& name)
{
  const QString notPlayed =
      QCoreApplication::translate("QFile", "The file %1 could not be played.").arg(name.FormatForMessage());
  return ResultOf(notPlayed, [&]() -> TStatus {
    StopPlayback();
    // The header read starts from stereo 16-bit at 44.1 kHz.
    const TSamplePattern start(kFormatInt16LE, 2, true, 44100);
    TAudioFile file(&start);
    void* waveFormat = nullptr;
    {
      // Why it does not open is why it does not play.
      const auto undo = OnThrow([&] { std::free(waveFormat); });
      file.Open(name, false, &waveFormat, &start, 0, nullptr);
    }
    file.SetWaveFormat(waveFormat);
    TFileTypeInfo type = file.GetFileType();
    if (file.GetWaveFormat())
      AssignFromWaveFormat(type, name, file.GetWaveFormat());
    if (!type.format || !type.format->decode)
      return TError{
          QCoreApplication::translate("QFile", "The file %1 could not be played (its format has no decoder).")
              .arg(name.FormatForMessage())};
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    if (!engine)
      return TError{notPlayed};
    auto source = std::make_unique<TDecodedFileSource>(name, type);
    TPlaybackRequest request;
    request.sourceKind = EPlaybackSourceKind::kDecodedFile;
    request.pattern = source->GetPattern();
    request.channelMask = source->GetPattern().GetChannelMask();
    request.formatCode = kFormatFloat32LE;
    request.outputBits = NormalizeBitDepth(type.properties.bitsPerSample);
    engine->SetDecodedSource(std::move(source));
    TStatus started = StartPlayback(request);
    if (started && WaitForPlaybackRunning(500, 20))
      return {};
    // The device's own failure reaches the user through the playback's
    // failure signal; a refusal of the start is told here.
    StopPlayback();
    return started ? TError{} : started;
  });
}
