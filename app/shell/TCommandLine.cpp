/*
 * Reads the arguments once from left to right into a plain record: switches set flags, and what
 * remains is collected as files in the order given.
 */
#include "app/shell/TCommandLine.h"

TCommandLine TCommandLine::Parse(const QStringList& arguments)
{
  TCommandLine line;
  // Counts in first place only; further on, "-testUi" is taken as a file name.
  if (!arguments.isEmpty() && (arguments.first() == "-testNoUi" || arguments.first() == "-testUi")) {
    line.selfTests = arguments.first() == "-testNoUi" ? kSelfTestsWithoutUi : kSelfTestsWithUi;
    line.selfTestArguments = arguments.mid(1);
    return line;
  }
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == "--") {
      // Every argument after it is a file, whatever its name.
      for (const QString& file : arguments.mid(i + 1))
        if (!file.isEmpty())
          line.files << file;
      break;
    }
    if (argument == "--oneShot") {
      line.oneShot = true;
    } else if (argument == "-NSDocumentRevisionsDebugMode") {
      // Without YES or NO after it, the next argument is kept and read normally.
      if (i + 1 < arguments.size() && (arguments[i + 1] == "YES" || arguments[i + 1] == "NO"))
        ++i;
    } else if (argument == "sxex") {
      line.startedBySequencer = true;
    } else if (!argument.isEmpty()) {
      line.files << argument;
    }
  }
  return line;
}
