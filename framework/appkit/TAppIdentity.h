#pragma once

#include <QString>

// The start-up record of the program: its names, version and the key of its
// single instance. The application shell fills it in main before anything
// else runs; the library reads it for message titles, "$APP_NAME$" and the
// settings folders. Until the shell installs one, a neutral record answers.
struct TAppIdentity
{
  QString displayName; // replaces "$APP_NAME$"
  QString internalName;
  QString family;
  QString edition;
  int versionMajor = 0;
  int versionMinor = 0;
  int versionRelease = 0;
  int build = 0;
  QString instanceKey;

  // Internal name followed by the major version: names the settings folders
  // and the start-up switches store.
  QString SettingsIdentifier() const { return internalName + QString::number(versionMajor); }
  // "9.0.35 (642)"
  QString VersionText() const;

  static const TAppIdentity& Current();
  static void SetCurrent(const TAppIdentity& identity);
};
