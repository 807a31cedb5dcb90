#pragma once
// The dialog "Variables": the user variables and the text snippets of the
// global store, and the automatic variables with their values for the
// current audio document, on three tabs. It works on a copy of the store;
// only acceptance writes the copy back and saves it. Modal from the three
// variables commands (each opens its own tab), embedded in the Preferences
// page without buttons.
#include "foundation/variables/TVariablesAndSnippets.h"
#include "gui/appkit/TDialog.h"
#include "gui/variables/TTextVariableConfig.h"

#include <QSharedPointer>

class QDialogButtonBox;
class QListView;
class QTabWidget;
class QTableView;
class QToolButton;
class TContextualVariableSet;
class TPresetBox;

class TVariablesAndSnippetsDialog : public TDialog
{
  Q_OBJECT
public:
  enum ETab
  {
    kCustomVariablesTab = 0,
    kAutoVariablesTab = 1,
    kTextSnippetsTab = 2
  };

  TVariablesAndSnippetsDialog(QWidget* parent, bool embedded, const QString& commandName);

  const TVariablesAndSnippets& WorkingCopy() const { return m_copy; }
  QTabWidget* Tabs() const { return m_tabs; }

  // Acceptance: the copy becomes the global store without its empty
  // variables, sorted, with its snippets trimmed, non-empty and sorted, and
  // the store is saved at once.
  bool CommitData() override;

public slots:
  void _UserDataChange();
  void _AddVariable();
  void _AddSnippet();
  void _RemoveVariable();
  void _RemoveSnippet();
  void _LoadedPreset(TAbstractPreset::EType type, int context);
  void _UserVariableSelectionChanged();
  void _SnippetSelectionChanged();

private:
  void BuildForm();
  QWidget* BuildCustomVariablesPage();
  QWidget* BuildAutoVariablesPage();
  QWidget* BuildSnippetsPage();

  TVariablesAndSnippets m_copy;
  QSharedPointer<TContextualVariableSet> m_context;
  TTextVariableConfig m_preset;
  bool m_embedded;

  QTabWidget* m_tabs = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QToolButton* m_addVariable = nullptr;
  QToolButton* m_removeVariable = nullptr;
  QTableView* m_userVariablesView = nullptr;
  TPresetBox* m_presetBox = nullptr;
  QTableView* m_autoVariablesView = nullptr;
  QToolButton* m_addSnippet = nullptr;
  QToolButton* m_removeSnippet = nullptr;
  QListView* m_snippets = nullptr;
};

// Runs the dialog modally on the tab of the command; true when accepted.
bool ExecVariablesAndSnippetsDialog(QWidget* parent, const QString& commandName);
