#pragma once

class TPluginRegistry;
struct TPluginFactories;

// Enters the built-in "StereoExpander" into the registry: vendor
// "Vantorell", category "Spatial"; its editor is the generic one.
void RegisterPseudoStereo(TPluginRegistry& registry);
// The element and parameter-set callbacks alone.
TPluginFactories PseudoStereoFactories();
