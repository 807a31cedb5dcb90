#pragma once

// The audio file formats: the built-in readers and writers join the
// registry, and the format records and recent formats become global objects.
void InstallFormatAnswers();
// Puts every hook that InstallFormatAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveFormatAnswers();
