#pragma once

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QToolButton>
#include <QWidget>

class QAction;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QRadioButton;
class TActionRegistry;
class TMenu;
class TRibbonPanelFold;
class TRibbonSection;

// A titled group of controls in a ribbon section. Controls stand for the
// commands of the ribbon's action registry, added by key, or are widgets of
// the caller. The layout code says how the controls are arranged:
//   0: one row of controls,
//   1: columns of up to three small controls; a large one takes a column,
//   2: one row of small controls,
//   3: a grid whose cells PrepareGridInsert names.
// Icon sizes: 0 small (16), 1 medium (24), 2 large (32).
//
// A panel that does not fit its section folds: its place in the section
// goes to one drop-down button showing the panel's title, which opens the
// panel's controls below it (TRibbonSection decides which panels fold).
class TRibbonPanel : public QWidget
{
  Q_OBJECT
public:
  enum ELayout
  {
    kRow = 0,
    kColumns = 1,
    kSmallRow = 2,
    kGrid = 3,
  };
  enum EIconSize
  {
    kIconSmall = 0,
    kIconMedium = 1,
    kIconLarge = 2,
  };

  TRibbonPanel(TRibbonSection* section, const QString& name, int layout);
  ~TRibbonPanel() override;

  TRibbonSection* Section() const { return m_section; }
  const QString& Name() const { return m_name; }
  int Layout() const { return m_layoutCode; }

  // The title shown under the controls (the panel's name at first). Titles
  // are written as button texts are, "&&" standing for one "&"; the label
  // under the controls shows them as read.
  void SetTitle(const QString& title, Qt::Alignment alignment = Qt::AlignHCenter);
  QString Title() const;
  // The small button beside the title.
  void SetOptionButtonAction(QAction* action);
  QToolButton* OptionButton() const { return m_optionButton; }

  // Whether the panel may be shown at all.
  void SetAllowedVisibility(bool allowed);
  bool IsAllowedVisible() const { return m_allowed; }

  // A button for the registry's command; null (and nothing added) when the
  // ribbon has no registry.
  QAction* AddActionKey(const QByteArray& key, int iconSize, Qt::ToolButtonStyle style);
  // A button for the command with a menu. The button carries an action of
  // its own that mirrors the command; when that action has the property
  // "_zid_ActionKey", its main part runs the command of that key instead.
  QAction* AddActionKeyWithMenu(const QByteArray& key, int iconSize, Qt::ToolButtonStyle style, QMenu* menu,
                                QToolButton::ToolButtonPopupMode mode);
  // A button for a tool's dialog command whose menu part lists the stored
  // presets of the tool (PresetLinks.h), each applying at once
  // (TRibbonPanelPresetMenu.cpp).
  QAction* AddActionWithPresetMenu(const QByteArray& key, int iconSize, Qt::ToolButtonStyle style);
  // A button for an action of the panel's own.
  QAction* AddAction(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style, QMenu* menu = nullptr,
                     QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
  // A button that opens a new menu when pressed.
  TMenu* AddMenu(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style);
  // A check box that follows the command's checked and enabled states.
  QCheckBox* AddCheckBox(const QByteArray& key, bool addIcon, QAction** widgetAction = nullptr);
  // A radio button of the caller's choice; widgetAction, when given, gets
  // the action that enables and shows it.
  QRadioButton* AddRadioButton(const QIcon& icon, const QString& text, QAction** widgetAction = nullptr);
  // The panel takes the widget; the returned action enables and shows it.
  QAction* AddWidget(QWidget* widget);
  // The widget with a caption (and an icon, unless null) before it. In the
  // columns layout the captions of a column line up and their fields share
  // the rest of the width. The returned action enables and shows both.
  QAction* AddWidgetWithCaption(QWidget* widget, const QString& caption, const QIcon& icon);
  void AddSeparator();
  // Where the next control of a grid goes.
  void PrepareGridInsert(const QPoint& cell, const QSize& span);

  // Every control in the order added (separators included).
  const QList<QWidget*>& Controls() const { return m_controls; }
  QWidget* LastControl() const { return m_controls.isEmpty() ? nullptr : m_controls.last(); }
  // The tool button of the control carrying the action, or null.
  QToolButton* FindButtonWithAction(const QAction* action) const;
  // The command keys of the panel's buttons and check boxes, in order; a
  // separator shows as "|".
  QList<QByteArray> ControlKeys() const;

  // An expandable panel (the property "_zid_ExpandableRibbonPanel") is
  // offered these widths, ascending, and its section gives it the widest;
  // none leaves it at its own width.
  virtual QList<int> GetPreferredWidths() const { return {}; }
  // The captioned fields grow or shrink so that the panel takes the width.
  void SetExpandedWidth(int width);

  // Folding (see the class comment). The fold button lives in the section.
  void SetFolded(bool folded);
  bool IsFolded() const;
  QToolButton* FoldButton() const;
  // The widths the panel takes unfolded and folded.
  int UnfoldedWidth() const;
  int FoldedWidth() const;

private:
  QToolButton* NewButton(QAction* action, int iconSize, Qt::ToolButtonStyle style);
  void Insert(QWidget* control, bool large);
  TActionRegistry* Registry() const;

  TRibbonSection* m_section;
  QString m_name;
  int m_layoutCode;
  bool m_allowed = true;
  QGridLayout* m_grid;
  QString m_titleText;
  QLabel* m_title;
  QHBoxLayout* m_titleRow;
  QToolButton* m_optionButton = nullptr;
  QList<QWidget*> m_controls;
  // The captions and fields of AddWidgetWithCaption, in order.
  QList<QWidget*> m_captions;
  QList<QWidget*> m_captionedFields;
  // Where the next control goes.
  int m_column = 0;
  int m_row = 0;
  QPoint m_gridCell;
  QSize m_gridSpan{1, 1};
  // Made when the section first asks how narrow the panel can be.
  mutable QPointer<TRibbonPanelFold> m_fold;
};

// Copies the text, icon, tool tips and enabled state of a command to a
// button's own action whenever the command changes. The icon stays when the
// own action has the property "_zid_ActionKey" or "_zid_OwnIcon".
void MirrorAction(QAction* command, QAction* mirror);
