#pragma once

#include <QString>

#include <functional>

class TTaggedInputStream;
class TTaggedOutputStream;

// A named setting or global object, registered by constructing a static
// TAutoSetting. The application shell calls CreateGlobalObjects at start and
// DeleteGlobalObjects at the end:
//
//   CreateGlobalObjects: in registration order, every create callback; then,
//     in registration order, every start procedure and read callback.
//   DeleteGlobalObjects: in reverse order, every write callback, after which
//     the files are saved (only while settings may be written); then, in
//     reverse order, every end procedure and destroy callback.
//
// Settings without a file of their own are groups of the general settings
// file "Preferences/General.dat" under the settings root: each is the
// section named after the setting (index 0); settings that share a name share
// the section. A setting with its own file (the stream-name form) owns that
// whole file (a tagged stream whose header text is the stream name), and its
// callbacks work at the stream's top. Read callbacks of a missing file or
// group get an empty stream, so every value takes its default. A settings
// file that cannot be read is logged and renamed aside with ".bad", so it is
// not overwritten unseen. Groups of the general file that no registered
// setting owns are written back unchanged.
//
// Registration order across source files is not fixed; nothing may rely on
// it. Files are binary tagged streams, written crash-safely.
class TAutoSetting
{
public:
  using TReadProc = std::function<void(TTaggedInputStream&)>;
  using TWriteProc = std::function<void(TTaggedOutputStream&)>;
  using TProc = std::function<void()>;

  // A group of the general settings file (either callback may be none).
  TAutoSetting(const char* name, TReadProc read, TWriteProc write);
  // A global object.
  TAutoSetting(const char* name, TProc create, TProc destroy);
  // A start and an end procedure.
  TAutoSetting(const char* name, TProc start, TProc end, std::nullptr_t);
  // A setting in its own file, relative to the settings root. Flags are kept
  // with the registration.
  TAutoSetting(const char* name, TReadProc read, TWriteProc write, const char* streamName, const char* file,
               const QString& displayName, int flags);
  // A nameless global object.
  TAutoSetting(TProc create, TProc destroy);
  ~TAutoSetting();

  TAutoSetting(const TAutoSetting&) = delete;
  TAutoSetting& operator=(const TAutoSetting&) = delete;

  const QString& GetName() const { return m_name; }
  const QString& GetDisplayName() const { return m_displayName; }
  int GetFlags() const { return m_flags; }
  // The full name of the file that holds this setting (empty for global
  // objects and procedures).
  QString GetFileName() const;

  // Writes this setting's file at once (the general file, with every group
  // in it, for a general setting). With andFlush false nothing is written
  // until the end. False when the file cannot be written or settings may not
  // be written.
  bool Save(bool andFlush = true) const;

  static void CreateGlobalObjects();
  static void DeleteGlobalObjects();
  // Whether a setting, global object or procedure of the name is registered.
  static bool IsRegistered(const QString& name);

  // The active settings root (the shell sets it at start); the default is
  // "<XDG config folder>/Sonmira/<application name>".
  static void SetSettingsRoot(const QString& folder);
  static QString GetSettingsRoot();
  // Whether settings files may be written (the shell forbids it, for example
  // in runs that must leave the user's settings alone).
  static void SetCanWriteSettings(bool canWrite);
  static bool CanWriteSettings();

  static constexpr const char* kGeneralFile = "Preferences/General.dat";

private:
  void Register();
  bool HasOwnFile() const { return !m_file.isEmpty(); }

  friend class TAutoSettingRegistry;
  QString m_name;
  TReadProc m_read;
  TWriteProc m_write;
  TProc m_create;
  TProc m_destroy;
  TProc m_start;
  TProc m_end;
  QString m_streamName;
  QString m_file;
  QString m_displayName;
  int m_flags = 0;
};
