#pragma once
// One undo step of an audio-file document: the state an edit replaced. It
// holds what the edit changed in the segment lists (or a shared whole list),
// never audio, so capturing costs almost nothing and a step's size does not
// grow with the document's history.
// Cursor, selection, channel mask and the view snapshots are restored with
// the step but never compared, so an edit that only moves them makes no step.
#include "foundation/core/TUndoMemento.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWaveChannelStep.h"
#include "model/document/TWaveChannels.h"
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>

#include <chrono>
#include <memory>

class IWaveViewSnapshot;
class TAudioFile;

// The audio part of a captured document state.
struct TWaveAudioState
{
  // What the edits changed in the channels since the capture; the channels
  // then are the ones the step ends in. Holds the changes once settled.
  std::unique_ptr<TWaveChannelStep> step;
  // Or the whole list. None of either when capturing ran out of memory: the
  // step then always differs.
  TSharedWaveChannels channels;
  TSamplePattern pattern;
  // The document's own physical files; kept in use by the segments.
  TAudioFile* mainFile = nullptr;
  TAudioFile* secondFile = nullptr;
  quint64 channelMask = 0;
  frame_t cursor = 0;
  frame_t selectionStart = 0;
  frame_t selectionEnd = -1;
  frame_t length = 0;
};

class TWaveUndoMemento : public TUndoMemento
{
public:
  enum EParts : quint32
  {
    kAudioPart = 0x1,
    kMarkerPart = 0x2,
    // The file-type record's metadata blob and its processing options.
    kMetaDataPart = 0x4,
  };
  // Whether the document used the master section when the step was made.
  enum EMasterSectionState : qint32
  {
    kUsedMasterSection = 0,
    kBypassedMasterSection = 2,
    kMasterSectionNotRecorded = 5,
  };

  // Made now, or at the time of day given.
  TWaveUndoMemento(quint32 parts, const QString& name, int operationId, bool quiet);
  TWaveUndoMemento(quint32 parts, const QString& name, const QTime& time, int operationId, bool quiet);
  ~TWaveUndoMemento() override;

  quint32 GetParts() const { return m_parts; }
  bool HasAudioPart() const { return (m_parts & kAudioPart) != 0; }
  bool HasMarkerPart() const { return (m_parts & kMarkerPart) != 0; }
  bool HasMetaDataPart() const { return (m_parts & kMetaDataPart) != 0; }

  TWaveAudioState& Audio() { return m_audio; }
  const TWaveAudioState& Audio() const { return m_audio; }

  // A copy of the document's markers; on memory exhaustion the memento keeps
  // none, which counts as a difference.
  void CaptureMarkers(const TMarkerSequence& markers);
  const TWaveMarkerSequence* GetMarkers() const { return m_markers.get(); }

  // The metadata blob and options of the document's file-type record.
  void CaptureMetaData(const QByteArray& blob, const TMetaDataProcessOptions& options);
  const QByteArray& GetMetaData() const { return m_metaData; }
  const TMetaDataProcessOptions& GetMetaDataOptions() const { return m_metaDataOptions; }

  // The view state before the step (shown again when it is undone) and
  // the one to show when it is redone; either may be none.
  const IWaveViewSnapshot* GetUndoViewSnapshot() const { return m_undoView.get(); }
  const IWaveViewSnapshot* GetRedoViewSnapshot() const { return m_redoView.get(); }
  void SetUndoViewSnapshot(std::unique_ptr<IWaveViewSnapshot> snapshot);
  void SetRedoViewSnapshot(std::unique_ptr<IWaveViewSnapshot> snapshot);

  qint32 GetMasterSectionState() const { return m_masterSection; }
  void SetMasterSectionState(qint32 state) { m_masterSection = state; }

  // Milliseconds since the memento was made, on a monotonic clock (the time
  // of day of the base would jump at midnight or when the clock is set).
  qint64 GetElapsedMilliseconds() const;

  bool IsEqual(const TUndoMemento& other) const override;
  // 200 bytes, 104 for each captured segment and 72 for each captured marker.
  qint64 GetMemorySize() const override;

private:
  quint32 m_parts;
  TWaveAudioState m_audio;
  std::unique_ptr<TWaveMarkerSequence> m_markers;
  QByteArray m_metaData;
  TMetaDataProcessOptions m_metaDataOptions{};
  std::unique_ptr<IWaveViewSnapshot> m_undoView;
  std::unique_ptr<IWaveViewSnapshot> m_redoView;
  qint32 m_masterSection = kMasterSectionNotRecorded;
  std::chrono::steady_clock::time_point m_started;
};
