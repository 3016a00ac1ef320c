#pragma once

// A stand-in for the movie encoders and ffmpeg: a shell script of the name
// asked for that records its arguments, its working folder and the number
// of bytes it read on its standard input in "<name>.log" beside itself, and
// behaves as "<name>.mode" says: "ok" (reads everything, writes its output,
// exits 0), "fail" (the same, exit code 3), "early" (reads 100 bytes and
// exits 0), "hang" (reads everything and sleeps for a minute, as an encoder
// that never ends). The output it writes is the file after "-o", or for
// ffmpeg its last argument without "file:". Given a statistics file of two
// passes ("--fpf=<file>", or "--stats <file>" with x264's "<file>.mbtree"
// beside it), the first pass writes it and the second fails (exit code 4)
// without it.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace qor::ir::test {

class CFakeEncoders
{
public:
  explicit CFakeEncoders(QString folder) : m_folder(std::move(folder))
  {
    for (const char* name : {"vpxenc", "x264", "ffmpeg"})
      Install(QString::fromLatin1(name));
  }

  const QString& Folder() const { return m_folder; }

  void SetMode(const QString& name, const QString& mode)
  {
    QFile file(QDir(m_folder).filePath(name + QStringLiteral(".mode")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      file.write(mode.toUtf8());
  }

  // The log lines of the last run: the arguments, then "cwd=...", "bytes=...".
  QStringList Log(const QString& name) const
  {
    QFile file(QDir(m_folder).filePath(name + QStringLiteral(".log")));
    if (!file.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QStringList Arguments(const QString& name) const
  {
    QStringList args;
    for (const QString& line : Log(name))
      if (!line.startsWith(QLatin1String("cwd=")) && !line.startsWith(QLatin1String("bytes=")))
        args << line;
    return args;
  }
  QString Value(const QString& name, const QString& key) const
  {
    for (const QString& line : Log(name))
      if (line.startsWith(key + QLatin1Char('=')))
        return line.mid(key.size() + 1);
    return {};
  }
  void ClearLogs()
  {
    for (const char* name : {"vpxenc", "x264", "ffmpeg"})
      QFile::remove(QDir(m_folder).filePath(QString::fromLatin1(name) + QStringLiteral(".log")));
  }

private:
  void Install(const QString& name)
  {
    const QString path = QDir(m_folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return;
    file.write(R"SH(#!/bin/sh
me="$0"
mode=$(cat "$me.mode" 2>/dev/null || echo ok)
log="$me.log"
: > "$log"
out=""
prev=""
last=""
stats=""
pass=""
for a in "$@"; do
  printf '%s\n' "$a" >> "$log"
  if [ "$prev" = "-o" ]; then out="$a"; fi
  if [ "$prev" = "--stats" ]; then stats="$a"; fi
  if [ "$prev" = "--pass" ]; then pass="$a"; fi
  case "$a" in --fpf=*) stats="${a#--fpf=}";; --pass=*) pass="${a#--pass=}";; esac
  prev="$a"
  last="$a"
done
case "$(basename "$me")" in ffmpeg) out="${last#file:}";; esac
printf 'cwd=%s\n' "$(pwd)" >> "$log"
if [ "$mode" = "early" ]; then
  bytes=$(head -c 100 | wc -c | tr -d ' ')
  printf 'bytes=%s\n' "$bytes" >> "$log"
  exit 0
fi
bytes=$(wc -c | tr -d ' ')
printf 'bytes=%s\n' "$bytes" >> "$log"
if [ -n "$stats" ] && [ "$pass" = "2" ] && [ ! -f "$stats" ]; then exit 4; fi
if [ -n "$stats" ] && [ "$pass" = "1" ]; then
  printf 'first pass' > "$stats" || exit 4
  case "$(basename "$me")" in x264) printf 'tree' > "$stats.mbtree" || exit 4;; esac
fi
if [ -n "$out" ]; then printf 'movie' > "$out"; fi
if [ "$mode" = "hang" ]; then exec sleep 60; fi
if [ "$mode" = "fail" ]; then exit 3; fi
exit 0
)SH");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SetMode(name, QStringLiteral("ok"));
  }

  QString m_folder;
};

} // namespace qor::ir::test
