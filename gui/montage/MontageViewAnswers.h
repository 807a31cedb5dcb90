#pragma once

// The montage view answers the document views: montages are shown in
// montage views; and the ribbon: the montage's View, Edit, Process, Fade and
// Envelope sections, and the Insert tab's import into the active montage.
void InstallMontageViewAnswers();
void RemoveMontageViewAnswers();
