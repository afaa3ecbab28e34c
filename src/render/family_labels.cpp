#include "render/family_labels.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace vellamor::render {

namespace {

// The largest point size from 8 down to 5 at which every line fits the box.
QFont fittedFont(const families::TableLabel& label) {
    QFont font("Tahoma");
    font.setStyleHint(QFont::SansSerif);
    const int lines = std::max<int>(1, static_cast<int>(label.lines.size()));
    for (int size = 8; size >= 5; --size) {
        font.setPointSize(size);
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics m(bold);
        bool fits = m.height() * lines <= label.height;
        for (const std::string& line : label.lines)
            fits = fits && m.horizontalAdvance(QString::fromStdString(line)) + 14 <= label.width;
        if (fits) break;
    }
    return font;
}

} // namespace

void drawFamilyLabels(QPainter& p, const std::vector<families::TableLabel>& labels, int scrollY) {
    p.save();
    for (const families::TableLabel& label : labels) {
        const QRect box(label.x, label.y - scrollY, label.width, label.height);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        const QFont font = fittedFont(label);
        const int lineHeight = QFontMetrics(font).height();
        const int lines = static_cast<int>(label.lines.size());
        int y = box.top() + std::max(0, (box.height() - lineHeight * lines) / 2);
        for (const std::string& raw : label.lines) {
            const bool bold = !raw.empty() && raw[0] == '*';
            QFont f = font;
            f.setBold(bold);
            p.setFont(f);
            const QString text = QString::fromStdString(bold ? raw.substr(1) : raw);
            const QRect line(box.left() + (label.centred ? 0 : 7), y,
                             box.width() - (label.centred ? 0 : 7), lineHeight);
            p.drawText(line, (label.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                       text);
            y += lineHeight;
        }
    }
    p.restore();
}

} // namespace vellamor::render
