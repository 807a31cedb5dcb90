// Delivering a written file: in place of the processed range (one undo
// step), as a document of its own, or copied into a new document.
#include "foundation/core/TException.h"
#include "foundation/core/TResult.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/RenderedRangePlan.h"
#include "model/document/TRenderedAudioDelivery.h"
#include "model/document/TRenderedAudioNotices.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/document/WaveRangeReplacement.h"
#include "model/document/WaveUndoSupport.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr int kAudioDocumentType = 1;

frame_t RangesLength(const QVector<TFrameRange>& ranges)
{
  frame_t length = 0;
  for (const TFrameRange& range : ranges)
    length += range.last - range.first + 1;
  return length;
}

// The insert target's document when it is of another kind than an audio
// file (a montage), else null.
TAudioObject* OtherKindOfTarget(const TInsertTarget& target)
{
  TAudioObject* into = target.GetDocument();
  return into && !qobject_cast<TWave*>(into) ? into : nullptr;
}

// A montage insert target takes the new document and its view comes to the
// front; the placement is then used up, the document is not shown by itself.
void InsertIntoMontage(const TRenderedAudioDelivery& delivery, TWave& document, TFilePlacement& placement)
{
  TAudioObject* into = OtherKindOfTarget(delivery.insertTarget);
  if (!into || !g_renderedDocumentReceiver->InsertRenderedDocument(*into, document, delivery.insertTarget))
    return;
  into->ActivateAnyViewAsync();
  placement = TFilePlacement();
}

// The document, shown at the placement when it is valid; null when the
// windows refused to show it and deleted it.
TWave* ShowIfPlaced(std::unique_ptr<TWave> document, const TFilePlacement& placement, bool bringToFront)
{
  if (!placement.IsValid())
    return document.release();
  const QPointer<TWave> shown = document.release();
  emit TRenderedAudioNotices::Instance().SignalShowDocument(shown, placement, bringToFront);
  return shown;
}

class TDelivery
{
public:
  explicit TDelivery(TRenderedAudioDelivery& delivery)
      : m_d(delivery), m_target(qobject_cast<TWave*>(delivery.target)), m_inPlace(!delivery.notInPlace),
        m_file(delivery.renderedFile), m_markerMode(delivery.markerMode),
        m_takeWrittenFile(TakesWrittenFile(delivery))
  {
    m_d.renderedFile = nullptr;
    m_placement = m_d.placement;
    if (m_placement.IsValid())
      m_placement.Validate(kAudioDocumentType);
    m_expected = m_d.last - m_d.first + 1;
    if (m_inPlace && m_d.sourceRanges)
      m_ranges = *m_d.sourceRanges;
  }

  ~TDelivery()
  {
    // A file that no document took goes once unused.
    if (m_file)
      m_file->DetachFromDocument();
  }

  TWave* Run()
  {
    if (m_inPlace && !m_target)
      throw TException(QCoreApplication::translate("TWave", "The processed document is no longer open."));
    if (m_target)
      m_lengthBefore = m_target->GetLength();
    if (m_inPlace && m_d.undoable && m_target->IsUndoEnabledFor(m_d.name)) {
      m_memento = std::make_unique<TWaveUndoMemento>(
          TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart, m_d.name, m_d.startTime, 0, false);
      TWaveUndoDocument(*m_target).CaptureUndoState(*m_memento, true);
    }
    if (m_d.openResult && !m_takeWrittenFile)
      OpenRendered();
    if (m_inPlace) {
      PlaceAudio(*m_target, m_d.first, m_d.last, m_d.channels);
      return FinishInPlace();
    }
    if (!m_d.openResult || m_takeWrittenFile)
      return OpenAsDocument();
    if (auto* document = qobject_cast<TWave*>(m_d.insertTarget.GetDocument()))
      return InsertRecording(*document);
    return CopyIntoNewDocument();
  }

  // Whether the audio went where it was asked to: placed into a document,
  // inserted as a recording, or a new document that is kept.
  bool Delivered() const { return m_delivered; }

  // After a failure: the target goes back to where it was, without a step.
  void RollBack()
  {
    m_rendered.reset();
    if (m_memento && m_target) {
      // The failure that led here is the one reported.
      (void)ResultOf(QString(), [this] {
        TWaveUndoDocument(*m_target).RestoreUndoState(*m_memento, false);
        m_target->NotifyViewsAfterEdit(true);
      });
    }
    m_memento.reset();
  }

private:
  // A montage refers to the files of its clips by name: it takes a written
  // file that stays as a document of its own, not an untitled copy that no
  // file holds. A temporary file goes with its last use, so it is copied.
  static bool TakesWrittenFile(const TRenderedAudioDelivery& delivery)
  {
    return delivery.notInPlace && OtherKindOfTarget(delivery.insertTarget) && delivery.renderedFile &&
           !delivery.renderedFile->GetDeleteOnClose();
  }

  void OpenRendered()
  {
    if (!m_ranges.isEmpty())
      m_expected = RangesLength(m_ranges);
    if (!m_file)
      throw TException(QCoreApplication::translate("TWave", "The processed audio could not be opened."));
    m_rendered = std::make_unique<TWave>(m_file, m_file->GetFileName().qString(), true);
    m_file = nullptr;
    m_rendered->AddToMenuHistory(false);
    if (m_rendered->GetLength() != m_expected && m_markerMode != 9 && m_inPlace)
      m_markerMode = 0;
  }

  // The rendered audio replaces first ... last of the destination (each
  // source range its share, with a range list in place).
  void PlaceAudio(TWave& destination, frame_t first, frame_t last, quint64 channels)
  {
    if (!m_rendered)
      return;
    const frame_t rendered = m_rendered->GetLength();
    bool stretched = false;
    if (m_inPlace && m_markerMode == 0 && rendered != m_expected)
      stretched = StretchMarkersForRendering(*destination.GetMarkerSequence(), m_ranges, first, last,
                                             m_expected, rendered);
    if (m_inPlace && !m_d.replacements.isEmpty()) {
      for (auto step = m_d.replacements.crbegin(); step != m_d.replacements.crend(); ++step)
        ReplaceSpan(destination, *step, channels);
    } else if (m_ranges.isEmpty()) {
      TWaveRangeProcessing::ReplaceRangeWithWave(destination, first, last, channels, m_rendered.get(), 0);
    } else {
      for (const TRangeReplacement& step : PlanRangeReplacements(m_ranges, m_expected, rendered))
        ReplaceSpan(destination, step, channels);
    }
    if (stretched) {
      TMarkerSequence& markers = *destination.GetMarkerSequence();
      markers.Validate(&destination, true);
      markers.SetChanged(true);
      markers.UpdateModifiedFlag(&destination);
      destination.EmitMarkerUpdate();
    }
    const qint32 rate = m_rendered->GetSampleRate();
    if (destination.GetSampleRate() != rate) {
      destination.SetSampleRate(rate);
      emit destination.SignalUpdatedSampleRate();
      if (destination.IsBeingPlayed())
        destination.StopPlayback();
    }
    destination.MatchChannelLengths(true, true);
    m_placedLength = rendered;
    m_placed = true;
    m_rendered.reset();
  }

  void ReplaceSpan(TWave& destination, const TRangeReplacement& step, quint64 channels)
  {
    std::unique_ptr<TWave> piece(NewWaveFromRange(*m_rendered, QString(), false, step.sourceFirst,
                                                  step.sourceLast,
                                                  TWave::kCopyAllChannels | TWave::kCopyGivenRange, 0));
    TWaveRangeProcessing::ReplaceRangeWithWave(destination, step.targetFirst, step.targetLast, channels,
                                               piece.get(), 0);
  }

  TWave* FinishInPlace()
  {
    TWave& target = *m_target;
    const bool lengthChanged = target.GetLength() != m_lengthBefore;
    m_delivered = m_placed;
    if (!m_placed)
      m_memento.reset(); // nothing changed: no step
    if (m_memento) {
      if (!m_d.useMasterSection && target.SetUseMasterSection(false))
        m_memento->SetMasterSectionState(TWaveUndoMemento::kUsedMasterSection);
      target.AddToUndoList(std::move(m_memento));
    } else if (!m_d.useMasterSection) {
      target.SetUseMasterSection(false);
    }
    if (m_d.selectResult && target.HasSelection() && m_ranges.isEmpty() && m_d.replacements.isEmpty())
      target.SetSelection(m_d.first, m_d.first + m_placedLength - 1, m_d.channels, false, true);
    target.NotifyViewsAfterEdit(true);
    TWaveUndoDocument(target).OnEditStepRecorded(TWaveUndoMemento::kAudioPart, lengthChanged);
    return &target;
  }

  // The written file becomes a document of its own.
  TWave* OpenAsDocument()
  {
    if (!m_file)
      throw TException(QCoreApplication::translate("TWave", "The processed audio could not be opened."));
    TAudioFile* file = m_file;
    m_file = nullptr;
    std::unique_ptr<TWave> document(
        OpenWave(file, file->GetFileName().qString(), std::move(m_d.markers), true, false));
    TWaveMarkerFiles::ApplySamplerInfo(*document, file->GetSamplerInfo(), m_d.first);
    // The montage's clip names the file the document stands for.
    if (m_takeWrittenFile)
      document->SetFileName(file->GetFileName());
    const frame_t length = document->GetLength();
    if (m_target && m_markerMode == 0 && length != m_expected) {
      TMarkerSequence& markers = *document->GetMarkerSequence();
      markers.StretchPositions(0, m_expected, length);
      markers.Validate(document.get(), true);
      markers.SetChanged(true);
    }
    return Present(std::move(document), false);
  }

  // The rendered audio is pasted into the insert target's document as one
  // undo step; no document results.
  TWave* InsertRecording(TWave& document)
  {
    TWave& rendered = *m_rendered;
    const frame_t length = rendered.GetLength();
    const bool mark = m_d.insertTarget.HasFlag(TInsertTarget::kMarkInsertedAudio);
    if (mark) {
      TMarkerSequence& markers = *rendered.GetMarkerSequence();
      markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), 0, kMarkerRegionStart));
      markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), length, kMarkerRegionEnd));
      markers.RebuildRanges();
    }
    const frame_t position =
        m_d.insertTarget.GetPosition() >= 0 ? m_d.insertTarget.GetPosition() : document.GetCursor();
    // A refused insertion fails the delivery, which puts everything back.
    if (TStatus inserted = TWavePaste::PasteAudio(
            document, position, document.GetChannelMask(), mark ? 0 : TWavePaste::kPasteNoSourceMarkers,
            rendered, 0, length - 1, rendered.GetChannelMask(), true, true, true, false,
            QCoreApplication::translate("TWave", "Insert recording"));
        !inserted)
      inserted.Error().Throw();
    document.ActivateAnyViewAsync();
    if (m_d.insertTarget.HasFlag(TInsertTarget::kMoveCursorAfterInsertion))
      document.MoveCursor(position + length + m_d.insertTarget.GetCursorOffset(), true);
    m_rendered.reset();
    m_placement = TFilePlacement();
    m_delivered = true;
    return nullptr;
  }

  // The rendered audio is copied into a new empty document.
  TWave* CopyIntoNewDocument()
  {
    TSamplePattern pattern = m_target ? m_target->GetSamplePattern() : m_rendered->GetSamplePattern();
    if (m_target) {
      pattern.SetSampleRate(m_rendered->GetSampleRate());
      pattern.ChannelSet().SetChannelCount(m_rendered->GetChannelCount());
    }
    std::unique_ptr<TWave> document(NewWaveFromPattern(pattern, QString()));
    document->SetChangedStatus(true);
    TWaveMarkerFiles::ApplySamplerInfo(*document, m_rendered->GetSamplerInfo(), m_d.first);
    if (!m_d.originator.isNull())
      document->SetOriginatorId(m_d.originator);
    PlaceAudio(*document, 0, -1, document->GetChannelMask());

    if (m_d.markers) {
      TWaveMarkerSequence& saved = document->SaveState().markers;
      saved = *m_d.markers;
      if (m_target && m_markerMode == 0 && document->GetLength() != m_expected) {
        saved.StretchPositions(0, m_expected, document->GetLength());
        saved.Validate(document.get(), true);
      }
      *document->GetMarkerSequence() = saved;
      document->GetMarkerSequence()->Validate(document.get(), true);
    }
    // The user waited for a copy shown in the project.
    return Present(std::move(document), true);
  }

  TWave* Present(std::unique_ptr<TWave> document, bool bringToFront)
  {
    InsertIntoMontage(m_d, *document, m_placement);
    TWave* presented = ShowIfPlaced(std::move(document), m_placement, bringToFront);
    if (!presented)
      return nullptr;
    if (!m_d.useMasterSection)
      presented->SetUseMasterSection(false);
    m_delivered = true;
    return presented;
  }

  TRenderedAudioDelivery& m_d;
  TWave* m_target;
  bool m_inPlace;
  TAudioFile* m_file;
  int m_markerMode;
  bool m_takeWrittenFile;
  TFilePlacement m_placement;
  frame_t m_expected = 0;
  frame_t m_placedLength = 0;
  frame_t m_lengthBefore = 0;
  bool m_placed = false;
  bool m_delivered = false;
  QVector<TFrameRange> m_ranges;
  std::unique_ptr<TWaveUndoMemento> m_memento;
  std::unique_ptr<TWave> m_rendered;
};

} // namespace

bool IRenderedDocumentReceiver::InsertRenderedDocument(TAudioObject&, TWave&, const TInsertTarget&)
{
  return false;
}

TProvidedService<IRenderedDocumentReceiver>
    g_renderedDocumentReceiver("model/document: rendered document receiver");

void TWaveRangeProcessing::ReplaceRangeWithWave(TWave& document, frame_t first, frame_t last,
                                                quint64 channels, TWave* source, frame_t cut)
{
  if (source)
    ReplaceWaveRange(document, first, last, channels, *source, cut);
}

TResult<TWave*> TWaveRangeProcessing::DeliverRenderedAudio(TRenderedAudioDelivery& delivery)
{
  delivery.delivered = false;
  // Named for the user by the document it goes into, else by the written file.
  const auto* target = qobject_cast<const TWave*>(delivery.target);
  const QString name = target && !target->GetFileName().IsEmpty() ? target->GetFileName().qString()
                       : delivery.renderedFile ? delivery.renderedFile->GetFileName().qString()
                                               : delivery.name;
  TDelivery run(delivery);
  TResult<TWave*> result = ResultOf(
      QCoreApplication::translate("TWave", "The processed audio could not be put into \"%1\".").arg(name),
      [&] { return run.Run(); });
  if (result)
    delivery.delivered = run.Delivered();
  else
    run.RollBack();
  delivery.markers.reset();
  return result;
}
