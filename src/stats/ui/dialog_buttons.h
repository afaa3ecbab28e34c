// The buttons along the bottom of the statistics dialogs: plain command
// buttons (never taking Return) and the default OK that closes the dialog.
#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <utility>

namespace vellamor::stats::ui {

inline QPushButton* addButton(QBoxLayout& row, QDialog& dialog, const QString& text,
                              std::function<void()> onClick) {
    auto* b = new QPushButton(text);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, &dialog, std::move(onClick));
    row.addWidget(b);
    return b;
}

inline QPushButton* addOkButton(QBoxLayout& row, QDialog& dialog) {
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    row.addWidget(ok);
    return ok;
}

} // namespace vellamor::stats::ui
