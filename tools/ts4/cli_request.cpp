#include "cli_request.h"

#include <QCommandLineParser>
#include <QStringList>
#include <array>
#include <string_view>
#include <utility>

#include "foundation/string_utils.h"

namespace ts4::cli {
namespace {

using TCommand = TCliRequest::TCommand;

constexpr std::array<std::pair<std::string_view, TSQLOption>, 6> OptionNames = {{
    {"soASCIIRFields", soASCIIRFields},
    {"soSelectDistinct", soSelectDistinct},
    {"soQuoteAliases", soQuoteAliases},
    {"soBracketJoins", soBracketJoins},
    {"soBracketConditions", soBracketConditions},
    {"soSortByNames", soSortByNames},
}};

constexpr std::array<std::pair<std::string_view, TSQLSyntax>, 3> SyntaxNames = {{
    {"sql1", ssSQL1},
    {"sql2", ssSQL2},
    {"oracle", ssOracle},
}};

struct TCommandShape {
  std::string_view Name;
  TCommand Command;
  int ArgumentCount;
};

constexpr std::array<TCommandShape, 5> Commands = {{
    {"sql", TCommand::Sql, 2},
    {"structure", TCommand::Structure, 1},
    {"path", TCommand::Path, 3},
    {"parse", TCommand::Parse, 2},
    {"import", TCommand::Import, 1},
}};

std::string ToStd(const QString& text) {
  return text.toStdString();
}

// Items of a comma-separated option list, e.g. "soSelectDistinct,soBracketJoins".
std::optional<TSQLOptions> ParseOptionList(std::string_view text, std::string& error) {
  TSQLOptions options;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    bool known = false;
    for (const auto& [name, option] : OptionNames) {
      if (SameText(name, item)) {
        options.Include(option);
        known = true;
      }
    }
    if (!known) {
      error = "unknown SQL option '" + std::string(item) + "'";
      return std::nullopt;
    }
  }
  return options;
}

TParseOutcome Bad(std::string error) {
  return {std::nullopt, std::move(error)};
}

}  // namespace

std::string UsageLine() {
  return "usage: ts4 sql STRUCTURE QUERY [--syntax sql1|sql2|oracle] [--options LIST] [--main-table NAME]"
         " | ts4 parse STRUCTURE SQLFILE | ts4 structure STRUCTURE | ts4 path STRUCTURE ALIAS1 ALIAS2"
         " | ts4 import CONNECTION | ts4 --help | ts4 --version";
}

std::string HelpText() {
  return "Usage:\n"
         "  ts4 sql STRUCTURE QUERY [--syntax sql1|sql2|oracle] [--options LIST] [--main-table NAME]\n"
         "  ts4 parse STRUCTURE SQLFILE\n"
         "  ts4 structure STRUCTURE\n"
         "  ts4 path STRUCTURE ALIAS1 ALIAS2\n"
         "  ts4 import CONNECTION\n"
         "  ts4 --help | ts4 --version\n"
         "\n"
         "Commands:\n"
         "  sql        load the structure and the query over it, and print the query's SQL\n"
         "  parse      read the SELECT statement into a query over the structure, and print\n"
         "             the query as the query writer writes it (without captions)\n"
         "  structure  load the structure and print it as the structure writer writes it\n"
         "  path       print the aliases of the tables on the path from ALIAS1 to ALIAS2\n"
         "  import     read the tables, columns and foreign keys of a database and print the\n"
         "             structure made from them\n"
         "\n"
         "STRUCTURE, QUERY and SQLFILE are text files; '-' reads standard input.\n"
         "CONNECTION is sqlite:PATH (an existing file) or postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME.\n"
         "\n"
         "Options of sql:\n"
         "  --syntax sql1|sql2|oracle  join syntax (default sql2)\n"
         "  --options LIST             comma-separated SQL options, e.g. soSelectDistinct,soBracketJoins;\n"
         "                             \"\" for none (default: the query's stored options, else\n"
         "                             soASCIIRFields,soSelectDistinct)\n"
         "  --main-table NAME          the table the statement starts from (name, else alias)\n";
}

TParseOutcome ParseCommandLine(const std::vector<std::string>& args) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  const QCommandLineOption syntax(QStringLiteral("syntax"), {}, QStringLiteral("syntax"));
  const QCommandLineOption options(QStringLiteral("options"), {}, QStringLiteral("list"));
  const QCommandLineOption mainTable(QStringLiteral("main-table"), {}, QStringLiteral("name"));
  parser.addOptions({help, version, syntax, options, mainTable});

  QStringList arguments{QStringLiteral("ts4")};
  for (const std::string& arg : args) arguments << QString::fromStdString(arg);
  if (!parser.parse(arguments)) return Bad(ToStd(parser.errorText()));

  const QStringList positional = parser.positionalArguments();
  const bool sqlOptions = parser.isSet(syntax) || parser.isSet(options) || parser.isSet(mainTable);
  TCliRequest request;
  if (parser.isSet(help) || parser.isSet(version)) {
    if (!positional.isEmpty() || sqlOptions || (parser.isSet(help) && parser.isSet(version)))
      return Bad("--help and --version stand alone");
    request.Command = parser.isSet(help) ? TCommand::Help : TCommand::Version;
    return {request, {}};
  }
  if (positional.isEmpty()) return Bad("no command");

  const std::string name = ToStd(positional.front());
  const TCommandShape* shape = nullptr;
  for (const TCommandShape& candidate : Commands)
    if (candidate.Name == name) shape = &candidate;
  if (shape == nullptr) return Bad("unknown command '" + name + "'");
  if (positional.size() - 1 != shape->ArgumentCount)
    return Bad("'" + name + "' takes " + std::to_string(shape->ArgumentCount) + " arguments");
  if (sqlOptions && shape->Command != TCommand::Sql)
    return Bad("--syntax, --options and --main-table belong to 'sql'");

  request.Command = shape->Command;
  for (qsizetype i = 1; i < positional.size(); ++i) request.Arguments.push_back(ToStd(positional[i]));
  const bool twoFiles = shape->Command == TCommand::Sql || shape->Command == TCommand::Parse;
  if (twoFiles && request.Arguments[0] == "-" && request.Arguments[1] == "-")
    return Bad("only one file can be read from standard input");
  if (parser.isSet(syntax)) {
    const std::string value = ToStd(parser.value(syntax));
    bool known = false;
    for (const auto& [syntaxName, member] : SyntaxNames) {
      if (value == syntaxName) {
        request.Syntax = member;
        known = true;
      }
    }
    if (!known) return Bad("unknown syntax '" + value + "'");
  }
  if (parser.isSet(options)) {
    std::string error;
    request.Options = ParseOptionList(ToStd(parser.value(options)), error);
    if (!request.Options) return Bad(error);
  }
  if (parser.isSet(mainTable)) request.MainTable = ToStd(parser.value(mainTable));
  return {request, {}};
}

}  // namespace ts4::cli
