#include "engine/devices/HiddenKeys.h"

#include "framework/shell/TSonmiraApplication.h"

bool NoExchangeSetting()
{
  const TSonmiraApplication* app = TSonmiraApplication::Instance();
  return app && app->NoExchange();
}

int SampleRateActionSetting()
{
  const TSonmiraApplication* app = TSonmiraApplication::Instance();
  return app ? app->SampleRateAction() : 0;
}

int QuiloInitLatencySetting()
{
  const TSonmiraApplication* app = TSonmiraApplication::Instance();
  return app ? app->QuiloInitLatency() : 200;
}
