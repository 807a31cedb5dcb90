#pragma once

#include <QLineEdit>
#include <QPointer>

#include <QAction>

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

  // The global position below the left edge of a button's rectangle (in
  // this widget's coordinates), where its menu opens.
  QPoint MenuPosFromButtonRect(const QRect& buttonRect) const;

signals:
  void SignalWantHintMenu(QPoint globalPosition);

protected:
  bool event(QEvent* event) override;

private:
  void ApplyProperties();
  void _HintTriggered();

  QPointer<QAction> m_hintAction;
};
