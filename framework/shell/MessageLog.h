#pragma once

#include "foundation/core/TResult.h"
#include "framework/shell/TLogFileWriter.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The program's messages as they pass to the terminal: the last lines are
// kept in memory, so that the Diagnostics preferences can save the log of
// this run at any time, and when the user asked for it at the last start
// every line also goes into the message log file. Secrets are taken out of
// each line before it is kept anywhere. Messages still reach the handler
// that was installed before (the terminal), unchanged.
namespace MessageLog {

// The lines kept in memory; the oldest go first.
inline constexpr int kKeptLines = 5000;

// Installs the message handler in front of the one installed now; once.
void Install();
// Puts the handler found by Install back and stops the file.
void Uninstall();

// Begins writing every message into the file as well (see TLogFileWriter).
[[nodiscard]] TStatus StartFile(const QString& path, TLogFileWriter::TLimits limits = {});
// Writes what is queued and closes the file.
void StopFile();
// The file being written; empty when there is none.
QString FilePath();
// Waits until the lines logged so far are in the file.
void FlushFile();

// Keeps a line of the log's own (in memory and in the file) without
// passing it to the terminal.
void Note(const QString& text);

// The lines kept in memory, oldest first.
QStringList RecentLines();
// Writes the lines kept in memory into the file (replacing it whole, never
// half-written), readable by the user only.
[[nodiscard]] TStatus SaveRecentLines(const QString& path);

// A message as the log keeps it: time, level, category and text, without
// secrets.
QString FormatLine(QtMsgType type, const char* category, const QString& message);

// The default file: "Sonmira.log" in the user's own log folder.
QString DefaultFilePath();

} // namespace MessageLog
