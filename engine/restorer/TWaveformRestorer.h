#pragma once
// The restoration bundle, loaded at run time: its three entry points, its
// list of methods read once at load time, and the id-to-index map. There is
// one in the program (GetWaveformRestorer), loaded on first use and kept
// until shut-down; tests load others by path.
#include "engine/restorer/TRestorationMethodInfo.h"

#include <QLibrary>
#include <QString>

#include <map>
#include <memory>
#include <vector>

struct TRestorationMethod
{
  int index = 0;
  int id = 0;
  QString name;
  QString description;
  int contextBeforeMs = 0;
  int contextAfterMs = 0;
};

// The method (by id) that the correction commands and the restorer's window
// use while the user has chosen none ("Waveform Replacement - 500 ms").
constexpr int kUsualRestorationMethodId = 33;

class TWaveformRestorer : public QLibrary
{
public:
  // Loads the bundle and reads its methods; IsUsable() tells whether it
  // loaded with all three entry points.
  explicit TWaveformRestorer(const QString& path);
  ~TWaveformRestorer() override;

  bool IsUsable() const { return m_describe && m_process && m_init; }
  // The record of the method at index; false past the last method.
  bool Describe(int index, TRestorationMethodInfo& info) const;
  const std::vector<TRestorationMethod>& Methods() const { return m_methods; }
  // -1 when the bundle offers no method of that id.
  int IndexOfId(qint64 id) const;

  // "init" once, before the first "process".
  void InitOnce(quint64 windowId, TRestorationResultCallback callback);
  bool IsInitialised() const { return m_initialised; }
  int Process(float** channels, int channelCount, int rate, int offset, int length, int method, int* before,
              int* after) const;

private:
  TRestorationInit m_init = nullptr;
  TRestorationDescribe m_describe = nullptr;
  TRestorationProcess m_process = nullptr;
  bool m_initialised = false;
  std::vector<TRestorationMethod> m_methods;
  std::map<qint64, int> m_indexById;
};

// The bundle's file in the program's library folder.
QString WaveformRestorerPath();
// The program's bundle: the first call loads it, later calls answer what
// the first produced (null when it could not be loaded).
TWaveformRestorer* GetWaveformRestorer();
// Unloads it at shut-down.
void ReleaseWaveformRestorer();
