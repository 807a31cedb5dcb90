#pragma once

#include <QString>
#include <QStringList>

// The command line after the program name. The first argument "-testNoUi" or
// "-testUi" selects the self-tests, and nothing else is read. Otherwise
// "--oneShot", "-NSDocumentRevisionsDebugMode" (with its value) and "sxex"
// are recognised and taken out; every other argument is a file to open.
// After "--" every argument is a file, so that a file may be named "sxex"
// or "--oneShot".
struct TCommandLine
{
  enum ESelfTests
  {
    kNoSelfTests,
    kSelfTestsWithoutUi,
    kSelfTestsWithUi
  };

  ESelfTests selfTests = kNoSelfTests;
  QStringList selfTestArguments; // passed on to the test runner
  bool oneShot = false;          // run alone: no single instance
  bool startedBySequencer = false;
  QStringList files;

  static TCommandLine Parse(const QStringList& argumentsAfterProgram);
};
