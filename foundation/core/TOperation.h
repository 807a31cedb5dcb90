#pragma once

#include "foundation/core/TResult.h"

#include <QString>
#include <QtGlobal>

class TChiefOperator;

// What submitting an operation to an undo history did. A refusal is the
// result's error, with the reason for the user; neither it nor "nothing to
// change" records a step.
enum class ESubmitted
{
  kDone,
  kNothingToChange
};
using TSubmitResult = TResult<ESubmitted>;

// A step was recorded (a refusal and "nothing to change" record none).
inline bool WasDone(const TSubmitResult& result)
{
  return result.IsOk() && result.Value() == ESubmitted::kDone;
}

// One undoable step of a history kept by a TChiefOperator. The subclass does
// the work in Execute and takes it back in Undo; the chief operator owns the
// operation once it was submitted.
class TOperation
{
public:
  // The static record of one operation class (or macro): its name, option
  // flags, the text the undo menu shows and an extra text. Each is made once,
  // at static initialisation, and registered by class name.
  class TTemplate
  {
  public:
    TTemplate(const char* className, int flags, const char* userText, const char* extra = nullptr);
    ~TTemplate();
    TTemplate(const TTemplate&) = delete;
    TTemplate& operator=(const TTemplate&) = delete;

    const char* GetClassName() const { return m_className; }
    int GetFlags() const { return m_flags; }
    // The user text, translated in the context "TOperation".
    QString GetUserText() const;
    const char* GetExtra() const { return m_extra; }

    // The template registered under the class name, or null.
    static const TTemplate* Find(const char* className);

  private:
    const char* m_className;
    int m_flags;
    const char* m_userText;
    const char* m_extra;
  };

  enum EState
  {
    kNotDone = 0,
    kDone = 1,
    kUndone = 2
  };
  // Bit of the flags word: the caller allows merging with the previous step.
  static constexpr int kMayMerge = 2;

  // The keys name what the operation acts on (0 for none); only an operation
  // of the same template with equal keys is offered for merging.
  TOperation(const TTemplate& operationTemplate, TChiefOperator* chief, qint64 key = 0, qint64 secondKey = 0);
  virtual ~TOperation();
  TOperation(const TOperation&) = delete;
  TOperation& operator=(const TOperation&) = delete;

  // The template's text by default.
  virtual QString GetShortDescription() const;
  virtual QString GetDetailedDescription() const;
  // Whether the operation may run now; the error tells the user why not. Asked
  // before Execute, so a refused operation changes nothing.
  virtual TStatus CheckAllowed() const { return {}; }
  // Does the work; false means there was nothing to change and the operation
  // is dropped. Notify 0: change the data only, announce nothing.
  virtual bool Execute(int notify) = 0;
  virtual void Redo(int notify);
  virtual void Undo(int notify) = 0;
  // False when the step can no longer be taken back (or forth): the history
  // stops before it.
  virtual bool IsUndoable() const { return true; }
  // A trivial step changes nothing that needs saving (a view change, say).
  virtual bool IsTrivial() const { return false; }
  // Bytes the operation holds, weighed against the history's memory limit.
  virtual qint64 GetMemorySize() const { return 0; }
  // Offered the directly preceding operation of the same template and keys;
  // true when this operation now covers both, and the previous one goes.
  virtual bool MergeWithPreviousOperation(TOperation* previous);

  void SetContext(const QString& context) { m_context = context; }
  const QString& GetContext() const { return m_context; }

  const TTemplate& GetTemplate() const { return m_template; }
  TChiefOperator* GetChiefOperator() const { return m_chief; }
  qint64 GetKey() const { return m_key; }
  qint64 GetSecondKey() const { return m_secondKey; }
  int GetState() const { return m_state; }
  int GetFlags() const { return m_flags; }
  void SetFlags(int flags) { m_flags = flags; }
  // Given by the chief operator when it records the operation; 0 before.
  qint64 GetId() const { return m_id; }

protected:
  TChiefOperator* m_chief;
  int m_state = kNotDone;
  int m_flags = 0;

private:
  friend class TChiefOperator;

  const TTemplate& m_template;
  const qint64 m_key;
  const qint64 m_secondKey;
  qint64 m_id = 0;
  QString m_context;
};
