#pragma once

// The record-buffer header in which recorded audio travels from the
// real-time thread to the recorder: the layout of the classic multimedia
// wave header. Headers and their memory belong to the recorder; the
// streaming engine reads lpData and dwBufferLength, writes dwBytesRecorded
// and links its stack of empty headers through lpNext.

#include <QEvent>

#include <cstdint>

struct wavehdr_tag
{
  char* lpData = nullptr;
  std::uint32_t dwBufferLength = 0;
  std::uint32_t dwBytesRecorded = 0;
  std::uint64_t dwUser = 0;
  std::uint32_t dwFlags = 0;
  std::uint32_t dwLoops = 0;
  wavehdr_tag* lpNext = nullptr;
  std::uint64_t reserved = 0;
};

// A filled header, posted to the recorder; carries a copy of every field.
class QEventWAVEHDR : public QEvent
{
public:
  explicit QEventWAVEHDR(const wavehdr_tag& header) : QEvent(EventType()), m_header(header) {}
  // The type registered under "QEventWAVEHDR".
  static QEvent::Type EventType();

  wavehdr_tag m_header;
};
