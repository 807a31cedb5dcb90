#include "engine/montage/MontagePlaybackAnswers.h"

#include "engine/montage/TMontagePlaybackAgent.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TWavePlaybackStarter.h"
#include "model/montage/MontagePlaybackHook.h"
#include "model/montage/TMontage.h"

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

TMontagePlaybackAnswer& Answer()
{
  static TMontagePlaybackAnswer answer;
  return answer;
}

} // namespace

void InstallMontageStreamAnswers()
{
  g_montagePlaybackHook.Install(&Answer());
}

void RemoveMontageStreamAnswers()
{
  g_montagePlaybackHook.Install(nullptr);
}
