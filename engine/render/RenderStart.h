#pragma once
// The start of a rendering of an audio file: the checks of the source, the
// range and the output names, in that order, then the render job with its
// regions, formats and file names; and the launch of the job's background
// queue. Errors carry the user's text; a silent request gets silent ones.
#include "engine/render/TAudioQueueController.h"
#include "engine/render/TNamingSchemeConfig.h"
#include "engine/render/TRenderingOpcodes.h"
#include "foundation/core/TResult.h"

#include <QSet>

#include <functional>
#include <optional>

class TOverwritePolicy;
class TAudioFileFormatSet;
class TAudioObject;
class TRenderOptions;
class TWave;
struct TFormatMatchSource;

struct TRenderRequest
{
  enum EReportMode
  {
    kInteractive = 0,
    kSilent = 1,
    kCheckOnly = 2,
  };
  int reportMode = kInteractive;
  // Existing files the check-only mode found the rendering would replace.
  QSet<QString> filesToOverwrite;
  // Decides about existing output files; none: they are replaced.
  TOverwritePolicy* overwritePolicy = nullptr;
  // The caller's last question before a rendering starts (an interactive
  // request only); false stops it. None: it goes on.
  std::function<bool(const TRenderOptions&)> confirm;
  // The CD data the caller gives the texts of the output (a CD writing
  // its track's); none: the source's own, for the range or each region.
  std::optional<TCdTrackVariables> cdVariables;
  // The controller of the started queue; null when nothing started.
  QSharedPointer<TAudioQueueController> controller;
};

// The job that renders the document as the options say; nothing is started.
TResult<TRenderJob> PrepareAudioFileRender(TRenderRequest& request, TWave& document,
                                           const TRenderOptions& options);
// Checks and prepares the rendering, asks the request's question and
// launches its queue; the request's controller tells that it runs. A
// check-only request stops after the checks with an empty job.
TResult<TRenderJob> RenderAudioFile(TRenderRequest& request, TWave& document, const TRenderOptions& options);

// The job's output formats with what follows the source resolved, and the
// file of every format in every pass (from the pass's base name). The
// options' set, or the given presets (each writing its own extension).
TStatus SetRenderOutputs(TRenderingOpcodes& job, TWave& document, const TAudioFileFormatSet& formats);
TStatus SetRenderOutputs(TRenderingOpcodes& job, TWave& document,
                         const std::vector<TAudioFileFormatConfig>& formats);
// The same for any document, with what its formats take from it.
TStatus SetRenderOutputs(TRenderingOpcodes& job, const TAudioObject& document,
                         const TFormatMatchSource& source, const TAudioFileFormatSet& formats);

// The job's regions are the document's regions of the type (CD tracks
// with the pauses the flags ask for), each written under its start
// marker's name in the folder (one file per output format); the names made
// from the markers never leave the folder.
// A marker's name may hold text variables: each region resolves them as
// the CD track of its index, then the naming scheme makes its title.
TStatus PrepareRegionFiles(const TRenderRequest& request, const TAudioObject& document, int regionType,
                           const TFileName& folder, bool skipNames, TRenderingOpcodes& job,
                           bool pauseBefore = false, bool pauseAfter = false,
                           const TNamingSchemeConfig& scheme = TNamingSchemeConfig());

// The title of a region's file: the marker's name trimmed and made a good
// file-name element; empty when nothing usable remains.
QString RegionFileTitle(const QString& markerName);

// Marks the source document (of either kind) as being processed and runs
// the job on a background queue: "File Reader", the master section's
// rendering copy of its chain (unless the job skips it, or there is no
// master section), "File Writer".
// The queue's controller (the job's, listed with the thread-controller
// model while the queue runs) names the job's source document. The job's
// Finished signal tells its end. The engine must be started.
TStatus LaunchRenderQueue(const TRenderJob& job);
