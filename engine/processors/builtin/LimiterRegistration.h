#pragma once

class TPluginRegistry;
struct TPluginFactories;

// Enters the built-in limiter "Vivu Dedozi" into the registry: vendor
// "Vantorell", category "Mastering", with the callbacks that create its
// element and a fresh parameter set. Its editor is the generic one.
void RegisterLimiter(TPluginRegistry& registry);
// The element and parameter-set callbacks alone.
TPluginFactories LimiterFactories();
