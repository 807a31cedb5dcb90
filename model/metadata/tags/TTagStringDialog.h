#pragma once
// The generic tag editor: one row per tag of the format's table, its label
// beside an editable value, separators between groups. It edits a working
// copy of a tag set and writes the caller's set only when accepted.
#include "foundation/core/TTagStringSet.h"
#include "framework/appkit/TDialog.h"
#include "model/formats/TagTable.h"
#include "model/metadata/tags/GenericFileTagsForm.h"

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
