#pragma once
// Texts of the tools that analyse a range before they process it.
#include <QString>

// "This process must be applied to at least %1 milliseconds of audio."
QString ShortAudioMessage(int milliseconds);
