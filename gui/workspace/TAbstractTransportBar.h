#pragma once

#include <QFrame>

// What the edit area asks of the transport bar. The bar itself comes with
// its own subsystem; until then a stand-in answers.
class TAbstractTransportBar : public QFrame
{
  Q_OBJECT
public:
  using QFrame::QFrame;

  virtual void SetUp(QWidget* editArea) {}
  // 1: opaque background (top and middle positions), 0: transparent (bottom).
  virtual void SetBackgroundState(int state) {}
  virtual void ConfigureForDocType(int docType) {}
};
