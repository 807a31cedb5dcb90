#pragma once
// The start of a rendering of a montage through the render queue, as an
// audio file's: the checks of the montage, the scope's range and the output
// names, in that order, then a job whose source is a rendering stream of the
// montage (or of a copy of it), launched on a background queue through the
// master section.
// Errors carry the user's text; a silent request gets silent ones.
#include "engine/render/RenderStart.h"
#include "model/audio/AudioTypes.h"

#include <memory>

class IClipStreamObserver;
class TClip;
class TMontage;
class TRenderOptions;
struct TFormatMatchSource;

// What the output formats take from the montage.
TFormatMatchSource MontageFormatMatchSource(const TMontage& montage);

// One past the last frame a rendering of the whole montage writes: the end
// of what is heard, the plug-ins' tails included unless withTails is off,
// or the last marker when that lies further out; 0 when nothing is heard.
// Under the montage lock.
frame_t WholeMontageRenderLength(const TMontage& montage, bool withTails = true);

// The range a scope renders ([first, last]); for the regions scopes 0..0
// (the regions decide); for one clip (kRenderClip) that clip's. An error
// names why there is nothing to render. Under the montage lock.
TResult<TFrameRange> MontageRenderRange(const TRenderRequest& request, const TMontage& montage,
                                        const TRenderOptions& options, const TClip* clip = nullptr);

// The job that renders the montage as the options say; nothing is started.
// A check-only request notes the files the rendering would replace.
// The clip is the subject of the one-clip scope, which plays it alone.
TResult<TRenderJob> PrepareMontageRender(TRenderRequest& request, TMontage& montage,
                                         const TRenderOptions& options, const TClip* clip = nullptr);
// Checks and prepares the rendering, asks the request's question and
// starts it, from a copy unless the montage's plug-ins are bypassed; the
// request's controller tells that it runs. A check-only request stops
// after the checks with an empty job.
TResult<TRenderJob> RenderMontage(TRenderRequest& request, TMontage& montage, const TRenderOptions& options,
                                  const TClip* clip = nullptr);
// Starts the job prepared for the montage with the same options and clip.
// With copyForRendering and the montage set to render from a copy, the job
// reads a copy made now (of the one clip for the clip scope), which its end
// deletes: the montage stays open for editing and playing meanwhile, and
// only the copy is marked as being processed. Otherwise as
// LaunchMontageRender. A copy that cannot be made or started is deleted.
[[nodiscard]] TStatus StartMontageRender(TRenderRequest& request, TMontage& montage, const TRenderJob& job,
                                         const TRenderOptions& options, const TClip* clip,
                                         bool copyForRendering);
// Stops a playback of the montage, instantiates its plug-ins and launches
// the prepared job's queue on the montage itself; the request's controller
// tells that it runs.
[[nodiscard]] TStatus LaunchMontageRender(TRenderRequest& request, TMontage& montage, const TRenderJob& job);

// A rendering that writes nothing and measures the montage as it plays,
// pass after pass: its clips and its output through the observer, what
// reaches the end of the chain through the job's analyser.
struct TMontageMeasuring
{
  bool selectedClipsOnly = false; // the span of the selected clips, only they play
  bool bypassPlugins = false;     // without the clips', tracks' and output's effects
  // Through the master section's effect slots and resampling, without its
  // gain and its final slot; else through nothing of it.
  bool throughMasterSection = false;
  int passes = 1;
  std::shared_ptr<IClipStreamObserver> observer;
};

// The job of such a rendering, ending in "Nil Output" unless its caller
// names another end; nothing is started.
// The checks and their texts are a rendering's.
TResult<TRenderJob> PrepareMontageMeasuring(TRenderRequest& request, TMontage& montage,
                                            const TMontageMeasuring& measuring);
