#pragma once
// The progress receiver that a CD job hands the kit: it keeps the latest
// values under its lock and passes each change on as a signal, which
// reaches a progress window on the main thread as a queued call, so that
// no widget is touched on the kit's thread. The cancel flag is the one
// value the kit reads back directly. Lives on the main thread; its
// receiver operations run on any thread.
#include "engine/cd/device/ICdProgressReceiver.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>

class TCdProgressRelay : public QObject, public ICdProgressReceiver
{
  Q_OBJECT
public:
  static constexpr int kLabelCount = 2;

  explicit TCdProgressRelay(int barCount, QObject* parent = nullptr);

  // The user's cancel; main thread.
  void Cancel() { m_cancelled = true; }

  bool IsCancelled() const override { return m_cancelled; }
  int BarCount() const override { return m_barCount; }
  void SetBar(int bar, int value) override;
  void SetStatusText(int label, const QString& text) override;
  void Finish(const QString& text) override;
  void FinishWithoutText() override;

  // The latest values, for a display that polls.
  int Bar(int bar) const;
  QString StatusText(int label) const;
  bool IsFinished() const;
  QString FinalText() const;

signals:
  void SignalBar(int bar, int value);
  void SignalStatusText(int label, const QString& text);
  // withText false: the work failed or was cancelled.
  void SignalFinished(const QString& text, bool withText);

private:
  const int m_barCount;
  std::atomic<bool> m_cancelled{false};
  mutable QMutex m_lock;
  QVector<int> m_bars;
  QVector<QString> m_texts;
  bool m_finished = false;
  QString m_finalText;
};
