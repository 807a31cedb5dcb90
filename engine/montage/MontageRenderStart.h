#pragma once
// The start of a rendering of a montage through the render queue, as an
// audio file's: the checks of the montage, the scope's range and the output
// names, in that order, then a job whose source is a rendering stream of the
// montage, launched on a background queue through the master section.
// Errors carry the user's text; a silent request gets silent ones.
#include "engine/render/RenderStart.h"
#include "model/audio/AudioTypes.h"

class TClip;
class TMontage;
class TRenderOptions;
struct TFormatMatchSource;

// What the output formats take from the montage.
TFormatMatchSource MontageFormatMatchSource(const TMontage& montage);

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
// Checks and prepares the rendering, asks the request's question, stops a
// playback of the montage, instantiates its plug-ins and launches the
// queue; the request's controller tells that it runs. A check-only request
// stops after the checks with an empty job.
TResult<TRenderJob> RenderMontage(TRenderRequest& request, TMontage& montage, const TRenderOptions& options,
                                  const TClip* clip = nullptr);
