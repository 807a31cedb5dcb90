#pragma once

class TPluginRegistry;

// Enters the built-in "Resampler" into the registry: vendor "Vantorell",
// category "Mastering", with the callbacks that create its element and a
// fresh parameter set. Its editor is the generic parameter editor, which
// the windows give it.
void RegisterResampler(TPluginRegistry& registry);
