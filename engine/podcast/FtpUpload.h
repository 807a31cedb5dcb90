#pragma once

// Sends a set of local files to one folder of an FTP server over libcurl:
// explicit TLS when the server offers it (plain FTP otherwise, as older
// servers need), the password never in an address or a log. Every file is
// sent under a temporary name and renamed when it has arrived whole, so a
// failed or stopped transfer leaves no partial file under the real name,
// and a retry replaces what an earlier one left. Waits are bounded (the
// connection and a stalled transfer) and the user may stop the upload.
// Main thread: the program repaints and sees a cancel between two looks.

#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct TFtpFileTask
{
  QString localFile;
  QByteArray remoteFileName; // a bare name inside the set's folder
  // Sent only when the server has no file of that name or one of another
  // size or older than the local file.
  bool onlyWhenChanged = false;
  // Removed once the upload is over (a fitted picture).
  bool temporary = false;
};

struct TUploadFileSet
{
  QByteArray host; // "name" or "name:port"
  QByteArray userName;
  QByteArray password;
  bool passiveMode = true;
  QByteArray remoteFolder; // relative to the login folder; created when missing
  std::vector<TFtpFileTask> tasks;
  // The longest wait for a connection, and for a transfer that moves no byte.
  int timeoutMs = 30000;
};

struct TUploadReport
{
  QStringList sent;
  QStringList unchanged;
};

// The user's texts name the server and the file; a stopped upload answers
// a cancelled (silent) error.
TResult<TUploadReport> UploadFiles(const TUploadFileSet& set);

// The name a file is sent under before it is renamed.
QByteArray FtpPartName(const QByteArray& remoteFileName);
