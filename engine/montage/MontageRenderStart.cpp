/*
 * Turns render options into a job and starts it. Preparing checks the montage, settles the range
 * under its lock, binds a source, names the outputs and gathers the CD data for their texts;
 * RenderMontage then asks for confirmation where the request wants that, and starts the job. A
 * start either makes a rendering copy and binds the job again to it, or streams the montage itself
 * after stopping its playback. Measuring prepares a similar job that has no output, and leaves its
 * start to the caller.
 */
#include "engine/montage/MontageRenderStart.h"

#include "engine/master/TMasterSection.h"
#include "engine/montage/IClipStreamObserver.h"
#include "engine/montage/MontageRenderingCopy.h"
#include "engine/montage/MontageStreamClips.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/render/OutputTitles.h"
#include "engine/render/RenderBounds.h"
#include "engine/render/RenderingCopy.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/core/TOverwritePolicy.h"
#include "model/cd/CdTrackList.h"
#include "model/cd/CueSheetWriting.h"
#include "model/cd/MontageCueSheet.h"
#include "model/file/OutputFileNames.h"
#include "model/formats/TFormatMatchSource.h"
#include "model/montage/MontageLifeCycle.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Render", text);
}

// In silent mode the refusal is still an error and only its text is left out, so callers must test
// the result and not the text.
TError CheckError(const TRenderRequest& request, const QString& text)
{
  return request.reportMode == TRenderRequest::kSilent ? TError{} : TError{text};
}

// The end of what is heard of the whole montage, or past the last marker
// when that lies further out; -1 when nothing is heard.
frame_t WholeMontageLast(const TMontage& montage, bool withTails)
{
  frame_t end = withTails ? GetEndWithTails(montage) : GetEndWithTails(montage, false);
  // Markers do not count when nothing is heard: the answer is -1 however far out they lie.
  if (end <= 0)
    return -1;
  // The end is exclusive, so an end of 1000 makes 999 the last frame; a last marker at 1500 then
  // moves it to 1499.
  frame_t last = end - 1;
  const TMarkerSequence* markers = montage.GetMarkers();
  if (markers && !markers->IsEmpty())
    last = std::max(last, markers->GetLastPosition() - 1);
  return last;
}

// Puts the names of all passes into one list. Empty names are left out, because the checks that
// read the list compare paths and look for files on disk.
TFileNameList AllOutputFiles(const TRenderingOpcodes& job)
{
  TFileNameList names;
  for (const auto& pass : job.fileNames)
    for (const TFileName& name : pass)
      if (!name.IsEmpty())
        names.append(name);
  return names;
}

// The montage (or its copy) that the job reads, and the readers of it that
// the options ask for: the source the registry makes for the montage's kind.
TStatus BindRenderedMontage(const TRenderRequest& request, TRenderingOpcodes& job, TMontage& montage,
                            const TRenderOptions& options, const TClip* clip,
                            const std::shared_ptr<TAudioObject>& copy = {})
{
  TRenderReading reading;
  reading.bypassEffects = options.bypassMontagePlugins;
  reading.bypassEnvelopes = options.bypassEnvelopes;
  reading.selectedOnly = options.scope == kRenderSelectedClips;
  reading.track = options.trackIndex;
  // A clip that comes with another scope is ignored, so it cannot narrow the stream by accident.
  reading.clip = options.scope == kRenderClip ? clip : nullptr;
  reading.copy = copy;
  TResult<std::shared_ptr<const IRenderSource>> source = MakeRenderSource(montage, reading);
  if (!source)
    return CheckError(request, source.Error().text);
  // Replaces any source bound before. StartMontageRender relies on this when it calls again with
  // the copy.
  job.source = std::move(source).Value();
  // With a rendering copy this is the id of the copy; the montage's own id is kept in
  // originDocumentId.
  job.sourceDocumentId = montage.GetId();
  return {};
}

// The output names of a named or an unnamed result, or of the regions.
TStatus SetMontageOutputNames(const TRenderRequest& request, TMontage& montage, const TRenderOptions& options,
                              TRenderingOpcodes& job)
{
  if (options.scope == kRenderRegions || options.scope == kRenderOneRegion) {
    TStatus regions =
        PrepareRegionFiles(request, montage, options.regionType, options.folder, false, job,
                           options.includePauseBefore, options.includePauseAfter, options.namingScheme);
    if (!regions)
      return regions;
    // All regions are prepared first and one is then picked, so regionIndex counts in the list
    // just made. With 5 regions and index 2, the third range and the third name remain. Both lists
    // are cut together, since a range and its name belong together by index.
    if (options.scope == kRenderOneRegion) {
      if (options.regionIndex < 0 || options.regionIndex >= int(job.ranges.size()))
        return CheckError(request, Tr("The range to render is not specified."));
      job.ranges = {job.ranges[size_t(options.regionIndex)]};
      job.outputNames = {job.outputNames.at(options.regionIndex)};
    }
  } else if (options.useSpecifiedFile) {
    if (!TFileName::IsGoodElement(options.fileTitle))
      return CheckError(request, Tr("The output file name is not valid."));
    // What the title's variables bring is made fit for a name in the folder.
    const QString title = OutputFileTitle(options.fileTitle, 0, options.namingScheme,
                                          OutputNameVariables(montage, options.folder));
    // The check above saw the title with its variables still in it; once they are replaced,
    // nothing may be left of it.
    if (title.isEmpty())
      return CheckError(request, Tr("The output file name is not valid."));
    const TFileName name(QDir(options.folder.qString()).filePath(title));
    if (!name.HasGoodFormat() || options.folder.IsEmpty())
      return CheckError(request, Tr("The output file name is not valid."));
    job.outputNames.append(name);
  } else {
    // One empty entry stands for the unnamed result, and the loop below gives it no extension.
    job.outputNames.append(TFileName());
  }
  // The extension is added to the name and replaces nothing, so with a main extension of wav the
  // title "Take 1.2" becomes "Take 1.2.wav". This has to happen before SetRenderOutputs, which
  // works from the names in the job.
  const QString extension = TAudioFileFormatSet(options).GetMainExtension();
  for (TFileName& base : job.outputNames)
    if (!base.IsEmpty())
      base = TFileName(base.qString() + QLatin1Char('.') + extension);
  TStatus outputs = SetRenderOutputs(job, montage, MontageFormatMatchSource(montage), options);
  if (!outputs)
    return CheckError(request, outputs.Error().text);
  return {};
}

// The cue sheet of the montage as it is now, for the files the rendering
// writes: the CD tracks lie where they lie in the montage, shifted by the
// place of its first sample in the file.
std::function<TStatus(const TFileName&, frame_t, bool)> CueSheetWriter(const TMontage& montage)
{
  // Read once, when the writer is made. The lambda keeps the disc by value, so it needs no access
  // to the montage when the files are written.
  const TCueSheetDisc disc = MontageCueSheetDisc(montage, TFileName(), 0, false, false);
  return [disc](const TFileName& file, frame_t offset, bool headerless) {
    // Each call fills in a copy of its own, so one writer can serve several files with different
    // offsets.
    TCueSheetDisc sheet = disc;
    sheet.audioFile = file;
    sheet.offset = offset;
    sheet.binary = headerless;
    // The sheet goes next to the audio file. Only the last suffix is dropped: "Mix.v2.wav" gives
    // "Mix.v2.cue".
    const QFileInfo info(file.qString());
    return WriteCueSheetFile(TFileName(info.dir().filePath(info.completeBaseName() + QStringLiteral(".cue"))),
                             sheet);
  };
}

} // namespace

TFormatMatchSource MontageFormatMatchSource(const TMontage& montage)
{
  TFormatMatchSource source;
  source.kind = TFormatMatchSource::kMontage;
  // What the montage's metadata window edits, in its output format's layout.
  const TAudioFileFormatConfig& output = montage.GetProperties().outputFormat;
  source.montageMetadata = output.Metadata();
  source.montageMetadataFormat = output.Format();
  // Format code and rate are the montage's own, but the channel count is the one used for
  // processing, the same that the render source reports.
  const TSamplePattern& own = montage.GetSamplePattern();
  source.stream =
      TSamplePattern(own.GetFormatCode(), GetProcessingChannelCount(montage), false, own.GetSampleRate());
  return source;
}

// Gives the frames to render with the last one included. The callers here hold the montage lock
// around it, since it reads the clips, the markers and the selection together.
TResult<TFrameRange> MontageRenderRange(const TRenderRequest& request, const TMontage& montage,
                                        const TRenderOptions& options, const TClip* clip)
{
  switch (options.scope) {
  case kRenderClip:
    if (!clip)
      return CheckError(request, Tr("The range to render is not specified."));
    return clip->GetPosition();
  case kRenderSelection:
    if (!montage.HasSelection())
      return CheckError(request, Tr("\"%1\" has no audio selection.").arg(montage.GetTitle(2)));
    return montage.GetSelection();
  case kRenderRegions:
  case kRenderOneRegion:
    return TFrameRange(0, 0);
  case kRenderRange:
  case kRenderCdTrackGroup: {
    // Without a range the pair 1 to 0 is used, which is empty and so ends in the refusal below.
    const auto [first, last] = options.HasRange() ? GetBoundsWithPauses(*montage.GetMarkers(), options)
                                                  : std::pair<frame_t, frame_t>(1, 0);
    if (last < first)
      return CheckError(request, options.scope == kRenderCdTrackGroup
                                     ? Tr("This CD track group is not defined in the CD track list.")
                                     : Tr("The range to render is not specified."));
    // A start before the montage is cut off: -500 to 9999 becomes 0 to 9999.
    return TFrameRange(std::max<frame_t>(0, first), last);
  }
  default:
    break;
  }
  // Selected clips come through here too, so a montage in which nothing is heard is refused before
  // its selection is looked at.
  const frame_t last = WholeMontageLast(montage, !options.ignoreEcho);
  if (last < 0)
    return CheckError(request, montage.Clips().IsEmpty() ? Tr("There are no clips to process.")
                                                         : Tr("All clips are muted!"));
  if (options.scope != kRenderSelectedClips)
    return TFrameRange(0, last);
  TFrameRange selected(0, -1);
  if (!montage.Selection().GetSelectedClipsRange(selected, true) || selected.last < selected.first)
    return CheckError(request, Tr("There are no selected clips."));
  return selected;
}

// Makes a complete job without starting it. The montage is checked before anything is built, and a
// refusal at a later step simply drops the job.
TResult<TRenderJob> PrepareMontageRender(TRenderRequest& request, TMontage& montage,
                                         const TRenderOptions& options, const TClip* clip)
{
  if (montage.GetLength() <= 0 || montage.Clips().IsEmpty())
    return CheckError(request,
                      Tr("This Audio Montage is empty.%1").arg(QStringLiteral("\n\n") + montage.GetTitle()));
  if (montage.IsBeingProcessed())
    return CheckError(request, Tr("\"%1\" is already being processed.").arg(montage.GetTitle(2)));
  if (options.inPlace)
    return CheckError(request, Tr("A montage cannot be rendered in place."));
  // The lambda limits the lock to finding the range; binding the source and naming the files run
  // without it.
  TResult<TFrameRange> range = [&] {
    QMutexLocker lock(montage.GetMutex());
    return MontageRenderRange(request, montage, options, clip);
  }();
  if (!range)
    return std::move(range).Error();

  TRenderJob job = TRenderingOpcodes::Create();
  // Binds the montage itself for now. If the start then makes a copy, it binds the job again.
  if (TStatus bound = BindRenderedMontage(request, *job, montage, options, clip); !bound)
    return std::move(bound).Error();
  // A clip rendered on its own belongs to a run of them: no announcement,
  // the montage stays open.
  if (options.scope == kRenderClip)
    MakeQuietRunSettings(job->runSettings);
  // Possible only now, because the count comes from the source bound above.
  job->channelMask = TChannelSet::DefaultMaskForCount(job->SourceChannelCount());
  job->rangeStart = range.Value().first;
  // The end in the job is exclusive: a range of 0 to 999 becomes rangeStart 0 and rangeEnd 1000.
  job->rangeEnd = range.Value().last + 1;
  job->title = montage.GetTitle();
  job->createPeakFile = options.makePeakFile;
  job->resultUsesMasterSection = !options.bypassMasterSectionOnResult;
  job->noReverbTail = options.ignoreEcho;
  job->throughMasterSection = !options.skipMasterSection;
  job->masterSectionFlags = (options.excludeBypassedPlugins ? TMasterSection::kRenderWithoutBypassed : 0) |
                            (options.skipMasterSection ? TMasterSection::kRenderWithoutMasterSection : 0);
  // The job gets its own set of markers, so it does not depend on the montage's while it runs.
  if (options.copyMarkers && montage.GetMarkers() && !montage.GetMarkers()->IsEmpty())
    job->markers = std::make_shared<const TMarkerSequence>(*montage.GetMarkers());
  // Must come before the CD data below, which goes through the regions that this step puts into
  // job->ranges.
  if (TStatus names = SetMontageOutputNames(request, montage, options, *job); !names)
    return std::move(names).Error();
  job->sourceFileName = montage.GetFileName().qString();
  // The CD data of the output's texts: the caller's, else the montage's for
  // the rendered range, and for each region its own.
  if (request.cdVariables) {
    // The caller's data serves for the regions as well: rangeCdVariables gets no entries in this
    // case.
    job->cdVariables = *request.cdVariables;
  } else {
    job->cdVariables = MontageCdVariablesOfRange(montage, range.Value());
    // One entry per region in the order of job->ranges, so that both lists can be read by the same
    // index.
    for (const TRenderRange& region : job->ranges)
      job->rangeCdVariables.push_back(
          MontageCdVariablesOfRange(montage, TFrameRange(region.start, region.end)));
  }
  // The sheet describes the tracks of the whole montage, so a rendering of a part gets none.
  if (options.writeCueSheet && options.scope == kRenderWhole)
    job->writeCdImageSheet = CueSheetWriter(montage);

  const TFileNameList names = AllOutputFiles(*job);
  const TFileName own = montage.GetFileName();
  // Paths are compared in their cleaned form, so "/a/x/../m" and "/a/m" count as the same file. A
  // montage without a file name has nothing to overwrite and passes.
  for (const TFileName& name : names)
    if (!own.IsEmpty() && QDir::cleanPath(name.qString()) == QDir::cleanPath(own.qString()))
      return CheckError(request, Tr("You cannot overwrite the Audio Montage with the rendering process. "
                                    "Please choose another destination name or folder.") +
                                     QStringLiteral("\n\n") + own.qString());
  if (request.overwritePolicy) {
    const bool fromRegions = options.scope == kRenderRegions || options.scope == kRenderOneRegion;
    TStatus checked = CheckOutputFileNames(*request.overwritePolicy, names, {},
                                           fromRegions ? kOutputNamesFromRegionMarkers : kOutputNamesOther);
    if (!checked)
      return std::move(checked).Error();
  }
  // Reached only when nothing was refused. The request learns which targets exist already; nothing
  // is written.
  if (request.reportMode == TRenderRequest::kCheckOnly)
    for (const TFileName& name : names)
      if (QFileInfo::exists(name.qString()))
        request.filesToOverwrite.insert(name.qString());
  return job;
}

TResult<TRenderJob> RenderMontage(TRenderRequest& request, TMontage& montage, const TRenderOptions& options,
                                  const TClip* clip)
{
  // Drops the controller of an earlier run first, so that after a refusal, a cancel or a mere
  // check the request does not still point to it.
  request.controller.reset();
  TResult<TRenderJob> prepared = PrepareMontageRender(request, montage, options, clip);
  if (!prepared)
    return prepared;
  // Asked only once the job is prepared, so the user is not bothered with a rendering that would
  // be refused anyway.
  if (request.reportMode == TRenderRequest::kInteractive && request.confirm && !request.confirm(options))
    return TError::Cancelled();
  // A check that passes gives a default job as its success value. There is nothing in it to start
  // or to follow.
  if (request.reportMode == TRenderRequest::kCheckOnly)
    return TRenderJob();
  // Without the montage's plug-ins nothing of them is shared with a playback.
  if (TStatus launched = StartMontageRender(request, montage, prepared.Value(), options, clip,
                                            !options.bypassMontagePlugins);
      !launched)
    return std::move(launched).Error();
  return prepared;
}

TStatus StartMontageRender(TRenderRequest& request, TMontage& montage, const TRenderJob& job,
                           const TRenderOptions& options, const TClip* clip, bool copyForRendering)
{
  // Both conditions are needed for a copy: the caller must want one and RendersFromCopy must
  // agree. Otherwise the montage itself is streamed and its playback stops.
  if (!copyForRendering || !RendersFromCopy(montage))
    return LaunchMontageRender(request, montage, job);
  // Has to run before the copy is made, since the copy takes the montage as it is at that moment.
  FlushOpenPluginStates(montage);
  const TClip* one = options.scope == kRenderClip ? clip : nullptr;
  TResult<std::unique_ptr<TMontage>> made = CreateRenderingCopy(montage, one);
  if (!made)
    return CheckError(request, made.Error().text);
  TMontage& copy = *made.Value();
  // The caller's clip belongs to the montage, not to the copy. A copy made for one clip is
  // therefore asked for its own first clip, and that one goes into the reading.
  const TClip* copiedClip = one ? copy.Clips().First() : nullptr;
  job->renderingCopy = AdoptRenderingCopy(std::move(made).Value());
  // Kept here because the binding that follows sets sourceDocumentId to the copy.
  job->originDocumentId = montage.GetId();
  // Swaps the source that reads the montage for one that reads the copy. That source holds the
  // copy only weakly, so job->renderingCopy has to be set before.
  if (TStatus bound = BindRenderedMontage(request, *job, copy, options, copiedClip, job->renderingCopy);
      !bound) {
    job->renderingCopy.reset();
    return bound;
  }
  // A start that fails runs the end of the rendering while it waits for the
  // queue to go: the copy must outlive the start.
  std::shared_ptr<TAudioObject> starting = job->renderingCopy;
  if (TStatus launched = LaunchRenderQueue(job); !launched) {
    // Deleted again: at once, or when a reader that the failed start made
    // lets go of it.
    job->renderingCopy.reset();
    return launched;
  }
  // Handed over only after a successful launch, so a failed start gives the request no controller.
  request.controller = job->controller;
  return {};
}

// The way without a copy. The order matters: the playback stops first, then the plug-in states are
// flushed and missing plug-ins are loaded, and only then does the queue start to read.
TStatus LaunchMontageRender(TRenderRequest& request, TMontage& montage, const TRenderJob& job)
{
  // The montage itself is streamed: a playback of it would share its
  // plug-ins with the rendering.
  montage.StopPlayback();
  FlushOpenPluginStates(montage);
  if (!montage.GetFlags().pluginsInstantiated && !montage._InstantiateEffects(false))
    return CheckError(request,
                      Tr("The plug-ins of \"%1\" could not be instantiated.").arg(montage.GetTitle(2)));
  if (TStatus launched = LaunchRenderQueue(job); !launched)
    return launched;
  request.controller = job->controller;
  return {};
}

// Takes the same first checks and the same range rules as a rendering, but sets no file names,
// markers or CD data, and launches nothing.
TResult<TRenderJob> PrepareMontageMeasuring(TRenderRequest& request, TMontage& montage,
                                            const TMontageMeasuring& measuring)
{
  if (montage.GetLength() <= 0 || montage.Clips().IsEmpty())
    return CheckError(request,
                      Tr("This Audio Montage is empty.%1").arg(QStringLiteral("\n\n") + montage.GetTitle()));
  if (montage.IsBeingProcessed())
    return CheckError(request, Tr("\"%1\" is already being processed.").arg(montage.GetTitle(2)));
  // What is measured is what is heard, without the tails past the end.
  TRenderOptions options;
  options.scope = measuring.selectedClipsOnly ? kRenderSelectedClips : kRenderWhole;
  // Ends the range where the clips end, without tails; noReverbTail below asks the same of the
  // job.
  options.ignoreEcho = true;
  options.bypassMontagePlugins = measuring.bypassPlugins;
  TResult<TFrameRange> range = [&] {
    QMutexLocker lock(montage.GetMutex());
    return MontageRenderRange(request, montage, options);
  }();
  if (!range)
    return std::move(range).Error();
  TRenderJob job = TRenderingOpcodes::Create();
  // Filled in here and not through BindRenderedMontage, which has no parameter for the observer.
  TRenderReading reading;
  reading.bypassEffects = measuring.bypassPlugins;
  reading.selectedOnly = measuring.selectedClipsOnly;
  reading.observer = measuring.observer;
  TResult<std::shared_ptr<const IRenderSource>> source = MakeRenderSource(montage, reading);
  if (!source)
    return CheckError(request, source.Error().text);
  job->source = std::move(source).Value();
  job->sourceDocumentId = montage.GetId();
  job->channelMask = TChannelSet::DefaultMaskForCount(job->SourceChannelCount());
  job->rangeStart = range.Value().first;
  job->rangeEnd = range.Value().last + 1;
  job->title = montage.GetTitle();
  job->noReverbTail = true;
  job->output = ERenderOutput::kNothing;
  // At least one pass is made: a count of 0 or less becomes 1.
  job->analysisPasses = std::max(1, measuring.passes);
  // The master section's effect slots and resampling, neither its gain
  // nor its final slot; what is bypassed is not heard and not measured.
  job->throughMasterSection = measuring.throughMasterSection;
  // Without the master section the single flag for leaving it out is enough; the other two matter
  // only when it is used.
  job->masterSectionFlags = measuring.throughMasterSection ? TMasterSection::kRenderWithoutMasterAndFinal |
                                                                 TMasterSection::kRenderWithoutBypassed
                                                           : TMasterSection::kRenderWithoutMasterSection;
  return job;
}

frame_t WholeMontageRenderLength(const TMontage& montage, bool withTails)
{
  // The last frame is inclusive and -1 means silence, so adding one gives the length: 999 becomes
  // 1000 and -1 becomes 0.
  return WholeMontageLast(montage, withTails) + 1;
}
