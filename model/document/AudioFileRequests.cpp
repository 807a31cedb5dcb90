/*
 * Answers requests that name an audio file instead of a document: reading its marker regions and
 * playing it. Both open the file as a hidden document when needed and treat one that was already
 * open with care, since it belongs to someone else. Playing first stops the current playback, then
 * identifies and probes the file. Depending on the format it goes to the player's decoder or is
 * opened as a document and played from there.
 */
#include "model/document/AudioFileRequests.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TOpenArguments.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {
constexpr int kOpenModeQuiet = 1;

// The registered format of the file and the bit depth it is read at; false
// when the file cannot be probed.
bool ProbeFile(const TFileName& name, int type, const FIO_TFormatInfo*& format, int& bits)
{
  TAudioFile probe;
  if (!probe.OpenToProbe(name))
    return false;
  format = probe.GetFileType().format;
  // Types that hold codec data report 0 bits in place of the depth found by the probe.
  bits = FormatTraitsOf(type).holdsCodecData ? 0 : probe.GetFileType().properties.bitsPerSample;
  return true;
}

frame_t Milliseconds(frame_t frames, int sampleRate)
{
  // 22050 frames at 44100 Hz are 500 ms. The product comes first, so that the division does not
  // lose the fraction, and an unknown rate gives 0.
  return sampleRate > 0 ? frames * 1000 / sampleRate : 0;
}
} // namespace

std::vector<TAudioRegion> GetAudioRegionsOfFile(const TFileName& name)
{
  TOpenArguments arguments;
  arguments.flag1 = true;
  arguments.flag3 = true;
  bool wasOpen = false;
  TDocument* document =
      TDocManager::Instance()
          .OpenDocument(WaveDocumentFactory(), name, nullptr, TDocManager::kHidden, false, kOpenModeQuiet,
                        &arguments, TFilePlacement::DefaultValid(), &wasOpen)
          .ValueOr(nullptr);
  // A file that does not open looks the same to the caller as one without regions.
  if (!document)
    return {};
  document->AddToMenuHistory(false);
  std::vector<TAudioRegion> regions;
  const auto* wave = dynamic_cast<const TWave*>(document);
  if (wave && QFileInfo(name.qString()).isFile() && !wave->GetMarkerSequence()->IsEmpty())
    regions = wave->GetMarkerSequence()->GetAudioRegions(-1, -1, wave->GetLength());
  // The regions are held by value at this point, so the document can go. One that was open before
  // stays.
  if (!wasOpen)
    delete document;
  return regions;
}

TRollTimes RollTimesOf(EPlayRangeOptions options, const TRollTimes& rolls)
{
  // A roll that is not asked for counts as 0 ms.
  return {options.testFlag(EPlayRangeOption::kPreRoll) ? rolls.preRollMs : 0,
          options.testFlag(EPlayRangeOption::kPostRoll) ? rolls.postRollMs : 0};
}

TStatus PlayAudioFile(const TFileName& name, EPlayFileMode mode, const TFrameRange* range,
                      EPlayRangeOptions options, frame_t* durationMs, const TRollTimes& rolls)
{
  // Cleared first, so that the returns below which start no document playback leave 0.
  if (durationMs)
    *durationMs = 0;
  if (!QFileInfo::exists(name.qString())) {
    TError missing{QCoreApplication::translate("QFile", "The file %1 could not be played (%2).")
                       .arg(name.FormatForMessage(), QString::fromLocal8Bit(std::strerror(ENOENT)))};
    missing.systemError = ENOENT;
    return missing;
  }
  IWavePlayerHook& player = g_wavePlayerHook.Get();
  const TAudioObject* current = player.GetCurrentDocument();
  // The file is the player's current document already, and this mode leaves it alone. That counts
  // as success.
  if (current && current->IsAttachedTo(name) && mode == EPlayFileMode::kUnlessPlaying)
    return {};
  player.StopPlayback();
  // The stop's queued end reaches the document before the new play. User
  // input waits (flag 1), so no command can start another play under this
  // one.
  ProcessApplicationEvents("bool PlayAudioFile(const TFileName &, EPlayFileMode, const TFrameRange *, "
                           "EPlayRangeOptions, frame_t *)",
                           100, 1);

  const int type = IdentifyAudioFileType(name, nullptr, nullptr);
  if (type == 0)
    return TError{QCoreApplication::translate("QFile", "The file %1 could not be played (it holds no audio).")
                      .arg(name.FormatForMessage())};
  const FIO_TFormatInfo* format = nullptr;
  int bits = 0;
  if (!ProbeFile(name, type, format, bits))
    return TError{
        QCoreApplication::translate("QFile", "The file %1 could not be played (its format is not read).")
            .arg(name.FormatForMessage())};
  // Such a format cannot be read in place, so the player decodes the file itself. No document is
  // opened, and range and rolls play no part.
  if (format && !CanAccessInPlace(format, bits))
    return player.PlayThroughDecoder(name);

  bool wasOpen = false;
  TResult<TDocument*> opened =
      TDocManager::Instance().OpenDocument(WaveDocumentFactory(), name, nullptr, TDocManager::kHidden, false,
                                           kOpenModeQuiet, nullptr, TFilePlacement::DefaultValid(), &wasOpen);
  // Why the file does not open is why it does not play.
  if (!opened)
    return std::move(opened).Error();
  auto* wave = dynamic_cast<TWave*>(opened.Value());
  if (!wave)
    return {};
  const frame_t length = wave->GetLength();
  // Just a document opened here gets a limited life and stays out of the menu history. One that
  // was open keeps its settings.
  if (!wasOpen) {
    wave->SetHasLimitedLife(true);
    wave->AddToMenuHistory(false);
    // There is nothing to play, and the document made for it is deleted at once. The answer is
    // still success.
    if (length == 0) {
      delete wave;
      return {};
    }
  }
  const int rate = wave->GetSampleRate();
  if (range) {
    // A copy, because the rolls move its ends and the caller's range is const. A range that is
    // empty afterwards is not played, and the whole document is played instead.
    TFrameRange played = *range;
    wave->ApplyPreAndPostRoll(played, RollTimesOf(options, rolls));
    if (played.first <= played.last) {
      if (options.testFlag(EPlayRangeOption::kRangeOnly)) {
        // Both ends belong to the range: 100 to 199 are 100 frames.
        const frame_t frames = played.last - played.first + 1;
        if (durationMs)
          *durationMs = Milliseconds(frames, rate);
        return player.StartPlayback(*wave, EPlayKind::kRange, played.first, frames);
      }
      if (durationMs)
        *durationMs = Milliseconds(length - played.first, rate);
      // Without kRangeOnly the range sets the start alone: in a document of 1000 frames, a first
      // frame of 200 plays the remaining 800.
      return player.StartPlayback(*wave, EPlayKind::kFromHintToEnd, played.first, length - played.first);
    }
  } else if (durationMs) {
    *durationMs = Milliseconds(length, rate);
  }
  // The whole document, from its first frame, wherever the cursor of a view
  // that shows it stands.
  return player.StartPlayback(*wave, EPlayKind::kFromHintToEnd, 0, length);
}
