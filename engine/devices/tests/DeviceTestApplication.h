#pragma once

// What the device tests share: an application object with the program's
// identity and chosen hidden keys, captured log lines and the diagnostics
// switch.

#include "framework/shell/TSonmiraIdentity.h"

#include <QGuiApplication>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

// An interactive application object for one test, which the devices know
// as the program application object: an application with windows, whose
// identity and hidden keys ("NoExchange", "SampleRateAction",
// "QuiloInitLatency") are set as that object sets them.
class TDeviceTestApplication
{
public:
  explicit TDeviceTestApplication(std::initializer_list<std::pair<const char*, QVariant>> hiddenKeys = {});
  ~TDeviceTestApplication();

private:
  TSonmiraIdentity m_identity;
  std::unique_ptr<QGuiApplication> m_app;
};

// The application object of the test program, defined once by each program
// that uses the devices' test application: the devices' own tests run on
// Qt's windows (DeviceTestWindowApplication.cpp), programs whose tests show
// widgets make a widget application.
std::unique_ptr<QGuiApplication> MakeDeviceTestApplication(int& argc, char** argv);

// Removes the last-used audio connections and the device cache that an
// earlier test of the process stored, so that a test starts as a first run
// does (also when the tests are repeated).
void ForgetStoredAudioConnections();

// Collects the lines of the device categories ("Log.AudioStreaming",
// "Log.KeduSharing") with information logging on, for the scope.
class TLogCapture
{
public:
  TLogCapture();
  ~TLogCapture();
  QStringList Lines() const;
  // The lines that contain the text.
  QStringList Matching(const QString& text) const;
  // Whether every line that contains the text was logged on the thread.
  bool LoggedOnThread(const QString& text, const QThread* thread) const;
  void Clear();
};

class TDiagnosticsSwitchScope
{
public:
  explicit TDiagnosticsSwitchScope(bool on);
  ~TDiagnosticsSwitchScope();

private:
  bool m_saved;
};
