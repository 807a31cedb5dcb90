#pragma once

class IMontageChainAnswers;

// The montage's answers to the plug-in windows of its effect chains: the
// chain a window shows, its slots for the tabs, and the slot commands,
// each an edit of the montage's effects model (one undo step). Installed
// with the montage views' answers; tests put it in with TScopedHook.
IMontageChainAnswers& MontageChainAnswer();
