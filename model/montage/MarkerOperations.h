#pragma once

// The undoable marker edits of a montage: adding, deleting, moving,
// renaming, retyping and locking markers, and binding them to clips; and
// the insertion of markers and CD track marker pairs the commands use.
// Markers are found again by their unique id; a marker that is out of the
// list is owned by the operation that took it out.

#include "foundation/core/TResult.h"
#include "foundation/core/TStringOperation.h"
#include "foundation/core/TSwapOperation.h"
#include "foundation/core/TToggleOperation.h"
#include "model/audio/TMarker.h"

#include <QList>

#include <memory>
#include <vector>

class TClip;
class TMontage;

class TOp_AddMarker : public TOperation
{
public:
  // The markers are new ones (either may be null).
  static TSubmitResult Submit(TMontage& montage, std::unique_ptr<TMarker> first,
                              std::unique_ptr<TMarker> second);
  QString GetDetailedDescription() const override { return QString(); }
  bool Execute(int notify) override;
  void Undo(int notify) override;

private:
  TOp_AddMarker(TMontage& montage, std::unique_ptr<TMarker> first, std::unique_ptr<TMarker> second);

  TMontage& m_montage;
  std::vector<qint32> m_ids;
  std::vector<std::unique_ptr<TMarker>> m_held; // while undone
};

class TOp_DeleteMarker : public TOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, const QList<qint32>& ids);
  QString GetDetailedDescription() const override { return QString(); }
  bool Execute(int notify) override;
  void Undo(int notify) override;

private:
  TOp_DeleteMarker(TMontage& montage, const QList<qint32>& ids);

  TMontage& m_montage;
  QList<qint32> m_ids;
  std::vector<std::unique_ptr<TMarker>> m_removed; // while done
};

class TOp_MoveMarker : public TOperation
{
public:
  // merge: a nudge, which joins the nudge before it.
  static TSubmitResult Submit(TMontage& montage, qint32 id, frame_t position, bool merge);
  QString GetDetailedDescription() const override { return QString(); }
  bool Execute(int notify) override;
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override { Execute(notify); }
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_MoveMarker(TMontage& montage, qint32 id, frame_t position);
  void FollowMovedLoopEdge(const TMarker& marker);

  TMontage& m_montage;
  qint32 m_id;
  frame_t m_position;
};

class TOp_RenameMarker : public TStringOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, qint32 id, const QString& name);

protected:
  QString GetString() const override;
  void SetString(const QString& text) override;
  void NotifyChanged(int notify) override;

private:
  TOp_RenameMarker(TMontage& montage, qint32 id, const QString& name);

  TMontage& m_montage;
  qint32 m_id;
};

// A new type; a marker that becomes a CD track start or splice gets CD
// track data, one that stops being one gives its data to the operation, so
// that undo hands it back.
class TOp_ChangeMarkerType : public TSwapOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, qint32 id, qint32 type);
  QString GetDetailedDescription() const override { return QString(); }
  bool Execute(int notify) override;
  void Swap(int notify) override;

private:
  TOp_ChangeMarkerType(TMontage& montage, qint32 id, qint32 type);

  TMontage& m_montage;
  qint32 m_id;
  qint32 m_type;
  std::unique_ptr<TAttachedData> m_cdTrackInfo;
  bool m_swapCdTrackInfo = false;
};

class TOp_ToggleMarkerLock : public TToggleOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, qint32 id);
  void Toggle(int notify) override;

private:
  TOp_ToggleMarkerLock(TMontage& montage, qint32 id);

  TMontage& m_montage;
  qint32 m_id;
};

// Binds markers to a clip with an anchor, or (no clip) frees them.
class TOp_ChangeMarkerClipReference : public TOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, const QList<qint32>& ids, const TClip* clip, int anchorKind);
  bool Execute(int notify) override;
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override { Execute(notify); }

private:
  TOp_ChangeMarkerClipReference(TMontage& montage, const QList<qint32>& ids, const TClip* clip,
                                int anchorKind);

  TMontage& m_montage;
  QList<qint32> m_ids;
  QList<int> m_anchorKinds;
  QList<qint32> m_clipIds;
};

// A new selected marker at the position (negative: the edit cursor), bound
// to a clip when the montage attaches new markers; refused with the reason.
[[nodiscard]] TResult<TMarker*> InsertMarker(TMontage& montage, qint32 type, const QString& name,
                                             frame_t position);
// A marker dropped on the track area, as it is.
TSubmitResult InsertMarkerAt(TMontage& montage, frame_t position, qint32 type, const QString& name);
// Markers around the selected range; for a CD track pair the CD rules join
// it to the tracks next to it, all in one undo step.
TSubmitResult InsertMarkerPair(TMontage& montage, qint32 startType, qint32 endType, const QString& startName,
                               const QString& endName, int option);
