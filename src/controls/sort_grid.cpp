#include "controls/sort_grid.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vellamor::controls {

// ---- the model: rows in their current order --------------------------------
class SortGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<TSortGrid::Row> rows;
    QStringList headers;
    QString letters;
    Qt::Alignment horz = Qt::AlignLeft, vert = Qt::AlignVCenter;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            const QStringList& cells = rows[static_cast<std::size_t>(index.row())].cells;
            return index.column() < cells.size() ? cells[index.column()] : QString();
        }
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(index.column()));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < headers.size())
            return headers[section];
        if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(section));
        return {};
    }
    Qt::Alignment alignment(int col) const {
        Qt::Alignment h = horz;
        if (col < letters.size()) {
            const QChar c = letters[col].toUpper();
            h = c == 'R' ? Qt::AlignRight : c == 'C' ? Qt::AlignHCenter : Qt::AlignLeft;
        }
        return h | vert;
    }
    void setHeaders(const QStringList& h) {
        beginResetModel();
        headers = h;
        endResetModel();
    }
    void reset(std::vector<TSortGrid::Row> r) {
        beginResetModel();
        rows = std::move(r);
        endResetModel();
    }
    void reorder(std::vector<TSortGrid::Row> r) {
        emit layoutAboutToBeChanged();
        rows = std::move(r);
        emit layoutChanged();
    }
};

// ---- the filter and the row tints -------------------------------------------
class SortGridFilter : public QSortFilterProxyModel {
public:
    explicit SortGridFilter(QObject* parent) : QSortFilterProxyModel(parent) {}

    std::function<bool(int)> accept;
    QString text; // lower-cased unless case-sensitive
    int col = -1;
    bool caseSensitive = false, filtered = false;
    int cellsColor = 2;

    bool matches(int row) const {
        const auto* m = static_cast<const SortGridModel*>(sourceModel());
        const QStringList& cells = m->rows[static_cast<std::size_t>(row)].cells;
        const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (col >= 0) return col < cells.size() && cells[col].contains(text, cs);
        return std::any_of(cells.begin(), cells.end(),
                           [&](const QString& c) { return c.contains(text, cs); });
    }
    // One layout change for the whole list: a filter that keeps every 20th
    // row of 100,000 would otherwise send one removal per gap.
    void refresh() { invalidate(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        if (accept && !accept(row)) return false;
        return !filtered || text.isEmpty() || matches(row);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole && cellsColor != 0)
            return TSortGrid::cellColor(cellsColor, index.row(), index.column());
        if (role == Qt::ForegroundRole && cellsColor != 0) return QColor(Qt::black);
        return QSortFilterProxyModel::data(index, role);
    }
};

// ---- comparison ------------------------------------------------------------------
namespace {
constexpr double kEmptyNumber = -999999999999.0;

std::optional<double> number(const QString& s) {
    bool ok = false;
    const QString t = s.trimmed();
    double v = t.toDouble(&ok);
    if (!ok) v = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> dateValue(const QString& s) {
    const QString t = s.trimmed();
    QDate d = QLocale().toDate(t, QLocale::ShortFormat);
    if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (d.isValid()) return static_cast<double>(d.toJulianDay());
    QDateTime dt = QLocale().toDateTime(t, QLocale::ShortFormat);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid()) return static_cast<double>(dt.toSecsSinceEpoch());
    return std::nullopt;
}

std::optional<double> timeValue(const QString& s) {
    // Hours may run past 24 (playing times): h:mm:ss or h:mm.
    const QStringList parts = s.trimmed().split(QRegularExpression(QStringLiteral("[^0-9]")));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    double v = 0;
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok) return std::nullopt;
        v = v * 60 + n;
    }
    if (parts.size() == 2) v *= 60;
    return v;
}

int sign(double d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}
} // namespace

TSortGrid::TSortStyle TSortGrid::automaticStyle(const QStringList& column) {
    bool numeric = true, date = true;
    for (const QString& c : column) {
        if (c.trimmed().isEmpty()) continue;
        if (numeric && !number(c)) numeric = false;
        if (!numeric && date && !dateValue(c)) date = false;
        if (!numeric && !date) break;
    }
    return numeric ? ssNumeric : date ? ssDateTime : ssNormal;
}

int TSortGrid::compareCells(const QString& a, const QString& b, TSortStyle style,
                            bool caseSensitive) {
    switch (style) {
    case ssNumeric: {
        const auto va = a.trimmed().isEmpty() ? std::optional<double>(kEmptyNumber) : number(a);
        const auto vb = b.trimmed().isEmpty() ? std::optional<double>(kEmptyNumber) : number(b);
        return va && vb ? sign(*va - *vb) : 0;
    }
    case ssDateTime:
    case ssTime: {
        auto parse = style == ssTime ? timeValue : dateValue;
        const auto va = a.trimmed().isEmpty() ? std::optional<double>(-1) : parse(a);
        const auto vb = b.trimmed().isEmpty() ? std::optional<double>(-1) : parse(b);
        return va && vb ? sign(*va - *vb) : 0;
    }
    default: {
        // Character codes, after lower-casing both unless case-sensitive.
        const int c = caseSensitive ? QString::compare(a, b, Qt::CaseSensitive)
                                    : QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    }
}

// ---- the grid ----------------------------------------------------------------------
TSortGrid::TSortGrid(QWidget* parent)
    : QTableView(parent), model_(new SortGridModel(this)), filter_(new SortGridFilter(this)) {
    filter_->setSourceModel(model_);
    setModel(filter_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    // Column widths fitted to contents look at the first rows only (long logs).
    horizontalHeader()->setResizeContentsPrecision(200);
    horizontalHeader()->viewport()->installEventFilter(this);
    setTextElideMode(Qt::ElideRight);
    // The current row: white on teal, whatever the tints.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, QColor(0, 128, 128));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 128, 128));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    setPalette(p);
    setStyleSheet(
        QStringLiteral("QTableView::item:selected { background: rgb(0,128,128); color: white; }"));
    const int h = fontMetrics().height() + 3;
    verticalHeader()->setDefaultSectionSize(std::max(16, h));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { headerClicked(col, false); });
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex& i) { emit rowActivated(filter_->mapToSource(i).row()); });
}

TSortGrid::~TSortGrid() = default;

void TSortGrid::setHeaders(const QStringList& headers) {
    model_->setHeaders(headers);
}

QStringList TSortGrid::headers() const {
    return model_->headers;
}

void TSortGrid::setRows(std::vector<Row> rows) {
    model_->reset(std::move(rows));
}

int TSortGrid::rowCountAll() const {
    return static_cast<int>(model_->rows.size());
}
int TSortGrid::visibleRowCount() const {
    return filter_->rowCount();
}

QString TSortGrid::cell(int col, int row) const {
    if (row < 0 || row >= rowCountAll()) return {};
    const QStringList& cells = model_->rows[static_cast<std::size_t>(row)].cells;
    return col >= 0 && col < cells.size() ? cells[col] : QString();
}

QVariant TSortGrid::tag(int row) const {
    return row >= 0 && row < rowCountAll() ? model_->rows[static_cast<std::size_t>(row)].tag
                                           : QVariant();
}

std::vector<int> TSortGrid::visibleRows() const {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(filter_->rowCount()));
    for (int r = 0; r < filter_->rowCount(); ++r)
        out.push_back(filter_->mapToSource(filter_->index(r, 0)).row());
    return out;
}

void TSortGrid::setCellsColor(int mode) {
    m_CellsColor = mode;
    filter_->cellsColor = mode;
    viewport()->update();
}

QColor TSortGrid::cellColor(int mode, int row, int col) {
    // Rows and columns count from 1 in the tint rules: index 0 is an odd row.
    const bool oddRow = row % 2 == 0, oddCol = col % 2 == 0;
    switch (mode) {
    case 1: return oddRow ? QColor(Qt::white) : QColor(222, 255, 255);
    case 2:
        if (oddRow) return oddCol ? QColor(Qt::white) : QColor(255, 255, 200);
        return oddCol ? QColor(222, 255, 255) : QColor(204, 255, 204);
    case 3: return oddRow ? QColor(Qt::white) : QColor(255, 255, 200);
    default: return QColor(Qt::white);
    }
}

void TSortGrid::setCellsAlignment(const QString& letters) {
    model_->letters = letters;
    viewport()->update();
}
void TSortGrid::setAlignmentHorz(Qt::Alignment a) {
    model_->horz = a;
}
void TSortGrid::setAlignmentVert(Qt::Alignment a) {
    model_->vert = a;
}

void TSortGrid::setMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}
bool TSortGrid::MultiSelect() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TSortGrid::headerClicked(int col, bool rightButton) {
    if (rightButton)
        SortOptions.SortDirection = sdDescending;
    else if (SortOptions.SortCol == col && SortOptions.SortDirection == sdAscending)
        SortOptions.SortDirection = sdDescending;
    else
        SortOptions.SortDirection = sdAscending;
    sortByColumn(col);
}

bool TSortGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            const int col = horizontalHeader()->logicalIndexAt(me->position().toPoint());
            if (col >= 0) headerClicked(col, true);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TSortGrid::sortByColumn(int col) {
    SortOptions.SortCol = col;
    if (rowCountAll() < 2 || col < 0 || col >= model_->columnCount()) return;
    emit OnBeginSort();
    const int current = currentRowIndex();

    // Keys: the column first, then the secondary index; applied last to first.
    std::vector<int> keys{col};
    for (const QString& part : SecondaryIndex.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = part.trimmed().toInt(&ok);
        if (ok && k >= 0 && k < model_->columnCount() &&
            std::find(keys.begin(), keys.end(), k) == keys.end())
            keys.push_back(k);
    }
    std::vector<int> order(model_->rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const auto& rows = model_->rows;
    auto cellOf = [&](int r, int k) -> const QString& {
        static const QString empty;
        const QStringList& c = rows[static_cast<std::size_t>(r)].cells;
        return k < c.size() ? c[k] : empty;
    };
    const bool descending = SortOptions.SortDirection == sdDescending;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        const int k = *it;
        TSortStyle style = SortOptions.SortStyle;
        if (style == ssAutomatic) {
            QStringList column;
            column.reserve(static_cast<int>(rows.size()));
            for (std::size_t r = 0; r < rows.size(); ++r)
                column.push_back(cellOf(static_cast<int>(r), k));
            style = automaticStyle(column);
        }
        const bool cs = SortOptions.SortCaseSensitive;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = compareCells(cellOf(a, k), cellOf(b, k), style, cs);
            return descending ? c > 0 : c < 0;
        });
    }
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    int newCurrent = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == current) newCurrent = static_cast<int>(i);
        sorted.push_back(std::move(model_->rows[static_cast<std::size_t>(order[i])]));
    }
    model_->reorder(std::move(sorted));
    filter_->refresh();
    if (newCurrent >= 0) selectRowIndex(newCurrent);
    emit OnEndSort(col);
}

int TSortGrid::search(int startRow) {
    filter_->caseSensitive = SearchOptions.CaseSensitive;
    filter_->text = SearchOptions.SearchText;
    filter_->col = SearchOptions.SearchCol;
    filter_->filtered = SearchOptions.Filtered;
    filter_->refresh();
    if (SearchOptions.Filtered) return visibleRowCount();
    if (SearchOptions.SearchText.isEmpty()) return -1;
    for (int r = std::max(0, startRow); r < rowCountAll(); ++r) {
        if (filter_->matches(r) && selectRowIndex(r)) return r;
    }
    return -1;
}

void TSortGrid::setRowFilter(std::function<bool(int row)> accept) {
    filter_->accept = std::move(accept);
    filter_->refresh();
}

void TSortGrid::refilter() {
    filter_->refresh();
}

int TSortGrid::currentRowIndex() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? filter_->mapToSource(i).row() : -1;
}

QVariant TSortGrid::currentTag() const {
    return tag(currentRowIndex());
}

bool TSortGrid::selectRowIndex(int row) {
    const QModelIndex i = filter_->mapFromSource(model_->index(row, 0));
    if (!i.isValid()) return false;
    setCurrentIndex(i);
    selectRow(i.row());
    scrollTo(i);
    return true;
}

std::vector<int> TSortGrid::selectedRows() const {
    std::vector<int> out;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        out.push_back(filter_->mapToSource(i).row());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace vellamor::controls
