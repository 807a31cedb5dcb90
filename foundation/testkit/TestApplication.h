#pragma once

#include <QCoreApplication>

#include <memory>

// The widget application of a test program that asks for one
// (TTestEnvironment::kGuiApplication). The shared test main makes only core
// applications, so that a program of the headless layers links no widget
// toolkit; a program whose tests need widgets compiles
// foundation/testkit/widgets/WidgetTestApplication.cpp too, which makes the
// widget application (sonmira_tests does so for the gui and app folders and
// for programs marked WIDGET_APPLICATION). Without it the answer is null and
// the program stops before its first test.
std::unique_ptr<QCoreApplication> MakeWidgetTestApplication(int& argc, char** argv);
