/*
 * Makes the QApplication that must exist before a test creates widgets.
 */
#include "foundation/testkit/TestApplication.h"

#include <QApplication>

std::unique_ptr<QCoreApplication> MakeWidgetTestApplication(int& argc, char** argv)
{
  return std::make_unique<QApplication>(argc, argv);
}
