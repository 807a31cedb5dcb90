// Creating markers in an audio file: one marker at a position, a start and
// an end marker around the selection.
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/NewMarkerNames.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/TWaveZeroCrossing.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveMarkerCommands.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Names the undo step after the start marker's type. Types not listed, the CD track start among
// them, give an empty name.
QString PairStepName(qint32 startType)
{
  switch (startType) {
  case kMarkerLoopStart:
    return QCoreApplication::translate("TWave", "New Loop markers");
  case kMarkerExclusionStart:
    return QCoreApplication::translate("TWave", "New Exclusion markers");
  case kMarkerRegionStart:
    return QCoreApplication::translate("TWave", "New Region markers");
  case kMarkerErrorStart:
    return QCoreApplication::translate("TWave", "New Error markers");
  case kMarkerCorrectionStart:
    return QCoreApplication::translate("TWave", "New Correction markers");
  default:
    return QString();
  }
}

} // namespace

// Turns a wanted position into the one a new marker takes. A negative position stands for the
// context position; the result is then kept within 0 and the length. In a document of 1000 frames,
// 1200 becomes 1000, which is allowed because an end marker stands one frame after the last frame
// it covers. Snapping comes last and only for loop, exclusion and region markers; starts and ends
// pass opposite flags.
frame_t PlaceNewMarker(const TWave& document, qint32 type, frame_t position)
{
  if (position < 0)
    position = document.GetContextPosition();
  position = std::clamp<frame_t>(position, 0, document.GetLength());
  if (!WaveEditorPreferences().snapToZeroCrossing)
    return position;
  const quint64 all = document.GetChannelMask();
  switch (type) {
  case kMarkerLoopStart:
  case kMarkerExclusionStart:
  case kMarkerRegionStart:
    return TWaveZeroCrossing::SnapToZeroCrossing(document, position, all, true);
  case kMarkerLoopEnd:
  case kMarkerExclusionEnd:
  case kMarkerRegionEnd:
    return TWaveZeroCrossing::SnapToZeroCrossing(document, position, all, false);
  default:
    return position;
  }
}

// Adds one marker as an undo step and selects it alone. Null means that the document was busy, the
// position was refused or the marker did not stay in the list.
TMarker* CreateWaveMarkerAt(TWave& document, frame_t position, qint32 type, const QString& name,
                            const QString& comment)
{
  // The commands refuse a busy document with its reason before they come here.
  if (!TWaveProcessRules::IsNotBeingProcessed(document))
    return nullptr;
  if (position < 0)
    position = document.GetContextPosition();
  TMarkerSequence& markers = *document.GetMarkerSequence();
  if (!markers.CheckNewMarkerPosition(position, type))
    return nullptr;

  // Opened after the checks, so a refused marker starts no undo step, and before the list is
  // touched, so the step covers the whole change.
  TWaveUndoScope scope(document, TWaveUndoMemento::kMarkerPart,
                       QCoreApplication::translate("Audio", "New Marker"), 0, false,
                       TWaveProcessRules::IsNotBeingProcessed(document));
  const qint32 flags =
      type == kMarkerCdTrackEnd || type == kMarkerCdTrackSplice || type == kMarkerCdTrackIndex
          ? kMarkerNewCdMark
          : 0;
  auto made = std::make_unique<TMarker>(name, comment, position, type, flags, 0);
  // The plain pointer is taken before ownership moves to the list; it is used below only once the
  // list reports the marker as inserted.
  TMarker* marker = made.get();
  const bool listed = markers.AddMarker(&document, std::move(made), 1) & TMarkerSequence::kMarkerInserted;
  if (listed)
    markers.SelectMarker(marker, true, false);
  markers.ShowMarkerType(type, true);
  if (scope.Commit()) {
    markers.UpdateModifiedFlag(&document);
    document.NotifyViewsAfterEdit(false);
  }
  // The list is asked once more after the commit, so that the caller doesn't receive a pointer to
  // a marker that is no longer there.
  return listed && markers.Contains(marker) ? marker : nullptr;
}

TResult<TMarker*> TWave::CreateMarker(qint32 type, const QString& name, frame_t position)
{
  // The check below must use the placed position, since snapping can move the marker onto or away
  // from a neighbour.
  const frame_t placed = PlaceNewMarker(*this, type, position);
  // A marker there that the new one may not stand beside is the refusal's reason.
  if (TStatus free = m_markers.CheckNewMarkerPosition(placed, type); !free)
    return std::move(free).Error();
  if (TMarker* marker = CreateWaveMarkerAt(*this, placed, type, name, QString()))
    return marker;
  // The position was free, so the creation failed for another reason, and the error carries no
  // text.
  return TError{};
}

// Places a start and an end marker around the selection in one undo step. Without a selection
// nothing is done and an empty error is returned.
TStatus TWave::CreateMarkerPair(qint32 startType, qint32 endType, const QString& startName,
                                const QString& endName, bool cdFlag)
{
  if (!HasSelection())
    return TError{};
  TWaveUndoScope scope(*this, TWaveUndoMemento::kMarkerPart, PairStepName(startType));
  // A refused CD track changes no marker; the views are still brought up to date.
  std::optional<TError> refusal;
  if (HasSelection()) {
    if (m_markers.ClearSelection())
      emit SignalMarkerSelection();
    // A local copy: the CD track call may rewrite the range it is given.
    TFrameRange range = GetSelection();
    if (startType == kMarkerCdTrackStart) {
      // With cdFlag the caller gets the list's reason for a refusal, without it only an empty
      // error.
      if (TResult<qint32> added = m_markers.AddCdTrackMarkers(this, range, startName, endName, true); !added)
        refusal = cdFlag ? std::move(added).Error() : TError{};
    } else {
      m_markers.InsertSorted(
          std::make_unique<TMarker>(startName, QString(), range.first, startType, kMarkerSelected, 0));
      // The end marker stands one frame after the selection: frames 100 to 199 give markers at 100
      // and 200.
      m_markers.InsertSorted(
          std::make_unique<TMarker>(endName, QString(), range.last + 1, endType, kMarkerSelected, 0));
      // Runs after both insertions, so that validation sees the complete pair and not a start
      // without its end. The ranges are rebuilt from the validated list.
      m_markers.Validate(this, true, 1, 0);
      m_markers.RebuildRanges();
    }
    MarkersChanged(-1);
  }
  m_markers.ShowMarkerType(startType);
  m_markers.ShowMarkerType(endType);
  NotifyViews(0);
  // The scope is committed on a refusal too; the refusal is returned only afterwards, ahead of a
  // failed commit.
  const bool committed = scope.Commit();
  if (refusal)
    return *refusal;
  if (!committed)
    return TError{};
  m_markers.SetModified(true);
  m_markers.UpdateModifiedFlag(this);
  return {};
}

TStatus CreateMarkerPairFromSelection(TWave& document, qint32 startType)
{
  return document.CreateMarkerPair(startType, PartnerMarkerType(startType), NextMarkerName(startType),
                                   NextEndMarkerName(startType), true);
}
