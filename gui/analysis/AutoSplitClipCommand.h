#pragma once
// The command "Split Clip at Silences": the dialog over the auto split
// preset, the question about effects the pieces will not have, the
// analysis under a progress display and the split in one undo step.
class QWidget;
class TClip;
class TMontage;

void AutoSplitClipAtSilences(QWidget* parent, TMontage& montage, TClip& clip);
// True when the clip may be split: it has no effects, or the user agrees
// to lose them.
bool ConfirmClipEffectsLoss(const TClip& clip);
// Whether the command can run on the clip: an audio clip whose audio file is open.
bool CanAutoSplitClip(const TClip* clip);
