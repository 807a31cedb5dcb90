#pragma once

#include <QLineEdit>
#include <QPointer>

#include <QAction>

class QKeyEvent;

// A line edit that forms tune through dynamic properties: "HintButton" adds
// a button at the right end that asks for a hint menu (SignalWantHintMenu
// with the position where the menu belongs), "EraseButton" adds a button
// that clears the text, and "CanVariable"/"CanVariables" say that the text
// may hold one or several text variables (the hint menu then offers them).
class TLineEdit : public QLineEdit
{
  Q_OBJECT
public:
  // How SetText5 puts the text in.
  enum ETextMode
  {
    kReplaceAll = 0,
    kInsertAtCursor = 1, // replaces the selection
    kAppend = 2,
  };

  explicit TLineEdit(QWidget* parent = nullptr);

  void SetText5(const QString& text, int mode = kReplaceAll);
  QString Text() const { return text(); }

  void setHasHintButton(bool has);
  bool HasHintButton() const { return m_hintAction != nullptr; }
  bool CanHoldVariables() const;

  // Which of the Return (main keyboard) and Enter (keypad) keys the edit
  // reports through SignalReturnKey and SignalEnterKey: a reported key is
  // the edit's alone, so neither a window command bound to it nor a
  // dialog's default button runs as well.
  enum EReportedKey
  {
    kReportReturnKey = 0x1,
    kReportEnterKey = 0x2,
  };
  void SetReportedKeys(int keys) { m_reportedKeys = keys; }

  // The global position below the left edge of a button's rectangle (in
  // this widget's coordinates), where its menu opens.
  QPoint MenuPosFromButtonRect(const QRect& buttonRect) const;

signals:
  void SignalWantHintMenu(QPoint globalPosition);
  // textChanged under the name the forms connect to.
  void SignalTextChanged(const QString& text);
  void SignalReturnKey();
  void SignalEnterKey();

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void ApplyProperties();
  // The reported-key flag of the event's key, 0 when it reports none.
  int ReportedKeyOf(const QKeyEvent* event) const;
  void _HintTriggered();

  QPointer<QAction> m_hintAction;
  int m_reportedKeys = 0;
};
