// Type names that two of the project's view modules define. A file that
// imports both modules, or one module and lies in a folder of the other,
// gets whichever one its import order gives when it writes the bare name;
// so every use of such a name, in the views and in their tests, names its
// module through an alias that the file imports (`import com.zylo.qorir as
// Qorir` ... `Qorir.ConfirmationDialog`), and that module defines the name.
//
// The view modules are the folders of qt/qml/com/zylo/ (com.zylo.<folder>),
// each type a view file whose name starts with a capital letter. Comments
// and string literals are left out of the scan.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace {

QString SourceRoot()
{
  return QDir::cleanPath(QStringLiteral(QOR_APP_TESTS_SOURCE_DIR "/../.."));
}

QString ViewsRoot()
{
  return SourceRoot() + QStringLiteral("/qt/qml/com/zylo");
}

// Module URI -> its type names -> the files that define each.
using ModuleTypes = QMap<QString, QMap<QString, QStringList>>;

ModuleTypes ReadModuleTypes(const QString& viewsRoot)
{
  ModuleTypes modules;
  const QDir root(viewsRoot);
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString uri = QStringLiteral("com.zylo.") + folder;
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString name = it.fileInfo().completeBaseName();
      if (!name.isEmpty() && name.at(0).isUpper())
        modules[uri][name].push_back(root.relativeFilePath(path));
    }
  }
  return modules;
}

// The names more than one module defines.
QSet<QString> TwinNames(const ModuleTypes& modules)
{
  QMap<QString, int> count;
  for (const auto& types : modules)
    for (auto it = types.cbegin(); it != types.cend(); ++it)
      ++count[it.key()];
  QSet<QString> twins;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > 1)
      twins.insert(it.key());
  return twins;
}

// The text with comments and string literals blanked out; line breaks stay,
// so line numbers hold.
QString WithoutCommentsAndStrings(const QString& text)
{
  QString out = text;
  const qsizetype n = text.size();
  const auto blank = [&](qsizetype from, qsizetype to) {
    for (qsizetype k = from; k < to && k < n; ++k)
      if (out[k] != QLatin1Char('\n'))
        out[k] = QLatin1Char(' ');
  };
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text[i];
    const QChar next = i + 1 < n ? text[i + 1] : QChar();
    if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
      qsizetype end = text.indexOf(QLatin1Char('\n'), i);
      end = end < 0 ? n : end;
      blank(i, end);
      i = end;
    } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
      qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
      end = end < 0 ? n : end + 2;
      blank(i, end);
      i = end;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
      qsizetype k = i + 1;
      while (k < n && text[k] != c) {
        if (text[k] == QLatin1Char('\\'))
          ++k;
        ++k;
      }
      blank(i + 1, k);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// "<file>:<line>: <name> ..." for each use of a twin name that does not
// name, through an imported alias, a module that defines it.
QStringList UnnamedUses(const QString& file, const QString& text, const QSet<QString>& twins,
                        const ModuleTypes& modules)
{
  const QString code = WithoutCommentsAndStrings(text);
  // import <uri> [<version>] [as <Alias>]
  static const QRegularExpression importLine(
      QStringLiteral(
          R"(^[ \t]*import[ \t]+([A-Za-z_][\w.]*)(?:[ \t]+\d+(?:\.\d+)?)?(?:[ \t]+as[ \t]+([A-Za-z_]\w*))?)"),
      QRegularExpression::MultilineOption);
  QMap<QString, QString> aliases;
  for (auto it = importLine.globalMatch(code); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!m.captured(2).isEmpty())
      aliases.insert(m.captured(2), m.captured(1));
  }
  // The identifier and dot right before a use, if any.
  static const QRegularExpression qualifier(QStringLiteral(R"(([A-Za-z_]\w*)\s*\.\s*$)"));
  QStringList faults;
  for (const QString& name : twins) {
    const QRegularExpression token(QStringLiteral(R"((?<!\w)%1(?!\w))").arg(QRegularExpression::escape(name)));
    for (auto it = token.globalMatch(code); it.hasNext();) {
      const qsizetype at = it.next().capturedStart();
      const QString before = code.left(at);
      const int line = int(before.count(QLatin1Char('\n'))) + 1;
      const QString where = file + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ") + name;
      const QRegularExpressionMatch q = qualifier.match(before);
      if (!q.hasMatch()) {
        faults.push_back(where + QStringLiteral(" does not name its module"));
        continue;
      }
      const QString uri = aliases.value(q.captured(1));
      if (uri.isEmpty())
        faults.push_back(where + QStringLiteral(" is qualified by ") + q.captured(1) +
                         QStringLiteral(", which no import of the file binds"));
      else if (!modules.value(uri).contains(name))
        faults.push_back(where + QStringLiteral(" is taken from ") + uri + QStringLiteral(", which has none"));
    }
  }
  faults.sort();
  return faults;
}

QString ReadText(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

// The view files and the test files that use the views, relative to the
// source root.
QStringList QmlFilesToScan()
{
  QStringList files;
  const QDir root(SourceRoot());
  for (const char* folder : {"qt/qml", "app/tests", "qorir/tests", "qorui/tests"}) {
    QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      files.push_back(root.relativeFilePath(it.next()));
  }
  files.sort();
  return files;
}

TEST(ViewTypeNamesTest, TheScanFindsTheTwinNamesAndTheirUses)
{
  const ModuleTypes modules = ReadModuleTypes(ViewsRoot());
  ASSERT_TRUE(modules.contains(QStringLiteral("com.zylo.Corvix"))) << ViewsRoot().toStdString();
  ASSERT_TRUE(modules.contains(QStringLiteral("com.zylo.qorir")));
  const QSet<QString> twins = TwinNames(modules);
  for (const char* name : {"ConfirmationDialog", "DeleteAllItemsIcon"}) {
    EXPECT_TRUE(twins.contains(QLatin1String(name))) << name;
    // One file of that name in each of the two modules.
    EXPECT_EQ(modules[QStringLiteral("com.zylo.Corvix")].value(QLatin1String(name)).size(), 1) << name;
    EXPECT_EQ(modules[QStringLiteral("com.zylo.qorir")].value(QLatin1String(name)).size(), 1) << name;
  }
  // The scan reaches the views and the tests that use the two names.
  int users = 0;
  const QRegularExpression use(QStringLiteral(R"(\b(ConfirmationDialog|DeleteAllItemsIcon)\s*\{)"));
  for (const QString& file : QmlFilesToScan())
    if (use.match(WithoutCommentsAndStrings(ReadText(SourceRoot() + QLatin1Char('/') + file))).hasMatch())
      ++users;
  EXPECT_GE(users, 10);
}

TEST(ViewTypeNamesTest, EveryUseOfATwinNameNamesItsModule)
{
  const ModuleTypes modules = ReadModuleTypes(ViewsRoot());
  const QSet<QString> twins = TwinNames(modules);
  ASSERT_FALSE(twins.isEmpty());
  QStringList faults;
  for (const QString& file : QmlFilesToScan())
    faults += UnnamedUses(file, ReadText(SourceRoot() + QLatin1Char('/') + file), twins, modules);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The scan on small files of its own: which uses name their module.
TEST(ViewTypeNamesTest, TheRuleOnSmallFiles)
{
  ModuleTypes modules;
  modules[QStringLiteral("com.zylo.A")][QStringLiteral("Twin")] = {QStringLiteral("A/Twin.qml")};
  modules[QStringLiteral("com.zylo.B")][QStringLiteral("Twin")] = {QStringLiteral("B/x/Twin.qml")};
  modules[QStringLiteral("com.zylo.B")][QStringLiteral("Single")] = {QStringLiteral("B/Single.qml")};
  const QSet<QString> twins = TwinNames(modules);
  ASSERT_EQ(twins, QSet<QString>{QStringLiteral("Twin")});

  struct SCase
  {
    const char* what;
    const char* text;
    int faults;
  };
  const SCase cases[] = {
      {"bare object", "import com.zylo.A\nimport com.zylo.B\nItem { Twin {} }\n", 1},
      {"bare root", "import com.zylo.B\nTwin {\n}\n", 1},
      {"named by its alias", "import com.zylo.B as B\nItem { B.Twin { } }\n", 0},
      {"alias with a version", "import com.zylo.A 1.0 as Alpha\nAlpha.Twin {}\n", 0},
      {"bare property type", "import com.zylo.A as A\nItem { required property Twin dialog }\n", 1},
      {"named property type", "import com.zylo.A as A\nItem { required property A.Twin dialog }\n", 0},
      {"alias that no import binds", "import com.zylo.A\nItem { C.Twin {} }\n", 1},
      {"alias of a module without it", "import QtQuick as A\nItem { A.Twin {} }\n", 1},
      {"a member of that name", "import com.zylo.A as A\nItem { x: obj.Twin }\n", 1},
      {"comments and texts", "// Twin {}\n/* Twin */ Item { objectName: \"Twin\"; text: 'Twin' }\n", 0},
      {"longer names", "Item { TwinPopup {} property int myTwin: 1; Component.onCompleted: twinDialog.open() }\n", 0},
  };
  for (const SCase& c : cases) {
    const QStringList faults = UnnamedUses(QStringLiteral("case.qml"), QString::fromUtf8(c.text), twins, modules);
    EXPECT_EQ(faults.size(), c.faults) << c.what << ": " << faults.join(QStringLiteral("; ")).toStdString();
  }
}

} // namespace
