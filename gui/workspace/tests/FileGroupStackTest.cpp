#include "gui/workspace/TFileGroupStack.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page whose contents need the width.
QWidget* PageNeeding(int width)
{
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* contents = new QWidget(page);
  contents->setMinimumWidth(width);
  layout->addWidget(contents);
  return page;
}

} // namespace

// A file group in the background, however wide its views, does not widen
// the window; shown, it asks for its width.
TEST(FileGroupStack, OnlyTheGroupInViewCountsForTheWindowsSize)
{
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* stack = new TFileGroupStack(&window);
  layout->addWidget(stack);
  stack->addWidget(PageNeeding(300));
  QWidget* wide = PageNeeding(1500);
  stack->addWidget(wide);
  window.resize(400, 300);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(stack->minimumSizeHint().width(), 300);
  EXPECT_EQ(window.minimumSizeHint().width(), 300);
  EXPECT_EQ(window.width(), 400) << "the hidden group leaves the window as it is";

  stack->setCurrentWidget(wide);
  QApplication::processEvents();
  EXPECT_EQ(stack->minimumSizeHint().width(), 1500);
  EXPECT_GE(window.width(), 1500) << "the group in view gets its width";

  stack->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_EQ(window.minimumSizeHint().width(), 300);
}
