#pragma once

#include <QByteArray>

class TTaggedOutputStream;

// The options a file tab group is created with and keeps as its second key,
// so that layouts store them: the document types that open first in the
// group. As bytes: the tagged block "FileTabGroupOptions" with the section
// "sta" holding "flg", -1 for no precedence. Empty options read as no
// precedence.
struct TFileTabGroupOptions
{
  static constexpr int kNoPrecedence = -1;

  int precedence = kNoPrecedence;

  // The fields, into the section the stream is in.
  void WriteState(TTaggedOutputStream& stream) const;
  QByteArray ToByteArray() const;
  // Empty, damaged or foreign bytes give the defaults.
  static TFileTabGroupOptions FromByteArray(const QByteArray& bytes);
};
