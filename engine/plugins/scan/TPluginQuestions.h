#pragma once

#include "foundation/base/plugins/AEffect.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

class TQbxScanModule;

// The answer of the next-sub-plug-in question.
struct TSubPluginAnswer
{
  bool found = false;
  QString name;
  QByteArray id;
  QString category;
};

// The questions the scan asks about one plug-in file, answered by loading
// the module into the calling process. The checker program answers with
// this class, so that both ways of asking give the same answers. Whatever a
// plug-in does wrong inside a question (throws, writes no terminator, gives
// absurd numbers) ends as a "no", 0 or an empty text, never as a fault here.
class TPluginQuestions
{
public:
  // Loads the module of path; a module that does not load answers "no" to
  // IsReallyPlugin and to everything after it.
  explicit TPluginQuestions(const QString& path);
  ~TPluginQuestions();
  TPluginQuestions(const TPluginQuestions&) = delete;
  TPluginQuestions& operator=(const TPluginQuestions&) = delete;

  bool IsReallyPlugin() const;
  bool InitQbxEffect();
  QString VendorName();
  QString Category();
  int GetQbxVersion();
  bool IsShell();
  TSubPluginAnswer GetNextSubPlugin();
  bool HasEditor();
  bool IsInstrument();
  bool OpenPlugin();
  bool CanRealTime();
  QByteArray GetPluginId();
  bool ClosePlugin();

  // The answer body of a command of the checker protocol; "__error__" for a
  // command that is not known. Quit answers "1".
  QByteArray Answer(const QByteArray& command);

  // The process-wide switches of the version-2 host callback: whether it
  // answers the "shellCategory" query positively, and the id of the shell
  // member being created (0 for none).
  static std::atomic<int>& ShellCategorySwitch();
  static std::atomic<int>& CurrentSubPluginId();
  // The host callback handed to version-2 entry points.
  static QbxIntPtr HostCallback(AEffect* effect, std::int32_t request, std::int32_t index, QbxIntPtr value,
                                void* pointer, float option);

  // The most channels an effect may declare and still be opened.
  static constexpr int kMaxChannels = 256;

private:
  QbxIntPtr Dispatch(std::int32_t opcode, std::int32_t index, QbxIntPtr value, void* pointer, float option);
  QString DispatchText(std::int32_t opcode);

  std::unique_ptr<TQbxScanModule> m_module;
  AEffect* m_effect = nullptr;
  int m_subPluginCounter = 0;
  bool m_opened = false;
};
