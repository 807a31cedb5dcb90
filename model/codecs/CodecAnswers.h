#pragma once

// The built-in codecs answer the formats' MPEG audio questions and add their
// formats to the registry.
void InstallCodecAnswers();
// Puts every hook that InstallCodecAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveCodecAnswers();
