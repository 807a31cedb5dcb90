#pragma once
// What the kit's status and progress callbacks report to while kit work
// runs under a progress display: whether the user cancelled, how many bars
// it shows, a bar's value, a status text, and the end of the work. The
// callbacks run on the thread inside the kit call, so every operation must
// be safe to call from any thread (TCdProgressRelay is).
#include <QString>

class ICdProgressReceiver
{
public:
  virtual ~ICdProgressReceiver() = default;
  virtual bool IsCancelled() const = 0;
  virtual int BarCount() const = 0;
  virtual void SetBar(int bar, int value) = 0;
  virtual void SetStatusText(int label, const QString& text) = 0;
  // The work ended: with a closing text, or without one (failed or cancelled).
  virtual void Finish(const QString& text) = 0;
  virtual void FinishWithoutText() = 0;
};
