#pragma once

// The file dialog of the views: a non-visual object with the properties of a
// view-side file dialog, over a QFileDialog that it creates at the first
// opening and reuses afterwards. The QFileDialog shows the platform's native
// dialog where the platform has one, unless dontUseNativeDialog is set by
// then; the choice is made once, at the first opening.
//
// Beyond the usual properties: a proposed file name (defaultName), the
// selected filter by index, and in a save dialog for one file the extension
// of the selected filter (or the default suffix) appended to a typed name
// that lacks it (case-sensitive: pic.JPG under "*.png *.jpg" becomes
// pic.JPG.png). File names on this platform are case-sensitive, so every
// filter pattern with letters is also offered in upper case ("*.sfmov" then
// shows "RUN.SFMOV"); the filters the properties show stay as given.
//
// Before a save dialog for one file accepts, it asks whether to replace the
// file that will be written, the extension added, when that file exists.
//
// A fresh dialog saves one file. The three select flags take effect at the
// next opening. After acceptance the folder of the chosen file becomes
// `folder` (folderChanged before accepted).

#include <QFileDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>

class WidgetFileDialog : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
  Q_PROPERTY(
      QString selectedNameFilter READ selectedNameFilter WRITE setSelectedNameFilter NOTIFY selectedNameFilterChanged)
  Q_PROPERTY(int selectedNameFilterIndex READ selectedNameFilterIndex WRITE setSelectedNameFilterIndex NOTIFY
                 selectedNameFilterChanged)
  Q_PROPERTY(bool selectExisting READ selectExisting WRITE setSelectExisting NOTIFY selectExistingChanged)
  Q_PROPERTY(bool selectFolder READ selectFolder WRITE setSelectFolder NOTIFY selectFolderChanged)
  Q_PROPERTY(bool selectMultiple READ selectMultiple WRITE setSelectMultiple NOTIFY selectMultipleChanged)
  Q_PROPERTY(QString defaultSuffix READ defaultSuffix WRITE setDefaultSuffix NOTIFY defaultSuffixChanged)
  Q_PROPERTY(QUrl fileUrl READ fileUrl)
  Q_PROPERTY(QList<QUrl> fileUrls READ fileUrls)
  Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
  Q_PROPERTY(QString defaultName READ defaultName WRITE setDefaultName NOTIFY defaultNameChanged)
  Q_PROPERTY(QVariantMap shortcuts READ shortcuts CONSTANT)
  Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
  Q_PROPERTY(bool sidebarVisible READ sidebarVisible WRITE setSidebarVisible NOTIFY sidebarVisibleChagned)
  Q_PROPERTY(Qt::WindowModality modality READ modality WRITE setModality NOTIFY modalityChanged)
  Q_PROPERTY(
      bool dontUseNativeDialog READ dontUseNativeDialog WRITE setDontUseNativeDialog NOTIFY dontUseNativeDialogChanged)

public:
  explicit WidgetFileDialog(QObject* parent = nullptr);
  ~WidgetFileDialog() override;

  QString title() const { return m_title; }
  void setTitle(const QString& title);
  QStringList nameFilters() const { return m_nameFilters; }
  void setNameFilters(const QStringList& filters);
  // The dialog's selected filter once it exists, else the one to select.
  QString selectedNameFilter() const;
  void setSelectedNameFilter(const QString& filter);
  // The position of the selected filter in nameFilters, or -1. Indexes
  // outside the list are ignored.
  int selectedNameFilterIndex() const;
  void setSelectedNameFilterIndex(int index);
  bool selectExisting() const { return m_selectExisting; }
  void setSelectExisting(bool value);
  bool selectFolder() const { return m_selectFolder; }
  void setSelectFolder(bool value);
  bool selectMultiple() const { return m_selectMultiple; }
  void setSelectMultiple(bool value);
  QString defaultSuffix() const { return m_defaultSuffix; }
  void setDefaultSuffix(const QString& suffix);
  // The only chosen file; empty unless exactly one was chosen.
  QUrl fileUrl() const;
  // The chosen files, each given the filter's extension or the default
  // suffix where a save dialog for one file asks for it.
  QList<QUrl> fileUrls() const;
  QUrl folder() const { return m_folder; }
  void setFolder(const QUrl& folder);
  QString defaultName() const { return m_defaultName; }
  void setDefaultName(const QString& name);
  // "desktop", "documents", "home", "music", "movies", "pictures": the
  // writable standard folders as local-file URLs.
  QVariantMap shortcuts() const;
  bool visible() const { return m_visible; }
  // True on a hidden dialog opens it, false on a shown one closes it.
  void setVisible(bool visible);
  bool sidebarVisible() const { return m_sidebarVisible; }
  void setSidebarVisible(bool visible);
  Qt::WindowModality modality() const { return m_modality; }
  void setModality(Qt::WindowModality modality);
  bool dontUseNativeDialog() const { return m_options.testFlag(QFileDialog::DontUseNativeDialog); }
  void setDontUseNativeDialog(bool value);

  Q_INVOKABLE void open();
  // Closes (rejects) the dialog; `visible` clears when it reports that.
  Q_INVOKABLE void close();

Q_SIGNALS:
  void accepted();
  void rejected();
  void titleChanged();
  void nameFiltersChanged();
  void selectedNameFilterChanged();
  void selectExistingChanged();
  void selectFolderChanged();
  void selectMultipleChanged();
  void defaultSuffixChanged();
  void folderChanged();
  void defaultNameChanged();
  void visibleChanged();
  void sidebarVisibleChagned();
  void modalityChanged();
  void dontUseNativeDialogChanged();

private Q_SLOTS:
  void acceptedDlg();
  void rejectedDlg();

private:
  // Creates the dialog at the first call and brings it up to date with
  // the properties.
  void prepare();
  // Neither an open nor a folder dialog, nor one for several files.
  bool savesOneFile() const;
  // Whether the dialog may accept: the user's answer when the file to be
  // written exists.
  bool confirmReplacing();
  // The filter as the dialog shows it (with upper-case patterns) and back.
  QString shownFilter(const QString& filter) const;
  QString givenFilter(const QString& shown) const;

  std::unique_ptr<QFileDialog> m_dialog;
  QPointer<QWindow> m_parentWindow;
  QString m_defaultName;
  QString m_title;
  QStringList m_nameFilters;
  QStringList m_shownNameFilters;
  QString m_initiallySelectedNameFilter;
  QString m_defaultSuffix;
  QUrl m_folder;
  QList<QUrl> m_initiallySelectedFiles;
  QFileDialog::FileMode m_fileMode = QFileDialog::AnyFile;
  QFileDialog::AcceptMode m_acceptMode = QFileDialog::AcceptOpen;
  QFileDialog::Options m_options;
  bool m_selectMultiple = false;
  bool m_selectFolder = false;
  bool m_selectExisting = false;
  bool m_visible = false;
  bool m_sidebarVisible = false;
  Qt::WindowModality m_modality = Qt::WindowModal;
};
