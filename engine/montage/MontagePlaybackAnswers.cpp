#include "engine/montage/MontagePlaybackAnswers.h"

#include "engine/montage/MontageRender.h"
#include "engine/montage/TMontagePlaybackAgent.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TWavePlaybackStarter.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/montage/MontageFileClips.h"
#include "model/montage/MontagePlaybackHook.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

class TMontagePlaybackAnswer final : public IMontagePlaybackStarter
{
public:
  bool StartMontagePlayback(TMontage& montage, bool masterSectionRequest, EPlayKind kind, frame_t startHint,
                            frame_t length, QObject* view, void* callerData, const TPlayRange* range) override
  {
    if (kind != EPlayKind::kRebuildChain) {
      if (montage.IsBeingProcessed())
        return false;
      if (montage.GetLength() == 0)
        return true; // nothing to play is no refusal
    }
    // The plug-ins run before the first block is asked for.
    if (!montage.GetFlags().pluginsInstantiated && !montage._InstantiateEffects(false))
      return false;
    TPlaybackRequest request;
    switch (TWavePlaybackStarter::PrepareRequest(montage, masterSectionRequest, kind, startHint, length, view,
                                                 callerData, range, request)) {
    case TWavePlaybackStarter::kBlocked:
      return false;
    case TWavePlaybackStarter::kNothingToPlay:
      return true;
    case TWavePlaybackStarter::kReady:
      break;
    }
    request.agent = std::make_unique<TMontagePlaybackAgent>();
    request.sourceKind = EPlaybackSourceKind::kMontage;
    request.channelMask = TChannelSet::DefaultMaskForCount(std::max(2, montage.GetChannelCount()));
    montage.SetPlaybackRequest(request.playRange);
    if (!::StartPlayback(request))
      return false;
    montage.SetCursorMovedByUser(false);
    return true;
  }
};

// A montage's mixdown for a clip of another montage: 32-bit float Wave at
// the montage's rate, everything it plays with its plug-ins' tails.
class TMontageMixdownAnswer final : public IMontageMixdownMaker
{
public:
  TStatus RenderMontageMixdown(TMontage& montage, const TFileName& file) override
  {
    // An open montage may be playing: its plug-ins serve one stream at a time.
    montage.StopPlayback();
    if (!montage.GetFlags().pluginsInstantiated && !montage._InstantiateEffects(false))
      return TError{QCoreApplication::translate(
                        "AudioMontage", "The plug-ins of the audio montage \"%1\" could not be loaded.")
                        .arg(montage.GetTitle())};
    TAudioFileFormatConfig format;
    format.ResetToType(kFileTypeWave);
    format.RefreshFormatInfo();
    format.SetKeepBits(false);
    format.SetBits(32);
    TMontageRenderRequest request;
    request.file = file;
    request.format = &format;
    return RenderMontageToFile(montage, request);
  }
};

TMontagePlaybackAnswer& Answer()
{
  static TMontagePlaybackAnswer answer;
  return answer;
}

TMontageMixdownAnswer& MixdownAnswer()
{
  static TMontageMixdownAnswer answer;
  return answer;
}

} // namespace

void InstallMontageStreamAnswers()
{
  g_montagePlaybackHook.Install(&Answer());
  g_montageMixdownHook.Install(&MixdownAnswer());
}

void RemoveMontageStreamAnswers()
{
  g_montagePlaybackHook.Install(nullptr);
  g_montageMixdownHook.Install(nullptr);
}
