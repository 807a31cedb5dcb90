// The plug-in checker program: answers the scan's questions about one
// plug-in file, so that a plug-in that crashes or hangs takes only this
// process down. Command line: <log folder> <plug-in file> -normal|-debug.
// It takes a request when "<file>.req_ready" appears, removes both request
// files, writes "<file>.ans_body" completely and only then
// "<file>.ans_ready"; it ends after answering "quit", or when the program
// that started it is gone. "NextPlugin", followed by a NUL and a path, makes
// it answer for that file from then on (the scan reuses one program).
#include "engine/plugins/scan/TPluginQuestions.h"
#include "engine/plugins/scan/TPluginSecureChecker.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

bool WriteWhole(const QString& file, const QByteArray& bytes)
{
  QFile out(file);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <log folder> <plug-in file> [-normal|-debug]\n", argv[0]);
    return 2;
  }
  const TFileName logFolder(QString::fromLocal8Bit(argv[1]));
  TFileName plugin(QString::fromLocal8Bit(argv[2]));
  const bool debug = argc > 3 && QByteArray(argv[3]) == "-debug";
  QString requestBody, requestReady, answerBody, answerReady;
  auto answerFor = [&](const TFileName& file) {
    requestBody = TPluginSecureChecker::RequestBodyFile(logFolder, file).qString();
    requestReady = TPluginSecureChecker::RequestReadyFile(logFolder, file).qString();
    answerBody = TPluginSecureChecker::AnswerBodyFile(logFolder, file).qString();
    answerReady = TPluginSecureChecker::AnswerReadyFile(logFolder, file).qString();
  };
  answerFor(plugin);
  const pid_t parent = getppid();

  // Every file that is examined gets the shell category asked for.
  TPluginQuestions::ShellCategorySwitch().store(1);
  auto questions = std::make_unique<TPluginQuestions>(plugin.qString());
  for (;;) {
    if (!QFileInfo::exists(requestReady)) {
      if (getppid() != parent)
        return 1; // orphaned: nobody will read an answer
      QThread::msleep(1);
      continue;
    }
    QFile in(requestBody);
    QByteArray command;
    if (in.open(QIODevice::ReadOnly))
      command = in.readAll();
    in.close();
    QByteArray argument;
    const int nul = command.indexOf('\0');
    if (nul >= 0) {
      argument = command.mid(nul + 1);
      argument.truncate(argument.indexOf('\0') < 0 ? argument.size() : argument.indexOf('\0'));
      command.truncate(nul);
    }
    QFile::remove(requestBody);
    QFile::remove(requestReady);
    QByteArray answer;
    TFileName next;
    if (command == "NextPlugin") {
      // The previous module goes before the next one loads.
      next = TFileName(QString::fromUtf8(argument));
      questions.reset();
      questions = std::make_unique<TPluginQuestions>(next.qString());
      answer = QByteArrayLiteral("1");
    } else {
      answer = questions->Answer(command);
    }
    if (debug)
      std::fprintf(stderr, "%s -> %s\n", command.constData(), answer.constData());
    if (!WriteWhole(answerBody, answer) || !WriteWhole(answerReady, QByteArrayLiteral("1")))
      return 1;
    if (command == "quit")
      return 0;
    if (!next.IsEmpty())
      answerFor(next);
  }
}
