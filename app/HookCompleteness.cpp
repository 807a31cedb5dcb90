/*
 * Sorts the hooks that are not installed into missing, waiting and optional, using the caller's
 * list of names expected to wait. A self-test wraps the check and reports each group.
 */
#include "app/HookCompleteness.h"

#include "app/SelfTests.h"
#include "base/THook.h"

#include <QObject>
#include <QtTest/QTest>

THookCompleteness CheckHookCompleteness(const QStringList& waiting)
{
  THookCompleteness result;
  QStringList seenWaiting;
  THookBase::ForEachHook([&](const THookBase& hook) {
    const QString name = QString::fromUtf8(hook.GetName());
    const bool listed = waiting.contains(name);
    if (hook.IsInstalled())
      return;
    // Recorded before the need is examined, so a listed hook that turns out to be optional is not
    // reported as stale too.
    if (listed)
      seenWaiting << name;
    if (hook.GetNeed() == EHookNeed::kOptional)
      result.optional << name;
    else if (listed)
      result.waiting << name;
    else
      result.missing << name;
  });
  // A listed name not seen above is either installed or matches no registered hook. These names
  // keep the caller's order, while the other lists are sorted.
  for (const QString& name : waiting)
    if (!seenWaiting.contains(name))
      result.staleWaiting << name;
  result.missing.sort();
  result.waiting.sort();
  result.optional.sort();
  return result;
}

namespace {

class THookCompletenessSelfTest : public QObject
{
  Q_OBJECT
public:
  explicit THookCompletenessSelfTest(QStringList waiting) : m_waiting(std::move(waiting)) {}

private slots:
  void EveryHookOfABuiltSubsystemIsInstalled()
  {
    const THookCompleteness report = CheckHookCompleteness(m_waiting);
    for (const QString& name : report.waiting)
      qInfo().noquote() << "Neutral until its subsystem is built:" << name;
    for (const QString& name : report.optional)
      qInfo().noquote() << "Neutral by choice:" << name;
    for (const QString& name : report.staleWaiting)
      qWarning().noquote() << "Listed as waiting but installed or not linked:" << name;
    // Only missing hooks fail the test; stale entries just give a warning.
    if (!report.missing.isEmpty())
      QFAIL(qPrintable("Hooks never installed: " + report.missing.join(", ")));
  }

private:
  QStringList m_waiting;
};

} // namespace

void RegisterHookCompletenessSelfTest(const QStringList& waiting)
{
  // The list is captured by value, so the factory does not depend on the caller's list still
  // existing.
  RegisterSelfTest(QStringLiteral("HookCompleteness"), false,
                   [waiting] { return std::make_unique<THookCompletenessSelfTest>(waiting); });
}

#include "HookCompleteness.moc"
