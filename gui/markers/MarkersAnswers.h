#pragma once

// The markers window answers the audio-file views' request to select every
// marker it lists.
void InstallMarkersAnswers();
// Ends what InstallMarkersAnswers() connected.
void RemoveMarkersAnswers();
