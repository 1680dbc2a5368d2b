/*
 * Builds the history window: a table of the data folder's sessions followed by any r, z texts read
 * in, an overlay plot of the chosen rows, a difference of two chosen rows, and buttons that save
 * the list, the overlay's data or its picture into the data folder. Showing the window or pressing
 * reload reads the folder again. fillTable rebuilds the rows, keeps the same ones chosen, then
 * calls selectionChanged, which refills the two difference boxes and calls redraw. Row indices map
 * to sessions_ first and to imports_ after them, and every redraw recomputes the curves and the
 * difference from that mapping.
 */
#include "ui/history_window.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/rireki.h"
#include "history/figure_exchange.h"
#include "history/session_history.h"
#include "platform/atomic_file.h"
#include "ui/language.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// Shown to the operator, with the path, when the write into the data folder fails.
const char* const kSaveFailure =
    " 履歴のファイルを書き込めませんでした。データ格納のフォルダを確かめてください。";

// 履歴: the list of the data folder's sessions (and the r, z texts read in),
// the overlay of the rows chosen and the difference of two of them.
class HistoryWindow : public QWidget {
public:
    explicit HistoryWindow(Tester& t) : t_(t) {
        auto* v = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(u"データ格納フォルダ:"_s));
        top->addWidget(ui::label(RIREKI::Folder), 1);
        auto* reload = new QPushButton(lang::shown(u"再読込"_s));
        reload->setToolTip(lang::shown(u"データ格納フォルダのセッションを読み直す"_s));
        top->addWidget(reload);
        v->addLayout(top);

        table_ = new QTableWidget;
        table_->setAccessibleName(u"List"_s);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Several rows can be chosen at once, and each chosen row adds one curve to the overlay.
        table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->verticalHeader()->hide();
        table_->setMinimumHeight(180);
        v->addWidget(table_, 1);

        auto* row = new QHBoxLayout;
        quantity_ = new QComboBox;
        quantity_->setAccessibleName(u"Quantity"_s);
        // The item order matters: quantity() takes index 1 as the surface error and any other
        // index as the wavefront error.
        quantity_->addItems({u"波面誤差"_s, u"面誤差"_s});
        row->addWidget(quantity_);
        row->addWidget(new QLabel(u"差:"_s));
        diffA_ = new QComboBox;
        diffA_->setAccessibleName(u"DifferenceA"_s);
        diffB_ = new QComboBox;
        diffB_->setAccessibleName(u"DifferenceB"_s);
        row->addWidget(diffA_);
        row->addWidget(new QLabel(u"−"_s));
        row->addWidget(diffB_);
        row->addStretch(1);
        auto* import = new QPushButton(lang::shown(u"r,z 読込"_s));
        auto* listCsv = new QPushButton(lang::shown(u"一覧CSV保存"_s));
        auto* overlayCsv = new QPushButton(lang::shown(u"重ね描きCSV保存"_s));
        auto* overlayPng = new QPushButton(lang::shown(u"重ね描きPNG保存"_s));
        import->setToolTip(lang::shown(u"r, z のテキストを読んで重ね描きに加える"_s));
        listCsv->setToolTip(lang::shown(u"一覧をCSVで保存する"_s));
        overlayCsv->setToolTip(lang::shown(u"重ね描きをCSVで保存する"_s));
        overlayPng->setToolTip(lang::shown(u"重ね描きをPNGで保存する"_s));
        listCsv->setAccessibleName(u"SaveListCsv"_s);
        overlayCsv->setAccessibleName(u"SaveOverlayCsv"_s);
        overlayPng->setAccessibleName(u"SaveOverlayPng"_s);
        for (QPushButton* b : {import, listCsv, overlayCsv, overlayPng}) row->addWidget(b);
        v->addLayout(row);

        plot_ = new QLabel;
        plot_->setAccessibleName(u"Overlay"_s);
        plot_->setMinimumSize(800, 480);
        v->addWidget(plot_);
        // The status line is the RIREKI::SaveStatus control, and say() writes both the core's text
        // and this label.
        status_ = ui::label(RIREKI::SaveStatus);
        v->addWidget(status_);

        connect(reload, &QPushButton::clicked, this, [this] { reloadList(); });
        connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
        // A new quantity redraws at once. The difference boxes redraw only on the operator's own
        // choice, because activated is not sent when selectionChanged refills them.
        connect(quantity_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
        connect(diffA_, &QComboBox::activated, this, [this] { redraw(); });
        connect(diffB_, &QComboBox::activated, this, [this] { redraw(); });
        connect(import, &QPushButton::clicked, this, [this] {
            const QString path = QFileDialog::getOpenFileName(
                this, u"r,z 読込"_s, folder(), u"r, z テキスト (*.txt *.csv *.dat);;すべて (*)"_s);
            if (!path.isEmpty()) importRz(path);
        });
        connect(listCsv, &QPushButton::clicked, this, [this] { saveListCsv(); });
        connect(overlayCsv, &QPushButton::clicked, this, [this] { saveOverlayCsv(); });
        connect(overlayPng, &QPushButton::clicked, this, [this] { saveOverlayPng(); });
    }

    QString folder() const { return t_.ui[RIREKI::Folder].text; }

    void reloadList() {
        sessions_ = listSessions(folder(), &cache_);
        fillTable();
    }

    // A figure measured otherwise joins the list (and is chosen).
    bool importRz(const QString& path) {
        const RzParse p = readRzFile(path);
        if (!p.ok()) {
            // A failed parse is reported with the path and the failing line when the parser gives
            // a positive line number, and with the error alone otherwise. Nothing is added then.
            t_.ports.op.message(
                p.error_line > 0 ? u" %1 の %2 行目: %3"_s.arg(path).arg(p.error_line).arg(p.error)
                                 : u" "_s + p.error,
                Operator::Icon::Error);
            return false;
        }
        // The new import becomes the last row, so selecting that row after the rebuild chooses it.
        // The selection signal then refreshes the difference boxes and the plot.
        imports_.push_back(p.profile);
        fillTable();
        table_->selectionModel()->select(table_->model()->index(table_->rowCount() - 1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        say(u"読込: "_s + path);
        return true;
    }

    void saveListCsv() {
        save(u"history_list.csv"_s, (sessionListCsvLines(sessions_).join(u'\n') + u'\n').toUtf8());
    }
    void saveOverlayCsv() {
        const auto d = difference();
        save(u"history_overlay.csv"_s,
             (overlayCsvLines(curves(), d ? &*d : nullptr).join(u'\n') + u'\n').toUtf8());
    }
    void saveOverlayPng() {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is the overlay as last drawn, not a fresh drawing.
        overlay_.save(&buffer, "PNG");
        save(u"history_overlay.png"_s, bytes);
    }

protected:
    // The list is read again every time the window is shown, so sessions added in the meantime
    // appear.
    void showEvent(QShowEvent* e) override {
        reloadList();
        QWidget::showEvent(e);
    }

private:
    std::vector<int> chosenRows() const {
        std::vector<int> rows;
        for (const QModelIndex& i : table_->selectionModel()->selectedRows())
            rows.push_back(i.row());
        // Rows are sorted so the curves and the difference boxes follow table order, not the order
        // the rows were clicked.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    OverlayQuantity quantity() const {
        return quantity_->currentIndex() == 1 ? OverlayQuantity::Surface
                                              : OverlayQuantity::Wavefront;
    }

    // The curve of a row: a session with a figure, or an imported text.
    std::optional<OverlayCurve> curveOf(int row) const {
        // Rows below the session count are sessions; the rest index imports_. With 3 sessions and
        // 2 imports, row 4 is imports_[1].
        const auto n = static_cast<int>(sessions_.size());
        if (row < n) {
            SessionSummary& s = sessions_[static_cast<std::size_t>(row)];
            // A session without a usable summary or profile gives no curve and is left out of the
            // overlay. readSessionProfile may fill s, which is why sessions_ is mutable.
            if (!s.ok() || !readSessionProfile(s)) return std::nullopt;
            return sessionCurve(s, quantity());
        }
        const auto k = static_cast<std::size_t>(row - n);
        if (k >= imports_.size()) return std::nullopt;
        return importedCurve(imports_[k], quantity());
    }

    std::vector<OverlayCurve> curves() const {
        std::vector<OverlayCurve> out;
        for (int r : chosenRows())
            if (auto c = curveOf(r)) out.push_back(std::move(*c));
        return out;
    }

    std::optional<OverlayCurve> difference() const {
        // The boxes carry row numbers as item data; index 0 is the empty choice, with data −1.
        const int a = diffA_->currentData().toInt(), b = diffB_->currentData().toInt();
        // There is no difference when either box is on the empty choice or both name the same row.
        if (diffA_->currentIndex() <= 0 || diffB_->currentIndex() <= 0 || a == b) return {};
        const auto ca = curveOf(a), cb = curveOf(b);
        if (!ca || !cb) return {};
        return differenceCurve(*ca, *cb);
    }

    // The rows stay chosen as the list is read again (a row is a file, or
    // an import after every file).
    void fillTable() {
        // Rows are matched across the rebuild by the text of column 2, so every new row whose text
        // was chosen is chosen again, duplicates included.
        const QStringList headers = sessionRowHeaders();
        QStringList chosen;
        for (int r : chosenRows())
            if (const auto* item = table_->item(r, 2)) chosen << item->text();
        // Signals stay blocked while rows are re-selected, so selectionChanged runs once at the
        // end rather than once per row.
        table_->blockSignals(true);
        table_->clearContents();
        table_->setColumnCount(static_cast<int>(headers.size()));
        table_->setHorizontalHeaderLabels(headers);
        // One row per session, then one per import after them: the order curveOf relies on.
        table_->setRowCount(static_cast<int>(sessions_.size() + imports_.size()));
        int row = 0;
        for (const SessionSummary& s : sessions_) {
            const QStringList cells = sessionRowTexts(s);
            for (int c = 0; c < cells.size(); ++c)
                table_->setItem(row, c, new QTableWidgetItem(cells[c]));
            ++row;
        }
        for (const RzProfile& p : imports_) {
            // An import fills only column 0 and column 2, the name used to keep it chosen.
            table_->setItem(row, 0, new QTableWidgetItem(u"(r,z)"_s));
            table_->setItem(row, 2, new QTableWidgetItem(p.name));
            ++row;
        }
        table_->resizeColumnsToContents();
        for (int r = 0; r < table_->rowCount(); ++r)
            if (const auto* item = table_->item(r, 2); item && chosen.contains(item->text()))
                table_->selectionModel()->select(
                    table_->model()->index(r, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table_->blockSignals(false);
        selectionChanged();
    }

    void selectionChanged() {
        // The difference is chosen among the rows chosen.
        for (QComboBox* c : {diffA_, diffB_}) {
            // A box keeps its current row across the refill only if that row was a real choice and
            // is still chosen; otherwise it falls back to the empty choice.
            const int keep = c->currentData().toInt();
            const bool had = c->currentIndex() > 0;
            c->clear();
            c->addItem(lang::shown(u"なし"_s), -1);
            for (int r : chosenRows()) {
                const auto* item = table_->item(r, 2);
                const auto* date = table_->item(r, 0);
                // Each entry reads as column 0's text and then column 2's text, with the row
                // number as its data.
                c->addItem(
                    (date ? date->text() + u' ' : QString()) + (item ? item->text() : QString()),
                    r);
                if (had && r == keep) c->setCurrentIndex(c->count() - 1);
            }
        }
        redraw();
    }

    void redraw() {
        const auto d = difference();
        // overlay_ is kept so that the PNG save writes exactly what is on screen.
        overlay_ = drawOverlay(curves(), d ? &*d : nullptr, quantity());
        plot_->setPixmap(QPixmap::fromImage(overlay_));
    }

    // Into the data folder, asking before a file is replaced; says where.
    void save(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder()).filePath(name);
        // An existing file is replaced only after the operator agrees. A refusal leaves the file
        // as it is and says so on the status line.
        if (QFileInfo::exists(path) &&
            !t_.ports.op.ask(u" %1 は既にあります。上書きしますか。"_s.arg(path))) {
            say(u"保存を取りやめました。"_s);
            return;
        }
        // On failure the operator is told, with the path, and the status line is cleared.
        if (!writeFileAtomically(path, bytes)) {
            t_.ports.op.message(QString::fromUtf8(kSaveFailure) + u' ' + path,
                                Operator::Icon::Error);
            say(QString());
            return;
        }
        say(u"保存: "_s + path);
    }

    // The status line: what was read or saved, and where.
    void say(const QString& text) {
        // The core's control text and the label are set together so that both show the same
        // status.
        t_.ui[RIREKI::SaveStatus].text = text;
        status_->setText(text);
    }

    Tester& t_;
    SessionCache cache_;
    // Mutable: a session's profile is read when it is first drawn.
    mutable std::vector<SessionSummary> sessions_;
    std::vector<RzProfile> imports_;
    QImage overlay_;
    QTableWidget* table_ = nullptr;
    QComboBox *quantity_ = nullptr, *diffA_ = nullptr, *diffB_ = nullptr;
    QLabel *plot_ = nullptr, *status_ = nullptr;
};

}  // namespace

// Returns false when the widget is not a history window, as well as when the import fails.
bool importIntoHistory(QWidget* history, const QString& path) {
    auto* w = dynamic_cast<HistoryWindow*>(history);
    return w && w->importRz(path);
}

void registerHistoryWindow(WindowManager& wm) {
    wm.add(RIREKI::window, [](Tester& t) -> QWidget* { return new HistoryWindow(t); });
}
