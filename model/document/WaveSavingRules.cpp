/*
 * Holds the decisions around saving an audio file: titles and captions, the extension of the
 * target, and which kind of save applies. The functions keep no state and work only on the facts
 * and names passed in, so the caller has to gather those first and carry out the answer itself.
 */
#include "model/document/WaveSavingRules.h"
#include "framework/appkit/TFileWritingOptions.h"

#include "foundation/core/TextHelpers.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

} // namespace

QString CommonTitleBeginning(const QStringList& titles)
{
  if (titles.isEmpty())
    return {};
  QString common = titles.first();
  for (const QString& title : titles) {
    int n = 0;
    // Stops at the shorter title or the first difference: "Song L" and "Song R" leave "Song " with
    // its trailing space.
    while (n < common.size() && n < title.size() && common[n] == title[n])
      ++n;
    common.truncate(n);
  }
  return common;
}

QString PairTitle(const QString& left, const QString& right)
{
  return left + QStringLiteral(" | ") + right;
}

QString DecodedTitleSuffix()
{
  return Tr(" [Decoded]");
}

QString SaveQueryMessage(bool markersOnly, const QString& decoratedName)
{
  const QString text = markersOnly ? Tr("%1\nThe markers in this Audio File have been modified. Do you want "
                                        "to save the changes before "
                                        "closing it?")
                                   : Tr("%1\nDo you want to save this Audio File before closing it?");
  return text.arg(NicelyQuoted(decoratedName));
}

bool CanSaveMarkersAlone(const TMarkersOnlySaveFacts& facts)
{
  // One fact against it is enough to require a whole save, for instance a loop marker or markers
  // that go into the RIFF file.
  return !facts.forceWholeSave && !facts.hasLoopFlag && facts.audioUnchanged && facts.markersModified &&
         !facts.hasLoopMarkers && !facts.markersGoIntoRiff && facts.hasFileName;
}

void ConformSaveExtension(TFileName& name, const QString& defaultExtension, const QString* writeExtensions)
{
  if (defaultExtension.isEmpty())
    return;
  // Without a list the default extension is forced. With "wav|w64;aif" the three parts are
  // compared case-sensitively, and a name that already has one of them is left alone.
  if (writeExtensions) {
    static const QRegularExpression separators(QStringLiteral("[|;]"));
    const QStringList list = writeExtensions->split(separators, Qt::SkipEmptyParts);
    if (list.contains(name.GetExtension()))
      return;
  }
  name.SetExtension(defaultExtension);
}

QString SaveAsCaption(bool savingSelection, int channel, const QString& documentTitle)
{
  // A selection takes precedence over the channel in the caption.
  if (savingSelection)
    return Tr("Save selection as...");
  if (channel == 2)
    return Tr("Save RIGHT channel as...");
  if (channel == 1)
    return Tr("Save LEFT channel as...");
  return Tr("Save %1 as").arg(documentTitle);
}

QString FileTitleForSaving(const TFileName& baseName, int modeKind, const TFileWritingOptions* writingOptions,
                           const TFileNameFilterSet& filters)
{
  TFileName title(baseName.GetTitleQ(true));
  // The encoder matters only for mode kind 7 with options present.
  if (modeKind == 7 && writingOptions) {
    if (writingOptions->IsMp3Encoder())
      title.SetExtension(QStringLiteral("mp3"));
    else if (writingOptions->IsMp2Encoder())
      title.SetExtension(QStringLiteral("mp2"));
  }
  // Checked after the encoder's choice, so "mp3" survives only if the filter set knows it;
  // otherwise the title ends in "wav".
  if (!title.IsEmpty() && !filters.ExistExtension(title.GetExtension()))
    title.SetExtension(QStringLiteral("wav"));
  return title.qString();
}

EWaveSaveCase ChooseWaveSaveCase(const TWaveSaveFacts& facts)
{
  const bool oneChannel = facts.channelSelection == 1 || facts.channelSelection == 2;
  if (facts.registeredFormat) {
    // Comes before all other cases, so nothing is written at a resolution that the format does not
    // support.
    if (facts.bitsUnsupported)
      return EWaveSaveCase::kUnsupportedResolution;
    // Only a save under the document's name goes back into its own files;
    // any other save writes the destination.
    if (facts.fileCount == 2 && facts.inPlaceAtPresetBits && facts.saveMode == 1)
      return facts.inPlaceAtDocumentBits ? EWaveSaveCase::kChangedChannelsInPlace
                                         : EWaveSaveCase::kNothingToWrite;
    // The channel selection plays no part for a registered format.
    return facts.inPlaceAtPresetBits ? EWaveSaveCase::kWholeDocument : EWaveSaveCase::kEncode;
  }
  if (facts.fileCount == 2) {
    if (facts.saveMode == 1)
      return EWaveSaveCase::kChangedChannelsInPlace;
    if (oneChannel)
      return EWaveSaveCase::kOneChannel;
    // With two files, a selection other than 0, 1 or 2 is refused, while a document with another
    // file count is written whole for the same value.
    return facts.channelSelection == 0 ? EWaveSaveCase::kWholeDocument : EWaveSaveCase::kRefused;
  }
  return oneChannel ? EWaveSaveCase::kOneChannel : EWaveSaveCase::kWholeDocument;
}
