#include "app/AppHooks.h"

TSonmiraHooks& SonmiraHooks()
{
  static TSonmiraHooks hooks;
  return hooks;
}
