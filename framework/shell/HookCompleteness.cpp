#include "framework/shell/HookCompleteness.h"

#include "foundation/base/THook.h"
#include "framework/shell/SelfTests.h"

#include <QObject>
#include <QtTest/QTest>

THookCompleteness CheckHookCompleteness(const QStringList& builtFolders)
{
  THookCompleteness result;
  THookBase::ForEachHook([&](const THookBase& hook) {
    const QString name = QString::fromUtf8(hook.GetName());
    if (hook.GetNeed() == EHookNeed::kWaiting) {
      const QString folder = QString::fromUtf8(hook.GetWaitingFolder());
      if (hook.IsInstalled())
        result.staleWaiting << name + " (installed)";
      else if (builtFolders.contains(folder))
        result.staleWaiting << name + " (" + folder + " is built)";
      else
        result.waiting << name;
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
  return result;
}

namespace {

class THookCompletenessSelfTest : public QObject
{
  Q_OBJECT
public:
  explicit THookCompletenessSelfTest(QStringList builtFolders) : m_builtFolders(std::move(builtFolders)) {}

private slots:
  void EveryHookOfABuiltSubsystemIsInstalled()
  {
    const THookCompleteness report = CheckHookCompleteness(m_builtFolders);
    for (const QString& name : report.waiting)
      qInfo().noquote() << "Neutral until its subsystem is built:" << name;
    for (const QString& name : report.optional)
      qInfo().noquote() << "Neutral by choice:" << name;
    QStringList faults;
    if (!report.missing.isEmpty())
      faults << "Hooks never installed: " + report.missing.join(", ");
    if (!report.staleWaiting.isEmpty())
      faults << "Declared as waiting for a subsystem, which is wrong now: " + report.staleWaiting.join(", ");
    if (!faults.isEmpty())
      QFAIL(qPrintable(faults.join("; ")));
  }

private:
  QStringList m_builtFolders;
};

} // namespace

void RegisterHookCompletenessSelfTest(const QStringList& builtFolders)
{
  RegisterSelfTest(QStringLiteral("HookCompleteness"), false,
                   [builtFolders] { return std::make_unique<THookCompletenessSelfTest>(builtFolders); });
}

#include "HookCompleteness.moc"
