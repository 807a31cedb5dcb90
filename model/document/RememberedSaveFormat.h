#pragma once
// The format the save dialog of audio files keeps for the next time while
// the program runs, and whether the user asked to keep it. The format is a
// default preset, made when the application's named settings are set up
// (the named setting "AudioFileFormatConfig"); it is never stored. Main
// thread only.
class TAudioFileFormatConfig;

TAudioFileFormatConfig& RememberedSaveFormat();
bool& KeepsRememberedSaveFormat();
