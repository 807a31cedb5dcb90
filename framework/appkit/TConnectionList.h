#pragma once

#include <QMetaObject>
#include <QObject>

#include <vector>

// The signal connections made for one purpose (the view a relay follows
// now), dropped all at once when that purpose ends.
class TConnectionList
{
public:
  TConnectionList() = default;
  TConnectionList(const TConnectionList&) = delete;
  TConnectionList& operator=(const TConnectionList&) = delete;
  ~TConnectionList() { DisconnectAll(); }

  void Add(const QMetaObject::Connection& connection)
  {
    if (connection)
      m_connections.push_back(connection);
  }
  TConnectionList& operator<<(const QMetaObject::Connection& connection)
  {
    Add(connection);
    return *this;
  }
  void DisconnectAll()
  {
    for (const QMetaObject::Connection& connection : m_connections)
      QObject::disconnect(connection);
    m_connections.clear();
  }
  bool IsEmpty() const { return m_connections.empty(); }
  int Count() const { return int(m_connections.size()); }

private:
  std::vector<QMetaObject::Connection> m_connections;
};
