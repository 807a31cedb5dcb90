/*
 * Judges each registered hook by its own declared need and checks the folder a waiting hook names
 * against the built and announced folders. A waiting hook is accepted only while its folder is
 * possible, still unbuilt and the hook not installed. The self-test fails on missing, stale or
 * impossible entries and merely lists the rest.
 */
#include "app/shell/HookCompleteness.h"

#include "app/shell/SelfTests.h"
#include "foundation/base/THook.h"

#include <QObject>
#include <QtTest/QTest>

namespace {

// The layers in their order: the first path parts of the built folders.
QStringList LayersOf(const QStringList& builtFolders)
{
  // The position in this list serves as the layer's rank, so the built folders must come with the
  // lowest layer first.
  QStringList layers;
  for (const QString& folder : builtFolders) {
    const QString layer = folder.section('/', 0, 0);
    if (!layers.contains(layer))
      layers << layer;
  }
  return layers;
}

// Why a waiting hook's folder cannot be where its subsystem will live, or an
// empty text when it can.
QString WhyImpossible(const QString& hookName, const QString& folder, const THookFolders& folders,
                      const QStringList& layers)
{
  // The folder needs a built layer as its first part and something after it: "ui" alone is
  // refused, "ui/preferences" passes if it is listed.
  const int layer = layers.indexOf(folder.section('/', 0, 0));
  if (layer < 0 || folder.section('/', 1).isEmpty() ||
      !(folders.built.contains(folder) || folders.announced.contains(folder)))
    return "names no folder of a layer, built or announced";
  // The hook's layer is the text before the colon, up to any slash. With layers "base", "app", a
  // hook "app: x" waiting for "base/y" gives 1 > 0 and is refused. A prefix that is no layer gives
  // -1 and passes.
  const int declaringLayer = layers.indexOf(hookName.section(':', 0, 0).section('/', 0, 0));
  if (declaringLayer > layer)
    return "a layer below the hook's own";
  return {};
}

} // namespace

THookCompleteness CheckHookCompleteness(const THookFolders& folders)
{
  THookCompleteness result;
  const QStringList layers = LayersOf(folders.built);
  THookBase::ForEachHook([&](const THookBase& hook) {
    const QString name = QString::fromUtf8(hook.GetName());
    // Handled before the general installed test, because an installed hook that still declares
    // itself waiting must be reported as stale.
    if (hook.GetNeed() == EHookNeed::kWaiting) {
      const QString folder = QString::fromUtf8(hook.GetWaitingFolder());
      const QString impossible = WhyImpossible(name, folder, folders, layers);
      // The first match wins, so an impossible folder is reported as such even when the hook is
      // installed.
      if (!impossible.isEmpty())
        result.impossibleWaiting << name + " (\"" + folder + "\": " + impossible + ")";
      else if (hook.IsInstalled())
        result.staleWaiting << name + " (installed)";
      else if (folders.built.contains(folder))
        result.staleWaiting << name + " (" + folder + " is built)";
      else
        result.waiting << name + " (" + folder + ")";
      return;
    }
    if (hook.IsInstalled())
      return;
    if (hook.GetNeed() == EHookNeed::kOptional)
      result.optional << name;
    else
      result.missing << name;
  });
  result.missing.sort();
  result.waiting.sort();
  result.optional.sort();
  result.staleWaiting.sort();
  result.impossibleWaiting.sort();
  return result;
}

namespace {

class THookCompletenessSelfTest : public QObject
{
  Q_OBJECT
public:
  explicit THookCompletenessSelfTest(THookFolders folders) : m_folders(std::move(folders)) {}

private slots:
  void EveryHookOfABuiltSubsystemIsInstalled()
  {
    const THookCompleteness report = CheckHookCompleteness(m_folders);
    for (const QString& name : report.waiting)
      qInfo().noquote() << "Neutral until its subsystem is built:" << name;
    for (const QString& name : report.optional)
      qInfo().noquote() << "Neutral by choice:" << name;
    // The faults are collected first because QFAIL leaves the function; one run thus names all
    // three kinds.
    QStringList faults;
    if (!report.missing.isEmpty())
      faults << "Hooks never installed: " + report.missing.join(", ");
    if (!report.staleWaiting.isEmpty())
      faults << "Declared as waiting for a subsystem, which is wrong now: " + report.staleWaiting.join(", ");
    if (!report.impossibleWaiting.isEmpty())
      faults << "Declared as waiting for a folder no subsystem can have: " +
                    report.impossibleWaiting.join(", ");
    if (!faults.isEmpty())
      QFAIL(qPrintable(faults.join("; ")));
  }

private:
  THookFolders m_folders;
};

} // namespace

void RegisterHookCompletenessSelfTest(const THookFolders& folders)
{
  // The folders are captured by value, so the factory does not depend on the caller's object still
  // existing.
  RegisterSelfTest(QStringLiteral("HookCompleteness"), false,
                   [folders] { return std::make_unique<THookCompletenessSelfTest>(folders); });
}

#include "HookCompleteness.moc"
