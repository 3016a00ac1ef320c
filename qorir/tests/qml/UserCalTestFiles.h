#pragma once

// Files and stand-ins for the Qt Quick tests of the user calibration
// editor: calibrations written by the project's own writers into a
// temporary folder (4 presets of 3 points at the same three temperatures,
// so 3 rows; a correction pack without a calibration; a file that is no
// calibration), a target in a folder that does not exist, a bridge to the
// application's last folder, and a document to bind the editor to.

#include "qorir/player/DocumentModel.h"
#include "qorir/usercal/UserCalibrationBridgeModel.h"

#include <QObject>
#include <QString>

#include <memory>

namespace qor::ir::test {
class CCalibrationFolder;
}

namespace qor::test {

// A bridge the tests can make (the application's root object is the real one).
class UserCalTestBridge : public ::UserCalibrationBridgeModel
{
  Q_OBJECT

public:
  using ::UserCalibrationBridgeModel::UserCalibrationBridgeModel;

  QString lastDirectoryOpened() const override { return m_folder; }
  void setLastDirectoryOpened(QString folder) override
  {
    if (folder == m_folder)
      return;
    m_folder = folder;
    Q_EMIT lastDirectoryOpenedChanged();
  }

private:
  QString m_folder;
};

class UserCalTestFiles : public QObject
{
  Q_OBJECT
  Q_PROPERTY(UserCalibrationBridgeModel* bridge READ bridge CONSTANT)
  Q_PROPERTY(qor::ir::DocumentModel* document READ document CONSTANT)

public:
  explicit UserCalTestFiles(QObject* parent = nullptr);
  ~UserCalTestFiles() override;

  ::UserCalibrationBridgeModel* bridge() { return &m_bridge; }
  ir::DocumentModel* document() { return m_document.get(); }

  // URL texts of files written on demand.
  Q_INVOKABLE QString calibration(const QString& name);
  Q_INVOKABLE QString nucPack(const QString& name);
  Q_INVOKABLE QString garbage(const QString& name);
  Q_INVOKABLE QString modtran(const QString& name);
  // A calibration of the given pages, each with one point at every one of
  // rows temperatures (20, 22, 24, ...): rows rows.
  Q_INVOKABLE QString calibrationOf(const QString& name, int pages, int rows);
  // A text file of the given content, e.g. a spectral response.
  Q_INVOKABLE QString textFile(const QString& name, const QString& content);
  // A file in a folder that does not exist: nothing can be written there.
  Q_INVOKABLE QString unwritable(const QString& name) const;
  Q_INVOKABLE QString url(const QString& name) const;
  Q_INVOKABLE bool exists(const QString& name) const;
  Q_INVOKABLE bool remove(const QString& name) const;
  // The folder the pictures go to (QOR_SHOTS_DIR), made when missing; empty
  // when unset.
  Q_INVOKABLE QString shotsFolder() const;

private:
  std::unique_ptr<ir::test::CCalibrationFolder> m_folder;
  UserCalTestBridge m_bridge;
  std::unique_ptr<ir::DocumentModel> m_document;
};

} // namespace qor::test
