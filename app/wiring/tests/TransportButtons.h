#pragma once
// The transport bar's play and stop buttons as a user clicks them.

#include <QString>

// Clicks the play button, as a user plays what has the keyboard focus,
// waits until a playback starts and answers the file of the document that
// plays; empty, and a failure of the test, when none starts.
QString PlayWithThePlayButton();
// Clicks the stop button; false when playback goes on.
bool StopWithTheStopButton();
