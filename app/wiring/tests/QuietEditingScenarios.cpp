// Opening and editing a file prints none of the warnings that mean a fault
// of the program: a command slot that reports no state, a window marked
// modified whose title has no place for the mark, a command defined twice.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/offline/TGainDialog.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QStringList>
#include <QtTest/QTest>

using namespace TRunningProgram;

namespace {

QStringList s_messages;
QtMessageHandler s_previous = nullptr;

void Keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  s_messages << message;
  if (s_previous)
    s_previous(type, context, message);
}

// Every message the program prints while the object lives.
struct TMessageRecorder
{
  TMessageRecorder()
  {
    s_messages.clear();
    s_previous = qInstallMessageHandler(Keep);
  }
  ~TMessageRecorder() { qInstallMessageHandler(s_previous); }
  QStringList Faults() const
  {
    QStringList faults;
    for (const QString& message : s_messages)
      for (const char* warning : {"Command defined twice", "does not contain a '[*]' placeholder",
                                  "Command slot reports no state", "No slot for command"})
        if (message.contains(QLatin1String(warning)))
          faults << message;
    return faults;
  }
};

} // namespace

TEST(QuietEditing, OpeningCuttingUndoingAndAGainPrintNoFaultWarnings)
{
  ShowMainWindowAt({1600, 1000});
  const QString path = NewFolder("quiet-editing") + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
  TMessageRecorder recorder;
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  SettleEvents();
  CutAPartOfTheActiveFile();
  ASSERT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }, 5));
  ASSERT_TRUE(wave->UndoOperation());
  SettleEvents();

  // A change in a dialog with a preset box marks the preset as changed.
  QAction* gain = Command("ActGain");
  ASSERT_TRUE(gain);
  gain->trigger();
  SettleEvents();
  auto* dialog = MainWindow().findChild<TGainDialog*>();
  ASSERT_TRUE(dialog);
  // The value typed into its field, as a user changes it.
  auto* field = qobject_cast<QLineEdit*>(dialog->GainControl());
  ASSERT_TRUE(field);
  ASSERT_TRUE(FocusForTyping(*field));
  field->selectAll();
  QTest::keyClicks(field, "-3");
  SettleEvents();
  ASSERT_TRUE(dialog->ApplyButton()->isEnabled());
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }, 10));
  dialog->close();
  SettleEvents();

  EXPECT_TRUE(recorder.Faults().isEmpty()) << recorder.Faults().join("\n").toStdString();
  CloseAllDocuments();
}
