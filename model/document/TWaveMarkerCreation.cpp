// Creating markers in an audio file: one marker at a position, a start and
// an end marker around the selection.
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveMarkerCommands.h"
#include "model/document/WaveMarkerHooks.h"

#include <QCoreApplication>

namespace {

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

TMarker* CreateWaveMarkerAt(TWave& document, frame_t position, qint32 type, QObject* control,
                            const QString& name, const QString& comment)
{
  // The commands refuse a busy document with its reason before they come here.
  if (!TWaveProcessRules::IsNotBeingProcessed(document))
    return nullptr;
  if (position < 0)
    position = document.GetContextPosition();
  if (control)
    position = g_waveMarkerHook->AdjustNewMarkerPosition(control, document, position, type);
  TMarkerSequence& markers = *document.GetMarkerSequence();
  int index = -1;
  markers.FindAt(position, -1, &index);
  for (int i = index; i >= 0 && i < markers.Count() && markers.At(i)->GetPosition() == position; ++i)
    if (!CanShareMarkerPosition(markers.At(i)->GetType(), type))
      return nullptr;

  TWaveUndoScope scope(document, TWaveUndoMemento::kMarkerPart,
                       QCoreApplication::translate("Audio", "New Marker"), 0, false,
                       TWaveProcessRules::IsNotBeingProcessed(document));
  const qint32 flags =
      type == kMarkerCdTrackEnd || type == kMarkerCdTrackSplice || type == kMarkerCdTrackIndex
          ? kMarkerNewCdMark
          : 0;
  auto made = std::make_unique<TMarker>(name, comment, position, type, flags, 0);
  TMarker* marker = made.get();
  const bool listed = markers.AddMarker(&document, std::move(made), 1) & TMarkerSequence::kMarkerInserted;
  if (listed)
    markers.SelectMarker(marker, true, false);
  markers.ShowMarkerType(type, true);
  if (scope.Commit()) {
    markers.UpdateModifiedFlag(&document);
    document.NotifyViewsAfterEdit(false);
  }
  return listed && markers.Contains(marker) ? marker : nullptr;
}

TMarker* TWave::CreateMarker(qint32 type, const QString& name, frame_t position)
{
  QObject* control = g_waveMarkerHook->GetFocusedWaveControl();
  if (!control)
    return nullptr;
  return CreateWaveMarkerAt(*this, position, type, control, name, QString());
}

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
    TFrameRange range = GetSelection();
    if (startType == kMarkerCdTrackStart) {
      if (TResult<qint32> added = m_markers.AddCdTrackMarkers(this, range, startName, endName, true); !added)
        refusal = cdFlag ? std::move(added).Error() : TError{};
    } else {
      m_markers.InsertSorted(
          std::make_unique<TMarker>(startName, QString(), range.first, startType, kMarkerSelected, 0));
      m_markers.InsertSorted(
          std::make_unique<TMarker>(endName, QString(), range.last + 1, endType, kMarkerSelected, 0));
      m_markers.Validate(this, true, 1, 0);
      m_markers.RebuildRanges();
    }
    MarkersChanged(-1);
  }
  m_markers.ShowMarkerType(startType);
  m_markers.ShowMarkerType(endType);
  NotifyViews(0);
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
  return document.CreateMarkerPair(startType, PartnerMarkerType(startType),
                                   g_waveMarkerHook->NextMarkerName(startType),
                                   g_waveMarkerHook->NextEndMarkerName(startType), true);
}
