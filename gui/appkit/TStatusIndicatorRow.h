#pragma once

#include <QList>
#include <QWidget>

// The permanent row of a view's status bar: its indicators side by side,
// in a bar that never asks for more width than its view has. When the row
// is narrower than its indicators, those dropped first go out of sight
// until there is room again; a widget added with no drop order always
// stays. Callers show or hide a widget through SetWanted, which the row
// keeps apart from its own hiding. Main thread.
class TStatusIndicatorRow : public QWidget
{
  Q_OBJECT
public:
  static constexpr int kNeverDropped = -1;
  // The status bar's own gap between its widgets.
  static constexpr int kGap = 6;

  explicit TStatusIndicatorRow(QWidget* parent = nullptr);

  // gapBefore: the pixels left of the widget when something shows before
  // it (0 sets buttons side by side as one group). dropOrder: the lower,
  // the earlier the widget goes out of sight.
  void AddWidget(QWidget* widget, int gapBefore, int dropOrder);
  // Room kept right of the last widget.
  void SetTrailingSpace(int pixels);
  void SetWanted(QWidget* widget, bool wanted);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  struct TEntry
  {
    QWidget* widget;
    int gapBefore;
    int dropOrder;
    bool wanted;
  };
  // The widgets that fit are shown and placed, the others hidden.
  void Fit();
  // After a change of what is wanted: a new width from the bar, then Fit.
  void Relayout();
  // The width of the entries' hints with their gaps and the trailing room.
  int WidthOf(const QList<const TEntry*>& entries) const;
  int HeightOf(const QList<const TEntry*>& entries) const;
  QList<const TEntry*> Wanted(bool onlyKept) const;

  QList<TEntry> m_entries;
  int m_trailing = 0;
  bool m_fitting = false;
};
