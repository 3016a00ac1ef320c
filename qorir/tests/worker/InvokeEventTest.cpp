// The one request-event class: which events a receiver runs, and that an
// event of the range which is no request is left to the receiver's base.

#include "qorir/worker/InvokeEvent.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace qor::ir;

class CReceiver : public QObject
{
public:
  bool event(QEvent* event) override
  {
    if (RunInvokeEvent(event))
      return true;
    ++others;
    return QObject::event(event);
  }
  int others = 0;
};

TEST(InvokeEvent, RunsRequestsOfItsTypesOnly)
{
  CReceiver receiver;
  std::vector<int> ran;
  for (int type : {kInvokeEventFirst - 1, kInvokeEventFirst, 1500, kInvokeEventLast, kInvokeEventLast + 1})
    PostInvokeEvent(
        &receiver, [&ran, type] { ran.push_back(type); }, type);
  QCoreApplication::sendPostedEvents(&receiver);
  EXPECT_EQ(ran, (std::vector<int>{kInvokeEventFirst, 1500, kInvokeEventLast}));
  EXPECT_EQ(receiver.others, 2);
}

TEST(InvokeEvent, AnotherEventOfTheRangeIsNoRequest)
{
  // A plain event posted with a request's type carries no callable: running
  // it as one would call through a table it does not have.
  QEvent plain(QEvent::Type(1500));
  EXPECT_FALSE(RunInvokeEvent(&plain));
  EXPECT_FALSE(RunInvokeEvent(nullptr));
  CReceiver receiver;
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(kInvokeEventFirst)));
  QCoreApplication::sendPostedEvents(&receiver);
  EXPECT_EQ(receiver.others, 1);
}

TEST(InvokeEvent, AnEventThatNeverRanReleasesItsCallable)
{
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  {
    std::unique_ptr<IInvokeEvent> event(MakeInvokeEvent(kInvokeEventFirst, [held = std::move(held)] {}));
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

} // namespace
