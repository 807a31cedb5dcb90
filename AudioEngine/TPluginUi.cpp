/*
 * Deletes the object at once or through Qt's event loop.
 */
#include "AudioEngine/TPluginUi.h"

void TPluginUi::_DestroyUi(bool closeWindow, bool later)
{
  if (later)
    deleteLater();
  else
    delete this;
}
