#pragma once

// The montage view answers the document views: montages are shown in
// montage views.
void InstallMontageViewAnswers();
void RemoveMontageViewAnswers();
