#pragma once

class TFileAudioInfo;

// Whether a file can be previewed: its audio facts are known (a sample rate)
// and its name ends in the extension of a known audio format. Reads nothing
// from the disk.
bool IsPreviewableAudioFile(const TFileAudioInfo& info);
