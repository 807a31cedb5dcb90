/*
 * Supplies the application object as a QGuiApplication, which needs no widgets.
 */
#include "engine/devices/tests/DeviceTestApplication.h"

std::unique_ptr<QGuiApplication> MakeDeviceTestApplication(int& argc, char** argv)
{
  return std::make_unique<QGuiApplication>(argc, argv);
}
