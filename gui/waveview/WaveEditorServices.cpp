#include "gui/waveview/WaveEditorServices.h"

// Optional: the processing, analysis, montage, podcast and sharing parts
// and the sequencer link come with their own subsystems.
THook<IWaveEditorServicesHook> g_waveEditorServicesHook("gui/waveview: editor services",
                                                        EHookNeed::kOptional);
THook<ISequencerRemoteHook> g_sequencerRemoteHook("gui/waveview: sequencer link", EHookNeed::kOptional);
