#include "wave/view/WaveEditorServices.h"

// Optional: the processing, analysis, montage, podcast and sharing parts
// and the sequencer link come with their own subsystems.
THook<IWaveEditorServicesHook> g_waveEditorServicesHook("wave view: editor services", EHookNeed::kOptional);
THook<ISequencerRemoteHook> g_sequencerRemoteHook("wave view: sequencer link", EHookNeed::kOptional);
