#pragma once
// The questions asked before a rendering starts, where an option or a
// state would surprise: each answers true to go on.
class TAudioObject;
class TMontage;
class TRenderOptions;

// The master section's bypassed plug-ins are left out of the rendering
// (asked once the master section has bypassed ones).
bool ConfirmMasterSectionBypass();
// The option "Exclude Master Section Bypassed Plug-ins" is on while the
// master section has bypassed plug-ins; the answer can be remembered.
bool ConfirmBypassedPluginsOption(const TRenderOptions& options);
// A rendering of the document still runs: start another one?
bool ConfirmRenderAgain(const TAudioObject& document);
// The montage is set to bypass all its plug-ins: render so anyway?
bool ConfirmMontageBypass(const TMontage* montage);
