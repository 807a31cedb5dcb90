#pragma once

// The undoable change of a clip's CD track information (ISRC, comment,
// flags, CD-Text): the clip's record and the one kept here change places.

#include "foundation/core/TSwapOperation.h"
#include "model/montage/TCdTrackInfo.h"

class TClip;
class TMontage;

class TOp_ChangeCdTrackInfo : public TSwapOperation
{
public:
  // False (nothing recorded) when the clip holds that information already.
  static TSubmitResult Submit(TMontage& montage, const TClip& clip, const TCdTrackInfo& info);
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_ChangeCdTrackInfo(TMontage& montage, const TClip& clip, const TCdTrackInfo& info);

  TMontage& m_montage;
  int m_clip; // by id: a clip gone meanwhile is skipped
  TCdTrackInfo m_info;
};
