#pragma once

class TPluginRef;

// Whether the plug-in is one of the version 3 plug-ins the program knows to
// handle silence flags as a whole (the product's own set): they are told
// their input is silent only when every channel is. Any thread; never fails.
bool IsListedQbx3Plugin(const TPluginRef& plugin);
