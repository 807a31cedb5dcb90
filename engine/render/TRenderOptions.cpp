/*
 * Stores and restores render options as a tagged section, keeps one shared record per source kind
 * and works out where a result opens. Write and Read must agree on the tags, which are the stored
 * format: renaming one loses the value in existing records. Read also handles older records and
 * gives absent values a fallback.
 */
#include "engine/render/TRenderOptions.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TProject.h"
#include "model/audio/TSampleFormat.h"

namespace {

// The preset a montage context starts from when it stores none.
TAudioFileFormatConfig StereoCdPreset()
{
  return TAudioFileFormatConfig(TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
}

} // namespace

void TRenderOptions::Write(TTaggedOutputStream& stream, const char* name) const
{
  TTaggedSectionScope scope(stream, name);
  WriteState(stream, "afp");
  // The local section object hides the member of the same name, hence the explicit this.
  stream.SetValue(this->scope, "Range2");
  stream.SetValue(inPlace, "Result");
  stream.SetValue(uploadToSoundCloud, "UploadToSoundCloud");
  stream.SetValue(ignoreEcho, "IgnoreEcho");
  stream.SetValue(crossFade, "XFade");
  stream.SetValue(skipMutes, "Mutes");
  stream.SetValue(copyMarkers, "CopyMrk");
  stream.SetValue(burnAudioCd, "Bacd");
  stream.SetValue(writeCueSheet, "QSheet");
  stream.SetValue(reopenCueSheet, "ReopenQSheet");
  stream.SetValue(montageDestination, "MonFileDest");
  stream.SetValue(regionType, "Region");
  stream.SetValue(makePeakFile, "cpf");
  stream.SetValue(useSpecifiedFile, "USF");
  stream.SetValue(fileTitle, "FileTitle");
  stream.SetValue(folder, "Path");
  stream.SetValue(static_cast<long long>(leftBound), "lrg");
  stream.SetValue(static_cast<long long>(rightBound), "rrg");
  stream.SetValue(skipMasterSection, "skm");
  stream.SetValue(excludeBypassedPlugins, "ibp");
  stream.SetValue(openResult, "ofa");
  stream.SetValue(openInNewFileGroup, "onp");
  stream.SetValue(includePauseBefore, "rpb");
  stream.SetValue(includePauseAfter, "rpa");
  stream.SetValue(bypassMasterSectionOnResult, "bpr");
  namingScheme.WriteSection(stream, "nsh");
}

// An absent tag falls back in one of two ways: where the member itself is passed as the default,
// the present value stays; where a constant is passed, the value is reset. Reading into a record
// already in use therefore keeps, for example, its crossFade but clears its ignoreEcho.
bool TRenderOptions::Read(TTaggedInputStream& stream, bool resetFormats, const char* name)
{
  TTaggedSectionScope section(stream, name);
  if (!section.Exists())
    return false;
  if (resetFormats)
    static_cast<TAudioFileFormatSet&>(*this) = TAudioFileFormatSet(StereoCdPreset());
  TTaggedInputStream& in = stream;
  // An old record keeps one preset of its own; it turns the list off.
  if (single.RestoreState(in, "afg", 0))
    useMulti = false;
  else
    RestoreState(in, "afp");
  ignoreEcho = in.GetValue(false, "IgnoreEcho");
  crossFade = in.GetValue(crossFade, "XFade");
  skipMutes = in.GetValue(false, "Mutes");
  // The fallback is true here, while a newly constructed record has false.
  inPlace = in.GetValue(true, "Result");
  uploadToSoundCloud = in.GetValue(false, "UploadToSoundCloud");
  scope = in.GetValue(int(kRenderWhole), "Range2");
  copyMarkers = in.GetValue(false, "CopyMrk");
  burnAudioCd = in.GetValue(false, "Bacd");
  writeCueSheet = in.GetValue(false, "QSheet");
  reopenCueSheet = in.GetValue(false, "ReopenQSheet");
  montageDestination = in.GetValue(montageDestination, "MonFileDest");
  // A stored -1 is read as destination 0.
  if (montageDestination == -1)
    montageDestination = 0;
  regionType = in.GetValue(regionType, "Region");
  useSpecifiedFile = in.GetValue(false, "USF");
  makePeakFile = in.GetValue(true, "cpf");
  fileTitle = in.GetValue(QString(), "FileTitle");
  folder = in.GetValue(TFileName(), "Path");
  leftBound = in.GetValue(0LL, "lrg");
  // With the left bound at 0, a right bound of -1 means no range; 0 would already be a range of
  // one frame, as the bound is inclusive.
  rightBound = in.GetValue(-1LL, "rrg");
  skipMasterSection = in.GetValue(skipMasterSection, "skm");
  excludeBypassedPlugins = in.GetValue(excludeBypassedPlugins, "ibp");
  openResult = in.GetValue(openResult, "ofa");
  openInNewFileGroup = in.GetValue(openInNewFileGroup, "onp");
  includePauseBefore = in.GetValue(includePauseBefore, "rpb");
  includePauseAfter = in.GetValue(includePauseAfter, "rpa");
  bypassMasterSectionOnResult = in.GetValue(bypassMasterSectionOnResult, "bpr");
  // A record without a scheme names its outputs unchanged.
  if (!namingScheme.ReadSection(in, "nsh"))
    namingScheme = TNamingSchemeConfig();
  return true;
}

// Callers get the shared record itself, so a change through the reference is seen by later
// callers; copy it to edit privately.
TRenderOptions& GetRenderOptions(int kind)
{
  static TRenderOptions wave;
  static TRenderOptions montage;
  static TRenderOptions other;
  switch (kind) {
  case kRenderContextWave:
    return wave;
  case kRenderContextMontage:
    return montage;
  default:
    return other;
  }
}

const char* RenderContextSection(int kind)
{
  switch (kind) {
  case kRenderContextWave:
    return "wave";
  case kRenderContextMontage:
    return "montage";
  default:
    return "kedu";
  }
}

void ApplyResultPlacement(TRenderOptions& options)
{
  // Not opening the result is not enough for an empty placement: the result must also be in place
  // or go to a specified file. With openResult and useSpecifiedFile both off and inPlace off, the
  // result still gets a placement from the branches below.
  if (!options.openResult && !options.reopenCueSheet && (options.inPlace || options.useSpecifiedFile)) {
    options.placement = TFilePlacement();
  } else if (!options.openInNewFileGroup || options.inPlace) {
    options.placement = TFilePlacement::DefaultValid();
  } else {
    const TFileGroup* empty = TProject::Instance().FindAnyEmptyFileGroup();
    // An empty group is reused by its key; a fresh id is made only when the project has none.
    options.placement = TFilePlacement::SmartNewFileGroup(empty ? empty->key : QUuid::createUuid());
  }
}
