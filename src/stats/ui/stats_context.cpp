#include "stats/ui/stats_context.h"

#include "stats/figures.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <algorithm>

namespace vellamor::stats::ui {

bool StatsContext::playLater(int game, const QString& number) {
    if (!host) return false;
    StatsUiHost* h = host;
    pending = [h, game, number] { h->playGame(game, number); };
    return true;
}

const GameEntry* StatsContext::game(int id) const {
    for (const GameEntry& g : games)
        if (g.id == id) return &g;
    return nullptr;
}

QString StatsContext::gameName(int id) const {
    const GameEntry* g = game(id);
    return g ? g->name : QString();
}

namespace {
std::vector<const GameEntry*> sortedOf(const std::vector<GameEntry>& games, bool withCustom) {
    std::vector<const GameEntry*> out;
    for (const GameEntry& g : games)
        if (withCustom || !g.custom()) out.push_back(&g);
    std::stable_sort(out.begin(), out.end(), [](const GameEntry* a, const GameEntry* b) {
        return QString::compare(a->name, b->name, Qt::CaseInsensitive) < 0;
    });
    return out;
}
} // namespace

std::vector<const GameEntry*> StatsContext::standardGames() const {
    return sortedOf(games, false);
}
std::vector<const GameEntry*> StatsContext::sortedGames() const {
    return sortedOf(games, true);
}

RunCounters StatsContext::runOf(int id, const QString& p) const {
    return id == gameId && p == player ? run : RunCounters{};
}

QString bracketPercent(double v) {
    return QStringLiteral("(") + QString::fromStdString(formatPercent(v)) + QStringLiteral("%)");
}

QString hoursMinutesSeconds(long long seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds >= 100LL * 3600) return QStringLiteral("99:99:99");
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString shortDate(const QString& yyyymmdd) {
    // Called for every line of a long log: the digits are read by hand and the
    // locale's format is looked up once.
    static const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // The lines of one day follow each other.
    thread_local QString lastIn, lastOut;
    if (yyyymmdd == lastIn && !lastIn.isEmpty()) return lastOut;
    if (yyyymmdd.size() != 8) return yyyymmdd;
    int v[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    int at = 0;
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < widths[f]; ++i, ++at) {
            const QChar c = yyyymmdd[at];
            if (!c.isDigit()) return yyyymmdd;
            v[f] = v[f] * 10 + c.digitValue();
        }
    }
    const QDate d(v[0], v[1], v[2]);
    lastIn = yyyymmdd;
    lastOut = d.isValid() ? d.toString(format) : yyyymmdd;
    return lastOut;
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace vellamor::stats::ui
