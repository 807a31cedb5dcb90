#include "gui/widgets/FixButtonNotUnderMouse.h"
#include "gui/widgets/TScopedAntiFlicker.h"
#include "gui/widgets/WidgetBackgroundHint.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

// The hint covers the whole view, follows its size, lets clicks through
// and goes when its text is empty.
TEST(WidgetBackgroundHint, CoversTheViewUntilItsTextIsEmpty)
{
  QWidget view;
  view.resize(200, 100);
  EXPECT_TRUE(WidgetBackgroundHint(&view).isEmpty());
  SetWidgetBackgroundHint(&view, "No Modified Files");
  SetWidgetBackgroundHint(&view, "No Modified Files");
  const QList<QLabel*> labels = view.findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1) << "setting the hint again keeps one";
  EXPECT_EQ(WidgetBackgroundHint(&view), "No Modified Files");
  EXPECT_TRUE(labels[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
  view.resize(300, 150);
  view.show();
  EXPECT_EQ(labels[0]->geometry(), view.rect());
  SetWidgetBackgroundHint(&view, QString());
  EXPECT_TRUE(view.findChildren<QLabel*>().isEmpty());
  EXPECT_TRUE(WidgetBackgroundHint(&view).isEmpty());
}

// A button the mouse left while the widgets around it changed loses its
// hover look.
TEST(FixButtonNotUnderMouse, ClearsTheHoverLookOfAButtonTheCursorIsNotOver)
{
  QWidget window;
  window.resize(300, 200);
  auto* button = new QToolButton(&window);
  window.show();
  button->move(window.mapFromGlobal(QCursor::pos()) + QPoint(100, 100));
  button->setAttribute(Qt::WA_UnderMouse, true);
  FixButtonNotUnderMouse(button);
  EXPECT_FALSE(button->testAttribute(Qt::WA_UnderMouse));
  FixButtonNotUnderMouse(nullptr);
}

// Painting waits while the content is replaced; an inner guard leaves it
// to the outer one.
TEST(TScopedAntiFlicker, HoldsBackPaintingForItsScope)
{
  QWidget view;
  {
    const TScopedAntiFlicker outer(&view);
    EXPECT_FALSE(view.updatesEnabled());
    {
      const TScopedAntiFlicker inner(&view);
    }
    EXPECT_FALSE(view.updatesEnabled());
  }
  EXPECT_TRUE(view.updatesEnabled());
}
