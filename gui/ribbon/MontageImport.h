#pragma once

#include <functional>

class TWave;

// How the Insert tab's Import panel adds an open audio file to the active
// montage at its cursor. The montage view's folder sets it in its install
// function (and clears it in its remove function); until then the panel's
// entries do nothing. Main thread.
using TMontageAudioFileImport = std::function<void(TWave& audioFile)>;
void SetMontageAudioFileImport(TMontageAudioFileImport import);
void ImportAudioFileIntoActiveMontage(TWave& audioFile);
