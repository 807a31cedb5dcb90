#pragma once

// The base library's host answers the file layer: file-system changes
// (written streams among them) reach the messenger, and the file layer's
// texts come from the translator.
void InstallHostAnswers();
// Puts every hook that InstallHostAnswers() answered back to its neutral
// answer; registrations stay, their owners end them.
void RemoveHostAnswers();
