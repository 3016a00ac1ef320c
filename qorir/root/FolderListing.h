#pragma once

// Keeps a list model filled with a folder's entries, reading the folder on a
// worker thread: the interface thread never waits on a file. Only the
// answer of the newest request reaches the list, in one update per finished
// listing; a request for the folder being read marks it to be read again
// once that listing is in, so a change made while reading is not missed and
// a folder that changes without pause is still shown.
//
// Made, used and destroyed on one thread (the interface thread). Destroying
// it while a listing runs neither waits for the listing nor is touched by
// its answer: the worker holds only the folder's name and a flag that tells
// it to stop.

#include "qorui/lists/ValueListModels.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace qor::ir {

class CFolderListing : public QObject
{
  Q_OBJECT

public:
  // Reads a folder on a worker thread; returns early (with anything) once
  // `canceled` is set. The locale is the interface thread's at the request.
  using ListFunction =
      std::function<QStringList(const QString& folder, const QLocale& locale, const std::atomic_bool& canceled)>;
  // Turns a listing into the list's rows on the interface thread.
  using ApplyFunction = std::function<void(const QStringList& items, StringListModel& list)>;

  CFolderListing(StringListModel& list, ListFunction listFunction, ApplyFunction applyFunction,
                 QObject* parent = nullptr);
  ~CFolderListing() override;

  // Lists the folder (a local path). An empty path empties the list at once.
  // A request for another folder drops the listing under way; one for the
  // folder being listed reads it again after the current listing.
  void List(const QString& folder);
  // The folder of the newest request.
  const QString& Folder() const { return m_folder; }
  bool IsListing() const { return m_runningGeneration != 0; }

  // Waits up to `ms` for every listing thread to be idle; for tests and
  // benchmarks, which then deliver the answers with the posted events.
  static bool WaitForWorkers(int ms);

Q_SIGNALS:
  // Once per finished listing, after the list holds its answer.
  void listed();

private:
  void Start();
  void Deliver(std::uint64_t generation, const QStringList& items);

  StringListModel& m_list;
  ListFunction m_listFunction;
  ApplyFunction m_applyFunction;
  QString m_folder;
  std::uint64_t m_generation = 0;
  std::uint64_t m_runningGeneration = 0;
  bool m_listAgain = false;
  std::shared_ptr<std::atomic_bool> m_canceled;
};

} // namespace qor::ir
