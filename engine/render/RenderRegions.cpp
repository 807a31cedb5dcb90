/*
 * Turns the marked regions of an audio document into the passes of a rendering job: one range per
 * region and, unless names are skipped, one output base name per range. The two lists are filled
 * in the same order, because SetOutputs later looks names up by pass number. Failures come back as
 * errors that also carry the document's title.
 */
#include "engine/render/RenderStart.h"

#include "engine/render/OutputTitles.h"
#include "engine/render/RenderBounds.h"
#include "engine/render/TNamingSchemeConfig.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Render", text);
}

TError RegionError(const TRenderRequest& request, const QString& text, const TAudioObject& document)
{
  // A silent request still gets an error, only one without text.
  if (request.reportMode == TRenderRequest::kSilent)
    return {};
  return {text + QStringLiteral("\n\n") + document.GetTitle(2)};
}

} // namespace

QString RegionFileTitle(const QString& markerName)
{
  return TFileName::MakeGoodElementFormat(markerName.trimmed());
}

TStatus PrepareRegionFiles(const TRenderRequest& request, const TAudioObject& document, int regionType,
                           const TFileName& folder, bool skipNames, TRenderingOpcodes& job, bool pauseBefore,
                           bool pauseAfter, const TNamingSchemeConfig& scheme)
{
  // The region type is a bit position in the mask: type 3 asks for 1 << 3 = 8.
  job.ranges = document.GetMarkers()->GetAudioRegions(
      qint32(1) << regionType, qint64(document.GetChannelMask()), document.GetLength(), -1);
  if (regionType == kMarkerCdTrackStart)
    ExtendRegionsOverPauses(*document.GetMarkers(), job.ranges, pauseBefore, pauseAfter);
  if (job.ranges.empty())
    return RegionError(
        request,
        Tr("You have specified that you want to render regions, but there are none in the audio "
           "source."),
        document);
  // Must be empty before the loop, which takes each track index from this list's size: three
  // regions get 0, 1 and 2, with a track count of 3.
  job.outputNames.clear();
  if (skipNames)
    return {};
  TContextualVariableSet variables = OutputNameVariables(document, folder);
  TCdTrackVariables cd = variables.GetCdTrack();
  cd.trackCount = int(job.ranges.size());
  for (const TAudioRegion& region : job.ranges) {
    cd.trackIndex = int(job.outputNames.size());
    cd.trackTitle = region.name;
    variables.SetCdTrack(cd);
    const QString title = OutputFileTitle(region.name, cd.trackIndex, scheme, variables);
    if (title.isEmpty())
      return RegionError(
          request, Tr("Each region's start marker must have a valid name (to build the region's file name)."),
          document);
    // Still without extension, which PrepareAudioFileRender appends; equal names pass here and are
    // refused in SetOutputs.
    job.outputNames.append(TFileName(QDir(folder.qString()).filePath(title)));
  }
  return {};
}
