#pragma once

#include "foundation/core/TSwapOperation.h"

// A swap operation that changes one text of an object (a name, a comment):
// it holds the other text and exchanges it with the object's through
// GetString and SetString, then calls NotifyChanged. Made with the new text;
// after Execute it holds the old one.
class TStringOperation : public TSwapOperation
{
public:
  TStringOperation(const TTemplate& operationTemplate, TChiefOperator* chief, const QString& newText,
                   qint64 key = 0, qint64 secondKey = 0);

  bool Execute(int notify) override;
  void Swap(int notify) override;
  // Merges with the previous change of the same text when this operation was
  // submitted with kMayMerge (typing): the pair then undoes to the text before
  // the first.
  bool MergeWithPreviousOperation(TOperation* previous) override;
  // "old" → "new".
  QString GetDetailedDescription() const override;

  const QString& GetHeldString() const { return m_held; }

protected:
  virtual QString GetString() const = 0;
  virtual void SetString(const QString& text) = 0;
  virtual void NotifyChanged(int notify) = 0;

private:
  QString m_held;
};
