#pragma once

class TGuiApplication;

// A change of the application's look, as the application object makes it:
// the look itself, then each style set that showed the previous look follows
// to the new one (the montage colours first, then the audio-file styles),
// open montages take their colours again, and every view hears of it through
// TAppSignals, in that order. Answers the previous look, or -1 (nothing
// changes) for an id that is no look. Main thread.
int ChangeApplicationTheme(TGuiApplication& application, int newTheme);
// The colours of the look were edited: the montages and views take them again.
void EditApplicationTheme(TGuiApplication& application);
