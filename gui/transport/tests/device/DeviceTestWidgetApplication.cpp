#include "engine/devices/tests/DeviceTestApplication.h"

#include <QApplication>

// The windows these tests show need a widget application.
std::unique_ptr<QGuiApplication> MakeDeviceTestApplication(int& argc, char** argv)
{
  return std::make_unique<QApplication>(argc, argv);
}
