#pragma once

class TDocFactory;

// The settings of the program's document factories (their open paths and
// favourite folders), kept from one run to the next in the settings group
// "DocFactories", one entry per factory id. The factories of the program
// are made after the settings are read, so the group is held until each
// adopted factory arrives; a factory that leaves hands its state back.
// Main thread only.
void RestoreDocFactorySettings(TDocFactory& factory);
void KeepDocFactorySettings(const TDocFactory& factory);
