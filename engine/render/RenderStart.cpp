#include "engine/render/RenderStart.h"

#include "engine/render/OutputTitles.h"

#include "engine/master/MasterSectionBuiltIns.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/IRenderSource.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/QueueDescription.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/ResamplerRegistration.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "engine/render/RenderBounds.h"
#include "engine/render/RenderElements.h"
#include "engine/render/TCdrRingBufferOutputPlugIn.h"
#include "engine/render/TNilOutputPlugIn.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/core/TException.h"
#include "foundation/core/UsersFileError.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/file/OutputFileNames.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Render", text);
}

// The error of a check: its text unless the request is silent.
TError CheckError(const TRenderRequest& request, const QString& text)
{
  return request.reportMode == TRenderRequest::kSilent ? TError{} : TError{text};
}

int SelectedChannels(const TAudioObject& document, quint64 mask)
{
  int n = 0;
  for (int c = 0; c < document.GetChannelCount() && c < 64; ++c)
    n += (mask >> c) & 1 ? 1 : 0;
  return n;
}

TFileNameList AllFileNames(const TRenderingOpcodes& job)
{
  TFileNameList names;
  for (const auto& pass : job.fileNames)
    for (const TFileName& name : pass)
      if (!name.IsEmpty())
        names.append(name);
  return names;
}

// One output per format, completed from the source; the file of each pass
// is the pass's base name as the format names it.
TStatus SetOutputs(TRenderingOpcodes& job, const TAudioObject& document, const TFormatMatchSource& source,
                   std::vector<TAudioFileFormatConfig> formats,
                   const std::function<QString(const QString& base, size_t format)>& nameOf)
{
  if (formats.empty())
    return TError{Tr("No output format is active.")};
  // The resolution each format is asked for, before completing it would
  // narrow one the format cannot hold (and clip the audio above full scale).
  std::vector<QString> refusals;
  for (const TAudioFileFormatConfig& format : formats) {
    TAudioFileFormatConfig matched = format;
    matched.MatchSource(&source, false);
    const int bits = matched.Bits() != 0 ? matched.Bits() : document.Format().GetSignedBits();
    refusals.push_back(UnsupportedResolutionText(FindFioFormat(matched.Format()), bits));
  }
  for (TAudioFileFormatConfig& format : formats)
    format.CompleteFromSource(&source, SelectedChannels(document, job.channelMask), document.GetSampleRate(),
                              document.GetFormatCode());
  job.formats = std::move(formats);
  const int passes = job.GetPassCount();
  job.fileNames.assign(size_t(passes), std::vector<TFileName>(job.formats.size()));
  for (int pass = 0; pass < passes && pass < job.outputNames.size(); ++pass) {
    const TFileName& base = job.outputNames.at(pass);
    if (!base.IsEmpty())
      for (size_t f = 0; f < job.formats.size(); ++f)
        job.fileNames[size_t(pass)][f] = TFileName(nameOf(base.qString(), f));
  }
  // Refused as a save of the document in that format is, naming the file.
  for (size_t f = 0; f < refusals.size(); ++f) {
    if (refusals[f].isEmpty())
      continue;
    const TFileName name = passes > 0 ? job.fileNames[0][f] : TFileName();
    return TError::FromException(AsErrorOfUsersFile(TException(refusals[f]), name));
  }
  const TFileNameList names = AllFileNames(job);
  for (int i = 0; i < names.size(); ++i)
    for (int j = i + 1; j < names.size(); ++j)
      if (names.at(i) == names.at(j))
        return TError{
            Tr("Two outputs of the rendering would write the same file:\n\n%1").arg(names.at(i).qString())};
  return {};
}

const TPluginRef& OutputElementOf(const TRenderingOpcodes& job)
{
  switch (job.output) {
  case ERenderOutput::kCdWriter:
    return CdrRingBufferRef();
  case ERenderOutput::kNothing:
    return NilOutputRef();
  case ERenderOutput::kMetaNormalizer:
    return MonMetaNormOutputRef();
  case ERenderOutput::kFiles:
    break;
  }
  return RenderOutputRef();
}

// The one rate every output format asks for; 0 when one follows the
// source, has none, or they differ.
int FormatsOwnRate(const std::vector<TAudioFileFormatConfig>& formats)
{
  int rate = 0;
  for (const TAudioFileFormatConfig& format : formats) {
    if (format.KeepRate() || format.SampleRate() <= 0 || (rate != 0 && format.SampleRate() != rate))
      return 0;
    rate = format.SampleRate();
  }
  return rate;
}

// The master section's resampler converts to the rate the outputs ask for;
// otherwise it keeps its own. A rate the job expects must come out of it.
TStatus SetChainOutputRate(const TRenderingOpcodes& job, std::vector<TQueueElementSpec>& section)
{
  for (TQueueElementSpec& element : section) {
    if (element.location != kLocationResampler)
      continue;
    TOpcodes* parameters = TOpcodes::From(element.parameters);
    if (!parameters)
      return {};
    int rate = FormatsOwnRate(job.formats);
    if (rate != 0)
      parameters->SetValue(TResamplerOpcodes::kRate, rate);
    else
      rate = TResamplerOpcodes::RateOfCode(int(std::lround(parameters->GetValue(TResamplerOpcodes::kRate))));
    if (job.requiredSampleRate > 0 && rate != 0 && rate != job.requiredSampleRate)
      return TError{Tr("The sample rate at the output of the Master Section is expected to be %1 Hz")
                        .arg(job.requiredSampleRate)};
    return {};
  }
  return {};
}

bool HasResampler(const std::vector<TQueueElementSpec>& chain)
{
  return std::any_of(chain.begin(), chain.end(),
                     [](const TQueueElementSpec& element) { return element.location == kLocationResampler; });
}

// The built-in resampler as the engine knows it, entered when it is not.
TPluginRef ResamplerOf(TAudioEngine& engine)
{
  TPluginRegistry builtIn;
  RegisterResampler(builtIn);
  const TPluginInfo entry = builtIn.GetEntries().front();
  TPluginInfo known;
  if (!engine.GetRegistry().Lookup(entry.Ref.GetKey(), known))
    engine.AddInternalPlugIn(entry.Ref, entry.Vendor, entry.Category, entry.Factories(), entry.SpecialGroup);
  return entry.Ref;
}

} // namespace

TStatus SetRenderOutputs(TRenderingOpcodes& job, TWave& document, const TAudioFileFormatSet& formats)
{
  return SetRenderOutputs(job, document, TWaveSaver::GetFormatMatchSource(document), formats);
}

TStatus SetRenderOutputs(TRenderingOpcodes& job, const TAudioObject& document,
                         const TFormatMatchSource& source, const TAudioFileFormatSet& formats)
{
  TAudioFileFormatSet set = formats;
  set.MatchSource(&source, false);
  std::vector<TAudioFileFormatConfig> presets;
  std::vector<int> indexes;
  for (int n = 0; n < set.GetFormatCount(); ++n) {
    bool missing = false;
    TAudioFileFormatConfig* format = set.GetFormat(n, &missing);
    if (missing)
      return TError{Tr("The following preset could not be loaded:\n\n%1")
                        .arg(QStringLiteral("\"%1\"").arg(set.GetFormatName(n)))};
    if (format) {
      presets.push_back(*format);
      indexes.push_back(n);
    }
  }
  return SetOutputs(job, document, source, std::move(presets),
                    [&](const QString& base, size_t f) { return set.GetOutputFileName(base, indexes[f]); });
}

TStatus SetRenderOutputs(TRenderingOpcodes& job, TWave& document,
                         const std::vector<TAudioFileFormatConfig>& formats)
{
  // Named by the completed presets: completing can settle the codec's
  // settings, and with them the extension.
  return SetOutputs(job, document, TWaveSaver::GetFormatMatchSource(document), formats,
                    [&job](const QString& base, size_t f) { return job.formats[f].ApplyExtension(base); });
}

TResult<TRenderJob> PrepareAudioFileRender(TRenderRequest& request, TWave& document,
                                           const TRenderOptions& options)
{
  TRenderJob job = TRenderingOpcodes::Create();
  if (document.GetLength() == 0)
    return CheckError(request, Tr("Audio File is empty."));
  if (document.IsBeingProcessed())
    return CheckError(request, Tr("\"%1\" is already being processed.").arg(document.GetTitle(2)));
  if (options.scope == kRenderSelection && !document.HasSelection())
    return CheckError(request, Tr("\"%1\" has no audio selection.").arg(document.GetTitle(2)));

  job->sourceDocumentId = document.GetId();
  job->channelMask = document.GetChannelMask();
  switch (options.scope) {
  case kRenderRange: {
    if (!options.HasRange())
      return CheckError(request, Tr("No range delimited with markers could be found."));
    const auto [first, last] = GetBoundsWithPauses(*document.GetMarkers(), options);
    job->rangeStart = std::max<frame_t>(0, first);
    job->rangeEnd = std::min(last + 1, document.GetLength());
    break;
  }
  case kRenderSelection:
    job->rangeStart = document.GetSelectionStart();
    job->rangeEnd = document.GetSelectionEnd() + 1;
    job->channelMask = document.GetEditChannels();
    break;
  default:
    job->rangeStart = 0;
    job->rangeEnd = document.GetLength();
    break;
  }
  TRenderReading reading;
  reading.channelMask = job->channelMask;
  TResult<std::shared_ptr<const IRenderSource>> source = MakeRenderSource(document, reading);
  if (!source)
    return CheckError(request, source.Error().text);
  job->source = std::move(source).Value();
  job->title = document.GetTitle();
  job->createPeakFile = options.makePeakFile;
  job->resultUsesMasterSection = !options.bypassMasterSectionOnResult;
  job->noReverbTail = options.ignoreEcho;
  job->throughMasterSection = !options.skipMasterSection;
  job->masterSectionFlags = (options.excludeBypassedPlugins ? TMasterSection::kRenderWithoutBypassed : 0) |
                            (options.skipMasterSection ? TMasterSection::kRenderWithoutMasterSection : 0);
  job->skipMutes = options.skipMutes;
  // What the file output would ask of its source document, read here on the
  // main thread: the queue's thread does not touch the document's metadata.
  job->cdVariables = request.cdVariables ? *request.cdVariables : CdTrackVariablesOf(&document);
  job->sourceFileName = document.GetFileName().qString();

  // In place the regions need no names: each result takes its region's place.
  if (options.scope == kRenderRegions) {
    TStatus regions =
        PrepareRegionFiles(request, document, options.regionType, options.folder, options.inPlace, *job,
                           options.includePauseBefore, options.includePauseAfter, options.namingScheme);
    if (!regions)
      return std::move(regions).Error();
  }
  if (options.inPlace) {
    // The result replaces the range, or each region: no file, no format of
    // its own. Two regions cannot share one place.
    std::stable_sort(job->ranges.begin(), job->ranges.end(),
                     [](const TRenderRange& a, const TRenderRange& b) { return a.start < b.start; });
    for (size_t r = 1; r < job->ranges.size(); ++r)
      if (job->ranges[r].start <= job->ranges[r - 1].end)
        return CheckError(request, Tr("Regions that overlap cannot be rendered in place."));
    job->inPlace = true;
    job->inPlaceDocument = &document;
    job->crossfadeAtStart = job->crossfadeAtEnd = options.crossFade;
    const TWaveEditorPreferences preferences = WaveEditorPreferences();
    job->fadeShape = preferences.defaultFadeShape;
    job->fadeTimeMs = preferences.defaultFadeTimeMs;
    job->undoName = Tr("Render");
    // The result goes back into the document: a resampling master section
    // would change its length and pitch.
    job->requiredSampleRate = document.GetSampleRate();
    return job;
  }
  if (options.copyMarkers && !document.GetMarkerSequence()->IsEmpty())
    job->markers = std::make_shared<const TMarkerSequence>(*document.GetMarkerSequence());
  if (options.scope == kRenderRegions) {
    // Named by their region markers, above.
  } else if (options.useSpecifiedFile) {
    if (!TFileName::IsGoodElement(options.fileTitle))
      return CheckError(request, Tr("The output file name is not valid."));
    // What the title's variables bring is made fit for a name in the folder.
    const QString title = OutputFileTitle(options.fileTitle, 0, options.namingScheme,
                                          OutputNameVariables(document, options.folder));
    if (title.isEmpty())
      return CheckError(request, Tr("The output file name is not valid."));
    // A name that is not good is refused: the user asked for a named file.
    const TFileName name(QDir(options.folder.qString()).filePath(title));
    if (!name.HasGoodFormat() || options.folder.IsEmpty())
      return CheckError(request, Tr("The output file name is not valid."));
    job->outputNames.append(name);
  } else {
    job->outputNames.append(TFileName());
  }

  // The passes' names carry the main extension, which each format replaces
  // with its own (a title with a point in it keeps it).
  const QString extension = TAudioFileFormatSet(options).GetMainExtension();
  for (TFileName& base : job->outputNames)
    if (!base.IsEmpty())
      base = TFileName(base.qString() + QLatin1Char('.') + extension);
  TStatus outputs = SetRenderOutputs(*job, document, options);
  if (!outputs)
    return CheckError(request, outputs.Error().text);
  const TFileNameList names = AllFileNames(*job);
  const TFileName own = document.GetFileName();
  for (const TFileName& name : names) {
    if (!own.IsEmpty() && QDir::cleanPath(name.qString()) == QDir::cleanPath(own.qString()))
      return CheckError(request,
                        Tr("You cannot overwrite the original Audio File with the rendering process. "
                           "Please choose another destination name or folder.") +
                            QStringLiteral("\n\n") + own.qString());
  }
  if (request.overwritePolicy) {
    TStatus checked = CheckOutputFileNames(*request.overwritePolicy, names, {},
                                           options.scope == kRenderRegions ? kOutputNamesFromRegionMarkers
                                                                           : kOutputNamesOther);
    if (!checked)
      return std::move(checked).Error();
  }
  if (request.reportMode == TRenderRequest::kCheckOnly)
    for (const TFileName& name : names)
      if (QFileInfo::exists(name.qString()))
        request.filesToOverwrite.insert(name.qString());
  return job;
}

TStatus LaunchRenderQueue(const TRenderJob& job)
{
  TAudioEngine* engine = GetAudioEngine();
  TAudioObject* document = job->SourceDocument();
  if (!engine || !document)
    return TError{Tr("The rendering could not be started.")};
  RegisterRenderElements(*engine);
  if (!document->SetBeingProcessed())
    return TError{Tr("\"%1\" is already being processed.").arg(document->GetTitle(2))};
  // The mark goes on the main thread once the queue has ended.
  QObject::connect(job.data(), &TRenderingOpcodes::Finished, document,
                   [document] { document->ClearBeingProcessed(); });
  QSharedPointer<TAudioQueueController> controller = MakeAudioQueueController(
      job->title, document, job->originDocumentId.isNull() ? job->sourceDocumentId : job->originDocumentId, 2,
      true);
  controller->taskDescription = Tr("Audio Rendering");
  job->controller = controller;
  TBackgroundQueueOpcodes link(job);
  link.controller = controller;
  // The master section's rendering copy of its chain goes between the two
  // ends; the queue keeps its own copies of the parameter sets.
  const TMasterSection* master = job->throughMasterSection ? TMasterSection::Global() : nullptr;
  std::vector<TQueueElementSpec> section =
      master ? master->BuildRenderChain(job->masterSectionFlags, 0) : std::vector<TQueueElementSpec>{};
  if (TStatus rate = SetChainOutputRate(*job, section); !rate) {
    TMasterSection::ReleaseRenderChain(section);
    QObject::disconnect(job.data(), nullptr, document, nullptr);
    document->ClearBeingProcessed();
    return rate;
  }
  std::vector<TQueueElementSpec> chain{{RenderInputRef(), 0}};
  chain.front().parameters = &link;
  for (const TQueueElementSpec& element : section)
    if (!element.ref.IsEmpty())
      chain.push_back(element);
  // Without the master section's resampler the rate the outputs ask for
  // still comes out: the files are written at the rate that reaches them.
  TResamplerOpcodes resampling;
  const int ownRate = FormatsOwnRate(job->formats);
  if (!HasResampler(section) && ownRate != 0 && ownRate != document->GetSampleRate()) {
    resampling.SetValue(TResamplerOpcodes::kRate, ownRate);
    chain.emplace_back(ResamplerOf(*engine), kLocationResampler);
    chain.back().parameters = &resampling.GetRef();
  }
  chain.emplace_back(OutputElementOf(*job), 6);
  chain.back().parameters = &link;
  int id = 0;
  engine->LaunchBackgroundQueue(id, controller.data(), false, chain, kQueueKindBackground,
                                job->runSettings.queuePriority, 2048);
  TMasterSection::ReleaseRenderChain(section);
  if (id == 0 || engine->CommandToQueue(id, TAudioEngine::kCommandStart) == TAudioQueue::kStatusError) {
    if (id != 0) {
      engine->CommandToQueue(id, TAudioEngine::kCommandKill);
      engine->WaitAudioQueueAlmostKilled(id);
    }
    QObject::disconnect(job.data(), nullptr, document, nullptr);
    document->ClearBeingProcessed();
    // The output element tells why it could not start (a file it could not
    // make) once the queue has gone.
    if (job->IsFinished() && !job->Result() && !job->Result().Error().IsSilent())
      return job->Result();
    return TError{Tr("The rendering of \"%1\" could not be started.").arg(job->title)};
  }
  job->queueId = id;
  TThreadControllerModel::Instance().SmartRegister(controller, job->title);
  return {};
}

TResult<TRenderJob> RenderAudioFile(TRenderRequest& request, TWave& document, const TRenderOptions& options)
{
  request.controller.reset();
  TResult<TRenderJob> prepared = PrepareAudioFileRender(request, document, options);
  if (!prepared)
    return prepared;
  if (request.reportMode == TRenderRequest::kInteractive && request.confirm && !request.confirm(options))
    return TError::Cancelled();
  if (request.reportMode == TRenderRequest::kCheckOnly)
    return TRenderJob();
  TRenderJob job = prepared.Value();
  if (TStatus launched = LaunchRenderQueue(job); !launched)
    return std::move(launched).Error();
  request.controller = job->controller;
  return job;
}
