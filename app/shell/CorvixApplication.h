#pragma once

// The process's one application object: it parses the command line, owns the
// view engine of every window and keeps the live root objects; the process
// quits when the last of them is removed.

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Backend;

class CorvixApplication : public QApplication
{
public:
  // Parses the command line. Help, version and parse errors print their
  // text and set the exit code (0, 0 and 1): the caller then ends the
  // process, before anything else of start-up runs.
  CorvixApplication(int& argc, char** argv);
  ~CorvixApplication() override;

  static CorvixApplication* instance();

  bool event(QEvent* event) override;

  // A new root object, kept in the list of live ones.
  Backend* createBackend();
  // Drops every entry of the object (deleted later); quits when none is left.
  void removeBackend(Backend* backend);
  // Deletes the root objects still listed at once, before the view engine
  // goes; main calls it when the event loop has returned.
  void releaseBackends();
  int backendCount() const { return static_cast<int>(m_backends.size()); }
  Backend* backendAt(int index) const { return m_backends.at(static_cast<std::size_t>(index)).get(); }

  // The exit code the command line asks for (help, version, errors); -1 to run.
  int commandLineExitCode() const { return m_commandLineExitCode; }
  QString startFile() const { return m_startFile; }
  bool startupComplete() const { return m_startupComplete; }
  void setStartupComplete(bool complete = true) { m_startupComplete = complete; }
  bool automationEnabled() const { return m_automationEnabled; }

  // Help and version of a line that parses, printed before anything asks
  // the window system for a display (none may be there): 0 when printed,
  // the caller then ends the process; -1 for every other line, which the
  // application object parses. Needs no application object.
  static int answerWithoutWindowSystem(int argc, char** argv);
  // Whether the raw arguments parse and ask for the settings reset (without
  // help or version); main resets before the log opens in the folder the
  // reset removes. Needs no application object.
  static bool resetRequested(int argc, char** argv);
  // The start file of a command-line argument: "norx://" and "mat://" texts
  // unchanged; a regular file as its file URL; anything else empty.
  static QString startFileFromArgument(const QString& argument);

  QQmlApplicationEngine engine;

private:
  void parseCommandLine();

  bool m_startupComplete = false;
  QString m_startFile;
  bool m_automationEnabled = false;
  int m_commandLineExitCode = -1;
  std::vector<std::shared_ptr<Backend>> m_backends;
};
