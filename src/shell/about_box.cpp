#include "shell/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

namespace vellamor::shell {

TfrmAbout::TfrmAbout(QWidget* owner) : C_TAdvancedForm(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(replacePlaceholders(QStringLiteral("About [Program]")));
    auto* layout = new QVBoxLayout(this);

    auto* name = new QLabel(QStringLiteral("%1 %2").arg(QString::fromLatin1(kProgramTitle),
                                                        QString::fromLatin1(kProgramVersion)),
                            this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);

    const auto paragraph = [&](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setFixedWidth(440);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        return label;
    };
    paragraph(QStringLiteral(
        "A collection of patience games for one player: every game of the catalogue is played by "
        "the same engine from a column of rule numbers, and every deal comes back from its "
        "13-digit game number."));
    paragraph(QStringLiteral(
        "Statistics, hi-scores, saved games, bookmarks, hints and a demo come with every game. The "
        "cards, backs, tables and sounds are drawn and made by the program's own tools."));
    layout->addSpacing(6);
    paragraph(
        QStringLiteral("Licence: free to use, copy and share for any purpose. It comes without "
                       "any warranty: use it at your own risk."));
    layout->addSpacing(6);
    paragraph(QStringLiteral("Built with:\n"
                             "  Qt %1 (LGPL v3), the windows, pictures and sounds\n"
                             "  libjpeg-turbo (IJG and BSD licences), JPEG pictures\n"
                             "  GoogleTest and Google Benchmark (BSD and Apache 2.0), its tests")
                  .arg(QString::fromLatin1(qVersion())));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vellamor::shell
