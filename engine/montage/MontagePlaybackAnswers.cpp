#include "engine/montage/MontagePlaybackAnswers.h"

#include "engine/montage/MontageRender.h"
#include "engine/montage/MontageRenderSource.h"
#include "engine/montage/MontageRenderStart.h"
#include "engine/montage/TMontagePlaybackAgent.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackRequest.h"
#include "engine/render/DocumentRenderings.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/montage/MontageFileClips.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

// What the plug-ins of a montage that must run and do not load tell the user.
TError PluginsNotLoaded(const TMontage& montage)
{
  return TError{QCoreApplication::translate("AudioMontage",
                                            "The plug-ins of the audio montage \"%1\" could not be loaded.")
                    .arg(montage.GetTitle())};
}

// Montages play through their streamer, with their plug-ins running before
// the first block is asked for; a montage that a rendering processes does
// not play (the chain that builds the master section's queue excepted).
// Renderings and analyses read a rendering stream of it.
class TMontagePlayableKind final : public IPlayableDocumentKind
{
public:
  bool IsKindOf(const TAudioObject& document) const override
  {
    return qobject_cast<const TMontage*>(&document);
  }
  TStatus PrepareToPlay(TAudioObject& document, const TPlayStart& start) override
  {
    auto& montage = static_cast<TMontage&>(document);
    if (start.kind != EPlayKind::kRebuildChain) {
      if (TStatus free = montage.CanBeProcessed(); !free)
        return free;
      if (montage.GetLength() == 0)
        return {}; // nothing to play is no refusal: the request says so
    }
    if (!montage.GetFlags().pluginsInstantiated && !montage._InstantiateEffects(false))
      return PluginsNotLoaded(montage);
    return {};
  }
  void MakeAgent(TAudioObject& document, TPlaybackRequest& request) const override
  {
    request.agent = std::make_unique<TMontagePlaybackAgent>();
    request.sourceKind = EPlaybackSourceKind::kMontage;
    request.channelMask = TChannelSet::DefaultMaskForCount(
        std::max(2, static_cast<const TMontage&>(document).GetChannelCount()));
  }
  std::shared_ptr<const IRenderSource> MakeRenderSource(TAudioObject& document,
                                                        const TRenderReading& reading) const override
  {
    return MakeMontageRenderSource(static_cast<TMontage&>(document), reading);
  }
};

// Montages render with their own options, from a rendering copy unless
// their plug-ins are bypassed.
class TMontageRendering final : public IDocumentRendering
{
public:
  ERenderContext Context() const override { return kRenderContextMontage; }
  TResult<TRenderJob> Render(TRenderRequest& request, TAudioObject& document,
                             const TRenderOptions& options) override
  {
    return RenderMontage(request, static_cast<TMontage&>(document), options);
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
      return PluginsNotLoaded(montage);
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

TMontagePlayableKind& PlayableKind()
{
  static TMontagePlayableKind kind;
  return kind;
}

TMontageRendering& Rendering()
{
  static TMontageRendering rendering;
  return rendering;
}

TMontageMixdownAnswer& MixdownAnswer()
{
  static TMontageMixdownAnswer answer;
  return answer;
}

} // namespace

void InstallMontageStreamAnswers()
{
  RegisterPlayableKind(PlayableKind());
  RegisterDocumentRendering(PlayableKind(), Rendering());
  g_montageMixdownHook.Install(&MixdownAnswer());
}

void RemoveMontageStreamAnswers()
{
  UnregisterDocumentRendering(PlayableKind());
  UnregisterPlayableKind(PlayableKind());
  g_montageMixdownHook.Install(nullptr);
}
