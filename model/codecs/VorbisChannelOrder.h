#pragma once
// Where each channel goes between a Vorbis stream and a Wave file. A Vorbis
// stream of up to eight channels orders them by its own mapping (front left,
// centre, front right, the surrounds, LFE last); a Wave file orders them by
// speaker position (front left, front right, centre, LFE, the surrounds).
// Streams of more channels have no defined order and keep theirs.

// The most channels a Vorbis stream has a defined order for.
constexpr int kVorbisMaxChannels = 8;

// The Wave channel that channel `vorbisChannel` of a stream of `channels`
// channels carries.
int WaveChannelOfVorbisChannel(int channels, int vorbisChannel);
