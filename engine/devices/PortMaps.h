#pragma once

#include "engine/devices/TAudioStreamingConfig.h"

#include <vector>

// The five process-wide port maps, rebuilt whenever the device engine
// applies a configuration and copied by playback, recording and monitoring
// when they start. All start empty.
struct TAudioPortMaps
{
  TPortList input;                 // index: input port, value: recording channel
  std::vector<TPortList> outputs;  // per speaker configuration; index: output port, value: playback channel
  std::vector<TPortList> monitors; // per speaker configuration; index: input channel, value: output port
  TPortList externalInput;         // index: input port, value: external-effect channel
  TPortList externalOutput;        // index: output port, value: external-effect channel
};

TAudioPortMaps& AudioPortMaps();

enum EPortMapMode
{
  kPortMapTest = 1,
  kPortMapStore = 2
};

// The port-to-channel map of a channel-to-port list: (highest port) + 1
// entries of -1, then for each channel in order whose port is 0 or more,
// entry port = channel (a later channel naming the same port wins). True
// when it differs from target, which takes it in store mode.
bool InvertPortMap(const TPortList& channelPorts, TPortList& target, int mode);

// Rebuilds the maps from the configuration; true when any inverted map
// changed. The monitor map is a plain copy, made in both modes, and never
// counts as a change. Device thread, while the main thread waits.
bool ApplyPortMaps(const TAudioStreamingConfig& config, int mode);
