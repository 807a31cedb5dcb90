#pragma once

#include <array>

class TTaggedInputStream;
class TTaggedOutputStream;
class TTransportConfig;

// The settings the transport shares across document kinds: the six roll
// times, what the views draw of the transport and whether the bar shows its
// extension; and the option sets of audio files and montages. All of it is
// the settings group "Transport". Main thread only.

// Milliseconds: short, medium and long pre-roll, then the same post-rolls.
// Zeros until the group is read.
extern std::array<int, 6> RollTimeTable;
constexpr int kRollTimeDefaults[6] = {1000, 3000, 10000, 1000, 3000, 10000};
// The range the roll-time dialog allows; stored values are held to it.
constexpr int kMinRollTimeMs = 100;
constexpr int kMaxRollTimeMs = 30000;

// Length indexes of "pri" and "tri".
enum ERollLength
{
  kRollShort = 0,
  kRollMedium = 1,
  kRollLong = 2
};
// A stored index outside 0 to 2 stands for the medium length.
int RollLengthIndex(int storedIndex);
// The roll times in use for an option set.
int PreRollMs(const TTransportConfig& options);
int PostRollMs(const TTransportConfig& options);

// "ShowTransportExtension". The group's "ShowPlaybackRange",
// "ShowPlaybackAnchor" and "ShowPlaybackRollTimes" are read into the views'
// preferences (WaveViewPreferences()), which draw them.
struct TTransportViewFlags
{
  bool showTransportExtension = false;
};
extern TTransportViewFlags g_transportFlags;

// The global option sets "A_Wave" and "A_Montage"; null outside their lifetime.
extern TTransportConfig* g_waveTransportConfig;
extern TTransportConfig* g_montageTransportConfig;
TTransportConfig* CreateWaveTransportConfig();
TTransportConfig* CreateMontageTransportConfig();
// Lends playback the choices of the two option sets as they are now (none
// for a set that does not exist); after every change of either pointer.
void LendTransportOptions();

// The group "Transport": the ten values, then the option sets in the sections
// "transportConfigWave" and "transportConfigMontage". A missing key reads as
// its default.
void ReadTransportSettings(TTaggedInputStream& stream);
void WriteTransportSettings(TTaggedOutputStream& stream);
