/*
 * Stores a montage as tagged sections and brings it back, including the questions about media and
 * plug-ins that cannot be found. A save writes the body under "am" and the zoom under "ui", then
 * updates the marks that IsMontageModified compares. Reading checks the header, restores the body,
 * and if something is missing asks the user and restores a second time into a fresh montage with
 * the answers kept in the shared reading context. Values are matched by tag, so the writing and
 * restoring functions must change together. Restoring also depends on its order: media come before
 * clips, and clips and tracks before the steps that tie them together.
 */
#include "model/montage/TMontageFile.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TException.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/IInteraction.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/audio/TSamplePattern.h"
#include "model/medialinks/MissingMediaFilesRequest.h"
#include "model/medialinks/TMediaFileLink.h"
#include "model/montage/MissingPluginsRequest.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageInsertionHelpers.h"
#include "model/montage/MontageListSections.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageViewSnapshotList.h"
#include "model/montage/TMediaReference.h"
#include "model/montage/TMontageReadingContext.h"
#include "model/montage/TMontageViewDelayedMemento.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>
#include <QScopeGuard>
#include <QUuid>

// The dialogs this file asks for.
const TSettingsRequestType<TMissingMediaFilesRequest>
    kMissingMediaFilesRequestType("model/montage: missing media files");
const TSettingsRequestType<TMissingPluginsRequest>
    kMissingPluginsRequestType("model/montage: missing plug-ins");

namespace {

// A clip read on a track the file does not have would be drawn nowhere yet
// stretch the montage and play: it goes to the nearest track there is, and
// a montage of clips without tracks gets one.
void KeepClipsOnTracks(TMontage& montage)
{
  // Without clips there is nothing to place, so a montage may stay without tracks.
  if (montage.Clips().IsEmpty())
    return;
  // Besides giving the clips a home, this keeps the upper bound below from becoming -1, for which
  // std::clamp is undefined.
  if (montage.GetTrackCount() == 0)
    montage.CreateTrack(0, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  const int last = montage.GetTrackCount() - 1;
  // With three tracks the last index is 2, so a clip read on track 7 moves to 2 and one on -1
  // moves to 0.
  for (TClip* clip : montage.Clips())
    clip->SetTrackIndex(std::clamp(clip->GetTrackIndex(), 0, last));
}

// A body without its sample pattern is read as the stored pattern's
// defaults: stereo, 16-bit, 44.1 kHz.
constexpr qint32 kStoredPatternFormat = 0x8105;
// The rates a stored montage may have.
constexpr qint32 kLowestStoredRate = 1000;
// Both limits belong to the range: RestoreState replaces the pattern only for rates below 1000 or
// above 768000.
constexpr qint32 kHighestStoredRate = 768000;
constexpr qint32 kStoredPatternRate = 44100;

const char* const kOlderHeaders[] = {"SonmiraAudioMontage6", "Sonmira Audio Montage 1.000a"};

QString Tr(const char* text)
{
  return QCoreApplication::translate("Montage", text);
}

TError NotAMontage(const TFileName& file)
{
  TError error;
  error.text = Tr("This is not a valid Audio Montage file:\n\n%1").arg(file.qString());
  return error;
}

// What the user is told of a file of an earlier version, which opens
// converted.
TNotice OlderFileNotice()
{
  TNotice notice;
  notice.text = Tr("This Audio Montage was created <b>under Windows</b> by an earlier version of $APP_NAME$. "
                   "This might lead to compatibility issues.");
  notice.details =
      Tr("For best compatibility, make sure, using the old $APP_NAME$, that audio files are located in the "
         "same folder as the montage (or in a child folder), and that only ASCII characters are used for the "
         "names.\n\nMoreover, you may have to reassign the plug-ins (from this version of $APP_NAME$).");
  notice.optionKey = QStringLiteral("OpenOldMontage1");
  return notice;
}

// The whole header must match, letter case included; a header that is neither older nor current
// makes ReadMontageFile refuse the file.
bool IsOlderHeader(const QString& header)
{
  for (const char* older : kOlderHeaders)
    if (header == QLatin1String(older))
      return true;
  return false;
}

} // namespace

// --- the body -------------------------------------------------------------------

void TMontage::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  Write(stream, "sp");
  stream.SetValue(qint32(2), "plt"); // whatever an older file said
  stream.SetValue(qint64(m_properties.modificationTime), "tlm");
  stream.SetValue(m_properties.uniqueId, "uid");
  // Only a montage with an owner document stores this name, and RestoreState looks for it under
  // the same condition.
  if (m_ownerDocument)
    stream.SetValue(GetFileLessName(), "bfn");
  stream.SetValue(m_properties.dataFolder, "ip3");
  // Entries no clip uses are not written.
  std::vector<const TUsedMediaFile*> used;
  // The used entries are collected first because the list needs their count and unbroken slot
  // numbers: of entries A, B and C with B unused, A is written as slot 0 and C as slot 1.
  for (const auto& entry : m_usedFiles)
    if (m_usedFiles.UsesMediaReference(*entry))
      used.push_back(entry.get());
  WriteSlotList(stream, "ss", 0, int(used.size()),
                [&](int i) { used[size_t(i)]->WriteState(stream, *this, "E", i); });
  m_clips.WriteState(stream, nullptr, "ac", 0);
  WriteSlotList(m_tracks, stream, "Tracks:tr", 0);
  m_output.WriteState(stream, "Mtr", 0);
  // The temporary markers are removed from a copy, so they stay out of the file but remain in the
  // open montage.
  TMarkerSequence markers(m_markers);
  markers.DeleteMarkers(MarkerTypeBit(kMarkerTemporary));
  markers.Write(stream, "ma");
  static const char* const kFadeTags[] = {"dfi", "xfi", "dfo", "xfo"};
  for (int which = 0; which < 4; ++which)
    m_defaultFades[which].WriteState(stream, kFadeTags[which]);
  TAudioObject::WriteState(stream, "ao");
  m_timeFormat.WriteState(stream, "tru");
  stream.SetValue(m_properties.notes, "not");
  WriteViewMementoSection(*this, stream);
  WriteViewSnapshotList(*this, stream);
  m_options.Write(stream);
  // Sections follow the values of theirs in the stored form, so the CD
  // wizard's section, listed among the options, is written after them.
  m_cd.wizardSettings.WriteState(stream, "cws");
  // With no active clip the tag is left out, and RestoreState then looks for id 0.
  if (m_activeClip)
    stream.SetValue(m_activeClip->GetId(), "fci");
  stream.SetValue(m_cd.cdTextEnabled, "bcd");
  m_cd.album.WriteState(stream, "cdt", 0);
  stream.SetValue(m_properties.masterGainPosition, "gpm");
  WriteSlotList(stream, "csv", 0, int(m_cd.exportEntries.size()),
                [&](int i) { m_cd.exportEntries[size_t(i)].WriteState(stream, "E", i); });
  stream.SetValue(m_properties.useOwnOutputFormat, "uaf");
  m_properties.outputFormat.WriteState(stream, "paf", 0);
}

bool TMontage::RestoreState(TTaggedInputStream& stream, TMontageReadingContext& context, const char* tag,
                            int index)
{
  // Held until the function returns, so a thread that takes the same mutex does not meet a
  // half-restored montage.
  QMutexLocker lock(GetMutex());
  TTaggedSectionScope section(stream, tag, index);
  // Nothing has been changed yet at this point; ReadMontageFile turns this false into the message
  // that the file is no montage.
  if (!section.Exists())
    return false;
  m_properties.platformCode = stream.GetValue(0, "plt");
  // Must be set before the media, clips, tracks and output are read, since they receive this
  // context.
  context.pluginDataVersion = m_properties.platformCode;
  m_properties.modificationTime = stream.GetValue(qint64(m_properties.modificationTime), "tlm");
  m_properties.uniqueId = stream.GetValue(QString(), "uid");
  // An empty or missing id is replaced by a new one, so a restored montage has an id. Until it is
  // saved, each read of such a file gives a different one.
  if (m_properties.uniqueId.isEmpty())
    m_properties.uniqueId = QUuid::createUuid().toString(QUuid::WithBraces);
  if (m_ownerDocument) {
    const QString name = stream.GetValue(GetFileLessName(), "bfn");
    if (!name.isEmpty())
      SetAsFileLess(name);
  }
  m_properties.dataFolder = DataFolderName(stream.GetValue(m_properties.dataFolder, "ip3"));
  // A rate no audio has (0 Hz, negative, past any device's) is read as a
  // missing pattern: the extent, the fades and the streams divide by it.
  if (!Read(stream, "sp") || GetSampleRate() < kLowestStoredRate || GetSampleRate() > kHighestStoredRate)
    SetAudioProperties(TSamplePattern(kStoredPatternFormat, 2, true, kStoredPatternRate)); // never 0 Hz
  // Has to follow the check of the pattern, because it is built from the rate that was accepted;
  // the stored format under "tru" is read over it later.
  m_timeFormat = TTimeFormat(GetSampleRate());
  {
    // A failure in the middle gives every medium read so far back.
    const auto release = OnThrow([this] { m_usedFiles.ReleaseAll(); });
    (void)ReadSlotList(stream, "ss", 0, [&](int i) { // a montage without files has no list
      auto entry = std::make_unique<TUsedMediaFile>();
      if (!entry->RestoreState(stream, &context, "E", i))
        return false;
      m_usedFiles.InsertRead(std::move(entry));
      return true;
    });
    // Entries for the same medium are joined before any clip is read. The resulting pairs of ids
    // stay in m_mediaIdRemap while the rest of the body is restored and are dropped near its end.
    const QList<QPair<int, int>> pairs = m_usedFiles.MergeDuplicateMediaReferences();
    if (!pairs.isEmpty())
      m_mediaIdRemap = std::make_unique<QList<QPair<int, int>>>(pairs);
  }
  InvalidateSelection();
  m_clips.RestoreState(stream, &context, "ac", 0);
  (void)ReadSlotList(m_tracks, stream, &context, "Tracks:tr", 0); // missing: the montage has no tracks
  m_output.RestoreState(stream, &context, "Mtr", 0);
  // Video tracks from the file become audio tracks. This comes before the routing is updated, so
  // the routing is worked out from the final media types.
  for (const auto& track : m_tracks)
    if (track->GetMediaType() == EMediaType::kVideo) {
      track->SetMediaType(EMediaType::kAudio);
      track->SetHre(1);
    }
  UpdateTrackRouting(*this);
  // Each track's index is set to its position in the list, which is the numbering
  // KeepClipsOnTracks uses when it limits the clips' track indexes.
  for (int i = 0; i < GetTrackCount(); ++i)
    m_tracks[size_t(i)]->SetIndex(i);
  KeepClipsOnTracks(*this);
  m_markers.Read(stream, "ma");
  // Needs both the clips and the markers, so it cannot move above either read.
  ResolveClipMarkers(*this, false, false);
  static const char* const kFadeTags[] = {"dfi", "xfi", "dfo", "xfo"};
  for (int which = 0; which < 4; ++which)
    m_defaultFades[which].RestoreState(stream, false, kFadeTags[which]);
  TAudioObject::RestoreState(stream, "ao");
  m_timeFormat.RestoreState(stream, 0, "tru");
  m_properties.notes = stream.GetValue(m_properties.notes, "not");
  ReadViewMementoSection(*this, stream);
  ReadViewSnapshotList(*this, stream);
  m_options.Read(stream);
  // Reset first, so that a file without the section ends with the defaults and not with settings
  // the object held before.
  m_cd.wizardSettings = TCdWizardSettings();
  (void)m_cd.wizardSettings.RestoreState(stream, "cws"); // none: the CD wizard's defaults
  const int active = stream.GetValue(0, "fci");
  // The clips are already restored, so the id can be looked up. An id that no clip has leaves no
  // active clip, and that is posted.
  m_activeClip = FindClipById(active);
  if (!m_activeClip)
    m_changes.PostNoActiveClip();
  m_cd.cdTextEnabled = stream.GetValue(m_cd.cdTextEnabled, "bcd");
  m_cd.album.RestoreState(stream, "cdt", 0);
  m_properties.masterGainPosition = stream.GetValue(m_properties.masterGainPosition, "gpm");
  m_cd.exportEntries.clear();
  (void)ReadSlotList(stream, "csv", 0, [&](int i) { // none: no entries
    TCdWriteTarget entry;
    if (!entry.RestoreState(stream, "E", i))
      return false;
    m_cd.exportEntries.push_back(std::move(entry));
    return true;
  });
  // Clips whose medium the context lists as ignored are only marked in this loop, which leaves the
  // list intact while it is walked. The range is computed after DropRemovedClips for the same
  // reason of order: it should not count clips that were given up.
  for (TClip* clip : m_clips)
    if (context.ignoredUsedFiles.contains(clip->GetMediaReference().GetId()))
      clip->Marks().markedForRemoval = true;
  m_usedFiles.DropRemovedClips();
  UpdateRangeFromClips();
  m_mediaIdRemap.reset();
  m_properties.useOwnOutputFormat = stream.GetValue(m_properties.useOwnOutputFormat, "uaf");
  (void)m_properties.outputFormat.RestoreState(stream, "paf", 0); // older montages have none
  UpdateSoloFlags(*this);
  return true;
}

void TMontage::WriteViewZoom(TTaggedOutputStream& stream, const char* tag) const
{
  TTaggedSectionScope section(stream, tag);
  stream.SetValue(m_viewZoom.horizontal, "hzv");
  stream.SetValue(m_viewZoom.vertical, "vzv");
  stream.SetValue(m_viewZoom.timeIndex, "itz");
}

// Reads the section that stands beside the body, not inside it. If the section is missing the zoom
// stays untouched and the answer is false; a single missing value keeps its present setting.
bool TMontage::ReadViewZoom(TTaggedInputStream& stream, const char* tag)
{
  TTaggedSectionScope section(stream, tag);
  if (!section.Exists())
    return false;
  m_viewZoom.horizontal = stream.GetValue(m_viewZoom.horizontal, "hzv");
  m_viewZoom.vertical = stream.GetValue(m_viewZoom.vertical, "vzv");
  m_viewZoom.timeIndex = stream.GetValue(m_viewZoom.timeIndex, "itz");
  return true;
}

// --- saving -------------------------------------------------------------------------

TStatus TMontage::Save(const TFileName& file, int saveMode, bool closing)
{
  // A counter and not a flag, so a save started within another does not end the outer one's state;
  // the guard lowers it on every way out, early returns and exceptions included.
  ++m_saveDepth;
  const auto leave = qScopeGuard([this] { --m_saveDepth; });
  if (saveMode == kMontageSaveNothing)
    return {};
  bool keepDate = false;
  // An ordinary save takes over the time of the last edit, if there is one. It must happen before
  // WriteState, which writes modificationTime into the file. A closing save leaves that time
  // alone.
  if (!closing) {
    if (m_properties.lastEditTime)
      m_properties.modificationTime = m_properties.lastEditTime;
  } else {
    const int mode = GetUnmodifiedClosingMode();
    // Reports success without writing. The return comes before the override is reset, so the
    // override stays in force.
    if (mode == kNoWriteOnClosing)
      return {};
    keepDate = mode == kWriteKeepingDate;
  }
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kMontageHeader), file);
  WriteState(stream, "am", 0);
  WriteViewZoom(stream, "ui");
  // Cleared before the file is put in place, so a save that fails below has used up the override
  // as well.
  m_closingModeOverride = -1;
  stream.CloseWriting();
  // No backup is asked for in save modes 2 and 3, or when the montage's flag forbids it.
  const bool backup = !m_flags.noBackupOnSave && saveMode != 2 && saveMode != 3;
  // On failure the function leaves before the marks below are updated, so a modified montage still
  // counts as modified and the user can try another location.
  if (!stream.SaveAs(file, backup, true, keepDate)) {
    TError error;
    error.text = Tr("The file could not be saved. It is write-protected or the disk is full. You could try "
                    "saving it at another location.\n\n\"%1\"")
                     .arg(file.qString());
    return error;
  }
  // Mode 6 writes the file but skips this block, so changes remain unsaved in the montage's own
  // view and its undo history is kept.
  if (saveMode != kMontageSaveNothing && saveMode != 6) {
    // If the history is kept, its last non-trivial operation becomes the saved point. It is
    // cleared only when the setting asks for it and the montage is not playing; the saved point is
    // then 0.
    if (!MontageSettings().clearUndoOnSave || IsBeingPlayed()) {
      m_undoIdAtLastSave = FindLastNonTrivialUndoableOperationId();
    } else {
      CleanupHistory(true);
      m_undoIdAtLastSave = 0;
    }
    SetChangedStatus(false);
    m_changedOutsideUndo = 0;
  }
  m_flags.savedSinceOpening = true;
  return {};
}

// Reaches the same state as a save that clears the history, but writes no file. The undo steps are
// gone afterwards.
void TMontage::MarkUnchanged()
{
  CleanupHistory(true);
  m_undoIdAtLastSave = 0;
  m_changedOutsideUndo = 0;
  SetChangedStatus(false);
}

bool TMontage::IsMontageModified() const
{
  // One sign is enough. If the save was at operation 12, a new operation 13 makes the ids differ,
  // and undoing it makes them equal again; the montage then counts as unmodified only if the other
  // two signs are clear. Undoing past 12 also counts as a change.
  return GetChangedStatus() || m_changedOutsideUndo != 0 ||
         FindLastNonTrivialUndoableOperationId() != m_undoIdAtLastSave;
}

// --- reading a file --------------------------------------------------------------

TResult<std::unique_ptr<TMontage>> ReadMontageFile(const TFileName& file, const TMontageReadOptions& options,
                                                   bool* converted)
{
  // Cleared at the start, so every error return leaves false. The pointer may be null.
  if (converted)
    *converted = false;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, file, TTaggedStream::kNoAutoDelete,
                            TTaggedInputStream::kNoThrow);
  if (!stream.IsValid()) {
    // The stream does not throw, so the cause is sorted out here: a path that is not a regular
    // file, a folder for example, is reported as not existing, and anything else as no montage.
    if (!QFileInfo(file.qString()).isFile()) {
      TError error;
      error.text = Tr("The file \"%1\" does not exist.").arg(file.qString());
      return error;
    }
    return NotAMontage(file);
  }
  const QString header = stream.GetHeaderText();
  const bool older = IsOlderHeader(header);
  if (!older && header != QLatin1String(kMontageHeader))
    return NotAMontage(file);
  // This refusal applies only when messages are shown; with showMessages off, an older file is
  // read and converted even without mayConvert.
  if (older && options.showMessages && !options.mayConvert) {
    TError error;
    error.text = Tr("This Audio Montage needs to be converted by $APP_NAME$. Please open it in the workspace "
                    "before using it.");
    return error;
  }
  // A read that asks nothing is the program's own, and tells nothing either.
  if (older && options.showMessages && !options.askNothing)
    g_interaction->Inform(OlderFileNotice());

  TMediaFileLinkList missingFiles;
  TMontageReadingContext context;
  context.montageFile = file;
  // With askNothing there is no list to collect missing files in, and the loop below ends after
  // its first pass.
  context.missingFiles = options.askNothing ? nullptr : &missingFiles;
  context.askNothing = options.askNothing;
  bool secondPass = false;
  std::unique_ptr<TMontage> montage;
  // The first pass finds out what is missing, and the second repeats the restore from the same
  // stream with the user's answers. There is no third pass: whatever is still missing after the
  // second is accepted.
  for (int pass = 0; pass < 2; ++pass) {
    montage = std::make_unique<TMontage>(nullptr, file, options.openMode);
    // The assignment above destroys the montage of the previous pass, so the context, which lives
    // through both, must be pointed at the new one before restoring.
    context.montage = montage.get();
    try {
      // A header without its body would open as an empty montage at 0 Hz.
      if (!montage->RestoreState(stream, context, "am", 0))
        return NotAMontage(file);
    } catch (const TMontageReadCancelled&) {
      return TError::Cancelled();
    } catch (const TMontageFileInvalid&) {
      return NotAMontage(file);
    } catch (const TException& exception) {
      return TError::FromException(exception);
    }
    if (pass == 1 || options.askNothing || (missingFiles.IsEmpty() && context.missingPlugins.isEmpty()))
      break;
    if (!missingFiles.IsEmpty()) {
      TMissingMediaFilesRequest request(file, missingFiles);
      if (!g_interaction->EditSettings(request))
        return TError::Cancelled();
      // Switches the list from collecting to applying, so the second pass uses the choices made in
      // the dialog.
      missingFiles.SetMode(TMediaFileLinkList::EMode::kApply);
    }
    if (!context.missingPlugins.isEmpty()) {
      TMissingPluginsRequest request(file, context.missingPlugins, context.substitutions);
      if (!g_interaction->EditSettings(request))
        return TError::Cancelled();
      context.substitutionPhase = true;
    }
    secondPass = true;
  }
  montage->UsedFiles().PruneUnusedFiles();
  montage->SetGrouping(MontageSettings().undoGrouping);
  // An audio file open before the montage may have changed length since
  // the montage was saved (AdaptToChangedDocuments marks it changed).
  (void)AdaptToChangedDocuments(*montage, context.pendingDocuments);
  for (TClip* clip : montage->Clips())
    clip->SetWholeFile(false);
  // The zoom lies outside the body, so it is read once, into the montage that is kept, and not in
  // each pass.
  montage->ReadViewZoom(stream, "ui");
  montage->Flags().loaded = true;
  // Replaced media, conversion and other adjustments are not undoable operations, so they are
  // recorded outside the history. Undoing everything therefore does not make such a montage look
  // saved.
  if (secondPass || older || context.modified)
    montage->MarkChangedOutsideUndo();
  // A file opened as itself is the montage's file; a template or a copy
  // opens without one.
  if (options.openMode == kOpenFile && !older)
    montage->SetFileName(file);
  if (older) {
    // An older file keeps its own name on disk: the montage is named after it in the same folder,
    // so the title "Live" gives "Live.v9.mon". This applies in every open mode.
    montage->SetFileName(TFileName(QFileInfo(file.qString()).absolutePath() + QLatin1Char('/') +
                                   file.GetTitleQ(false) + QStringLiteral(".v9.mon")));
    if (converted)
      *converted = true;
  }
  return montage;
}
