#pragma once

#include <QString>
#include <QStringList>

struct AEffect;

// The cached names of the programs of one version 2 plug-in instance, for
// its program menu. A list without instance is the template of a plug-in
// file, made at the first menu of that file and copied for each instance.
// All lists live in one process-wide list in creation order. Main thread.
class TQbxProgramNameList
{
public:
  TQbxProgramNameList(const QString& pluginFile, AEffect* instance) : m_file(pluginFile), m_instance(instance)
  {
  }
  TQbxProgramNameList(const TQbxProgramNameList& other) = default;

  const QString& File() const { return m_file; }
  AEffect* Instance() const { return m_instance; }
  QStringList& Names() { return m_names; }
  const QStringList& Names() const { return m_names; }

private:
  friend TQbxProgramNameList* GetProgramNameList(const QString&, AEffect*, bool);
  QString m_file;
  QStringList m_names;
  AEffect* m_instance;
};

// The instance's list; with create, made when missing: copied from the
// file's template, or, for the first instance of a file, read from a second
// instance of the plug-in opened for the purpose (the live one keeps its
// program). None when the file is not among the scanned plug-ins.
TQbxProgramNameList* GetProgramNameList(const QString& pluginFile, AEffect* instance, bool create);
// Forgets the instance's list; called when the instance is closed.
void ForgetProgramNames(const QString& pluginFile, AEffect* instance);
// Stores the current program's name at its index of the instance's list.
void UpdateCurrentProgramName(const QString& pluginFile, AEffect* instance);
