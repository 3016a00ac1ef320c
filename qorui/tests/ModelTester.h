#pragma once

// QAbstractItemModelTester for the GoogleTest suites: its failures are
// collected as warnings and fail the test when the tester goes.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
  *out << '"' << text.toStdString() << '"';
}

class ModelTester
{
public:
  // A model that gives one object for every role fails the tester's checks
  // of the value types of the standard roles (display, tool tip, size hint,
  // ...); `ignoreRoleTypes` leaves those checks out.
  explicit ModelTester(QAbstractItemModel* model, bool ignoreRoleTypes = false)
  {
    s_failures.clear();
    s_ignoreRoleTypes = ignoreRoleTypes;
    m_previous = qInstallMessageHandler(&ModelTester::Collect);
    m_tester =
        std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  ~ModelTester()
  {
    m_tester.reset();
    qInstallMessageHandler(m_previous);
    EXPECT_TRUE(s_failures.isEmpty()) << s_failures.join(QLatin1Char('\n')).toStdString();
  }
  ModelTester(const ModelTester&) = delete;
  ModelTester& operator=(const ModelTester&) = delete;

private:
  static void Collect(QtMsgType, const QMessageLogContext&, const QString& message)
  {
    if (message.startsWith(QLatin1String("FAIL!")) &&
        !(s_ignoreRoleTypes && message.contains(QLatin1String("canConvert"))))
      s_failures += message;
  }

  static inline QStringList s_failures;
  static inline bool s_ignoreRoleTypes = false;
  QtMessageHandler m_previous = nullptr;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};
