#include "stats/ui/hi_scores_dialog.h"

#include "controls/sort_grid.h"
#include "stats/ui/clear_values_dialog.h"
#include "stats/ui/dialog_buttons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace vellamor::stats::ui {

namespace {
constexpr const char* kDontShow = "&Don't show Hi-Scores dialog box again...";
constexpr const char* kClearValues = "Clear values...";
} // namespace

QStringList hiScoreCells(int place, const std::string& entry) {
    const HiScoreEntry e = parseHiScore(entry);
    QStringList c{QString::number(place + 1)};
    if (e.empty)
        return c << QString() << QString() << QString() << QString() << QString() << QString();
    c << QString::fromStdString(e.player) << QString::number(e.score)
      << hoursMinutesSeconds(e.seconds) << QString::fromStdString(e.result)
      << shortDate(QString::fromStdString(e.date)) << QString::fromStdString(e.number).left(13);
    return c;
}

QPixmap hiScoresPicture(bool newEntry, qreal ratio) {
    const QSize size(64, 72);
    QPixmap pix(size * ratio);
    pix.setDevicePixelRatio(ratio);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = newEntry ? QColor(240, 190, 40) : QColor(190, 195, 205);
    const QColor edge = body.darker(170);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(body);
    QPainterPath cup;
    cup.moveTo(14, 8);
    cup.lineTo(50, 8);
    cup.cubicTo(50, 34, 42, 44, 32, 46);
    cup.cubicTo(22, 44, 14, 34, 14, 8);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4, 12, 14, 16), 90 * 16, 180 * 16);
    p.drawArc(QRectF(46, 12, 14, 16), 90 * 16, -180 * 16);
    p.setBrush(body);
    p.drawRect(QRectF(29, 46, 6, 10));
    p.drawRoundedRect(QRectF(18, 56, 28, 8), 2, 2);
    if (newEntry) {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 5.0 : 11.0;
            const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const QPointF pt(32 + r * std::cos(a), 24 + r * std::sin(a));
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.setBrush(QColor(255, 250, 210));
        p.setPen(QPen(QColor(200, 120, 0), 1));
        p.drawPath(star);
    }
    return pix;
}

HiScoresDialog::HiScoresDialog(StatsContext& ctx, QWidget* parent, int gameId, Mode mode, int place,
                               const QString& message)
    : QDialog(parent), ctx_(ctx), mode_(mode), place_(place), message_(message) {
    setObjectName("HiScoresDialog");
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    picture_ = new QLabel;
    picture_->setPixmap(hiScoresPicture(mode == NewEntry, devicePixelRatioF()));
    head->addWidget(picture_);
    auto* gl = new QLabel(QStringLiteral("&Game:"));
    game_ = new QComboBox;
    gl->setBuddy(game_);
    for (const GameEntry* g : ctx_.sortedGames())
        game_->addItem(g->name, g->id);
    const int gi = game_->findData(gameId >= 0 ? gameId : ctx_.gameId);
    game_->setCurrentIndex(gi >= 0 ? gi : 0);
    head->addWidget(gl);
    head->addWidget(game_, 1);
    top->addLayout(head);

    grid_ = new controls::TSortGrid;
    grid_->setHeaders({QStringLiteral("N."), QStringLiteral("Player"), QStringLiteral("Score"),
                       QStringLiteral("Time"), QStringLiteral("W/L"), QStringLiteral("Date"),
                       QStringLiteral("Game number")});
    grid_->setCellsAlignment(QStringLiteral("RLRRCRR"));
    grid_->SortOptions.SortCol = 0;
    top->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    addOkButton(*buttons, *this);
    top->addLayout(buttons);

    setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto popup = [this](QWidget* from, const QPoint& at) {
        QMenu menu(this);
        if (mode_ == NewEntry)
            menu.addAction(QString::fromUtf8(kDontShow), this, [this] { dontShowAgain(); });
        menu.addAction(QString::fromUtf8(kClearValues), this, [this] {
            if (execDialog<ClearValuesDialog>(ctx_, this) == kStartedCommand)
                done(kStartedCommand);
            else
                showGame();
        });
        menu.exec(from->mapToGlobal(at));
    };
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup(this, at); });
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup(grid_->viewport(), at); });
    connect(game_, &QComboBox::currentIndexChanged, this, [this] {
        place_ = -1;
        message_.clear();
        showGame();
    });
    resize(640, 470);
    showGame();
    if (ctx_.host)
        ctx_.host->playSound(mode == NewEntry ? "Sounds_NewHiScores" : "Sounds_HiScores");
}

QStringList HiScoresDialog::popupTexts() const {
    QStringList t;
    if (mode_ == NewEntry) t << QString::fromUtf8(kDontShow);
    return t << QString::fromUtf8(kClearValues);
}

void HiScoresDialog::dontShowAgain() {
    if (!ctx_.host) return;
    if (ctx_.host->askOkCancel(
            this, QStringLiteral("The enter Hi-Scores dialog box will not open again.\n"
                                 "If you want, you can change this option in the "
                                 "\"Customize\" dialog box.")))
        ctx_.host->setConfirmEnterHiScores(false);
}

void HiScoresDialog::showGame() {
    const int id = game_->currentData().toInt();
    const GameEntry* g = ctx_.game(id);
    setWindowTitle(message_.isEmpty()
                       ? QStringLiteral("Hi-Scores [") + (g ? g->name : QString()) + "]"
                       : message_);
    std::vector<std::string> entries;
    if (ctx_.store) {
        WaitCursor wait;
        const bool write = !ctx_.statisticsDisabled;
        if (write) ctx_.store->ensureFiles(ctx_.player.toStdString());
        entries = ctx_.store->readHiScores(HiScoreKind::Game, id, ctx_.scoreMode.toStdString(),
                                           g ? g->size : GameSize{}, 1, write);
    }
    std::vector<controls::TSortGrid::Row> rows;
    for (int i = 0; i < kHiScorePlaces; ++i)
        rows.push_back({hiScoreCells(i, i < static_cast<int>(entries.size())
                                            ? entries[static_cast<std::size_t>(i)]
                                            : emptyHiScore()),
                        i});
    grid_->setRows(std::move(rows));
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setStretchLastSection(true);
    if (place_ >= 0 && place_ < kHiScorePlaces) grid_->selectRowIndex(place_);
}

} // namespace vellamor::stats::ui
