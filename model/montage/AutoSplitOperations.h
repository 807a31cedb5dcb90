#pragma once

// Replacing a clip by the pieces of its audio that a split at silences
// found: while the step is done the operation keeps the clip, while it is
// undone the pieces. The pieces play the clip's audio and channels, none of
// its effects, on its track.

#include "foundation/core/TOperation.h"
#include "model/audio/AudioTypes.h"
#include "model/montage/TClipList.h"

#include <QMetaObject>
#include <QString>

#include <vector>

class TAbstractMedia;
class TClip;
class TMontage;

// The undo step of the split at silences, "Auto split (clip)".
extern const TOperation::TTemplate kAutoSplitClipTemplate;

// One piece: its source range, its name and where it starts.
struct TSplitPiece
{
  TFrameRange source;
  QString name;
  frame_t position = 0;
};

// The clips it holds out of the montage (the clip or the pieces) play a
// medium whose document may close first: the operation hears it go and
// lets the clips forget it, as the montage does for its own clips.
class TOp_ReplaceClipByPieces : public TOperation
{
public:
  // fadeIn and fadeOut: each piece's fade lengths.
  static TSubmitResult Submit(TMontage& montage, TClip& clip, const std::vector<TSplitPiece>& pieces,
                              frame_t fadeIn, frame_t fadeOut);
  ~TOp_ReplaceClipByPieces() override;
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

private:
  TOp_ReplaceClipByPieces(TMontage& montage, TClip& clip, const std::vector<TSplitPiece>& pieces,
                          frame_t fadeIn, frame_t fadeOut);
  void ForgetMedium(TAbstractMedia* medium);

  TMontage& m_montage;
  TClip* m_clip;
  std::vector<TSplitPiece> m_wantedPieces;
  frame_t m_fadeIn, m_fadeOut;
  std::vector<TClip*> m_pieces;
  TClipList m_owned; // what is out of the montage
  QMetaObject::Connection m_mediumGoing;
};
