#pragma once

#include "engine/remote/IMidiBackend.h"

#include <memory>

// The ALSA sequencer as the program's MIDI ports. A port is named after its
// client, followed by the port's own name unless that starts with the
// client's ("Midi Through Port-0", "Keys 4 MIDI 1"). Each opened port is a
// sequencer client of its own, connected to the port it names; an input
// reads on a thread of its own. None when the sequencer cannot be opened
// (no /dev/snd/seq).
std::unique_ptr<IMidiBackend> MakeAlsaMidiBackend();
