/*
 * Each getter reads its field from the current THiddenKeys object on every call and keeps no copy
 * here.
 */
#include "engine/devices/HiddenKeys.h"

#include "framework/runtime/THiddenKeys.h"

bool NoExchangeSetting()
{
  return THiddenKeys::Current().noExchange;
}

int SampleRateActionSetting()
{
  return THiddenKeys::Current().sampleRateAction;
}

int QuiloInitLatencySetting()
{
  return THiddenKeys::Current().quiloInitLatency;
}
