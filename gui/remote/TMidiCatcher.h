#pragma once

#include <QLineEdit>
#include <QTimer>

#include <cstdint>
#include <span>
#include <vector>

class TMidiInputHandler;

// The message field of the control editor: while it listens to a device's
// input it collects the messages the controller sends, and once the
// controller has been quiet for a moment it tells that a move is complete.
class TMidiCatcher : public QLineEdit
{
  Q_OBJECT
public:
  static constexpr int kQuietMs = 30;
  static constexpr int kKeptMessages = 16;

  explicit TMidiCatcher(QWidget* parent = nullptr);

  // Becomes the input's listener of every message (devices are not fed
  // while the devices page is shown); none stops listening.
  void Listen(TMidiInputHandler* input);
  void StopListening(TMidiInputHandler* input);
  // The collected messages, oldest first.
  std::span<const std::uint32_t> Messages() const { return m_messages; }
  void Forget() { m_messages.clear(); }

signals:
  void MessagesReceived();

protected:
  bool event(QEvent* event) override;

private:
  std::vector<std::uint32_t> m_messages;
  QTimer m_quiet;
};
