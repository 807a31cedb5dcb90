#pragma once
// What the metadata dialog answers below it: the format dialog's metadata
// editor for Wave presets, and the ID3 editing of the MPEG formats' metadata
// slot. Installed by the program's wiring; main thread.

void InstallMetaDataAnswers();
void RemoveMetaDataAnswers();
