#include "demo_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <exception>

#include "demo_database.h"
#include "foundation/error.h"
#include "panel/query_panel.h"
#include "panel/result_fields_panel.h"
#include "param_dialog.h"
#include "query/query.h"
#include "query_history.h"
#include "sql_preview.h"

namespace ts4demo {
namespace {

// Rows kept for the table; the count covers them all.
constexpr qsizetype ShownRows = 1000;

const QString QueryFilter = QStringLiteral("Queries (*.qry);;All files (*)");

QWidget* Titled(const QString& title, QWidget* content) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(title);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  caption->setBuddy(content);
  column->addWidget(caption);
  column->addWidget(content, 1);
  return box;
}

}  // namespace

TDemoWindow::TDemoWindow(TDemoDatabase& database, bool remember, QWidget* parent)
    : QMainWindow(parent),
      database_(&database),
      remember_(remember),
      panel_(new ts4::TWQueryPanel),
      resultFields_(new ts4::TWResultFieldsPanel),
      preview_(nullptr),
      history_(nullptr),
      table_(new QTableView),
      rows_(new QStandardItemModel(this)),
      runStatus_(new QLabel),
      sourceStatus_(new QLabel),
      vertical_(new QSplitter(Qt::Vertical)),
      horizontal_(new QSplitter(Qt::Horizontal)),
      lower_(new QSplitter(Qt::Horizontal)) {
  panel_->SetDbStruct(&database_->Structure());
  panel_->setAccessibleName(tr("Conditions"));
  resultFields_->SetQuery(&panel_->Query());
  preview_ = new TSqlPreview(*panel_);
  history_ = new TQueryHistory(*panel_, this);

  // Above: what the query asks (conditions, result fields); below: what it
  // writes and what it returns.
  horizontal_->addWidget(Titled(tr("&Conditions"), panel_));
  horizontal_->addWidget(Titled(tr("Result &fields"), resultFields_));
  horizontal_->setStretchFactor(0, 3);
  horizontal_->setStretchFactor(1, 2);
  vertical_->addWidget(horizontal_);

  table_->setModel(rows_);
  table_->setObjectName(QStringLiteral("rowsTable"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  auto* results = new QWidget;
  auto* resultColumn = new QVBoxLayout(results);
  resultColumn->setContentsMargins(0, 0, 0, 0);
  resultColumn->addWidget(Titled(tr("&Rows"), table_), 1);
  runStatus_->setObjectName(QStringLiteral("runStatus"));
  runStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  runStatus_->setWordWrap(true);
  resultColumn->addWidget(runStatus_);
  lower_->addWidget(Titled(tr("S&QL"), preview_));
  lower_->addWidget(results);
  vertical_->addWidget(lower_);
  setCentralWidget(vertical_);
  statusBar()->addPermanentWidget(sourceStatus_);

  BuildActions();
  ClearRows();
  connect(database_, &TDemoDatabase::StructureReplaced, this, &TDemoWindow::StructureReplaced);
  connect(database_, &TDemoDatabase::DatabaseChanged, this, &TDemoWindow::UpdateStatus);
  connect(history_->Stack(), &QUndoStack::cleanChanged, this, &TDemoWindow::UpdateTitle);
  connect(resultFields_, &ts4::TWResultFieldsPanel::OnRFEHelpClick, this, [this] {
    QMessageBox::information(this, tr("Result fields"),
                             tr("Pick a field on the left and create a result field from it; combine it "
                                "with other fields by +, -, * and /, choose an aggregate to total it, and "
                                "choose how the rows are sorted."));
  });
  resize(1200, 860);
  // The conditions of a usual query fit in the upper part; the lines of the
  // SQL are short, the rows wide.
  vertical_->setSizes({330, 450});
  lower_->setSizes({500, 700});
  if (remember_) RestoreState();
  UpdateTitle();
  UpdateStatus();
}

TDemoWindow::~TDemoWindow() {
  // The undo stack tells of its last clearing as it goes, and the result
  // fields panel follows the panel's query: both let go while this window
  // is still whole.
  history_->Stack()->disconnect(this);
  delete history_;
  resultFields_->SetQuery(nullptr);
}

void TDemoWindow::BuildActions() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  QToolBar* tools = addToolBar(tr("Query"));
  tools->setObjectName(QStringLiteral("queryToolBar"));
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const auto add = [this](QMenu* menu, const QString& text, QKeySequence key, auto slot,
                          QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    QAction* action = menu->addAction(text, this, slot);
    action->setShortcut(key);
    if (icon != QStyle::SP_CustomBase) action->setIcon(style()->standardIcon(icon));
    return action;
  };
  tools->addAction(add(file, tr("&New"), QKeySequence::New, &TDemoWindow::NewQuery, QStyle::SP_FileIcon));
  tools->addAction(
      add(file, tr("&Open..."), QKeySequence::Open, &TDemoWindow::Open, QStyle::SP_DialogOpenButton));
  tools->addAction(
      add(file, tr("&Save"), QKeySequence::Save, &TDemoWindow::Save, QStyle::SP_DialogSaveButton));
  // Not every platform has a Save As key.
  add(file, tr("Save &As..."),
      QKeySequence::keyBindings(QKeySequence::SaveAs)
          .value(0, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
      &TDemoWindow::SaveAs);
  file->addSeparator();
  add(file, tr("Open S&tructure File..."), {}, &TDemoWindow::OpenStructureFile);
  add(file, tr("&Import Structure from Database..."), {}, &TDemoWindow::ImportStructure);
  add(file, tr("Run on &Database..."), {}, &TDemoWindow::OpenDatabase);
  file->addSeparator();
  add(file, tr("&Quit"), QKeySequence::Quit, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  // Fixed texts: the toolbar keeps its place however the steps are named.
  QUndoStack* stack = history_->Stack();
  QAction* undo = add(
      edit, tr("&Undo"), QKeySequence::Undo, [stack] { stack->undo(); }, QStyle::SP_ArrowBack);
  QAction* redo = add(
      edit, tr("&Redo"), QKeySequence::Redo, [stack] { stack->redo(); }, QStyle::SP_ArrowForward);
  undo->setEnabled(false);
  redo->setEnabled(false);
  connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
  connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
  edit->addSeparator();
  add(edit, tr("&Paste SQL..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), &TDemoWindow::AskForSQL);
  tools->addSeparator();
  tools->addAction(undo);
  tools->addAction(redo);

  QMenu* query = menuBar()->addMenu(tr("&Query"));
  QAction* run = add(query, tr("&Run"), QKeySequence(Qt::Key_F5), &TDemoWindow::Run, QStyle::SP_MediaPlay);
  QAction* fields =
      add(query, tr("Result &Fields..."), QKeySequence(Qt::CTRL | Qt::Key_R), &TDemoWindow::EditResultFields);
  tools->addSeparator();
  tools->addAction(run);
  tools->addAction(fields);
}

QString TDemoWindow::RunStatus() const {
  return runStatus_->text();
}

void TDemoWindow::Warn(const QString& what, const QString& why) {
  QMessageBox::warning(this, what, why);
}

void TDemoWindow::UpdateTitle() {
  const QString name = fileName_.isEmpty() ? tr("untitled") : QFileInfo(fileName_).fileName();
  setWindowTitle(QStringLiteral("%1[*] - ts4 demo").arg(name));
  setWindowModified(!history_->Stack()->isClean());
}

void TDemoWindow::UpdateStatus() {
  // A structure file by its name; a URL (no file name) as it is.
  const QString source = database_->StructureSource();
  const QString file = QFileInfo(source).fileName();
  const QString database = database_->DatabaseUrl();
  sourceStatus_->setText(
      tr("Structure: %1    Database: %2")
          .arg(file.isEmpty() ? source : file, database.isEmpty() ? tr("none") : database));
}

bool TDemoWindow::MaybeSave() {
  if (history_->Stack()->isClean()) return true;
  const auto answer = QMessageBox::question(
      this, tr("Unsaved changes"), tr("The query has changed. Save the changes?"),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return Save();
  return answer == QMessageBox::Discard;
}

void TDemoWindow::StartOver(const QString& fileName) {
  fileName_ = fileName;
  history_->Reset();
  ClearRows();
  UpdateTitle();
}

void TDemoWindow::NewQuery() {
  if (!MaybeSave()) return;
  panel_->ClearQuery();
  StartOver({});
}

bool TDemoWindow::OpenQuery(const QString& fileName, bool tell) {
  try {
    panel_->LoadFromFile(fileName);
  } catch (const std::exception& error) {
    if (tell) Warn(tr("Open"), tr("%1 could not be read: %2").arg(fileName, QString::fromUtf8(error.what())));
    return false;
  }
  StartOver(fileName);
  return true;
}

void TDemoWindow::Open() {
  if (!MaybeSave()) return;
  QSettings settings;
  const QString fileName = QFileDialog::getOpenFileName(
      this, tr("Open Query"), settings.value(QStringLiteral("files/queries")).toString(), QueryFilter);
  if (fileName.isEmpty()) return;
  settings.setValue(QStringLiteral("files/queries"), QFileInfo(fileName).absolutePath());
  OpenQuery(fileName);
}

bool TDemoWindow::SaveQuery(const QString& fileName) {
  try {
    panel_->SaveToFile(fileName);
  } catch (const std::exception& error) {
    Warn(tr("Save"), tr("%1 could not be written: %2").arg(fileName, QString::fromUtf8(error.what())));
    return false;
  }
  fileName_ = fileName;
  history_->MarkSaved();
  UpdateTitle();
  return true;
}

bool TDemoWindow::Save() {
  return fileName_.isEmpty() ? SaveAs() : SaveQuery(fileName_);
}

bool TDemoWindow::SaveAs() {
  QString fileName = QFileDialog::getSaveFileName(this, tr("Save Query"), fileName_, QueryFilter);
  if (fileName.isEmpty()) return false;
  if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".qry");
  return SaveQuery(fileName);
}

bool TDemoWindow::PasteSQL(const QString& sql, QString* problem) {
  try {
    panel_->ParseSQL(sql);
  } catch (const std::exception& error) {
    if (problem != nullptr) *problem = QString::fromUtf8(error.what());
    return false;
  }
  return true;
}

void TDemoWindow::AskForSQL() {
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Paste SQL"));
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(new QLabel(tr("A SELECT statement over the structure's tables:")));
  auto* text = new QPlainTextEdit;
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setPlainText(QApplication::clipboard()->text());
  column->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  column->addWidget(buttons);
  dialog.resize(640, 360);
  while (dialog.exec() == QDialog::Accepted) {
    QString problem;
    if (PasteSQL(text->toPlainText(), &problem)) return;
    Warn(tr("Paste SQL"),
         tr("The statement could not be read, and the query was left as it was.\n\n%1").arg(problem));
  }
}

void TDemoWindow::StructureReplaced(ts4::TWDBStructure* structure) {
  panel_->SetDbStruct(structure);
  panel_->ClearQuery();
  StartOver({});
  UpdateStatus();
}

void TDemoWindow::OpenStructureFile() {
  if (!MaybeSave()) return;
  const QString fileName = QFileDialog::getOpenFileName(
      this, tr("Open Structure"), QFileInfo(database_->StructureSource()).absolutePath(),
      tr("Structures (*.str);;All files (*)"));
  if (fileName.isEmpty()) return;
  try {
    database_->LoadStructureFile(fileName);
  } catch (const std::exception& error) {
    Warn(tr("Open Structure"), tr("%1 could not be read: %2").arg(fileName, QString::fromUtf8(error.what())));
  }
}

QString TDemoWindow::AskForUrl(const QString& title, const QString& what) {
  bool ok = false;
  const QString url = QInputDialog::getText(
      this, title, what + QStringLiteral(":\nsqlite:PATH or postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME"),
      QLineEdit::Normal, database_->DatabaseUrl(), &ok);
  return ok ? url.trimmed() : QString();
}

void TDemoWindow::ImportStructure() {
  if (!MaybeSave()) return;
  const QString url = AskForUrl(tr("Import Structure"), tr("The database whose tables become the structure"));
  if (url.isEmpty()) return;
  try {
    database_->ImportStructure(url);
  } catch (const std::exception& error) {
    Warn(tr("Import Structure"), QString::fromUtf8(error.what()));
  }
}

void TDemoWindow::OpenDatabase() {
  const QString url = AskForUrl(tr("Run on Database"), tr("The database queries run on"));
  if (url.isEmpty()) return;
  try {
    database_->OpenDatabase(url);
  } catch (const std::exception& error) {
    Warn(tr("Run on Database"), QString::fromUtf8(error.what()));
  }
}

void TDemoWindow::Run() {
  ts4::TWQuery& query = panel_->Query();
  if (query.QResult().GetParamCount() > 0) {
    TParamDialog ask(query, this);
    if (ask.exec() != QDialog::Accepted) return;
    const QStringList values = ask.Values();
    for (int i = 0; i < values.size(); ++i) query.QResult().GetParam(i)->SetValue(values[i].toStdString());
  }
  RunWithValues();
}

bool TDemoWindow::RunWithValues() {
  if (database_->ConnectionName().isEmpty()) {
    ShowRunError(tr("No database is open: choose one with File > Run on Database."));
    return false;
  }
  try {
    const QString sql = panel_->GetQueryText();
    TQueryRows rows =
        RunStatement(database_->ConnectionName(), sql, ParameterValues(panel_->QResult()), ShownRows);
    HeadByCaptions(rows, panel_->QResult().ResultFields());
    ShowRows(rows);
    return true;
  } catch (const std::exception& error) {
    ShowRunError(QString::fromUtf8(error.what()));
    return false;
  }
}

void TDemoWindow::ShowRows(const TQueryRows& rows) {
  rows_->clear();
  rows_->setHorizontalHeaderLabels(rows.Columns);
  for (const QStringList& row : rows.Rows) {
    QList<QStandardItem*> items;
    for (const QString& cell : row) items << new QStandardItem(cell);
    rows_->appendRow(items);
  }
  table_->resizeColumnsToContents();
  runStatus_->setStyleSheet({});
  if (std::cmp_less(rows.Rows.size(), rows.Count))
    runStatus_->setText(tr("%1 rows, the first %2 shown").arg(rows.Count).arg(rows.Rows.size()));
  else
    runStatus_->setText(rows.Count == 1 ? tr("1 row") : tr("%1 rows").arg(rows.Count));
}

void TDemoWindow::ClearRows() {
  rows_->clear();
  runStatus_->setStyleSheet({});
  runStatus_->setText(tr("Press Run (F5) to see the rows."));
}

void TDemoWindow::ShowRunError(const QString& message) {
  rows_->clear();
  runStatus_->setStyleSheet(QStringLiteral("color: #b00020"));
  runStatus_->setText(tr("The query could not run: %1").arg(message));
}

void TDemoWindow::EditResultFields() {
  resultFields_->Execute();
}

void TDemoWindow::closeEvent(QCloseEvent* event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  if (remember_) KeepState();
  event->accept();
}

void TDemoWindow::RestoreState() {
  const QSettings settings;
  restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
  restoreState(settings.value(QStringLiteral("window/state")).toByteArray());
  vertical_->restoreState(settings.value(QStringLiteral("window/rows")).toByteArray());
  horizontal_->restoreState(settings.value(QStringLiteral("window/columns")).toByteArray());
  lower_->restoreState(settings.value(QStringLiteral("window/lower")).toByteArray());
}

void TDemoWindow::KeepState() const {
  QSettings settings;
  settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
  settings.setValue(QStringLiteral("window/state"), saveState());
  settings.setValue(QStringLiteral("window/rows"), vertical_->saveState());
  settings.setValue(QStringLiteral("window/columns"), horizontal_->saveState());
  settings.setValue(QStringLiteral("window/lower"), lower_->saveState());
}

}  // namespace ts4demo
