#pragma once

// The markers window, when there is one, selects every row of its
// audio-file table, as the audio-file views ask.
void SelectAllListedMarkers();
