// ts4demo: build a query over the sample sales database by clicking, see its
// SQL as it changes, and run it.
//   ts4demo [--query Q.qry] [--structure S.str] [--database URL]   the window
//   ts4demo --screenshot FILE [...]    renders the window offscreen into a PNG file
//   ts4demo --run [...]                prints the SQL, the first rows and the row count
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "common/offscreen_screen.h"
#include "demo_database.h"
#include "demo_window.h"
#include "panel/query_panel.h"
#include "query/query.h"
#include "query_runner.h"

namespace {

struct TArguments {
  QString Query;
  QString Structure;
  QString Database;
  QString Screenshot;
  bool Run = false;
  bool QueryGiven = false;
};

TArguments ReadArguments(const QCoreApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Build a query over a database by clicking, see its SQL, and run it."));
  parser.addHelpOption();
  const QString data = QStringLiteral(TS4_EXAMPLE_DATA "/");
  const QCommandLineOption query(QStringLiteral("query"), QStringLiteral("The saved query to open."),
                                 QStringLiteral("FILE"), data + QStringLiteral("big-orders.qry"));
  const QCommandLineOption structure(QStringLiteral("structure"),
                                     QStringLiteral("The database structure queries are over."),
                                     QStringLiteral("FILE"), data + QStringLiteral("sales.str"));
  const QCommandLineOption database(QStringLiteral("database"),
                                    QStringLiteral("The database queries run on: sqlite:PATH or "
                                                   "postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME."),
                                    QStringLiteral("URL"), QStringLiteral("sqlite:" TS4_SAMPLE_DB));
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Render the window into a PNG file and exit."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption run(
      QStringLiteral("run"),
      QStringLiteral("Print the query's SQL, its first rows and the row count, and exit."));
  parser.addOptions({query, structure, database, screenshot, run});
  parser.process(app);
  return {parser.value(query),      parser.value(structure), parser.value(database),
          parser.value(screenshot), parser.isSet(run),       parser.isSet(query)};
}

// The SQL, the first rows and how many there are, with no window.
int PrintRun(const TArguments& arguments) {
  ts4demo::TDemoDatabase database;
  database.OpenDatabase(arguments.Database);
  database.LoadStructureFile(arguments.Structure);
  ts4::TWQuery query(&database.Structure());
  query.LoadFromFile(arguments.Query.toStdString());
  QString sql = QString::fromStdString(query.GetQueryText());
  sql.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QTextStream out(stdout);
  out << sql << "\n\n";
  out.flush();
  ts4demo::TQueryRows rows =
      ts4demo::RunStatement(database.ConnectionName(), sql, ts4demo::ParameterValues(query.QResult()), 10);
  ts4demo::HeadByCaptions(rows, query.QResult().ResultFields());
  out << ts4demo::FormatRows(rows);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool runOnly = argc > 1 && std::any_of(argv + 1, argv + argc, [](const char* arg) {
                         return QByteArray(arg) == "--run" || QByteArray(arg) == "-run";
                       });
  if (runOnly) {
    QCoreApplication app(argc, argv);
    try {
      return PrintRun(ReadArguments(app));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "ts4demo: %s\n", error.what());
      return 1;
    }
  }

  QTemporaryFile screenConfig;
  if (!ts4examples::PrepareOffscreenScreen(argc, argv, screenConfig, "ts4demo")) return 1;
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ts4"));
  QApplication::setApplicationName(QStringLiteral("ts4demo"));
  const TArguments arguments = ReadArguments(app);
  const bool screenshot = !arguments.Screenshot.isEmpty();

  ts4demo::TDemoDatabase database;
  std::unique_ptr<ts4demo::TDemoWindow> window;
  try {
    database.OpenDatabase(arguments.Database);
    database.LoadStructureFile(arguments.Structure);
    window = std::make_unique<ts4demo::TDemoWindow>(database, !screenshot);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ts4demo: %s\n", error.what());
    return 1;
  }
  // The query of the last session, unless another is asked for.
  QSettings settings;
  const QString last = settings.value(QStringLiteral("files/last")).toString();
  const QString query =
      !arguments.QueryGiven && !screenshot && QFileInfo::exists(last) ? last : arguments.Query;
  window->OpenQuery(query, !screenshot);
  QObject::connect(&app, &QApplication::aboutToQuit, &app, [&window, &settings, screenshot] {
    if (!screenshot && !window->FileName().isEmpty())
      settings.setValue(QStringLiteral("files/last"), window->FileName());
  });
  window->show();
  if (!screenshot) return QApplication::exec();

  if (window->Panel()->Query().QResult().GetParamCount() == 0) window->RunWithValues();
  QApplication::processEvents();
  return ts4examples::SaveScreenshot(window->grab().toImage(), arguments.Screenshot, "ts4demo");
}
