// Every test, benchmark and fuzz program seals itself into its sandbox by
// the one rule (qorui/tests/SandboxFolders.h) before it makes an
// application object, which reads folders of the user's while it is made
// (the platform's settings, the font caches, the user folders' file).
//
// The check reads the sources of the test folders (<library>/tests), of
// bench/ and of fuzz/: in every file, each application object made (a Qt
// application class or one derived from it, by a declaration, `new`,
// make_unique / make_shared or a test main macro) must follow a seal (a
// call of SealIntoSandbox or of a helper that makes one) in the same
// function, or in the same class for a member; at file scope (a test main
// macro) anywhere before it in the file. Comments, strings and preprocessor
// lines are left out of the scan.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace {

QString SourceRoot()
{
  return QDir::cleanPath(QStringLiteral(QOR_QORUI_TESTS_SOURCE_DIR "/../.."));
}

// The calls that seal a process: the rule itself and the helpers that call
// it (each checked below to call it), with the file that defines each.
struct SSealingCall
{
  const char* name;
  const char* definedIn;
};

const SSealingCall kSealingCalls[] = {
    {"SealIntoSandbox", "qorui/tests/SandboxFolders.h"}, {"SealIntoInheritedSandbox", "qorui/tests/SandboxFolders.h"},
    {"CSealedSandbox", "qorui/tests/SandboxFolders.h"},  {"UseSandboxFolders", "bench/BenchSandbox.h"},
    {"SealIntoRunFolder", "fuzz/FuzzQtCheck.h"},         {"applyToThisProcess", "app/tests/TestSandbox.cpp"},
};

// Macros and functions of Qt Test that make the application object.
const char* const kTestMainMakers[] = {"QTEST_MAIN",      "QTEST_GUILESS_MAIN",
                                       "QUICK_TEST_MAIN", "QUICK_TEST_MAIN_WITH_SETUP",
                                       "quick_test_main", "quick_test_main_with_setup"};

const char* const kQtApplicationClasses[] = {"QCoreApplication", "QGuiApplication", "QApplication"};

// ---- the tokens of a C++ text ----

struct SToken
{
  QString text; // an identifier, one or two punctuation characters, or "\"" for a literal
  int line = 0;
};

bool IsIdentifierStart(QChar c)
{
  return c.isLetter() || c == QLatin1Char('_');
}

bool IsIdentifierPart(QChar c)
{
  return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool IsIdentifier(const QString& token)
{
  return !token.isEmpty() && IsIdentifierStart(token.at(0));
}

// The tokens of the text without its comments and preprocessor lines;
// string and character literals become one token "\"" each.
std::vector<SToken> Tokens(const QString& text)
{
  std::vector<SToken> tokens;
  const qsizetype n = text.size();
  int line = 1;
  bool lineStart = true;
  const auto at = [&](qsizetype k) { return k < n ? text.at(k) : QChar(); };
  // Skips to `end` (exclusive), counting the line breaks on the way.
  const auto skipTo = [&](qsizetype from, qsizetype end) {
    for (qsizetype k = from; k < end && k < n; ++k)
      line += text.at(k) == QLatin1Char('\n') ? 1 : 0;
    return std::min(end, n);
  };
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\n')) {
      ++line;
      lineStart = true;
      ++i;
    } else if (c.isSpace()) {
      ++i;
    } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) {
      const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
      i = end < 0 ? n : end;
    } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
      const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
      i = skipTo(i, end < 0 ? n : end + 2);
    } else if (c == QLatin1Char('#') && lineStart) {
      // To the end of the line, and of the lines a backslash continues.
      qsizetype k = i;
      while (k < n && text.at(k) != QLatin1Char('\n'))
        k += text.at(k) == QLatin1Char('\\') && at(k + 1) == QLatin1Char('\n') ? 2 : 1;
      i = skipTo(i, k);
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const int startLine = line;
      qsizetype k = i + 1;
      while (k < n && text.at(k) != c && text.at(k) != QLatin1Char('\n'))
        k += text.at(k) == QLatin1Char('\\') ? 2 : 1;
      i = skipTo(i, k + 1);
      tokens.push_back({QStringLiteral("\""), startLine});
      lineStart = false;
    } else if (IsIdentifierStart(c)) {
      qsizetype k = i;
      while (k < n && IsIdentifierPart(text.at(k)))
        ++k;
      const QString word = text.mid(i, k - i);
      const bool rawString = at(k) == QLatin1Char('"') && (word == QLatin1String("R") || word == QLatin1String("u8R") ||
                                                           word == QLatin1String("uR") || word == QLatin1String("UR") ||
                                                           word == QLatin1String("LR"));
      if (rawString) {
        // R"delimiter( ... )delimiter"
        const qsizetype open = text.indexOf(QLatin1Char('('), k);
        const QString close = QLatin1Char(')') + text.mid(k + 1, open - k - 1) + QLatin1Char('"');
        const qsizetype end = open < 0 ? -1 : text.indexOf(close, open);
        const int startLine = line;
        i = skipTo(i, end < 0 ? n : end + close.size());
        tokens.push_back({QStringLiteral("\""), startLine});
      } else {
        tokens.push_back({word, line});
        i = k;
      }
      lineStart = false;
    } else if (c.isDigit()) {
      // A number, with its digit separators, suffixes and exponent signs.
      qsizetype k = i + 1;
      while (k < n &&
             (IsIdentifierPart(text.at(k)) || text.at(k) == QLatin1Char('.') || text.at(k) == QLatin1Char('\'') ||
              ((text.at(k) == QLatin1Char('+') || text.at(k) == QLatin1Char('-')) &&
               QStringLiteral("eEpP").contains(text.at(k - 1)))))
        ++k;
      i = k;
      lineStart = false;
    } else {
      const QString pair = text.mid(i, 2);
      const bool twoCharacters = pair == QLatin1String("::") || pair == QLatin1String("->");
      tokens.push_back({twoCharacters ? pair : QString(c), line});
      i += twoCharacters ? 2 : 1;
      lineStart = false;
    }
  }
  return tokens;
}

// ---- scopes ----

enum class EBrace
{
  Namespace, // a namespace or an extern "C" block: no scope of its own
  Class,     // a class body
  Other,     // a function body, a lambda, an initialiser
};

// What the brace at `open` opens.
EBrace BraceKind(const std::vector<SToken>& tokens, size_t open)
{
  size_t k = open;
  while (k > 0 && (IsIdentifier(tokens[k - 1].text) || tokens[k - 1].text == QLatin1String("::"))) {
    if (tokens[k - 1].text == QLatin1String("namespace"))
      return EBrace::Namespace;
    --k;
  }
  if (open >= 2 && tokens[open - 1].text == QLatin1String("\"") && tokens[open - 2].text == QLatin1String("extern"))
    return EBrace::Namespace;
  // The head of the statement: a class key and no parenthesis (a function's
  // head has its parameters, a template's class keys have none).
  bool classKey = false;
  for (k = open; k > 0; --k) {
    const QString& token = tokens[k - 1].text;
    if (token == QLatin1String(";") || token == QLatin1String("{") || token == QLatin1String("}"))
      break;
    if (token == QLatin1String("(") || token == QLatin1String("="))
      return EBrace::Other;
    if (token == QLatin1String("class") || token == QLatin1String("struct") || token == QLatin1String("union"))
      classKey = true;
  }
  return classKey ? EBrace::Class : EBrace::Other;
}

// For every token the scope it lies in: the position of the brace that
// opens the outermost function body, lambda or initialiser around it, else
// of the innermost class body around it; -1 at file scope.
std::vector<long> Scopes(const std::vector<SToken>& tokens)
{
  struct SOpen
  {
    EBrace kind;
    long at;
  };
  std::vector<SOpen> open;
  std::vector<long> scopes(tokens.size(), -1);
  for (size_t k = 0; k < tokens.size(); ++k) {
    long scope = -1;
    for (const SOpen& brace : open) {
      if (brace.kind == EBrace::Other) {
        scope = brace.at;
        break;
      }
      if (brace.kind == EBrace::Class)
        scope = brace.at;
    }
    scopes[k] = scope;
    if (tokens[k].text == QLatin1String("{"))
      open.push_back({BraceKind(tokens, k), long(k)});
    else if (tokens[k].text == QLatin1String("}") && !open.empty())
      open.pop_back();
  }
  return scopes;
}

// ---- application objects and seals ----

// The application classes: Qt's and every class of the texts derived from
// one of them, directly or not.
QSet<QString> ApplicationClasses(const QList<QString>& texts)
{
  QSet<QString> classes;
  for (const char* name : kQtApplicationClasses)
    classes.insert(QLatin1String(name));
  // Each class of the texts with its bases' names.
  std::vector<std::pair<QString, QStringList>> derived;
  for (const QString& text : texts) {
    const std::vector<SToken> tokens = Tokens(text);
    for (size_t k = 0; k + 2 < tokens.size(); ++k) {
      if (tokens[k].text != QLatin1String("class") && tokens[k].text != QLatin1String("struct"))
        continue;
      if (!IsIdentifier(tokens[k + 1].text))
        continue;
      size_t b = k + 2;
      if (tokens[b].text == QLatin1String("final"))
        ++b;
      if (b >= tokens.size() || tokens[b].text != QLatin1String(":"))
        continue;
      QStringList bases;
      for (++b; b < tokens.size() && tokens[b].text != QLatin1String("{") && tokens[b].text != QLatin1String(";"); ++b)
        bases.append(tokens[b].text);
      derived.push_back({tokens[k + 1].text, bases});
    }
  }
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, bases] : derived) {
      if (classes.contains(name))
        continue;
      for (const QString& base : bases) {
        if (classes.contains(base)) {
          classes.insert(name);
          grew = true;
          break;
        }
      }
    }
  }
  return classes;
}

bool IsSealingCall(const QString& token)
{
  for (const SSealingCall& call : kSealingCalls) {
    if (token == QLatin1String(call.name))
      return true;
  }
  return false;
}

bool IsTestMainMaker(const QString& token)
{
  for (const char* name : kTestMainMakers) {
    if (token == QLatin1String(name))
      return true;
  }
  return false;
}

bool Is(const std::vector<SToken>& tokens, size_t k, const char* text)
{
  return k < tokens.size() && tokens[k].text == QLatin1String(text);
}

// Whether the token at `k` names the class of an application object made
// there: `new [qualified::]T`, `make_unique<T>` / `make_shared<T>`, or the
// declaration of an object `T name(...)`, `T name{...}`, `T name;`,
// `T name = ...`.
bool MakesApplication(const std::vector<SToken>& tokens, size_t k, const QSet<QString>& classes)
{
  if (!classes.contains(tokens[k].text))
    return false;
  size_t head = k;
  while (head >= 2 && Is(tokens, head - 1, "::") && IsIdentifier(tokens[head - 2].text) && !Is(tokens, head - 2, "new"))
    head -= 2;
  if (head >= 1 && Is(tokens, head - 1, "::"))
    --head;
  if (head >= 1 && Is(tokens, head - 1, "new"))
    return true;
  if (k >= 2 && Is(tokens, k - 1, "<") && Is(tokens, k + 1, ">") &&
      (Is(tokens, k - 2, "make_unique") || Is(tokens, k - 2, "make_shared")))
    return true;
  if (k >= 1) {
    for (const char* before : {"class", "struct", "union", "enum", "friend", ".", "->"}) {
      if (Is(tokens, k - 1, before))
        return false;
    }
  }
  if (k + 2 >= tokens.size() || !IsIdentifier(tokens[k + 1].text))
    return false;
  for (const char* keyword : {"final", "const", "volatile", "override", "noexcept"}) {
    if (Is(tokens, k + 1, keyword))
      return false;
  }
  return Is(tokens, k + 2, "(") || Is(tokens, k + 2, "{") || Is(tokens, k + 2, ";") || Is(tokens, k + 2, "=");
}

struct SApplicationObject
{
  int line = 0;
  QString made; // the class, or the test main macro
  bool sealed = false;
};

// Every application object the text makes, and whether a seal comes before
// it in its scope.
std::vector<SApplicationObject> ApplicationObjects(const QString& text, const QSet<QString>& classes)
{
  const std::vector<SToken> tokens = Tokens(text);
  const std::vector<long> scopes = Scopes(tokens);
  std::vector<SApplicationObject> objects;
  std::vector<size_t> seals;
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (IsSealingCall(tokens[k].text)) {
      seals.push_back(k);
      continue;
    }
    const bool testMain = IsTestMainMaker(tokens[k].text) && Is(tokens, k + 1, "(");
    if (!testMain && !MakesApplication(tokens, k, classes))
      continue;
    bool sealed = false;
    for (const size_t seal : seals)
      sealed = sealed || scopes[k] < 0 || scopes[seal] == scopes[k];
    objects.push_back({tokens[k].line, tokens[k].text, sealed});
  }
  return objects;
}

QString ReadText(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool IsCppSource(const QString& name)
{
  for (const char* suffix : {".cpp", ".h", ".hpp", ".cc", ".cxx"}) {
    if (name.endsWith(QLatin1String(suffix)))
      return true;
  }
  return false;
}

// The C++ sources below the folder, relative to the source root.
QStringList SourcesBelow(const QString& folder)
{
  QStringList files;
  QDirIterator it(SourceRoot() + QLatin1Char('/') + folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (IsCppSource(path))
      files.append(QDir(SourceRoot()).relativeFilePath(path));
  }
  files.sort();
  return files;
}

// The libraries: the folders of the source root that hold a tests folder.
QStringList Libraries()
{
  QStringList libraries;
  const QDir root(SourceRoot());
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (QFileInfo(root.filePath(folder + QStringLiteral("/tests"))).isDir())
      libraries.append(folder);
  }
  return libraries;
}

QString Join(const std::vector<int>& lines)
{
  QStringList parts;
  for (const int line : lines)
    parts.append(QString::number(line));
  return parts.join(QLatin1Char(' '));
}

// ---- the check itself, on small texts ----

struct SScanCase
{
  const char* name;
  const char* text;
  std::vector<int> unsealed; // the lines of the application objects made without a seal
  size_t made;               // all application objects made
};

const SScanCase kScanCases[] = {
    {"a seal before the object",
     "int main(int argc, char** argv)\n{\n  qor::test::SealIntoSandbox(root);\n"
     "  QGuiApplication app(argc, argv);\n}\n",
     {},
     1},
    {"no seal", "int main(int argc, char** argv)\n{\n  QGuiApplication app(argc, argv);\n}\n", {3}, 1},
    {"the seal after the object",
     "int main(int argc, char** argv)\n{\n  QCoreApplication app(argc, argv);\n"
     "  UseSandboxFolders(Sandbox());\n}\n",
     {3},
     1},
    {"the seal in another function",
     "void Seal() { UseSandboxFolders(Sandbox()); }\nint main(int argc, char** argv)\n{\n  Seal();\n"
     "  QApplication app{argc, argv};\n}\n",
     {5},
     1},
    {"a seal only in comments and strings",
     "int main(int argc, char** argv)\n{\n  // SealIntoSandbox(root);\n  /* UseSandboxFolders(\n  Sandbox()); */\n"
     "  puts(\"SealIntoSandbox\");\n  puts(R\"x(CSealedSandbox s;\n)x\");\n  QGuiApplication app(argc, argv);\n}\n",
     {9},
     1},
    {"new, make_unique and make_shared, qualified or not",
     "void A() { static auto* app = [] { return new ::QCoreApplication(argc, argv); }(); }\n"
     "void B() { auto app = std::make_unique<CorvixApplication>(argc, argv); }\n"
     "void C() { auto app = std::make_shared<QGuiApplication>(argc, argv); }\n"
     "void D() { new qor::QApplication(argc, argv); }\n",
     {1, 2, 3, 4},
     4},
    {"a seal in the lambda that makes the object",
     "QCoreApplication& App()\n{\n  static QCoreApplication* app = [] {\n    qor::fuzz::SealIntoRunFolder(\"x\");\n"
     "    return new QCoreApplication(argc, argv);\n  }();\n  return *app;\n}\n",
     {},
     1},
    {"a sealing object declared before, in a namespace",
     "namespace qor::test {\nnamespace {\nint Run(int argc, char** argv)\n{\n  const CSealedSandbox sandbox(\"run\");\n"
     "  CorvixApplication application(argc, argv);\n  return 0;\n}\n}\n}\n",
     {},
     1},
    {"mentions that make no object",
     "#include <QGuiApplication>\nclass CorvixApplication;\nclass CorvixApplication : public QApplication {};\n"
     "QCoreApplication* Instance() { return QCoreApplication::instance(); }\n"
     "void F(QGuiApplication& app, const QCoreApplication* other) { static_cast<QGuiApplication*>(other); }\n"
     "std::unique_ptr<CorvixApplication> m_application;\nfriend class QGuiApplication;\n",
     {},
     0},
    {"a member: sealed by a member before it, or not",
     "struct SSealed\n{\n  QString sandbox = qor::test::SealIntoInheritedSandbox(\"x\");\n"
     "  CorvixApplication application;\n};\nstruct SUnsealed\n{\n  SUnsealed() { SealIntoSandbox(root); }\n"
     "  CorvixApplication application;\n};\n",
     {9},
     2},
    {"a test main macro after a setup class that seals, and one alone",
     "class Setup\n{\n  const qor::test::CSealedSandbox m_sandbox;\n};\nQUICK_TEST_MAIN_WITH_SETUP(name, Setup)\n",
     {},
     1},
    {"a test main macro without a seal", "QTEST_MAIN(SomeTest)\n", {1}, 1},
    {"a class of the file derived from an application class",
     "class CTestApplication final : public QGuiApplication\n{\npublic:\n"
     "  CTestApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}\n};\n"
     "int main(int argc, char** argv)\n{\n  CTestApplication app(argc, argv);\n}\n",
     {8},
     1},
    {"a number with separators and a character literal",
     "int main(int argc, char** argv)\n{\n  const int n = 1'000'000;\n  const char c = '\"';\n"
     "  SealIntoSandbox(root);\n  QGuiApplication app(argc, argv);\n}\n",
     {},
     1},
};

TEST(SandboxSealTest, FindsEachApplicationObjectAndWhetherASealComesBeforeIt)
{
  for (const SScanCase& scan : kScanCases) {
    const QString text = QString::fromUtf8(scan.text);
    const QSet<QString> classes =
        ApplicationClasses({text, QStringLiteral("class CorvixApplication : public QApplication {};")});
    std::vector<int> unsealed;
    const std::vector<SApplicationObject> objects = ApplicationObjects(text, classes);
    for (const SApplicationObject& object : objects) {
      if (!object.sealed)
        unsealed.push_back(object.line);
    }
    EXPECT_EQ(objects.size(), scan.made) << scan.name;
    EXPECT_EQ(unsealed, scan.unsealed) << scan.name << ": unsealed at lines " << Join(unsealed).toStdString();
  }
}

// ---- the check over the tree ----

// Every definition of the helper in its file calls the rule (or another
// sealing call: a constructor that delegates to one that seals).
TEST(SandboxSealTest, EverySealingHelperCallsTheRule)
{
  for (const SSealingCall& call : kSealingCalls) {
    if (qstrcmp(call.name, "SealIntoSandbox") == 0)
      continue;
    const std::vector<SToken> tokens =
        Tokens(ReadText(SourceRoot() + QLatin1Char('/') + QLatin1String(call.definedIn)));
    int definitions = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
      if (tokens[k].text != QLatin1String(call.name) || !Is(tokens, k + 1, "("))
        continue;
      // A delegation in a constructor's initialiser list is no definition.
      const bool accessLabel =
          k >= 2 && (Is(tokens, k - 2, "public") || Is(tokens, k - 2, "protected") || Is(tokens, k - 2, "private"));
      if (k >= 1 && (Is(tokens, k - 1, ",") || (Is(tokens, k - 1, ":") && !accessLabel)))
        continue;
      // Past the parameters to the body; a declaration or a call ends first.
      size_t b = k + 1;
      for (int depth = 0; b < tokens.size(); ++b) {
        depth += Is(tokens, b, "(") ? 1 : Is(tokens, b, ")") ? -1 : 0;
        if (depth == 0)
          break;
      }
      while (b < tokens.size() && !Is(tokens, b, "{") && !Is(tokens, b, ";") && !Is(tokens, b, "}"))
        ++b;
      if (!Is(tokens, b, "{"))
        continue;
      size_t end = b;
      for (int depth = 0; end < tokens.size(); ++end) {
        depth += Is(tokens, end, "{") ? 1 : Is(tokens, end, "}") ? -1 : 0;
        if (depth == 0)
          break;
      }
      bool seals = false;
      for (size_t s = k + 1; s < end; ++s)
        seals = seals || IsSealingCall(tokens[s].text);
      ++definitions;
      EXPECT_TRUE(seals) << call.name << " in " << call.definedIn << " (line " << tokens[k].line << ") makes no seal";
    }
    EXPECT_GT(definitions, 0) << call.name << " is not defined in " << call.definedIn;
  }
}

TEST(SandboxSealTest, EveryTestBenchmarkAndFuzzProgramSealsItselfBeforeItsApplicationObject)
{
  QStringList folders;
  QList<QString> libraryHeaders;
  for (const QString& library : Libraries()) {
    folders.append(library + QStringLiteral("/tests"));
    for (const QString& file : SourcesBelow(library)) {
      if (file.endsWith(QLatin1String(".h")))
        libraryHeaders.append(ReadText(SourceRoot() + QLatin1Char('/') + file));
    }
  }
  folders << QStringLiteral("bench") << QStringLiteral("fuzz");

  QStringList files;
  QList<QString> texts;
  for (const QString& folder : folders) {
    for (const QString& file : SourcesBelow(folder)) {
      files.append(file);
      texts.append(ReadText(SourceRoot() + QLatin1Char('/') + file));
    }
  }
  const QSet<QString> classes = ApplicationClasses(libraryHeaders + texts);

  QStringList unsealed;
  QSet<QString> making;
  for (qsizetype f = 0; f < files.size(); ++f) {
    for (const SApplicationObject& object : ApplicationObjects(texts[f], classes)) {
      making.insert(files[f]);
      if (!object.sealed)
        unsealed.append(QStringLiteral("%1:%2: %3 made with no seal before it in its function or class")
                            .arg(files[f])
                            .arg(object.line)
                            .arg(object.made));
    }
  }
  EXPECT_TRUE(unsealed.isEmpty()) << "seal the process (qorui/tests/SandboxFolders.h) before it makes its "
                                     "application object:\n"
                                  << unsealed.join(QLatin1Char('\n')).toStdString();
  // The scan sees the programs it is for: each form of making the object.
  for (const char* file : {"qorui/tests/TestMain.cpp", "app/tests/TestMain.cpp", "qorir/tests/qml/QmlTestMain.cpp",
                           "app/tests/screenshot/WindowPictures.cpp", "app/tests/session/SessionSupport.h",
                           "bench/BenchWindow.h", "fuzz/documentopen_fuzz.cpp"})
    EXPECT_TRUE(making.contains(QLatin1String(file))) << file << " makes no application object the scan sees";
}

} // namespace
