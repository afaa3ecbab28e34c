#include "stats/ui/stats_context.h"

#include "stats/figures.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <algorithm>

namespace vellamor::stats::ui {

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
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : yyyymmdd;
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace vellamor::stats::ui
