/*
 * Lays a disabled, centred label over a widget to show a hint. The label is a direct child found
 * again by its object name, so no other record of it is kept, and a second call changes its text
 * instead of adding another.
 */
#include "gui/widgets/WidgetBackgroundHint.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {

constexpr const char* kHintName = "_backgroundHint";

// The label of the hint; it keeps the size of the widget it covers.
class THintLabel : public QLabel
{
public:
  explicit THintLabel(QWidget* covered) : QLabel(covered)
  {
    setObjectName(kHintName);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // Gives the text the palette's disabled colour.
    setEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(covered->rect());
    covered->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched == parent() && event->type() == QEvent::Resize)
      setGeometry(parentWidget()->rect());
    // The event is only watched; the covered widget still receives it.
    return QLabel::eventFilter(watched, event);
  }
};

QLabel* HintOf(const QWidget* widget)
{
  // Direct children only, so a hint on a nested widget is not taken for this one's.
  return widget ? widget->findChild<QLabel*>(kHintName, Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void SetWidgetBackgroundHint(QWidget* widget, const QString& text)
{
  if (!widget)
    return;
  QLabel* hint = HintOf(widget);
  if (text.isEmpty()) {
    delete hint;
    return;
  }
  if (!hint)
    hint = new THintLabel(widget);
  hint->setText(text);
  // A child added to a widget already on screen stays hidden until it is shown.
  hint->show();
}

QString WidgetBackgroundHint(const QWidget* widget)
{
  const QLabel* hint = HintOf(widget);
  return hint ? hint->text() : QString();
}
