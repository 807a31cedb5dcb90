#pragma once

#include <QEvent>
#include <QVariant>

// The application's custom event types. Each answers the type registered on
// its first call; every later call, from any thread, answers the same number.
QEvent::Type EventTypeAudioFileToDelete();    // "EvAudioFileToDelete"
QEvent::Type EventTypeKillAudioQueue();       // "EvKillAudioQueue"
QEvent::Type EventTypeStopAudioQueue();       // "EvStopAudioQueue"
QEvent::Type EventTypeRearrangeAudioQueue();  // "EvRearrangeAudioQueue"
QEvent::Type EventTypeRearrangeAudioQueue2(); // "EvRearrangeAudioQueue2"
QEvent::Type EventTypeRecordLevelHint();      // "EvRecordLevelHint"
QEvent::Type EventTypeSplitRecord();          // "EvSplitRecord"
QEvent::Type EventTypeSecureLock();           // "EvSecureLock"
QEvent::Type EventTypeRecordError();          // "EvRecordError"

// An event of a registered type carrying one argument (an audio queue's id).
class TArgEvent : public QEvent
{
public:
  TArgEvent(QEvent::Type type, const QVariant& argument) : QEvent(type), m_argument(argument) {}
  const QVariant& Argument() const { return m_argument; }

private:
  QVariant m_argument;
};
