// The questions about a document sit in front of the window that shows it,
// though neither the document nor its factory takes a window.
#include "foundation/core/tests/StatusOutcome.h"
#include "gui/appkit/tests/DocumentFixtures.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileSelector.h"
#include "gui/appkit/DocumentWindow.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TView.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the window a special save dialog stands in front of (that of the
// document the selector saves) and cancels the save.
class TSelectorRecordingDocument : public TTextDocument
{
public:
  using TTextDocument::TTextDocument;
  bool SelectNameAndFormatToSave(TFileSelector& selector, const QString&, TSaveMode&, bool) override
  {
    const auto* saved = qobject_cast<const TDocument*>(selector.GetDocument());
    selectorWindow = saved ? WindowOfDocument(*saved) : nullptr;
    return false;
  }
  QWidget* selectorWindow = nullptr;
};

void Activate(QWidget* window)
{
  QCoreApplication::processEvents(); // showing may activate a window later
  QApplication::setActiveWindow(window);
}

class DocumentWindow : public ::testing::Test
{
protected:
  void TearDown() override
  {
    QApplication::setActiveWindow(nullptr);
    TDocManager::Instance().DeleteAllDocuments();
  }
  TTextFactory m_factory;
};

} // namespace

TEST_F(DocumentWindow, TheCloseQuestionAndTheSaveSelectorBelongToTheWindowShowingTheDocument)
{
  QTemporaryDir folder;
  TSelectorRecordingDocument document(&m_factory);
  document.SetFileName(TFileName(folder.filePath("a.txt")));
  QWidget shows;
  new TView(&document, &shows);
  shows.show();
  // Another window is the active one: the view's window still is the one.
  QWidget other;
  other.show();
  Activate(&other);

  document.SetChangedStatus(true);
  TSaveChangesBoxes boxes;
  TScriptedModalRunner runner;
  QWidget* questionWindow = nullptr;
  runner.onDialog = [&](QDialog& box) {
    questionWindow = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    PressButton(box, "Cancel");
  };
  EXPECT_EQ(OutcomeKind(document.CanCloseDocument()), "cancelled");
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(questionWindow, &shows);

  TSaveMode mode(TSaveMode::kSaveAs);
  EXPECT_EQ(OutcomeKind(document.UserSelectsNameAndSave(true, mode, nullptr, 0, nullptr)), "cancelled");
  EXPECT_EQ(document.selectorWindow, &shows);
}

TEST_F(DocumentWindow, ADocumentNobodySeesAsksInFrontOfTheActiveWindowElseTheMainWindow)
{
  enum EWindow
  {
    kNone,
    kActive,
    kMain
  };
  const struct
  {
    const char* what;
    bool withView; // in a window that is not shown
    bool withActive;
    bool withMain;
    EWindow expected;
  } cases[] = {
      {"a part about to be saved, a window active", false, true, true, kActive},
      {"a view in a hidden window, a window active", true, true, true, kActive},
      {"no window active", true, false, true, kMain},
      {"no window at all", false, false, false, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTextDocument document(&m_factory);
    QWidget hidden;
    if (c.withView)
      new TView(&document, &hidden);
    std::unique_ptr<TMainWindow> main;
    if (c.withMain) {
      main = std::make_unique<TMainWindow>(nullptr, "Main", "DocumentWindowMain", 0, Qt::WindowFlags());
      main->show();
    }
    QWidget active;
    if (c.withActive)
      active.show();
    Activate(c.withActive ? &active : nullptr);

    const QWidget* expected = c.expected == kActive ? &active : c.expected == kMain ? main.get() : nullptr;
    EXPECT_EQ(WindowOfDocument(document), expected);
    QApplication::setActiveWindow(nullptr);
  }
}
