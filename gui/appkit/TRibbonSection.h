#pragma once

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class TRibbon;
class TRibbonPanel;

// One section of the ribbon: a row of panels shown while its tab is current.
// Hiding the section (setVisible) takes its tab away; a disabled section
// keeps a disabled tab. Panels that do not fit the section's width fold into
// drop-down buttons, the right-most first, so that a section is never wider
// than its window: its minimum width is that of every panel folded.
class TRibbonSection : public QWidget
{
  Q_OBJECT
public:
  TRibbonSection(TRibbon* ribbon, const QByteArray& name, const QIcon& icon, const QString& title,
                 const QByteArray& activationCommand, int type, QWidget* parent);
  ~TRibbonSection() override;

  TRibbon* Ribbon() const { return m_ribbon; }
  const QByteArray& Name() const { return m_name; }
  const QString& Title() const { return m_title; }
  const QIcon& Icon() const { return m_icon; }
  const QByteArray& ActivationCommand() const { return m_activationCommand; }
  int Type() const { return m_type; }

  // Panels are laid out in the order they are added; layout codes as TRibbonPanel's.
  TRibbonPanel* AddPanel(const QString& title, int layout);
  // A panel of a class of its own, made for this section.
  TRibbonPanel* AddPanel(TRibbonPanel* panel);
  QList<TRibbonPanel*> Panels() const { return m_panels; }
  TRibbonPanel* FindPanel(const QString& title) const;

  // A flag the section's builder may set; the section keeps its panels at
  // their preferred widths when it is on.
  void SetFixedPanelWidths(bool on) { m_fixedPanelWidths = on; }
  bool HasFixedPanelWidths() const { return m_fixedPanelWidths; }

  // Brings the controls up to date when the section comes to the front;
  // sections whose controls follow a document on their own do nothing.
  virtual void RefreshSection() {}

  void setVisible(bool visible) override;
  // Wide enough for every panel unfolded; narrow enough for all folded.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

public slots:
  // Lays the panels out again, after controls were enabled or disabled.
  void _ResetLayoutFully();

signals:
  // The section came to the front.
  void SignalActivated();

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // Folds the panels that do not fit the width, unfolds those that do.
  void FitPanels(int width);
  // The width of the row when the first `unfolded` shown panels are unfolded
  // and the others folded.
  int RowWidth(int unfolded) const;
  int ShownPanelCount() const;
  void ShowSeparatorsBetweenShownPanels();
  void PutFolded(TRibbonPanel* panel, bool folded);

  TRibbon* m_ribbon;
  QByteArray m_name;
  QIcon m_icon;
  QString m_title;
  QByteArray m_activationCommand;
  int m_type;
  QHBoxLayout* m_layout;
  QList<TRibbonPanel*> m_panels;
  QList<QFrame*> m_separators; // the line before each panel; none before the first
  bool m_fixedPanelWidths = false;
  bool m_fitting = false;
};
