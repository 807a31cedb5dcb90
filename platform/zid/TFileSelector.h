#pragma once

#include <QString>
#include <QStringList>

// The file selection of the program. Filters are given in the core layer's
// text form ("{wav}Wave (*.wav)|*.wav|..."); the folder shown first is the one
// remembered under the key, and the chosen file's folder is remembered again.
// The selection goes through the message presenter, so tests answer it.
class TFileSelector
{
public:
  static QString GetOpenFileName(const QString& caption, const QString& pathKey, const QString& filters);
  static QStringList GetOpenFileNames(const QString& caption, const QString& pathKey, const QString& filters);
  // The default name is shown in the remembered folder.
  static QString GetSaveFileName(const QString& caption, const QString& pathKey, const QString& filters,
                                 const QString& defaultName = QString());
};
