/*
 * Swaps one clip of a montage for several new ones as a single undoable step. Submit creates the
 * operation, Execute builds the pieces once and calls Redo, and from then on Redo and Undo move
 * the same clips back and forth. A clip is either in the montage or in m_owned, and each move
 * takes it out of one before it enters the other. If a shared medium goes away, the clips in
 * m_owned are detached from it.
 */
#include "model/montage/AutoSplitOperations.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/ClipFades.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

const TOperation::TTemplate kAutoSplitClipTemplate("TOp_AutoSplitClip", 8,
                                                   QT_TRANSLATE_NOOP("TOperation", "Auto split (clip)"));

namespace {
const TOperation::TTemplate kReplaceClipByPieces("TOp_ReplaceClipByPieces", 0,
                                                 QT_TRANSLATE_NOOP("TOperation", "Auto split (clip)"));
} // namespace

TOp_ReplaceClipByPieces::TOp_ReplaceClipByPieces(TMontage& montage, TClip& clip,
                                                 const std::vector<TSplitPiece>& pieces, frame_t fadeIn,
                                                 frame_t fadeOut)
    : TOperation(kReplaceClipByPieces, &montage), m_montage(montage), m_clip(&clip), m_wantedPieces(pieces),
      m_fadeIn(fadeIn), m_fadeOut(fadeOut)
{
  // The connection is made for a shared medium alone. Its lambda holds this without a context
  // object, so Qt does not end it with the operation and the destructor has to.
  if (TAbstractMedia* medium = clip.GetMediaReference().GetMedia(); medium && medium->IsSharedMedia())
    m_mediumGoing = QObject::connect(&medium->Changes(), &TMediaChanges::SignalGoing,
                                     [this](TAbstractMedia* going) { ForgetMedium(going); });
}

TOp_ReplaceClipByPieces::~TOp_ReplaceClipByPieces()
{
  QObject::disconnect(m_mediumGoing);
}

// Goes through the clips held outside the montage at this moment: the original after Redo, the
// pieces after Undo.
void TOp_ReplaceClipByPieces::ForgetMedium(TAbstractMedia* medium)
{
  for (TClip* held : m_owned)
    if (held->GetMediaReference().GetMedia() == medium)
      held->MediaReference().DetachMedium();
}

TSubmitResult TOp_ReplaceClipByPieces::Submit(TMontage& montage, TClip& clip,
                                              const std::vector<TSplitPiece>& pieces, frame_t fadeIn,
                                              frame_t fadeOut)
{
  // An empty list would remove the clip and put nothing in its place. Redo also relies on at least
  // one piece when it calls m_pieces.front().
  if (pieces.empty())
    return ESubmitted::kNothingToChange;
  // The constructor is private, so std::make_unique could not call it.
  return montage.SubmitOperation(std::unique_ptr<TOp_ReplaceClipByPieces>(
      new TOp_ReplaceClipByPieces(montage, clip, pieces, fadeIn, fadeOut)));
}

// Runs once, while the clip is still in the montage, and copies medium, channels and track from
// it. The pieces begin in m_owned, as they would after an Undo, so Redo can do the first swap as
// well.
bool TOp_ReplaceClipByPieces::Execute(int notify)
{
  for (const TSplitPiece& wanted : m_wantedPieces) {
    auto* piece = new TClip(&m_montage);
    // Made as a new clip of the montage is: the montage's use of the medium
    // keeps it while the step holds the piece.
    piece->MediaReference() = m_clip->GetMediaReference();
    piece->UseMedium(m_montage);
    piece->SetChannelSet(m_clip->GetChannelSet());
    piece->SetSourceRange(wanted.source);
    piece->SetFadeReferenceRange(wanted.source);
    piece->ResetVolumeEnvelope(false, false);
    piece->SetName(wanted.name);
    // The piece is as long on the track as in its source: position 1000 with source 200 to 299
    // gives 1000 to 1099.
    piece->SetPosition(
        TFrameRange(wanted.position, wanted.position + wanted.source.last - wanted.source.first));
    piece->SetTrackIndex(m_clip->GetTrackIndex());
    ClipFades::SetFadeInLength(*piece, m_fadeIn, false, nullptr, 0);
    ClipFades::SetFadeOutLength(*piece, m_fadeOut, false, nullptr, 0);
    m_owned.Append(piece);
    m_pieces.push_back(piece);
  }
  Redo(notify);
  return true;
}

void TOp_ReplaceClipByPieces::Redo(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    // Asked before DetachClip, while the clip is still in the montage.
    const bool wasActive = m_montage.GetActiveClip() == m_clip;
    m_montage.DetachClip(m_clip, false, notify);
    m_owned.Append(m_clip);
    for (TClip* piece : m_pieces) {
      // Taken off m_owned before it is placed, so that two lists do not hold the piece at once.
      m_owned.Remove(piece);
      m_montage.PlaceClip(piece, nullptr, piece->GetClipStart(), piece->GetTrackIndex(), notify, false);
    }
    // The first piece takes over as the active clip if the replaced clip was active.
    if (wasActive)
      m_montage.SetActiveClip(m_pieces.front(), false);
  }
  // Called after the block has released the montage's mutex, once all clips are in place.
  m_montage.UpdateRangeFromClips();
}

// The reverse of Redo: the pieces go into m_owned and stay there for the next Redo, then the
// original returns to its own start and track.
void TOp_ReplaceClipByPieces::Undo(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    for (TClip* piece : m_pieces) {
      m_montage.DetachClip(piece, false, notify);
      m_owned.Append(piece);
    }
    m_owned.Remove(m_clip);
    m_montage.PlaceClip(m_clip, nullptr, m_clip->GetClipStart(), m_clip->GetTrackIndex(), notify, true);
  }
  m_montage.UpdateRangeFromClips();
}
