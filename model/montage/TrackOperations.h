#pragma once

// The undoable changes of a montage's tracks: inserting, deleting and moving
// a track, its gain, pan, pan mode, routing mode and name, and the mute
// states of all tracks. Each finds its track again by index.

#include "foundation/core/TStringOperation.h"
#include "foundation/core/TSwapOperation.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClipList.h"
#include "model/montage/TPluginSlotList.h"

#include <QList>

#include <memory>

class TMontage;

class TOp_InsertNewTrack : public TOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, int position, int channels, EMediaType type,
                              const TAudioTrack::TDispatch& dispatch);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override;

private:
  TOp_InsertNewTrack(TMontage& montage, int position, int channels, EMediaType type,
                     const TAudioTrack::TDispatch& dispatch);

  TMontage& m_montage;
  int m_position;
  int m_channels; // 1 mono, 2 stereo
  EMediaType m_type;
  TAudioTrack::TDispatch m_dispatch;
  TPluginSlotList m_savedChain;
};

class TOp_DeleteTrack : public TOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, int index);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

private:
  TOp_DeleteTrack(TMontage& montage, int index);

  TMontage& m_montage;
  int m_index;
  std::unique_ptr<TAudioTrack> m_record;
  bool m_fullClipAttachment;
  TClipList m_clips;
};

class TOp_MoveTrack : public TOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, int from, int to);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override;

private:
  TOp_MoveTrack(TMontage& montage, int from, int to);

  TMontage& m_montage;
  int m_from;
  int m_to;
};

// Gain, pan and pan mode: the value exchanged with the track's atomically,
// without the lock, the streamer reading them while it mixes. Applied by the
// caller (remote control), the first run leaves the track as it is.
class TOp_ChangeTrackValue : public TSwapOperation
{
public:
  enum class EValue
  {
    kGain,
    kPan,
    kPanMode
  };
  static TSubmitResult Submit(TMontage& montage, EValue which, int track, bool appliedByCaller, double value);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_ChangeTrackValue(TMontage& montage, EValue which, int track, bool appliedByCaller, double value);

  TMontage& m_montage;
  EValue m_which;
  int m_track;
  bool m_appliedByCaller;
  double m_value;
};

class TOp_ChangeTrackMode : public TSwapOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, int track, int routingMode);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_ChangeTrackMode(TMontage& montage, int track, int routingMode);

  TMontage& m_montage;
  int m_track;
  int m_mode;
};

class TOp_RenameTrack : public TStringOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, int track, const QString& name);

protected:
  QString GetString() const override;
  void SetString(const QString& text) override;
  void NotifyChanged(int notify) override;

private:
  TOp_RenameTrack(TMontage& montage, int track, const QString& name);

  TMontage& m_montage;
  int m_track;
};

// The mute states of the tracks: made after the flags changed, with the
// flags from before; undo and redo exchange the two.
class TOp_MuteTracks : public TSwapOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, const QList<bool>& before);
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_MuteTracks(TMontage& montage, const QList<bool>& before);

  TMontage& m_montage;
  QList<bool> m_muted;
};
