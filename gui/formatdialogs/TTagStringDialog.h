#pragma once
// The generic tag editor: one row per tag of the format's table, its label
// beside an editable value, separators between groups. It edits a working
// copy of a tag set and writes the caller's set only when accepted.
#include "foundation/core/TTagStringSet.h"
#include "gui/appkit/TDialog.h"
#include "gui/formatdialogs/GenericFileTagsForm.h"
#include "model/formats/TagTable.h"

#include <QSharedPointer>

class TContextualVariableSet;

class TTagStringDialog : public TDialog, public Ui::GenericFileTags
{
  Q_OBJECT
public:
  TTagStringDialog(QWidget* parent, TTagStringSet<char16_t>* tags, const TTagTable& table,
                   const QSharedPointer<TContextualVariableSet>& context);

  void done(int result) override;

public slots:
  // Puts the file-name variable into the first row, the title.
  void _AutoTitle();
  void _CellClicked(int row, int column);

protected:
  bool CommitData() override;
  void SaveData() override;

private:
  TTagStringSet<char16_t> m_working;
  TTagStringSet<char16_t>* m_target;
  TTagTable m_table;
  int m_rows;
  QSharedPointer<TContextualVariableSet> m_context;
};

// Runs the tag editor modally on a copy of current. True when the user
// accepted tags that differ from current (another count, or another value
// of one of its tags): result then holds them. Otherwise false, result
// untouched. Main thread.
bool RunTagStringDialog(QWidget* parent, const TTagTable& table, const TTagStringSet<char16_t>& current,
                        TTagStringSet<char16_t>& result,
                        const QSharedPointer<TContextualVariableSet>& context);
