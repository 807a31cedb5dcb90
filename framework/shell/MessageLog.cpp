#include "framework/shell/MessageLog.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/shell/LogRedaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

namespace MessageLog {

namespace {

struct TState
{
  std::mutex lock;
  std::deque<QString> recent;
  std::unique_ptr<TLogFileWriter> file;
  QtMessageHandler previous = nullptr;
  bool installed = false;
};

TState& State()
{
  static TState* state = new TState; // outlives every thread that may still log at exit
  return *state;
}

const char* LevelName(QtMsgType type)
{
  switch (type) {
  case QtDebugMsg:
    return "debug";
  case QtInfoMsg:
    return "info";
  case QtWarningMsg:
    return "warning";
  case QtCriticalMsg:
    return "critical";
  case QtFatalMsg:
    return "fatal";
  }
  return "?";
}

// Any thread; the caller holds the lock.
void Keep(TState& state, const QString& line)
{
  state.recent.push_back(line);
  if (int(state.recent.size()) > kKeptLines)
    state.recent.pop_front();
  if (state.file)
    state.file->Append(line);
}

// Any thread.
void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  TState& state = State();
  const QString line = FormatLine(type, context.category, message);
  QtMessageHandler previous = nullptr;
  {
    std::lock_guard guard(state.lock);
    Keep(state, line);
    // The program ends after a fatal message: its last words reach the disk first.
    if (state.file && type == QtFatalMsg)
      state.file->Flush();
    previous = state.previous;
  }
  if (previous)
    previous(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void Install()
{
  TState& state = State();
  std::lock_guard guard(state.lock);
  if (state.installed)
    return;
  state.installed = true;
  state.previous = qInstallMessageHandler(Handle);
}

void Uninstall()
{
  StopFile();
  TState& state = State();
  std::lock_guard guard(state.lock);
  if (!state.installed)
    return;
  qInstallMessageHandler(state.previous);
  state.previous = nullptr;
  state.installed = false;
}

TStatus StartFile(const QString& path, TLogFileWriter::TLimits limits)
{
  auto writer = std::make_unique<TLogFileWriter>(path, limits);
  if (TStatus opened = writer->Open(); !opened)
    return opened;
  TState& state = State();
  std::unique_ptr<TLogFileWriter> before;
  {
    std::lock_guard guard(state.lock);
    before = std::exchange(state.file, std::move(writer));
  }
  // A file written before is finished outside the lock, as StopFile does.
  return {};
}

void StopFile()
{
  TState& state = State();
  std::unique_ptr<TLogFileWriter> stopped;
  {
    std::lock_guard guard(state.lock);
    stopped = std::move(state.file);
  }
  // Its destructor writes what is queued, outside the lock: logging goes on meanwhile.
}

QString FilePath()
{
  TState& state = State();
  std::lock_guard guard(state.lock);
  return state.file ? state.file->Path() : QString();
}

void FlushFile()
{
  TState& state = State();
  std::lock_guard guard(state.lock);
  if (state.file)
    state.file->Flush();
}

void Note(const QString& text)
{
  TState& state = State();
  const QString line = FormatLine(QtInfoMsg, nullptr, text);
  std::lock_guard guard(state.lock);
  Keep(state, line);
}

QStringList RecentLines()
{
  TState& state = State();
  std::lock_guard guard(state.lock);
  return QStringList(state.recent.begin(), state.recent.end());
}

TStatus SaveRecentLines(const QString& path)
{
  const QStringList lines = RecentLines();
  const auto failed = [&path](const QString& cause) {
    TError error;
    error.text = QCoreApplication::translate("Diagnostics", "The log could not be saved to \"%1\": %2")
                     .arg(QDir::toNativeSeparators(path), cause);
    return error;
  };
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return failed(file.errorString());
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  for (const QString& line : lines)
    file.write(line.toUtf8() + '\n');
  if (!file.commit())
    return failed(file.errorString());
  return {};
}

QString FormatLine(QtMsgType type, const char* category, const QString& message)
{
  QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
  line += QLatin1Char(' ');
  line += QLatin1String(LevelName(type));
  if (category && std::strcmp(category, "default") != 0) {
    line += QLatin1Char(' ');
    line += QLatin1String(category);
  }
  line += QLatin1String(": ");
  line += message;
  return WithoutSecrets(line);
}

QString DefaultFilePath()
{
  return TAppSettings::LogPath() + QStringLiteral("Sonmira.log");
}

} // namespace MessageLog
