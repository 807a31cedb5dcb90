#pragma once

// The loudness processors measure the true peaks of audio-file ranges for
// the document and the loudness of the files an output task writes.
void InstallLoudnessAnswers();
// Puts every hook that InstallLoudnessAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveLoudnessAnswers();
