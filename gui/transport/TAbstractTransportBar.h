#pragma once

#include <QFrame>

class TActionRegistry;

// What the edit area asks of the transport bar, so that the edit area can
// also hold a plain stand-in (in tests of the window without a transport).
class TAbstractTransportBar : public QFrame
{
  Q_OBJECT
public:
  using QFrame::QFrame;

  // The registry is the main window's, whose commands the bar shares.
  virtual void SetUp(QWidget* editArea, TActionRegistry* registry = nullptr) {}
  // 1: opaque background (top and middle positions), 0: transparent (bottom).
  virtual void SetBackgroundState(int state) {}
  virtual void ConfigureForDocType(int docType) {}

signals:
  // The record button (false: open the record window) or the record
  // command's key (true: with the record window active, record or stop).
  void SignalRecordRequested(bool toggle);
};
