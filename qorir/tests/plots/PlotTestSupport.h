#pragma once

// What the plot model tests share over the root model's documents.

#include "qorir/player/DocumentModel.h"
#include "qorir/root/CorvixModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

namespace qor::test {

// Every request posted so far to the documents' workers has run and its
// reports have arrived, twice over (a report may post a request).
inline void SettleDocuments(ir::CorvixModel& model, qulonglong& token)
{
  for (int round = 0; round < 2; ++round) {
    for (QObject* item : model.documentList()->items()) {
      auto* doc = static_cast<ir::DocumentModel*>(item);
      const qulonglong expected = ++token;
      qulonglong got = 0;
      const auto c = QObject::connect(doc, &ir::DocumentModel::syncTokenOut, doc, [&](qulonglong t) { got = t; });
      doc->syncTokenIn(expected);
      EXPECT_TRUE(QTest::qWaitFor([&] { return got == expected; }, 20000));
      QObject::disconnect(c);
    }
    QCoreApplication::processEvents();
  }
}

} // namespace qor::test
