#pragma once

// The hidden keys of the Qt settings store that the device side reads, as
// the application object read them; their defaults while there is none.
bool NoExchangeSetting();      // "NoExchange", default false
int SampleRateActionSetting(); // "SampleRateAction", default 0
int QuiloInitLatencySetting(); // "QuiloInitLatency" in ms, default 200
