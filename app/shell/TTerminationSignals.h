#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop,
// so that a session logout or a Ctrl+C still runs the shutdown steps. The
// signal handler only writes a byte to a socket pair; the main thread reads
// it and quits.
//
// A display that goes away is another end from outside: the toolkit reports
// the broken connection and calls exit(), whose static destructors would
// run while the device thread still uses what they destroy. The program
// then ends at once instead, as a killed one does (the next start cleans up
// after it).
//
// A write to a peer that has gone (the display's socket before the toolkit
// has read its end, a remote client, a pipe to a tool) fails with EPIPE
// instead of ending the program by SIGPIPE, so each such end takes the path
// its owner gives it.
class TTerminationSignals : public QObject
{
  Q_OBJECT
public:
  explicit TTerminationSignals(QObject* parent = nullptr);
  ~TTerminationSignals() override;

  // Whether a signal asked the program to end: work that runs on from one
  // modal box to the next (each of which the quit closes) stops when asked.
  static bool Requested();

private:
  QSocketNotifier* m_notifier = nullptr;
};
