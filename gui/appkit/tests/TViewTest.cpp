// The plain widget view of a document: its title follows the document's
// changed status, its undo and redo run the document's history, and the
// save-changes box in front of the document's window answers the closing.
#include "gui/appkit/tests/DocumentFixtures.h"

#include "foundation/core/TUndoMemento.h"
#include "foundation/core/TUndoable.h"
#include "foundation/core/tests/StatusOutcome.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TView.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ViewOfDocument : public ::testing::Test
{
protected:
  // The document manager and the project are single objects shared by the tests, so what one test
  // leaves there would reach the next.
  void TearDown() override
  {
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }

  QTemporaryDir m_folder;
};

TEST_F(ViewOfDocument, TheTitleShowsTheChangedMarkAndTheViewGoesWithItsDocument)
{
  TTextFactory factory;
  auto* document = new TTextDocument(&factory);
  // Nothing here deletes the view; the pointer turns null only if the document takes its view
  // along.
  QPointer<TView> view = new TView(document);
  EXPECT_EQ(TView::Of(document->GetCurrentView()), view.data());
  document->SetChangedStatus(true);
  EXPECT_EQ(view->windowTitle(), "Text File 1*");
  delete document;
  EXPECT_TRUE(view.isNull());
}

TEST_F(ViewOfDocument, UndoAndRedoRunTheDocumentHistory)
{
  class TStep : public TUndoMemento
  {
  public:
    TStep() : TUndoMemento("Edit", 0, false, true) {}
    // No step equals another, so a history that compares steps cannot take one for a repeat.
    bool IsEqual(const TUndoMemento&) const override { return false; }
  };
  class TUndoableDocument : public TTextDocument, public TUndoable
  {
  public:
    using TTextDocument::TTextDocument;
    // The document is its own undo history, so steps added to it are the ones the view's actions
    // run.
    TUndoable* GetUndoHistory() override { return this; }
    std::unique_ptr<TUndoMemento> RestoreUndoMemento(TUndoMemento&, bool redo) override
    {
      // Records the direction of each step run: false for undo, true for redo.
      restored.append(redo);
      return std::make_unique<TStep>();
    }
    QList<bool> restored;
  };
  TTextFactory factory;
  TUndoableDocument document(&factory);
  // Declared after the document and so destroyed before it. A document deletes a view it still
  // has, which must not happen to one on the stack.
  TView view(&document);
  // With an empty history nothing may be restored; a stray call would put a third entry in the
  // list checked at the end.
  view._ActUndo(nullptr); // nothing to undo
  document.AddToUndoList(std::make_unique<TStep>());
  view._ActUndo(nullptr);
  view._ActRedo(nullptr);
  EXPECT_EQ(document.restored, QList<bool>({false, true}));
}

TEST_F(ViewOfDocument, TheSaveChangesBoxAsksSaveDontSaveOrCancel)
{
  // Save and Don't Save both let the document close, and only Save writes it. Cancel and closing
  // the box without a button keep the document open and write nothing.
  const struct
  {
    const char* press; // none: the box is closed without a button
    const char* answer;
    int saves;
  } cases[] = {
      {"Save", "ok", 1},
      {"Don't Save", "ok", 0},
      {"Cancel", "cancelled", 0},
      {nullptr, "cancelled", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press ? c.press : "closed");
    TTextFactory factory;
    TTextDocument document(&factory);
    const QString name = m_folder.filePath("a.txt");
    // The document already has a file, so saving needs no second question; one dialog is expected
    // in each case.
    ASSERT_TRUE(TTestEnvironment::WriteFile(name, "original"));
    document.SetFileName(TFileName(name));
    document.SetChangedStatus(true);
    TSaveChangesBoxes boxes;
    TScriptedModalRunner runner;
    QStringList buttons;
    QString question;
    // Called with the box in place of a user. The box must be a QMessageBox, as the casts are
    // unchecked. When no button is named, it returns without pressing one, which counts as closing
    // the box.
    runner.onDialog = [&](QDialog& box) {
      question = static_cast<QMessageBox&>(box).text();
      for (QAbstractButton* button : static_cast<QMessageBox&>(box).buttons())
        buttons << button->text();
      if (c.press)
        PressButton(box, c.press);
    };
    // CanCloseDocument() asks the question and, on Save, also writes, so the saves are counted
    // after it.
    EXPECT_EQ(OutcomeKind(document.CanCloseDocument()), c.answer);
    EXPECT_EQ(runner.dialogs, 1);
    EXPECT_TRUE(question.contains("a.txt") && question.contains("save this document"))
        << question.toStdString();
    buttons.sort(); // the style orders them by role
    EXPECT_EQ(buttons, QStringList({"Cancel", "Don't Save", "Save"}));
    EXPECT_EQ(document.savedModes.size(), c.saves);
  }
}

} // namespace
