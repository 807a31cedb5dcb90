#pragma once

#include <QString>

// A log line as it may be kept in a file or handed to someone: the password
// of a URL ("ftp://user:***@host"), and the value of a password, token,
// secret, key or authorization field, are replaced by "***". Everything
// else of the line stays as it was.
QString WithoutSecrets(const QString& line);
