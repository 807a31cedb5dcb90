/*
 * Decides the state of the fade, envelope and cue point commands and carries them out. The slots
 * first report to the registry whether they are enabled and, for toggles, checked;
 * IsExecuteContext returns false when only that state was wanted, and the slot ends there. On
 * execution, the fade shape and envelope commands go by key to RunClipFadeCommand, while automatic
 * fade changes and cue points submit montage operations. Fades work on FocusedClip, cue points on
 * TargetClip. A fade's shape is read back from the flags of the volume envelope's points.
 */
#include "gui/montage/TMontageFadeCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/ClipFadeCommandRunner.h"
#include "gui/ribbon/TRibbonControl.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/ClipEnvelopeOperations.h"
#include "model/montage/ClipFades.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

// Bits 20 to 24 of a point's flags hold the shape. The mask drops the rest, so 0x300000 with other
// low bits set still reads as shape 3.
constexpr qint32 kShapeFieldMask = 0x1F00000;

// In the order of the commands, not of the codes: Log is at index 4 here but has code 1216. kOrder
// in Shape translates between the two, so a change of order must be made there and in
// kFadeOutShapes as well.
const QList<QByteArray> kFadeInShapes{"ActClipFadeInLinear",   "ActClipFadeInSinus", "ActClipFadeInSqRoot",
                                      "ActClipFadeInSinusoid", "ActClipFadeInLog",   "ActClipFadeInExp",
                                      "ActClipFadeInExpPlus"};
const QList<QByteArray> kFadeOutShapes{
    "ActClipFadeOutLinear", "ActClipFadeOutSinus", "ActClipFadeOutSqRoot", "ActClipFadeOutSinusoid",
    "ActClipFadeOutLog",    "ActClipFadeOutExp",   "ActClipFadeOutExpPlus"};
// PlaceCue refreshes these four together, since placing the cue by one of them can take the check
// mark from another.
const QList<QByteArray> kCueCommands{"ActCuePointAtPreGap", "ActCuePointAtCursor", "ActCuePointFadeIn",
                                     "ActCuePointFadeOut"};

// A fade edge point: the end of the fade-in or the start of the fade-out.
bool IsFadeEdge(const TEnvelopePoint& point)
{
  // Compares with the whole mask, so a point counts only when every bit of kPointFixed is set.
  return (point.flags & kPointFixed) == kPointFixed;
}

// The first fade edge point after the start, the last one before the end.
int FirstFadeEdge(const TEnvelope& envelope)
{
  // The envelope's first and last points are left out, so with fewer than three points there is no
  // edge and the result is -1.
  for (int i = 1; i < envelope.PointCount() - 1; ++i)
    if (IsFadeEdge(envelope.Points()[size_t(i)]))
      return i;
  return -1;
}

int LastFadeEdge(const TEnvelope& envelope)
{
  // Searches backwards over the same inner points. With five points and edges at 1 and 3 this
  // gives 3, where FirstFadeEdge gives 1.
  for (int i = envelope.PointCount() - 2; i > 0; --i)
    if (IsFadeEdge(envelope.Points()[size_t(i)]))
      return i;
  return -1;
}

} // namespace

int TMontageFadeCommands::ShapeCode(qint32 shapeField, bool fadeOut)
{
  // Both sides use the same last digit for a shape: 0x500000 gives 1215 for a fade-in and 1225 for
  // a fade-out.
  const int base = fadeOut ? 1220 : 1210;
  switch (shapeField & kShapeFieldMask) {
  case 0x100000:
    return base + 1;
  case 0x200000:
    return base + 2;
  case 0x300000:
    return base + 3;
  case 0x400000:
    return base + 4;
  case 0x500000:
    return base + 5;
  case 0x600000:
    return base + 6;
  // A field of 0, or one from 0x700000 up, counts as linear.
  default:
    return base;
  }
}

int TMontageFadeCommands::FadeShapeCode(const TClip& clip, bool fadeOut)
{
  // The lookup is handed a mutable set, but the envelope it finds is held as const and only read
  // here.
  auto& envelopes = const_cast<TEnvelopeSet&>(clip.GetEnvelopes());
  const TEnvelope* volume = FindVolumeEnvelope(envelopes, true);
  const frame_t length = fadeOut ? clip.GetFadeOutLength() : clip.GetFadeInLength();
  // 0 lies outside both code ranges, so a clip without a fade on this side matches no shape
  // command and leaves them all unchecked.
  if (!volume || volume->PointCount() == 0 || length == 0)
    return 0;
  // The shape sits on the point where the fade begins: the envelope's first point for a fade-in,
  // the last edge point for a fade-out.
  if (!fadeOut)
    return ShapeCode(volume->Points().front().flags, false);
  const int edge = LastFadeEdge(*volume);
  // Without an edge point the fade-out is taken as linear, code 1220.
  return edge < 0 ? ShapeCode(0, true) : ShapeCode(volume->Points()[size_t(edge)].flags, true);
}

void TMontageFadeCommands::Shape(const TActionRegistry* registry, int code)
{
  TClip* clip = FocusedClip();
  // The code alone tells the side: 1210 to 1216 are fade-ins, 1220 to 1226 fade-outs.
  const bool fadeOut = code >= 1220;
  bool checked = false;
  if (IsAudioClip(clip) && FadeShapeCode(*clip, fadeOut) == code) {
    checked = true;
    if (code == 1210 || code == 1220) {
      // Linear counts only as a single segment.
      const TEnvelope* volume = FindVolumeEnvelope(clip->Envelopes(), true);
      // A single segment means that the fade-in's edge is point 1, or the fade-out's edge the next
      // to last point. If the first edge is point 2, the fade-in has two segments and Linear stays
      // unchecked. The count is tested because with one point LastFadeEdge and PointCount() - 2
      // are both -1 and would match.
      checked = volume && volume->PointCount() > 1 &&
                (fadeOut ? LastFadeEdge(*volume) == volume->PointCount() - 2 : FirstFadeEdge(*volume) == 1);
    }
  }
  // A null registry skips the state report and goes straight on to run the command.
  if (registry && !registry->IsExecuteContext(IsAudioClip(clip) && HasClipFadeCommandRunner(), checked))
    return;
  const QList<QByteArray>& side = fadeOut ? kFadeOutShapes : kFadeInShapes;
  static const int kOrder[] = {0, 1, 2, 3, 5, 6, 4}; // codes +0 ... +6 to the commands' order
  // Code 1214 ends in 4, kOrder[4] is 5, and side[5] is ActClipFadeInExp. Code 1216 leads through
  // kOrder[6] to index 4, ActClipFadeInLog.
  RunClipFadeCommand(side[kOrder[code % 10]], Montage());
  // The whole side is refreshed, because choosing one shape unchecks another.
  Refresh(registry, side);
  Refresh(registry, {fadeOut ? "ActFadeOutSmoothing" : "ActFadeInSmoothing"});
}

void TMontageFadeCommands::_ActClipFadeInLinear(const TActionRegistry* r)
{
  Shape(r, 1210);
}
void TMontageFadeCommands::_ActClipFadeInSinus(const TActionRegistry* r)
{
  Shape(r, 1211);
}
void TMontageFadeCommands::_ActClipFadeInSqRoot(const TActionRegistry* r)
{
  Shape(r, 1212);
}
void TMontageFadeCommands::_ActClipFadeInSinusoid(const TActionRegistry* r)
{
  Shape(r, 1213);
}
void TMontageFadeCommands::_ActClipFadeInLog(const TActionRegistry* r)
{
  // Log has the code after both Exp shapes, although its command is listed before them.
  Shape(r, 1216);
}
void TMontageFadeCommands::_ActClipFadeInExp(const TActionRegistry* r)
{
  Shape(r, 1214);
}
void TMontageFadeCommands::_ActClipFadeInExpPlus(const TActionRegistry* r)
{
  Shape(r, 1215);
}
void TMontageFadeCommands::_ActClipFadeOutLinear(const TActionRegistry* r)
{
  Shape(r, 1220);
}
void TMontageFadeCommands::_ActClipFadeOutSinus(const TActionRegistry* r)
{
  Shape(r, 1221);
}
void TMontageFadeCommands::_ActClipFadeOutSqRoot(const TActionRegistry* r)
{
  Shape(r, 1222);
}
void TMontageFadeCommands::_ActClipFadeOutSinusoid(const TActionRegistry* r)
{
  Shape(r, 1223);
}
void TMontageFadeCommands::_ActClipFadeOutLog(const TActionRegistry* r)
{
  Shape(r, 1226);
}
void TMontageFadeCommands::_ActClipFadeOutExp(const TActionRegistry* r)
{
  Shape(r, 1224);
}
void TMontageFadeCommands::_ActClipFadeOutExpPlus(const TActionRegistry* r)
{
  Shape(r, 1225);
}

void TMontageFadeCommands::Executor(const TActionRegistry* registry, bool enabled)
{
  if (registry && !registry->IsExecuteContext(enabled && HasClipFadeCommandRunner()))
    return;
  // The running action's key selects the work, so slots sharing this body differ only in their
  // enabled condition. Without a registry there is no running action and nothing is run.
  if (const TAction* running = registry ? registry->CurrentlyExecutedAction() : nullptr)
    RunClipFadeCommand(running->Key(), Montage());
}

TEnvelope* TMontageFadeCommands::SelectedEnvelope() const
{
  TClip* clip = FocusedClip();
  // Callers must expect null, for instance when the focused clip is not an audio clip.
  return IsAudioClip(clip) ? FindSelectedEnvelope(clip->Envelopes()) : nullptr;
}

void TMontageFadeCommands::_ActApplyDefaultFadeIn(const TActionRegistry* r)
{
  Executor(r, IsAudioClip(FocusedClip()));
}
void TMontageFadeCommands::_ActApplyDefaultFadeOut(const TActionRegistry* r)
{
  Executor(r, IsAudioClip(FocusedClip()));
}
void TMontageFadeCommands::_ActRemoveFadeIn(const TActionRegistry* r)
{
  Executor(r, IsAudioClip(FocusedClip()));
}
void TMontageFadeCommands::_ActRemoveFadeOut(const TActionRegistry* r)
{
  Executor(r, IsAudioClip(FocusedClip()));
}
void TMontageFadeCommands::_ActSetFadeInTime(const TActionRegistry* r)
{
  Executor(r, IsAudioClip(FocusedClip()));
}
void TMontageFadeCommands::_ActSetFadeOutTime(const TActionRegistry* r)
{
  Executor(r, IsAudioClip(FocusedClip()));
}
void TMontageFadeCommands::_ActEnvResetAll(const TActionRegistry* r)
{
  Executor(r, IsAudioClip(FocusedClip()));
}

void TMontageFadeCommands::_ActEnvDeleteSelPoints(const TActionRegistry* r)
{
  const TEnvelope* envelope = SelectedEnvelope();
  // Counts with true, where the reset and deselect commands count with false, so the same
  // selection need not enable all three.
  Executor(r, envelope && envelope->CountSelectedPoints(true) > 0);
}

void TMontageFadeCommands::_ActEnvResetSelectedPoints(const TActionRegistry* r)
{
  const TEnvelope* envelope = SelectedEnvelope();
  Executor(r, envelope && envelope->CountSelectedPoints(false) > 0);
}

void TMontageFadeCommands::_ActEnvDeselectAllPoints(const TActionRegistry* r)
{
  const TEnvelope* envelope = SelectedEnvelope();
  Executor(r, envelope && envelope->CountSelectedPoints(false) > 0);
}

void TMontageFadeCommands::_ActEnvSustain0(const TActionRegistry* r)
{
  // Also depends on the view: unless the shown envelope is kEnvelopeVolumeBoth, the command is
  // disabled even for an audio clip.
  Executor(r, IsAudioClip(FocusedClip()) && Montage().GetOptions().shownEnvelope == kEnvelopeVolumeBoth);
}

// The point commands of the envelope's context menu: the view only reports
// their state; the mouse action that opened the menu performs them.
void TMontageFadeCommands::_ActEnvNewPoint(const TActionRegistry* r)
{
  // Only the state is set here: the mouse action performs the command.
  if (r)
    (void)r->IsExecuteContext(IsAudioClip(FocusedClip()));
}
void TMontageFadeCommands::_ActEnvDeletePoint(const TActionRegistry* r)
{
  _ActEnvNewPoint(r);
}
void TMontageFadeCommands::_ActEnvResetPoint(const TActionRegistry* r)
{
  _ActEnvNewPoint(r);
}

void TMontageFadeCommands::EditFade(const TActionRegistry* registry, bool fadeOut)
{
  TRibbonControl* ribbon = TRibbonControl::MainRibbon();
  const bool checked = ribbon && (fadeOut ? ribbon->IsEditingFadeOut() : ribbon->IsEditingFadeIn());
  if (registry && !registry->IsExecuteContext(IsAudioClip(FocusedClip()), checked))
    return;
  // Tested only after the state report, so that without a main ribbon the command still gets a
  // state, an unchecked one.
  if (!ribbon)
    return;
  if (fadeOut)
    ribbon->EditFadeOut(true);
  else
    ribbon->EditFadeIn(true);
}

void TMontageFadeCommands::_ActEditFadeIn(const TActionRegistry* r)
{
  EditFade(r, false);
}
void TMontageFadeCommands::_ActEditFadeOut(const TActionRegistry* r)
{
  EditFade(r, true);
}

void TMontageFadeCommands::AutoFade(const TActionRegistry* registry, bool fadeOut)
{
  TClip* clip = FocusedClip();
  const TClip::EFlag flag = fadeOut ? TClip::kAutoFadeOut : TClip::kAutoFadeIn;
  if (registry && !registry->IsExecuteContext(IsAudioClip(clip), clip && clip->HasFlag(flag)))
    return;
  // Tested again because a call without a registry has not gone through the state report above.
  if (!IsAudioClip(clip))
    return;
  // The last argument names the side: true is the fade-in.
  DoneElseShown(TOp_AutoFadeToggle::Submit(Montage(), *clip, !fadeOut));
  // Reads the flag anew after the submit, so the hint tells the state the toggle led to and not
  // the one it started from.
  ShowToggledHint(registry, clip->HasFlag(flag));
}

void TMontageFadeCommands::_ActAutoFadeInChanges(const TActionRegistry* r)
{
  AutoFade(r, false);
}
void TMontageFadeCommands::_ActAutoFadeOutChanges(const TActionRegistry* r)
{
  AutoFade(r, true);
}

// offset counts frames from the clip's start and may be negative. For the two modes that follow a
// fade, FollowFade passes 0 and the mode alone says where the cue belongs.
void TMontageFadeCommands::PlaceCue(const TActionRegistry* registry, qint64 offset, int mode)
{
  if (TClip* clip = TargetClip())
    DoneElseShown(TOp_SetCuePoint::Submit(Montage(), *clip, offset, TOp_SetCuePoint::EMode(mode)));
  Refresh(registry, kCueCommands);
  ShowToggledHint(registry, true);
}

void TMontageFadeCommands::_ActCuePointAtCursor(const TActionRegistry* r)
{
  TClip* clip = TargetClip();
  const frame_t cursor = Montage().GetCursor();
  if (r &&
      !r->IsExecuteContext(IsAudioClip(clip), clip && clip->GetClipStart() + clip->GetCuePoint() == cursor))
    return;
  // The cursor is a montage position, the cue point is relative to the clip: with the clip at
  // 48000 and the cursor at 50000 the offset is 2000.
  if (IsAudioClip(clip))
    PlaceCue(r, cursor - clip->GetClipStart(), TOp_SetCuePoint::kExplicit);
}

void TMontageFadeCommands::_ActCuePointAtPreGap(const TActionRegistry* r)
{
  TClip* clip = TargetClip();
  const frame_t gap = MontageQueries::GetDfmSamples(Montage());
  // A cue tied to a fade does not count as a pre-gap cue, even when its position happens to equal
  // -gap.
  const bool follows =
      clip && (clip->HasFlag(TClip::kCueAtFadeInEnd) || clip->HasFlag(TClip::kCueAtFadeOutStart));
  if (r && !r->IsExecuteContext(IsAudioClip(clip), clip && !follows && clip->GetCuePoint() == -gap))
    return;
  // The cue goes before the clip's start: a gap of 88200 frames gives the offset -88200.
  if (IsAudioClip(clip))
    PlaceCue(r, -gap, TOp_SetCuePoint::kExplicit);
}

void TMontageFadeCommands::FollowFade(const TActionRegistry* registry, bool fadeOut)
{
  TClip* clip = TargetClip();
  const TClip::EFlag flag = fadeOut ? TClip::kCueAtFadeOutStart : TClip::kCueAtFadeInEnd;
  if (registry && !registry->IsExecuteContext(IsAudioClip(clip), clip && clip->HasFlag(flag)))
    return;
  if (!IsAudioClip(clip))
    return;
  const frame_t stored = fadeOut ? clip->GetFadeOutLength() : clip->GetFadeInLength();
  // The clip's own length is compared with the one ClipFades works out. If they differ, say 4410
  // against 8820, the cue stays where it is and the user is told why.
  const frame_t enveloped = fadeOut ? ClipFades::GetFadeOutLength(*clip) : ClipFades::GetFadeInLength(*clip);
  if (stored != enveloped) {
    // An automatic crossfade owns the fade: the cue cannot follow it.
    ExclamMessage(QCoreApplication::translate("TMontageView",
                                              "This function has no effect because automatic crossfading is "
                                              "currently being activated for this clip."));
    return;
  }
  PlaceCue(registry, 0, fadeOut ? TOp_SetCuePoint::kFadeOutStart : TOp_SetCuePoint::kFadeInEnd);
}

void TMontageFadeCommands::_ActCuePointFadeIn(const TActionRegistry* r)
{
  FollowFade(r, false);
}
void TMontageFadeCommands::_ActCuePointFadeOut(const TActionRegistry* r)
{
  FollowFade(r, true);
}

void TMontageFadeCommands::_ActCustomEndCuePoint(const TActionRegistry* r)
{
  TClip* clip = TargetClip();
  if (r && !r->IsExecuteContext(IsAudioClip(clip), clip && clip->HasFlag(TClip::kOwnGap)))
    return;
  if (!IsAudioClip(clip))
    return;
  // A direct change, no undo step.
  clip->SetFlags(clip->GetFlags() ^ TClip::kOwnGap);
  // Comes after the flag is flipped, so that the refresh meets the new setting.
  RefreshEndCueMagnets();
}
