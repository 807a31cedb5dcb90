#pragma once

// The montage view answers the document views: montages are shown in
// montage views; and the ribbon: the montage's View, Edit, Process, Fade and
// Envelope sections, and the Insert tab's import into the active montage;
// the montage: the gain range of its faders is the effects window's.
void InstallMontageViewAnswers();
void RemoveMontageViewAnswers();

class IMontageGainRangeAnswer;
// The answer installed for the montage's gain range (tests put it in with
// TScopedHook).
IMontageGainRangeAnswer& MontageGainRangeAnswer();
