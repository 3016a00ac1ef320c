#pragma once

// The model behind the "Extract File" dialog: copies of chosen streams,
// presets and frames of the open recording into new recording files. It
// holds the output folder (a local-file URL), the base name, the stream
// choice with the two suffixes that name the files of a separate infrared
// and visible extraction (kept in the settings store, "fileExtract/"), the
// preset and range choices and a decimation; it offers the stream choices
// that fit the document, asks the worker whether the outputs exist and
// hands the request to the document. It writes no file itself.
//
// Folders and suffixes make file names: a folder is taken only as a
// local-file URL, and a suffix only when it is not empty, holds no path
// separator or control character and differs from the other one, so that
// the two files of a separate extraction are two files beside each other.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

// The class of the document property, for the meta-object.
Q_MOC_INCLUDE("qorir/player/DocumentModel.h")

namespace qor::ir {

class DocumentModel;

class ExtractModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::DocumentModel* documentModel READ documentModel WRITE setDocumentModel NOTIFY
                 documentModelChanged)
  Q_PROPERTY(EEXTRACT_PRESET preset READ preset WRITE setPreset NOTIFY presetChanged)
  Q_PROPERTY(EEXTRACT_RANGE range READ range WRITE setRange NOTIFY rangeChanged)
  Q_PROPERTY(int decimation READ decimation WRITE setDecimation NOTIFY decimationChanged)
  Q_PROPERTY(QString outputDir READ outputDir WRITE setOutputDir NOTIFY outputDirChanged)
  Q_PROPERTY(QString outputDirUri READ outputDirUri WRITE setOutputDirUri NOTIFY outputDirChanged)
  Q_PROPERTY(QString outputName READ outputName WRITE setOutputName NOTIFY outputNameChanged)
  Q_PROPERTY(EEXTRACT_STREAM stream READ stream WRITE setStream NOTIFY streamChanged)
  Q_PROPERTY(QStringList streamNames READ streamNames NOTIFY streamNamesChanged)
  Q_PROPERTY(int streamIndex READ streamIndex WRITE setStreamIndex NOTIFY streamChanged)
  Q_PROPERTY(bool showSuffixes READ showSuffixes NOTIFY showSuffixesChanged)
  Q_PROPERTY(QString irFileSuffix READ irFileSuffix WRITE setIrFileSuffix NOTIFY irFileSuffixChanged)
  Q_PROPERTY(QString visFileSuffix READ visFileSuffix WRITE setVisFileSuffix NOTIFY visFileSuffixChanged)

public:
  enum EEXTRACT_PRESET : int32_t
  {
    PRESET_ALL = -1,
    PRESET_ACTIVE = -3,
  };
  Q_ENUM(EEXTRACT_PRESET)
  enum EEXTRACT_RANGE : int32_t
  {
    RANGE_ENTIRE_FILE = 0,
    RANGE_PLAY_LIMITS = 1,
  };
  Q_ENUM(EEXTRACT_RANGE)
  enum EEXTRACT_STREAM : int32_t
  {
    STREAM_ALL_SEPARATE_FILES = -2,
    STREAM_ALL_SINGLE_FILE = -1,
    STREAM_PRIMARY = 0,
    STREAM_SECONDARY = 1,
  };
  Q_ENUM(EEXTRACT_STREAM)

  explicit ExtractModel(QObject* parent = nullptr);
  ~ExtractModel() override;

  // Whether a text can be a suffix of an output name: not empty, without
  // "/", "\" or control characters.
  static bool isUsableSuffix(const QString& suffix);

  DocumentModel* documentModel() const { return m_document; }
  void setDocumentModel(DocumentModel* document);
  EEXTRACT_PRESET preset() const { return m_preset; }
  void setPreset(EEXTRACT_PRESET preset);
  EEXTRACT_RANGE range() const { return m_range; }
  void setRange(EEXTRACT_RANGE range);
  int decimation() const { return m_decimation; }
  void setDecimation(int decimation);
  // The local path of outputDirUri in native separators.
  QString outputDir() const;
  void setOutputDir(const QString& folder);
  QString outputDirUri() const { return m_outputDirUri; }
  // Only a local-file URL text; any other is ignored.
  void setOutputDirUri(const QString& url);
  QString outputName() const { return m_outputName; }
  void setOutputName(const QString& name);
  EEXTRACT_STREAM stream() const { return m_stream; }
  void setStream(EEXTRACT_STREAM stream);
  QStringList streamNames() const { return m_streamNames; }
  QList<int> streams() const { return m_streams; }
  int streamIndex() const { return int(m_streams.indexOf(int(m_stream))); }
  void setStreamIndex(int index);
  bool showSuffixes() const { return m_stream == STREAM_ALL_SEPARATE_FILES; }
  // The stored suffixes, each replaced by its default ("_IR", "_VIS") when
  // it is not usable, both when they are equal.
  QString irFileSuffix() const;
  QString visFileSuffix() const;
  // Stores a usable suffix that differs from the other one; always
  // announces, so that a field showing a refused text shows the kept one.
  void setIrFileSuffix(const QString& suffix);
  void setVisFileSuffix(const QString& suffix);

  Q_INVOKABLE void start();
  Q_INVOKABLE void stop();
  // Whether an output would replace an existing file; false without a
  // document. Never waits for the worker.
  Q_INVOKABLE bool checkIfOutputExists() const;

Q_SIGNALS:
  void documentModelChanged();
  void presetChanged();
  void rangeChanged();
  void decimationChanged();
  void outputDirChanged();
  void outputNameChanged();
  void streamChanged();
  void streamNamesChanged();
  void showSuffixesChanged();
  void irFileSuffixChanged();
  void visFileSuffixChanged();

private:
  void rebuildStreams();
  // The stored pair, made usable.
  void suffixes(QString& ir, QString& vis) const;
  QString outputBase() const;

  DocumentModel* m_document = nullptr;
  QList<QMetaObject::Connection> m_documentConnections;
  // Counts documents and rebuilds: an answer about an older one is dropped.
  uint64_t m_generation = 0;
  EEXTRACT_PRESET m_preset = PRESET_ACTIVE;
  EEXTRACT_RANGE m_range = RANGE_PLAY_LIMITS;
  EEXTRACT_STREAM m_stream = STREAM_ALL_SINGLE_FILE;
  int m_decimation = 1;
  QString m_outputDirUri;
  QString m_outputName;
  QList<int> m_streams;
  QStringList m_streamNames;
};

} // namespace qor::ir
