#pragma once
// What the metadata dialog answers below it: the format dialog's metadata
// editor for Wave presets, the ID3 editing of the MPEG formats' metadata
// slot, and the metadata pane of the backstage Info page. Installed by the
// program's wiring; main thread.

void InstallMetaDataAnswers();
void RemoveMetaDataAnswers();
