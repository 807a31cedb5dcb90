#pragma once

class TPluginRegistry;
struct TPluginFactories;

// Enters the internal "XFadePlugin" of in-place renderings into the
// registry: no editor and no parameter set; its element takes a
// TXFadeContext in place of initial values.
void RegisterXFade(TPluginRegistry& registry);
TPluginFactories XFadeFactories();
