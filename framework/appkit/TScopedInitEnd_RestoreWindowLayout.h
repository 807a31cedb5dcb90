#pragma once

// Marks a layout change in progress, so that views and tool windows that
// react to being moved can tell a layout restore from a user's move.
class TScopedInitEnd_RestoreWindowLayout
{
public:
  explicit TScopedInitEnd_RestoreWindowLayout(bool active) : m_active(active)
  {
    if (m_active)
      ++s_depth;
  }
  ~TScopedInitEnd_RestoreWindowLayout()
  {
    if (m_active)
      --s_depth;
  }
  TScopedInitEnd_RestoreWindowLayout(const TScopedInitEnd_RestoreWindowLayout&) = delete;
  TScopedInitEnd_RestoreWindowLayout& operator=(const TScopedInitEnd_RestoreWindowLayout&) = delete;

  static bool IsRestoring() { return s_depth > 0; }

private:
  bool m_active;
  static inline int s_depth = 0;
};
